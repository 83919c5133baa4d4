/*
 * Plays speed rounds of the daily challenge scene against a fake server, from loading the round
 * data through popup, countdown and play to the posted result and the way back to the lobby. The
 * tests call the scene or press its buttons, move time forward in steps and then read the scene,
 * the static DailyChallengeInfo and GameEndInfo, the log and the requests the fake recorded. Round
 * sources are replaced before the rounds are loaded, and a route before the request that is to
 * meet it, because the scene takes its data from there.
 */
#include "tests/game/speedrounds/SpeedRoundFixture.h"

#include "game/data/GameEndPayload.h"
#include "game/speedrounds/TimeRushSpeedRound.h"

#include "engine/core/Log.h"

namespace gameboot::testing
{
namespace
{

using Controller::DailyChallengeController;
using PersistentData::DailyChallengeInfo;
using PersistentData::GameEndInfo;
using Scenes = Controller::VorbalinaScenes;

// The match is exact: neither case nor a leading blank is forgiven, and an unknown name gives
// Classic instead of an error. StartSpeedRound refuses Classic, so a misspelt mode ends as a round
// that does not start.
TEST(SpeedRoundModes, OnlyTheExactLowerCaseStringsSelectAPlayableKind)
{
    using Mode = DailyChallengeController::SpeedRoundMode;
    const std::pair<const char*, Mode> cases[] = {
        {"rush", Mode::WordRush},   {"crossword", Mode::CrosswordCountdown}, {"mystery", Mode::MysteryWords},
        {"Rush", Mode::Classic},    {"RUSH", Mode::Classic},                 {"", Mode::Classic},
        {" rush", Mode::Classic},   {"blitz", Mode::Classic}};
    for (const auto& [text, mode] : cases)
        EXPECT_EQ(DailyChallengeController::ReadSpeedRoundModeFromString(text), mode) << '"' << text << '"';
}

class SpeedRoundScene : public SpeedRoundFixture
{
};

TEST_F(SpeedRoundScene, TheLoaderSkipsHeldCodesAndKeepsASlotWhoseNewDataIsUnusable)
{
    StartRounds();
    // Counted after the first load, so the comparison below covers the reload alone.
    const std::size_t requests = fake.Requests().size();
    // Kept for an identity check: the later comparison asks for this very object, not for one with
    // equal contents.
    const auto heldRush = DailyChallengeInfo::TimeRushData;
    ASSERT_NE(heldRush, nullptr);
    EXPECT_EQ(heldRush->code, "SR-rush");
    EXPECT_NE(heldRush->backgroundImage, nullptr);

    // The same list again: nothing is requested and the callback comes at once.
    bool called = false;
    // No frame runs between this call and the check of called, so the callback has to come from
    // within StartTask.
    scene->StartTask(scene->LoadDailyChallengeDataFromServer(fake.Game().DayRounds(AssetsHost()), [&] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_EQ(fake.Requests().size(), requests);

    // A new rush round whose data does not parse, and a new crossword round whose data is empty:
    // both slots stay as they were and neither counts as loaded.
    auto rounds = fake.Game().DayRounds(AssetsHost());
    // The mystery round keeps its code and is skipped as held. The other two get a new code,
    // "SR-rush" becoming "SR-rush-2", which makes the loader fetch them, and a query that tells
    // the fake which unusable body to send.
    for (auto& round : rounds)
        if (round.mode != "mystery")
        {
            round.code += "-2";
            round.url += round.mode == "rush" ? "?bad" : "?empty";
        }
    // Both answers have status 200, so it is the content that fails here and not the transfer.
    fake.RoutePrefix("GET", FakeGameEndpoints::kSpeedRoundDataPrefix, [](const qor::testsupport::RecordedRequest& r) {
        return r.query == "bad" ? qor::testsupport::Reply::Json(200, "{\"time\": ") : qor::testsupport::Reply::Json(200, "");
    });
    engine::LogCapture log;
    // Reset because the flag is still true from the first load, and the wait below would otherwise
    // end at once.
    called = false;
    scene->StartTask(scene->LoadDailyChallengeDataFromServer(rounds, [&] { called = true; }));
    ASSERT_TRUE(Until([&] { return called; }));
    // The slot and the loaded flag part here: the old data are still held, yet the mode does not
    // count as loaded. Code that starts a round must go by IsLoaded and not by the pointer.
    EXPECT_EQ(DailyChallengeInfo::TimeRushData, heldRush);
    EXPECT_FALSE(scene->IsLoaded(Mode::WordRush));
    EXPECT_FALSE(scene->IsLoaded(Mode::CrosswordCountdown));
    EXPECT_TRUE(scene->IsLoaded(Mode::MysteryWords));
    EXPECT_EQ(scene->LoadedCode(Mode::WordRush), "SR-rush"); // tried again with the next list
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "unusable round data"));

    // Such a mode then never starts yesterday's round.
    scene->StartSpeedRound(Mode::WordRush);
    Advance(1);
    EXPECT_EQ(scene->SelectedKind(), nullptr);
}

TEST_F(SpeedRoundScene, AClassicOrNoneModeStartsNothingAndLeavesNoPopup)
{
    StartRounds();
    for (Mode mode : {Mode::Classic, Mode::None})
    {
        // A new capture for each mode, so the second check cannot be met by the first mode's
        // warning.
        engine::LogCapture log;
        scene->StartSpeedRound(mode);
        Advance(0.5f);
        EXPECT_FALSE(PopupUp()) << engine::EnumName(mode);
        EXPECT_FALSE(scene->Loading());
        // Without a host the comparison uses None, which also means that the challenge was not
        // entered.
        EXPECT_NE(Host() ? Host()->CurrentScene : Scenes::None, Scenes::DailyChallenge);
        EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "not playable"));
    }
}

TEST_F(SpeedRoundScene, ARoundWaitsForThePopupCountsDownAndPostsItsResultOnceAtTheGoal)
{
    StartRounds();
    scene->StartSpeedRound(Mode::WordRush);
    ASSERT_TRUE(scene->Loading());
    // A second tap while the round loads starts nothing.
    engine::LogCapture log;
    // Asks for another mode on purpose: ChallengeMode is WordRush further down, which shows that
    // the first tap won.
    scene->StartSpeedRound(Mode::MysteryWords);
    EXPECT_TRUE(log.Contains("loading already"));
    EXPECT_TRUE(PopupUp());

    // The data are in: the popup stays its minimum time (5 s), then the countdown runs 4.3 s.
    const float popupTime = AdvanceUntil([this] { return CountingDown(); }, 20);
    EXPECT_NEAR(popupTime, 5.0f, 0.1f);
    EXPECT_EQ(scene->ChallengeMode(), Mode::WordRush);
    EXPECT_EQ(scene->Code, "SR-rush");
    EXPECT_FALSE(Playing());
    // Steps of 0.01 s, since the tolerance of 0.05 s is tighter than the one for the popup.
    const float countdown = AdvanceUntil([this] { return Playing(); }, 20, 0.01f);
    EXPECT_NEAR(countdown, 4.3f, 0.05f);

    // Words of the round's list count; others do not; the fifth ends the round once.
    auto* wheel = scene->GetLetterContainer();
    ASSERT_NE(wheel, nullptr);
    // "zzz" is not in the list and the second "star" is a repeat, so three selections leave one
    // word found. The four words of the loop then reach the goal of five.
    scene->CheckUserSelection("zzz");
    scene->CheckUserSelection("star");
    scene->CheckUserSelection("star");
    EXPECT_EQ(Header()->WordsFound, 1);
    for (const char* word : {"rate", "tears", "stare", "aster"})
        scene->CheckUserSelection(word);
    EXPECT_EQ(Header()->WordsFound, 5);
    EXPECT_TRUE(wheel->BoardDisabled()); // no further word reaches the kind
    EXPECT_FALSE(Playing());

    // The posts are counted once the end animation is up, so that a second post made on the way
    // there would be seen.
    ASSERT_TRUE(Until([this] { return scene->CurrentAnimation() != nullptr; }, 3000));
    const auto posts = CompletePosts();
    ASSERT_EQ(posts.size(), 1u);
    Payloads::GameEndPayload body;
    ASSERT_TRUE(engine::json::FromJson(posts[0], body)) << posts[0];
    EXPECT_EQ(body.code, "SR-rush");
    EXPECT_EQ(body.words, 5);
    // 100 entries at most, 5 words, 60 s: 14 a word and 1 a second left, capped at 100.
    EXPECT_EQ(body.entries, SpeedRounds::SpeedRound::GameCompletePayload.entries);
    // Four words bring 4 × 14 = 56. The goal word is worth 14 plus one for each second left, but
    // at most the 44 that remain up to 100.
    EXPECT_GT(body.entries, 4 * 14);
    EXPECT_LE(body.entries, 100);
    EXPECT_EQ(body.tokens, 0);
    EXPECT_FALSE(body.autoclaim);
    EXPECT_EQ(GameEndInfo::Type, GameEndInfo::GameType::DailyChallenge);
    EXPECT_EQ(GameEndInfo::EntriesAwarded, body.entries);
    EXPECT_EQ(GameEndInfo::WordsFound, 5);
    EXPECT_TRUE(Tracked("SpeedRound_Start"));
    EXPECT_TRUE(Tracked("SpeedRound_Complete"));

    // Leaving cleans up: no kind, challenge number 0, no code.
    scene->BackToLobby();
    EXPECT_EQ(scene->SelectedKind(), nullptr);
    EXPECT_EQ(scene->ChallengeMode(), Mode::None);
    EXPECT_EQ(scene->ChallengeNumber(), 0);
    EXPECT_TRUE(scene->Code.empty());
    EXPECT_TRUE(scene->Clean());
}

TEST_F(SpeedRoundScene, TimeUpEndsTheRoundWithTheMinimumEntriesAndNoTokens)
{
    // Replaces the source of the round data and leaves the one of the list empty. The name up to
    // its first dot picks the round; without a dot find returns npos and substr takes the whole
    // name.
    fake.Game().SetSpeedRoundSources({}, [](const std::string& name, const std::string& assets) {
        auto data = FakeGameEndpoints::SpeedRoundData(name.substr(0, name.find('.')), assets);
        data.time = 3;
        return std::optional(data);
    });
    StartRounds();
    PlayUntilStarted(Mode::WordRush);
    EXPECT_FALSE(scene->Finished());
    // Just past the 3 s of the round: the frame is up and the wheel is closed, while Finished is
    // checked after the callout.
    Advance(3.2f);
    EXPECT_TRUE(scene->timesUpFrame->BlocksRaycasts()) ;
    EXPECT_TRUE(scene->GetLetterContainer()->BoardDisabled());
    Advance(3.0f); // the times-up callout
    EXPECT_TRUE(scene->Finished());
    ASSERT_TRUE(Until([this] { return scene->CurrentAnimation() != nullptr; }, 3000));
    Payloads::GameEndPayload body;
    ASSERT_EQ(CompletePosts().size(), 1u);
    ASSERT_TRUE(engine::json::FromJson(CompletePosts()[0], body));
    // No word was found, so nothing was earned: 10 is the least a finished round posts, not a sum
    // of awards.
    EXPECT_EQ(body.entries, 10);
    EXPECT_EQ(body.tokens, 0);
    EXPECT_EQ(body.words, 0);
}

TEST_F(SpeedRoundScene, AFailedOrUnreadableResultPostClearsTheEarlierAwardsBeforeTheEndScreens)
{
    StartRounds();
    for (const char* answer : {"", "not json"})
    {
        // One turn answers with status 500, the other with status 200 and a body that does not
        // parse, so both ways to fail are run.
        fake.Route("POST", FakeGameEndpoints::kSpeedRoundCompletePath,
                   std::string(answer).empty() ? qor::testsupport::Reply::Text(500, "down")
                                               : qor::testsupport::Reply::Json(200, answer));
        // Values other than zero, set before the round, so that the zeros below prove a clearing
        // and not just untouched fields.
        GameEndInfo::EntriesAwarded = 77;
        GameEndInfo::TokensAwarded = 55;
        GameEndInfo::VideoRewardToken = "earlier-round";
        PlayUntilStarted(Mode::WordRush);
        // The cast gives null if another kind is selected. CompleteGame then ends the round
        // directly, with no words and without waiting for the time to run out.
        auto* rush = dynamic_cast<SpeedRounds::TimeRushSpeedRound*>(scene->SelectedKind());
        ASSERT_NE(rush, nullptr);
        rush->CompleteGame();
        ASSERT_TRUE(Until([this] { return !scene->Completing() && scene->Finished() && CompletePosts().size() > 0; }, 3000));
        RunFrames(5);
        EXPECT_EQ(GameEndInfo::EntriesAwarded, 0) << '"' << answer << '"';
        EXPECT_EQ(GameEndInfo::TokensAwarded, 0);
        EXPECT_TRUE(GameEndInfo::VideoRewardToken.empty());
        scene->BackToLobby();
        // The next turn has to begin in the lobby without this turn's error screen. There may be
        // no error controller, hence the test for null.
        if (auto* error = Controller::ErrorController::GetErrorController())
            error->HideScreen();
        RunFrames(3);
    }
}

TEST_F(SpeedRoundScene, PauseStopsTheTimerAndTheWheelAndResumeStartsThemAgain)
{
    StartRounds();
    PlayUntilStarted(Mode::WordRush);
    Timer()->pauseBtn->Press();
    Advance(0.3f);
    // Read after the pause has taken hold. The comparison after two more seconds can be exact,
    // because a stopped timer loses nothing.
    const float left = Timer()->GetTime();
    EXPECT_TRUE(Timer()->IsPaused());
    EXPECT_TRUE(scene->pauseScreen->BlocksRaycasts());
    EXPECT_TRUE(scene->GetLetterContainer()->BoardDisabled());
    Advance(2);
    EXPECT_FLOAT_EQ(Timer()->GetTime(), left);

    scene->pauseGameBtn->Press();
    Advance(1);
    EXPECT_FALSE(Timer()->IsPaused());
    EXPECT_FALSE(scene->pauseScreen->BlocksRaycasts());
    EXPECT_FALSE(scene->GetLetterContainer()->BoardDisabled());
    // One second has passed, but half a second is enough, which leaves room for a timer that
    // resumes a little after the press.
    EXPECT_LT(Timer()->GetTime(), left - 0.5f);

    // The pause screen's lobby button leaves and cleans up.
    Timer()->pauseBtn->Press();
    scene->pauseLobbyBtn->Press();
    EXPECT_EQ(scene->SelectedKind(), nullptr);
    EXPECT_TRUE(scene->Code.empty());
}

TEST_F(SpeedRoundScene, AModeWhoseDataNeverArriveGivesUpAndGoesBackToTheLobby)
{
    fake.Game().SetSpeedRoundSources(
        [](const std::string& assets) {
            auto rounds = FakeGameEndpoints::SpeedRounds(assets);
            // With its entry gone from the list, the crossword round is never fetched and its mode
            // can only time out.
            std::erase_if(rounds, [](const auto& round) { return round.mode == "crossword"; });
            return rounds;
        },
        {});
    LoadScenes({Controller::Scenes::DailyChallenge});
    ASSERT_NE(StartLobby(), nullptr);
    scene = DailyChallengeController::GetScene();
    ASSERT_TRUE(RunChain(false, 1));
    // Waiting for the rush data shows that the list was worked through, so the crossword round is
    // missing and not merely late.
    ASSERT_TRUE(Until([this] { return scene->IsLoaded(Mode::WordRush); }));
    EXPECT_FALSE(scene->IsLoaded(Mode::CrosswordCountdown));

    engine::LogCapture log;
    scene->StartSpeedRound(Mode::CrosswordCountdown);
    EXPECT_TRUE(PopupUp());
    // Ends as soon as loading stops; the 5 s on top of the timeout are a margin.
    AdvanceUntil([this] { return !scene->Loading(); }, DailyChallengeController::LoadTimeoutSeconds + 5, 0.1f);
    EXPECT_FALSE(scene->Loading());
    Advance(0.5f);
    EXPECT_FALSE(PopupUp());
    EXPECT_EQ(Host() ? Host()->CurrentScene : Scenes::Lobby, Scenes::Lobby);
    std::size_t warnings = 0;
    // Each matching line adds one. Exactly one in the end means that the warning is not repeated
    // while the scene gives up.
    for (const auto& line : log.Lines())
        warnings += line.level == engine::Log::Level::Warning && line.text.find("Speed round not started") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

} // namespace
} // namespace gameboot::testing
