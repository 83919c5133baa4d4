/*
 * Gives the boot, routing and lobby tests a common base that runs real game scenes against a fake
 * server with clean static state. SetUp checks the server, resets the game's statics, selects the
 * development environments and registers the scenes; TearDown drops the runtime and resets the
 * statics again. Between the two, tests load scenes, run frames through Until and count the
 * requests the fake has received.
 */
#pragma once

#include "game/data/Communication.h"
#include "game/data/DailyChallengeInfo.h"
#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/data/IdfaParameters.h"
#include "game/data/LevelInfo.h"
#include "game/data/PromoInfo.h"
#include "game/data/UserGameInfo.h"
#include "game/level/LevelController.h"
#include "game/lobby/LobbyController.h"
#include "game/shell/AudioController.h"
#include "game/data/CacheFiles.h"
#include "game/shell/ErrorController.h"
#include "game/data/IComponentSettings.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/Scenes.h"
#include "game/shell/UtilFunctions.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "framework/core/Qor.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/PromoManager.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/DebugTools.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/TreasureChest.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeGameEndpoints.h"
#include "tests/support/framework/FrameworkTestScope.h"
#include "tests/support/game/GameTestStatics.h"

#include "engine/core/Runtime.h"
#include "engine/net/Network.h"
#include "engine/sdk/IAttribution.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace gameboot::testing
{

using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeGameEndpoints;
using qor::testsupport::RunFrames;
using qor::testsupport::RunFramesUntil;
using Role = qor::Utils::AppServicesHosts::Role;

// An attribution SDK that never reports, so that a boot waits for it and leaves the canvas alone.
class SilentAttribution final : public engine::sdk::IAttribution
{
public:
    void SetDebug(bool) override {}
    void Initialize(std::string, std::string) override {}
    void Start() override {}
    void SendEvent(std::string, engine::sdk::StringPairs) override {}
    std::string GetAttributionId() const override { return {}; }
    void SetCustomerUserId(std::string) override {}
};

// A fresh framework (Dev, dummy credentials, private data folder, manual clock at 2024-03-15 12:00
// UTC with local time equal to UTC), the fake app-services server with the game's section, and
// fresh statics of every game class the boot, the routing and the lobby touch. The game's scenes are
// built by their real builders.
class GameBootFixture : public ::testing::Test
{
protected:
    // Declared before the server, so it is built first and destroyed last; the server lives
    // entirely inside the framework's scope.
    qor::testsupport::FrameworkTestScope scope;
    FakeAppServices fake;

    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so it must cope with
        // a half-finished set-up.
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        // Comes before the environment choice and scene registration, so that both are made on
        // fresh statics.
        ResetGame();
        game::testsupport::UseDevEnvironments();
        Controller::Scenes::RegisterAll();
    }

    // The runtime goes first: objects that touch game statics while being destroyed would
    // otherwise leave values behind after the reset. A derived class that overrides this has to
    // call it.
    void TearDown() override
    {
        engine::Runtime::Reset();
        ResetGame();
    }

    static void ResetGame()
    {
        game::testsupport::ResetGameStatics();
    }

    static void UseGameEnvironment(IComponentSettings::Environment env) { game::testsupport::UseGameEnvironment(env); }

    static void LoadScenes(std::initializer_list<std::string_view> names)
    {
        // Additive loading keeps the scenes already loaded, so the names build up one combined set
        // in the order given.
        for (std::string_view name : names)
            engine::Runtime::Current().LoadScene(name, engine::Runtime::LoadMode::Additive);
    }

    // Can be null early in a boot, so a condition polled from the first frame has to test it
    // before use.
    static Controller::QorFrameworkController* Host() { return Controller::QorFrameworkController::GetFramework(); }
    static Controller::LobbyController* Lobby() { return Controller::LobbyController::GetScene(); }

    // Exact number of requests with this method and path, which lets tests prove that a call was
    // made once or not at all.
    std::size_t Count(std::string_view method, std::string_view path) const { return fake.CountOf(method, path); }
    std::size_t ConfigRequests() const { return Count("GET", FakeGameEndpoints::kConfigPath); }
    std::size_t StatusRequests() const { return Count("GET", FakeGameEndpoints::kUserStatusPath); }

    // Returns false when the frame limit is reached first, so callers must check the result. The
    // limit counts frames, not seconds.
    static bool Until(const std::function<bool()>& done, int maxFrames = 1500) { return RunFramesUntil(done, maxFrames); }
};

} // namespace gameboot::testing
