#pragma once

#include "engine/core/Enum.h"

namespace Controller
{

// The scenes the framework host records as the one on show (same numbers as the host's list).
enum class VorbalinaScenes
{
    None = 0,
    Coaching = 1,
    Lobby = 2,
    DailyChallenge = 3,
    LevelGame = 4
};
VOR_ENUM_NAMES(VorbalinaScenes, None, Coaching, Lobby, DailyChallenge, LevelGame)

} // namespace Controller
