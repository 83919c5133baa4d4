#pragma once

#include "app/ScriptedPlayer.h"

#include "game/data/Communication.h"
#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/data/GameEndPayload.h"
#include "game/data/GameEndResponse.h"
#include "game/data/LevelInfo.h"
#include "game/level/LevelController.h"
#include "game/shell/IComponentSettings.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/Scenes.h"

#include "framework/core/AppServicesHosts.h"
#include "framework/core/LocalFileKey.h"
#include "framework/core/QorSettings.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/FakeGameEndpoints.h"
#include "tests/support/framework/FrameworkTestScope.h"
#include "tests/support/game/GameTestStatics.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalHeaderBidding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace e2e
{

using qor::testsupport::FakeAppServices;
using qor::testsupport::FakeGameEndpoints;
using qor::testsupport::RecordedRequest;
using qor::testsupport::Reply;

// The whole app, started as the executable starts it, against the fake app-services server on
// loopback, played by the app's scripted player through pointer input only. The server keeps the
// player's progress as the real one does: each finished puzzle moves its user status on to the next.
//
// A "run" is one life of the process: Restart() drops everything the process holds in memory (the
// engine, the framework's and the game's statics, the SDK stand-ins) and keeps what outlives it: the
// data folder, the build's settings and key, and the server.
//
// The first run starts on the fresh data folder of the framework's test scope (Dev, dummy
// credentials and key, a manual clock at 2024-03-15 12:00 UTC).
class MainRoadFixture : public ::testing::Test
{
protected:
    qor::testsupport::FrameworkTestScope scope;
    FakeAppServices fake;

    void SetUp() override
    {
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        ResetGame();
        game::testsupport::UseDevEnvironments();
        // A new install is a guest until it registers.
        engine::json::Value guest = FakeAppServices::DefaultUser();
        guest.Set("reg_level", "Guest");
        fake.SetUser(guest);
    }

    void TearDown() override
    {
        engine::HttpClient::Shared().CancelAll();
        engine::Runtime::Reset();
        ResetGame();
    }

    // Every static of the game that the main road touches.
    static void ResetGame()
    {
        game::testsupport::ResetGameStatics();
    }

    static Controller::QorFrameworkController* Host() { return Controller::QorFrameworkController::GetFramework(); }

    // What a new process would not have: every registered static of the engine, the framework and
    // the game, and the engine's frame loop. The settings, the local-file key and the hosts come from
    // the build's assets, so a new process finds them as they were: they are put back after the reset.
    void Restart()
    {
        auto settings = std::make_shared<qor::QorSettings>(qor::QorSettings::Instance());
        const std::string resourceFolder = qor::QorSettings::ResourceFolder();
        const std::string key = qor::Utils::LocalFileKey::Get();
        const qor::Utils::AppServicesHosts hosts = qor::Utils::AppServicesHosts::Current();

        engine::HttpClient::Shared().CancelAll();
        engine::Runtime::Reset();
        engine::StaticState::ResetAll();

        qor::QorSettings::SetResourceFolder(resourceFolder);
        qor::QorSettings::SetInstance(settings);
        qor::Utils::LocalFileKey::SetOverride(key);
        qor::Utils::AppServicesHosts::Set(hosts);
        game::testsupport::UseDevEnvironments();
        lines.clear();
        player = nullptr;
    }

    // What main() does before its frame loop, then the scripted player on an object of its own.
    void StartApp()
    {
        // The ad SDKs answer on the next frame as in the executable's runs.
        engine::sdk::LocalAdMediation::Instance().SetAutoComplete(true);
        engine::sdk::LocalHeaderBidding::Instance().SetAutoComplete(true);
        Utils::Communication::InstallHooks();
        Controller::Scenes::StartApp();
        engine::Object* object = engine::Object::Create("Scripted Player");
        engine::Runtime::Current().DontDestroyOnLoad(object);
        player = object->AddComponent<App::ScriptedPlayer>();
        player->Report = [this](const std::string& line) { lines.push_back(line); };
    }

    // Frames of 1/60 s as fast as they come; a short real sleep only while a request is out (the
    // loopback server answers on its own thread).
    bool PlayUntilDone(int maxFrames = 30000)
    {
        auto& runtime = engine::Runtime::Current();
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (!player || player->GetOutcome() != App::ScriptedPlayer::Outcome::Playing)
                break;
            runtime.Step(1.0f / 60.0f);
            if (engine::HttpClient::Shared().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return player && player->GetOutcome() == App::ScriptedPlayer::Outcome::Finished;
    }

    std::string Transcript() const
    {
        std::string text;
        for (const std::string& line : lines)
            text += "  " + line + "\n";
        if (player && !player->Failure().empty())
            text += "  failure: " + player->Failure() + "\n";
        return text;
    }

    bool Said(const std::string& start) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&start](const std::string& line) { return line.rfind(start, 0) == 0; });
    }

    // A line that begins with `start` and ends with `end`.
    bool SaidWith(const std::string& start, const std::string& end) const
    {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(start, 0) == 0 && line.size() >= end.size() &&
                   line.compare(line.size() - end.size(), end.size(), end) == 0;
        });
    }

    std::vector<RecordedRequest> Posted() const { return fake.RequestsTo("POST", FakeGameEndpoints::kLevelCompletePath); }

    App::ScriptedPlayer* player = nullptr;
    std::vector<std::string> lines;
};

} // namespace e2e
