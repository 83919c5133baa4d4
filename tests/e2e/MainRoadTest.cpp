#include "tests/e2e/MainRoadFixture.h"

#include "app/sandbox/SandboxServer.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndPayload.h"
#include "game/data/LevelInfo.h"
#include "game/level/DailyChallengeTimer.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/speedrounds/SpeedRoundLoadingPopup.h"

#include "engine/ui/CanvasGroup.h"

#include "engine/core/Runtime.h"

#include <algorithm>

#include <string>
#include <vector>

namespace e2e
{
namespace
{

using Controller::VorbalinaScenes;
using PersistentData::LevelInfo;

class MainRoad : public MainRoadFixture
{
protected:
    // When the speed round's popup came up, when its countdown began and when the round's timer
    // started running, in game seconds; -1 for what did not happen.
    struct RoundTimes
    {
        float popupUp = -1, countdown = -1, started = -1;
    };

    // PlayUntilDone, watching the speed-round scene's visible state on every frame.
    bool PlayWatchingTheRound(RoundTimes& times, int maxFrames = 40000)
    {
        auto& runtime = engine::Runtime::Current();
        float now = 0;
        for (int frame = 0; frame < maxFrames; ++frame)
        {
            if (!player || player->GetOutcome() != App::ScriptedPlayer::Outcome::Playing)
                break;
            runtime.Step(1.0f / 60.0f);
            now += 1.0f / 60.0f;
            if (const auto* scene = Controller::DailyChallengeController::GetScene())
            {
                if (times.popupUp < 0 && scene->loadingPopup && scene->loadingPopup->IsShowing())
                    times.popupUp = now;
                if (times.popupUp >= 0 && times.countdown < 0 && scene->countdownFrame &&
                    scene->countdownFrame->BlocksRaycasts())
                    times.countdown = now;
                const auto* header = scene->headerInfoDisplay.Get();
                const auto* timer = header ? header->dailyChallengeTimer.Get() : nullptr;
                if (times.countdown >= 0 && times.started < 0 && timer && !timer->IsPaused())
                    times.started = now;
            }
            if (engine::HttpClient::Shared().PendingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return player && player->GetOutcome() == App::ScriptedPlayer::Outcome::Finished;
    }

    std::vector<RecordedRequest> RoundPosts() const
    {
        return fake.RequestsTo("POST", FakeGameEndpoints::kSpeedRoundCompletePath);
    }

    // The scene after BackToLobby: no kind, no mode, no code, challenge number 0.
    static void ExpectCleanedUp()
    {
        const auto* scene = Controller::DailyChallengeController::GetScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->SelectedKind(), nullptr);
        EXPECT_EQ(scene->ChallengeMode(), Controller::DailyChallengeController::SpeedRoundMode::None);
        EXPECT_EQ(scene->ChallengeNumber(), 0);
        EXPECT_TRUE(scene->Code.empty());
        EXPECT_EQ(Host()->CurrentScene, VorbalinaScenes::Lobby);
    }
};

constexpr const char* kTokenPath = "/v1/auth/token";
// The session id that the fake's token answer hands out and a restored user sends back.
constexpr const char* kStoredSession = "\"gmt\":\"fake-gmt\"";

// The install id every request of a run carries (one value, or empty when they differ).
std::string AppIdOf(const std::vector<RecordedRequest>& requests)
{
    std::string id;
    for (const RecordedRequest& request : requests)
    {
        if (!request.HasHeader("App-Id"))
            continue;
        if (!id.empty() && request.Header("App-Id") != id)
            return {};
        id = request.Header("App-Id");
    }
    return id;
}

TEST_F(MainRoad, AFreshInstallIsCoachedPlaysItsFirstPuzzleAndTheNextRunGoesOnFromThere)
{
    // --- first run: a fresh data folder --------------------------------------------------------------
    StartApp();
    player->speedRoundModes.clear(); // the puzzle's road only
    auto& runtime = engine::Runtime::Current();
    for (const char* name : {"[QOR Framework]", "[QOR Ad Manager]", "[QorAppsFlyer]", "[Audio Controller]"})
        EXPECT_NE(runtime.FindObject(name), nullptr) << name;

    ASSERT_TRUE(PlayUntilDone()) << Transcript();
    EXPECT_TRUE(Said("boot: scenes loaded: Scenes/Error Scenes/Framework Scenes/Lobby Scenes/LoadLevel "
                     "Scenes/DailyChallenge Scenes/Coaching"))
        << Transcript();
    EXPECT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
    EXPECT_TRUE(Said("lobby: level 1, puzzle 1 of 10")) << Transcript();
    // The first-run player goes through the coaching board before the level.
    EXPECT_TRUE(Said("coaching board: first run")) << Transcript();
    EXPECT_TRUE(Said("coaching board: finished")) << Transcript();
    EXPECT_TRUE(Said("level game: level 1, puzzle 1")) << Transcript();
    EXPECT_TRUE(Utils::DataManager::GetPersistentData().homeFtuxFinished);
    // A wrong word, a bonus word and every theme word of the puzzle the server sent went across the
    // wheel.
    EXPECT_TRUE(SaidWith("level game: dragged ", ": Word Not Found")) << Transcript();
    EXPECT_TRUE(SaidWith("level game: dragged ", ": bonus word counted")) << Transcript();
    const auto served = FakeGameEndpoints::LevelData(1, "assets.example").content;
    ASSERT_FALSE(served.empty());
    for (const auto& theme : served.front().content.theme_words)
        EXPECT_TRUE(Said("level game: dragged " + theme.word + ": theme word found")) << theme.word << "\n" << Transcript();
    EXPECT_TRUE(Said("level game: every theme word found")) << Transcript();

    // A new install: the token was asked for without a stored session. One game-end payload with
    // the level's code and the points of the words.
    const std::vector<RecordedRequest> firstTokens = fake.RequestsTo("POST", kTokenPath);
    ASSERT_FALSE(firstTokens.empty());
    EXPECT_EQ(firstTokens[0].body.find(kStoredSession), std::string::npos) << firstTokens[0].body;
    std::vector<RecordedRequest> posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    Payloads::GameEndPayload payload;
    ASSERT_TRUE(engine::json::FromJson(posted[0].body, payload)) << posted[0].body;
    EXPECT_EQ(payload.code, "L1");
    EXPECT_GT(payload.score, 0);
    // The end-of-game queue played to its end and the next puzzle is on.
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->ScreensPlayed().empty()) << Transcript();
    EXPECT_EQ(player->ScreensPlayed().front(), "Level Game End");
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 2);
    EXPECT_EQ(Host()->CurrentScene, VorbalinaScenes::LevelGame);
    const std::string firstAppId = AppIdOf(fake.Requests());
    EXPECT_FALSE(firstAppId.empty());
    const std::string firstRun = Transcript();

    // --- second run: the same data folder ------------------------------------------------------------
    const std::size_t requestsBefore = fake.Requests().size();
    Restart();
    StartApp();
    player->speedRoundModes.clear();
    ASSERT_TRUE(PlayUntilDone()) << "first run:\n" << firstRun << "second run:\n" << Transcript();
    EXPECT_TRUE(SaidWith("boot: user ", ", registration Guest")) << Transcript();
    EXPECT_TRUE(Said("lobby: level 1, puzzle 2 of 10")) << Transcript();
    EXPECT_FALSE(Said("coaching board")) << Transcript();
    EXPECT_TRUE(Said("level game: level 1, puzzle 2")) << Transcript();

    // The same user: the token is asked for with the session the first run stored, under the same
    // install id.
    const std::vector<RecordedRequest> all = fake.Requests();
    const std::vector<RecordedRequest> second(all.begin() + static_cast<std::ptrdiff_t>(requestsBefore), all.end());
    EXPECT_EQ(AppIdOf(second), firstAppId);
    const auto secondToken = std::find_if(second.begin(), second.end(), [](const RecordedRequest& request) {
        return request.method == "POST" && request.path == kTokenPath;
    });
    ASSERT_NE(secondToken, second.end());
    EXPECT_NE(secondToken->body.find(kStoredSession), std::string::npos) << secondToken->body;
    posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    ASSERT_TRUE(engine::json::FromJson(posted[1].body, payload)) << posted[1].body;
    EXPECT_EQ(payload.code, "L1");
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 3);
}

// The road of the README's run command: the sandbox's generated puzzle, real words from the word
// list, the app reaching the sandbox by its start line's port and authority as "--sandbox-port" and
// "--ca-file" make it do.
TEST_F(MainRoad, TheScriptedPlayerFinishesTheSandboxsFirstPuzzle)
{
    Sandbox::SandboxServer sandbox(Sandbox::SandboxServer::Options{});
    ASSERT_TRUE(sandbox.IsRunning()) << sandbox.Error();
    auto& client = engine::HttpClient::Shared();
    client.ClearConnectTo();
    client.SetCaFile(sandbox.CaFile());
    for (const std::string& host : sandbox.HostNames())
        client.AddConnectTo(host, 443, "127.0.0.1", sandbox.Port());

    StartApp();
    ASSERT_TRUE(PlayUntilDone()) << Transcript();
    EXPECT_EQ(fake.Requests().size(), 0u); // everything went to the sandbox
    const auto level = sandbox.Level(1, sandbox.HostNames().at(1));
    ASSERT_FALSE(level.content.empty());
    for (const auto& theme : level.content.front().content.theme_words)
        EXPECT_TRUE(Said("level game: dragged " + theme.word + ": theme word found")) << theme.word << "\n"
                                                                                     << Transcript();
    EXPECT_TRUE(Said("result posted: code L1, score ")) << Transcript();
    EXPECT_TRUE(Said("awards: ")) << Transcript();
    client.CancelAll(); // before the sandbox goes
}

// After the puzzle, back in the lobby: the Word Rush tile starts a round that the player plays by
// dragging across the wheel; it ends at the goal, and in the next run at time-up.
TEST_F(MainRoad, TheWordRushTileStartsARoundThatEndsAtTheGoalOrAtTimeUpAndIsPosted)
{
    // --- first run: to the goal --------------------------------------------------------------------
    StartApp();
    player->speedRoundModes = {"rush"};
    RoundTimes times;
    ASSERT_TRUE(PlayWatchingTheRound(times)) << Transcript();
    EXPECT_TRUE(Said("lobby: tapped the Word Rush tile (")) << Transcript();
    EXPECT_TRUE(Said("speed round: loading popup up")) << Transcript();
    EXPECT_TRUE(Said("speed round: countdown 3-2-1-GO")) << Transcript();
    // The popup stays its minimum time (5 s, the data being in long before); the kind starts 4.3 s
    // into the countdown.
    EXPECT_GE(times.countdown - times.popupUp, 5.0f - 1e-3f);
    EXPECT_LT(times.countdown - times.popupUp, 5.1f);
    EXPECT_NEAR(times.started - times.countdown, 4.3f, 1.5f / 60.0f);

    // Words judged against the round's list: the wrong one is not found, the list's words count.
    const auto data = FakeGameEndpoints::SpeedRoundData("rush", "");
    EXPECT_TRUE(SaidWith("speed round: dragged ", ": Word Not Found")) << Transcript();
    int found = 0;
    for (const std::string& word : data.content.bonus_words)
        found += Said("speed round: dragged " + word + ": word found");
    EXPECT_EQ(found, data.word_goal) << Transcript();
    EXPECT_TRUE(Said("speed round: every goal word found")) << Transcript();

    // One post with the kind's result, then the round's end screens and the way back.
    std::vector<RecordedRequest> posts = RoundPosts();
    ASSERT_EQ(posts.size(), 1u) << Transcript();
    Payloads::GameEndPayload body;
    ASSERT_TRUE(engine::json::FromJson(posts[0].body, body)) << posts[0].body;
    EXPECT_EQ(body.code, "SR-rush");
    EXPECT_EQ(body.words, data.word_goal);
    EXPECT_GE(body.entries, 10);
    EXPECT_LE(body.entries, data.max_entries);
    EXPECT_EQ(body.tokens, 0);
    EXPECT_TRUE(Said("speed round result posted: mode rush, code SR-rush, words 5, entries " +
                     std::to_string(body.entries) + ", tokens 0"))
        << Transcript();
    EXPECT_TRUE(Said("speed round end screen: ")) << Transcript();
    EXPECT_TRUE(Said("speed round: back in the lobby")) << Transcript();
    ExpectCleanedUp();

    // --- second run: a short round that the clock ends ------------------------------------------------
    Restart();
    fake.Game().SetSpeedRoundSources({}, [](const std::string& name, const std::string& assets) {
        auto round = FakeGameEndpoints::SpeedRoundData(name.substr(0, name.find('.')), assets);
        round.time = 6;
        return std::optional(round);
    });
    StartApp();
    player->speedRoundModes = {"rush"};
    player->letSpeedRoundsTimeOut = true;
    RoundTimes second;
    ASSERT_TRUE(PlayWatchingTheRound(second)) << Transcript();
    EXPECT_TRUE(Said("speed round: time up")) << Transcript();
    EXPECT_FALSE(Said("speed round: every goal word found")) << Transcript();
    posts = RoundPosts();
    ASSERT_EQ(posts.size(), 2u) << Transcript();
    ASSERT_TRUE(engine::json::FromJson(posts[1].body, body)) << posts[1].body;
    EXPECT_EQ(body.code, "SR-rush");
    EXPECT_EQ(body.words, 0);
    EXPECT_EQ(body.entries, 10);
    EXPECT_EQ(body.tokens, 0);
    EXPECT_TRUE(Said("speed round: back in the lobby")) << Transcript();
    ExpectCleanedUp();
}

} // namespace
} // namespace e2e
