/*
 * Shared base for the shell tests that clears the runtime and the static state of the framework,
 * engine services and game around each test.
 */
#pragma once

#include "game/shell/AudioController.h"
#include "game/data/CacheFiles.h"
#include "game/shell/ErrorController.h"
#include "game/data/IComponentSettings.h"
#include "game/shell/LoaderController.h"
#include "game/shell/UtilFunctions.h"

#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/ui/SpeechHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/net/Network.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Screen.h"
#include "tests/support/game/GameTestStatics.h"

#include <gtest/gtest.h>

#include <cmath>

// Every shell test starts from an empty runtime and fresh statics of the hub and the shell.
class ShellFixture : public ::testing::Test
{
protected:
    // A suite that overrides this has to call it first, since it wipes scene registrations and
    // users set up earlier.
    void SetUp() override
    {
        engine::Runtime::Reset();
        ResetAll();
    }
    // Cleans up after the test as well, so tests that do not use this fixture inherit nothing from
    // it.
    void TearDown() override
    {
        engine::Runtime::Reset();
        ResetAll();
    }

    static void ResetAll()
    {
        qor::Qor::ResetStatics();
        qor::Objects::Controllers::SpeechHelper::ResetStatics();
        qor::Tracker::ResetStatics();
        qor::QorUserService::ResetStatics();
        engine::sdk::Services::Reset();
        engine::ui::Screen::RestoreDefaults();
        // Tests begin online; one that needs a lost connection sets it after SetUp.
        engine::Network::SetReachability(engine::Network::Reach::ViaLocalArea);
        game::testsupport::ResetGameStatics();
    }

    // Looks the runtime up on each call; do not hold the reference across a Reset.
    static engine::Runtime& RT() { return engine::Runtime::Current(); }
};
