/*
 * Holds the details of the twelve rewards levels, each under a fixed member name instead of in a
 * list. Fields pairs every member with the wire key of the same name, so a level is found by its
 * name and not by its position in the answer.
 */
#pragma once

#include "framework/records/RewardsLevelDetailsResponse.h"

#include <optional>

namespace qor::Responses
{

// Answer of GET "/v1/rewards/levels": one member per rewards level, in the order of
// qor::Qor::UserRewardsLevels.
struct RewardsLevelsListResponse
{
    using LevelDetails = RewardsLevelDetailsResponse::LevelDetails;

    // An absent level stays empty, so test a member before reading it.
    std::optional<LevelDetails> bronze;
    std::optional<LevelDetails> silver;
    std::optional<LevelDetails> gold;
    std::optional<LevelDetails> platinum;
    std::optional<LevelDetails> emerald;
    std::optional<LevelDetails> amethyst;
    std::optional<LevelDetails> sapphire;
    std::optional<LevelDetails> ruby;
    std::optional<LevelDetails> diamond;
    std::optional<LevelDetails> yellow_diamond;
    std::optional<LevelDetails> black_diamond;
    std::optional<LevelDetails> red_diamond;

    template <class V> void Fields(V& v)
    {
        // These keys are spelled like the members of UserRewardsLevels, underscores included.
        v("bronze", bronze);
        v("silver", silver);
        v("gold", gold);
        v("platinum", platinum);
        v("emerald", emerald);
        v("amethyst", amethyst);
        v("sapphire", sapphire);
        v("ruby", ruby);
        v("diamond", diamond);
        v("yellow_diamond", yellow_diamond);
        v("black_diamond", black_diamond);
        v("red_diamond", red_diamond);
    }
};

} // namespace qor::Responses
