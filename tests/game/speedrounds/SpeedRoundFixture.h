#pragma once

#include "tests/game/lobby/LobbyFixture.h"

#include "game/level/DailyChallengeTimer.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/speedrounds/SpeedRound.h"
#include "game/speedrounds/SpeedRoundLoadingPopup.h"

#include "engine/core/Runtime.h"

namespace gameboot::testing
{

// The lobby and the speed-round scene against the fake server, with the day's three rounds loaded.
class SpeedRoundFixture : public LobbyFixture
{
protected:
    using Mode = Controller::DailyChallengeController::SpeedRoundMode;

    // Loads the scenes and runs the lobby's chain until the three rounds are in.
    void StartRounds()
    {
        LoadScenes({Controller::Scenes::DailyChallenge});
        ASSERT_NE(StartLobby(), nullptr);
        scene = Controller::DailyChallengeController::GetScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(RunChain(false, 1));
        ASSERT_TRUE(Until([this] {
            return scene->IsLoaded(Mode::WordRush) && scene->IsLoaded(Mode::CrosswordCountdown) &&
                   scene->IsLoaded(Mode::MysteryWords);
        }));
    }

    // Game time without the network: frames of `frame` seconds until `seconds` have passed.
    static void Advance(float seconds, float frame = 0.02f)
    {
        for (float t = 0; t < seconds - 1e-4f; t += frame)
            engine::Runtime::Current().Step(frame);
    }
    // Frames of `frame` seconds until `done` holds (at most `limit` seconds); the game time it took.
    static float AdvanceUntil(const std::function<bool()>& done, float limit, float frame = 0.02f)
    {
        float t = 0;
        while (!done() && t < limit)
        {
            engine::Runtime::Current().Step(frame);
            t += frame;
        }
        return t;
    }

    Controller::LevelInfoHeaderController* Header() const { return scene->headerInfoDisplay.Get(); }
    GameObjects::DailyChallengeTimer* Timer() const { return Header()->dailyChallengeTimer.Get(); }
    bool Playing() const { return Timer() && !Timer()->IsPaused(); }
    bool PopupUp() const { return scene->loadingPopup && scene->loadingPopup->IsShowing(); }
    bool CountingDown() const { return scene->countdownFrame && scene->countdownFrame->BlocksRaycasts(); }

    // Starts a round of `mode` and runs it until the kind's timer runs (the popup's minimum time and
    // the countdown included).
    void PlayUntilStarted(Mode mode)
    {
        scene->StartSpeedRound(mode);
        ASSERT_TRUE(Until([this] { return scene->SelectedKind() != nullptr; }));
        ASSERT_LT(AdvanceUntil([this] { return Playing(); }, 30), 30.0f);
    }

    std::vector<std::string> CompletePosts() const
    {
        std::vector<std::string> bodies;
        for (const auto& request : fake.Requests())
            if (request.method == "POST" && request.path == FakeGameEndpoints::kSpeedRoundCompletePath)
                bodies.push_back(request.body);
        return bodies;
    }

    Controller::DailyChallengeController* scene = nullptr;
};

} // namespace gameboot::testing
