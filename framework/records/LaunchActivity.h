#pragma once

#include "framework/records/Promo.h"

#include <cstdint>
#include <string>

namespace qor::Objects
{

// A destination or offer of a promo (a place in the app to open, an entry bonus, ...).
struct LaunchActivity : Promo
{
    std::string Type;
    std::string Location;
    std::string Tile;
    std::string GiveawayNumber;
    std::string RewardId;
    std::string TitleCopy;
    std::string BodyCopy;
    std::int32_t AdCount = 0;
    std::string TargetLocation;
    std::string BraskTitle;
};

} // namespace qor::Objects
