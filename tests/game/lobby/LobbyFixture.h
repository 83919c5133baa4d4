#pragma once

#include "tests/game/boot/GameBootFixture.h"
#include "tests/game/boot/TapHelper.h"

#include "game/data/LevelDataResponse.h"
#include "game/data/UserStatusResponse.h"
#include "game/lobby/LobbyLevelFeature.h"
#include "game/widgets/NoMoreLevelsPrompt.h"

#include "framework/core/Controller.h"
#include "framework/core/Tracker.h"

#include "engine/json/Record.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/text/Label.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <string>
#include <vector>

namespace gameboot::testing
{

// The lobby scene on its own (with the error screen and the framework's task host), against the fake
// server. Counts the lobby's two events.
class LobbyFixture : public GameBootFixture
{
protected:
    void SetUp() override
    {
        GameBootFixture::SetUp();
        qor::Controller::BeforeFirstScene();
    }

    Controller::LobbyController* StartLobby()
    {
        LoadScenes({Controller::Scenes::Error, Controller::Scenes::Lobby});
        RunFrames(2);
        Controller::LobbyController::LobbyInitialized += [this] { ++initialized; };
        Controller::LobbyController::SpeedRoundDataLoaded +=
            [this](const std::vector<Objects::UserSpeedRoundData>& rounds) { roundsRaised.push_back(rounds); };
        return Lobby();
    }

    // One load chain, until its ready check has reported `readyReports` more times.
    bool RunChain(bool loadSceneOnComplete = false, int readyReports = 1, int maxFrames = 1500)
    {
        const int target = initialized + readyReports;
        Lobby()->InitScene(loadSceneOnComplete, true);
        return Until([this, target] { return initialized >= target; }, maxFrames);
    }

    // Steps until every request the app has sent is answered, then `frames` more (what the app does
    // with those answers), then until the requests of those frames are answered too. Whatever the app
    // sent is then in the fake's log, however slowly the server answers: checks that a request did
    // NOT go out wait on this rather than on a count of frames.
    static bool Settle(int frames = 20)
    {
        auto idle = [] { return engine::HttpClient::Shared().PendingCount() == 0; };
        if (!Until(idle))
            return false;
        RunFrames(frames);
        return Until(idle);
    }

    static bool Tracked(const std::string& name)
    {
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == name)
                return true;
        for (const auto& event : engine::sdk::LocalProductAnalytics::Instance().TrackedEvents())
            if (event.name == name)
                return true;
        return false;
    }

    // A user status of the fake's day without speed rounds, with the level fields given.
    void ServeStatus(int level, int game, int nextLevel, std::string levelCode = {})
    {
        ::Responses::UserStatusResponse status;
        status.server_time = "3/15/2024 12:00:00 PM";
        status.level = level;
        status.game = game;
        status.next_level = nextLevel;
        status.level_code = std::move(levelCode);
        status.loot.hints = 4;
        status.loot.shuffles = 5;
        fake.Route("GET", FakeGameEndpoints::kUserStatusPath,
                   qor::testsupport::Reply::Json(200, engine::json::ToJson(status)));
    }

    std::string AssetsHost() const { return fake.Hosts().HostName(Role::Assets, qor::Qor::Environment::Dev); }

    static bool PromptUp(const GameObjects::NoMoreLevelsPrompt* prompt)
    {
        return prompt && prompt->screenCanvasGroup && prompt->screenCanvasGroup->BlocksRaycasts();
    }

    int initialized = 0;
    std::vector<std::vector<Objects::UserSpeedRoundData>> roundsRaised;
};

} // namespace gameboot::testing
