#pragma once

#include "engine/core/Enum.h"

namespace qor::Skins
{

// Which product look the daily prize footer's gift box shows (written as its number in skin assets).
// The gift box component takes its look from a footer skin's `giftBoxSkin`.
enum class GiftBoxAppName
{
    Fenzo,
    Vorbalina,
    Brask,
    Tindelvane
};
VOR_ENUM_NAMES(GiftBoxAppName, Fenzo, Vorbalina, Brask, Tindelvane)

} // namespace qor::Skins
