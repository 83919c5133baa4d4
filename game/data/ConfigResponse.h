#pragma once

#include "game/data/AppParams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Responses
{

// One first-gameplay reward offer; the lobby picks the one to show.
struct FirstGameplayData
{
    std::string reward_key;
    std::string reward_type;
    std::int32_t reward_amount = 0;
    std::string reward_asset_tile;  // image URL
    std::string reward_asset_lobby; // image URL
    std::string reward_description;

    template <class V> void Fields(V& v)
    {
        v("reward_key", reward_key);
        v("reward_type", reward_type);
        v("reward_amount", reward_amount);
        v("reward_asset_tile", reward_asset_tile);
        v("reward_asset_lobby", reward_asset_lobby);
        v("reward_description", reward_description);
    }
};

struct AdContainer
{
    std::int32_t TokenReward = 0;
    std::int32_t NonTokenReward = 0;
    std::int32_t DeclineLimit = 0;

    template <class V> void Fields(V& v)
    {
        v("TokenReward", TokenReward);
        v("NonTokenReward", NonTokenReward);
        v("DeclineLimit", DeclineLimit);
    }
};

// One ad group of the game configuration.
struct AppServicesAdConfig
{
    static constexpr const char* kRewardedPayoutGroup = "vorbalina_ads_max";

    std::string title;
    // Present (and empty) unless the answer sends null for it: a group without a rewarded block
    // does not count for the rewarded payout.
    std::optional<AdContainer> RewardedAd = AdContainer{};

    template <class V> void Fields(V& v)
    {
        v("title", title);
        v("RewardedAd", RewardedAd);
    }
};

// The game's remote configuration (GET on the assets host, "/vorbalina" + "/config/app.json").
struct ConfigResponse
{
    std::vector<FirstGameplayData> firstgameplay_assets;
    AppParams app_params;
    std::vector<AppServicesAdConfig> ad_configuration;

    template <class V> void Fields(V& v)
    {
        v("firstgameplay_assets", firstgameplay_assets);
        v("app_params", app_params);
        v("ad_configuration", ad_configuration);
    }

    // The hints or shuffles one rewarded ad pays: `NonTokenReward` of the last group titled
    // "vorbalina_ads_max" (any case) that has a rewarded block; none when no group qualifies.
    std::optional<std::int32_t> RewardedAdPayout() const;
};

} // namespace Responses
