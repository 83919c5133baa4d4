#pragma once

#include "framework/records/GetFeatureResponse.h"

#include "engine/core/Math.h"

#include <memory>

namespace engine
{
class Texture;
}

namespace qor::Responses
{

// Holder of the rewards-level details record; the response itself is not used, only its nested
// LevelDetails (the elements of the navigation bar's list of rewards levels).
struct RewardsLevelDetailsResponse
{
    // The twenty wire fields of a level's details, then two that the client fills after parsing and
    // that are not part of the wire form.
    struct LevelDetails : GetFeatureResponse::LevelDetailsData
    {
        // The downloaded level icon (image192x192); null until fetched.
        std::shared_ptr<engine::Texture> rewardIconImageTexture;
        // hex_color read as a colour.
        engine::Color hexColor;

        template <class V> void Fields(V& v) { GetFeatureResponse::LevelDetailsData::Fields(v); }
    };
};

} // namespace qor::Responses
