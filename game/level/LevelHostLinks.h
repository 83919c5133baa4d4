#pragma once

#include "game/level/GameLinks.h"

#include <functional>

namespace Controller
{

// Two calls into the framework host for scenes that do not include the host's header: recording
// the scene on show and the tracking-permission pre-prompt check. The host fills them when it
// starts; unset, they do nothing. (The level game calls the host directly.)
struct LevelHostLinks
{
    LevelHostLinks() = delete;

    static inline std::function<void(VorbalinaScenes scene)> SetCurrentScene;
    // Step 1 or 2 of the pre-prompt schedule.
    static inline std::function<void(int step)> CheckPtt;

    static void ResetStatics()
    {
        SetCurrentScene = nullptr;
        CheckPtt = nullptr;
    }
};

} // namespace Controller
