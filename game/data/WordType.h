#pragma once

#include "engine/core/Enum.h"

namespace PersistentData
{

// Kind of a found word when the level game saves it.
enum class WordType
{
    Theme = 0,
    Bonus = 1
};
VOR_ENUM_NAMES(WordType, Theme, Bonus)

} // namespace PersistentData
