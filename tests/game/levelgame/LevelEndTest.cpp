/*
 * The tests play a puzzle of three words to its end and follow what comes after: the banner, the
 * POST of the result, the answer that fills the static game-end values, and the queue of end
 * screens that leads to the next puzzle. An open daily prize panel holds the POST back until it
 * closes. Most tests first find two words, then spell the last one, and then wait until the answer
 * has been handled before they read any result.
 */
#include "LevelGameFixture.h"

#include "game/data/GameEndPayload.h"
#include "game/sequences/BaseAnimationSequence.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/LevelGameEnd.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/ui/AspectRatioFitter.h"

#include "engine/image/Texture.h"
#include "engine/json/Record.h"

#include <gmock/gmock.h>

namespace levelgame
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Info = PersistentData::GameEndInfo;

constexpr const char* kComplete = FakeGameEndpoints::kLevelCompletePath;

class LevelEnd : public LevelGameFixture
{
protected:
    // Finds cat and act; the puzzle then needs only sat.
    void PlayUpToLastWord()
    {
        LoadLevelScene();
        StartPuzzle();
        Spell("cat");
        // Each word must be shown before the next is spelled. An ASSERT in a helper leaves only
        // the helper, so the calling test goes on after a failure here.
        ASSERT_TRUE(WaitShown("cat"));
        Spell("act");
        ASSERT_TRUE(WaitShown("act"));
        // The pause lets whatever the first two words started run out, so what a test sees
        // afterwards belongs to the last word.
        RunFor(3);
    }
    // The last word and its reveal.
    void FinishPuzzle()
    {
        Spell("sat");
        ASSERT_TRUE(WaitShown("sat"));
    }
    void ExpectNoStaleAwards(FakeAppServices::Failure failure);
    bool WaitPosted(std::size_t count = 1)
    {
        // The count alone is not enough, because the fake has the request before the level has
        // dealt with the answer. Completing turns false only after that, and then the results can
        // be read.
        return RunUntil([&] { return fake.CountOf("POST", kComplete) >= count && !level->Completing(); });
    }
};

TEST_F(LevelEnd, TheLastWordIsCelebratedNotSavedAndPostedAfterTheBanner)
{
    PlayUpToLastWord();
    const int pointsBefore = Header()->Points;
    FinishPuzzle();
    // The word brings 10 points for each of its three letters. The points are added even though
    // the word itself is not saved.
    EXPECT_EQ(Header()->Points, pointsBefore + 30);
    EXPECT_THAT(Stored().storedGame.themeWords, ElementsAre("cat", "act")); // sat never saved
    EXPECT_TRUE(SoundPlayed("WellDone"));
    EXPECT_EQ(level->wellDoneAnimation->mainCanvasGroup->Alpha(), 1);
    EXPECT_EQ(level->themeWordAnimation->mainCanvasGroup->Alpha(), 0); // no long-word celebration
    EXPECT_FALSE(level->gamePlayContainerAdaGroupRoot->Enabled());

    // The banner lasts 1.5 s; nothing is posted before it ends.
    RunFor(1.3);
    EXPECT_FALSE(level->Completing());
    EXPECT_EQ(fake.CountOf("POST", kComplete), 0u);
    EXPECT_TRUE(Spoke("Well Done!"));
    // Now 1.7 s have passed since the word was shown, just beyond the banner.
    RunFor(0.4);
    // The request may be on its way or already counted at this moment, so either state is
    // accepted.
    EXPECT_TRUE(level->Completing() || fake.CountOf("POST", kComplete) == 1u);
    ASSERT_TRUE(WaitPosted());
}

TEST_F(LevelEnd, TheGameEndPayloadReachesTheServerAndItsAnswerFillsTheResult)
{
    // This is set before the game so that the increase from 4 to 5 below can only come from this
    // one finished puzzle.
    Stored().idfaProgress.gamesPlayed = 4;
    PlayUpToLastWord();
    FinishPuzzle();
    ASSERT_TRUE(WaitPosted());

    const auto request = fake.LastRequestTo("POST", kComplete);
    ASSERT_TRUE(request);
    const int score = Header()->Points;
    // Three words of three letters give 3 x 30 = 90 points, the score expected in the body.
    EXPECT_EQ(score, 90);
    EXPECT_EQ(request->body, "{\"code\":\"level-3-code\",\"score\":90,\"words\":0,\"entries\":0,\"tokens\":0,"
                             "\"autoclaim\":false,\"email_campaign_id\":\"\",\"email_message_id\":\"\","
                             "\"email_module_id\":\"\",\"email_package_id\":\"\",\"email_vendor_id\":\"\"}");

    // The fake pays score / 10 tokens on a balance of 100.
    EXPECT_EQ(Info::Score, 90);
    // The balance of 100, plus the tokens the level result screen shows as it starts.
    EXPECT_EQ(Info::TokensBalance, 109);
    // The fake's award is 90 / 10 = 9 tokens, so both balances end at 100 + 9 = 109.
    EXPECT_EQ(Info::TrueTokenBalance, 109);
    EXPECT_EQ(Info::TokensEarned, 9);
    EXPECT_EQ(Info::TokensAwarded, 9);
    EXPECT_EQ(Info::EntriesAwarded, 1);
    EXPECT_EQ(Info::VideoRewardToken, "fake-video-reward-token");
    EXPECT_EQ(Info::PrizeBoxToken, "fake-prize-box-token");
    EXPECT_EQ(Info::ZentoriaDeclineTimeout, 3);
    EXPECT_EQ(Info::Type, Info::GameType::Level);
    EXPECT_EQ(Objects::GameEndData::ChestPlaysEarned, 2);
    EXPECT_EQ(Objects::GameEndData::ChestPlaysNeeded, 3);
    EXPECT_EQ(Stored().idfaProgress.gamesPlayed, 5);

    const auto calls = Tracked("Game_Complete");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].TrackersList(), qor::Qor::AllTrackers);
    ASSERT_TRUE(calls[0].Parameters);
    // The keys are collected in the order they were sent, because ElementsAre also checks the
    // order.
    std::vector<std::string> keys;
    for (const auto& property : *calls[0].Parameters)
        keys.push_back(property.key);
    EXPECT_THAT(keys, ElementsAre("Level", "Number", "HintsUsed", "ShufflesUsed", "TokensWon"));
    // The integer type is written out so that the expected value is built as a 64-bit integer and
    // not from a plain int.
    EXPECT_EQ(Property(calls[0], "Level"), engine::sdk::Value(std::int64_t{3}));
    EXPECT_EQ(Property(calls[0], "Number"), engine::sdk::Value(std::int64_t{2}));
    EXPECT_EQ(Property(calls[0], "TokensWon"), engine::sdk::Value(std::int64_t{9}));

    // The end-of-game queue runs: the level result shows and the puzzle number has moved on.
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 3);
    EXPECT_EQ(LevelInfo::CurrentLevel, 3);
    ASSERT_NE(level->CurrentAnimation(), nullptr);
    EXPECT_EQ(level->CurrentAnimation(), level->updatedLevelGameEnd.Get());
    EXPECT_TRUE(level->CurrentAnimation()->IsShowing());
}

TEST_F(LevelEnd, AfterTheLastScreenTheNextPuzzleStartsAtOnce)
{
    PlayUpToLastWord();
    FinishPuzzle();
    ASSERT_TRUE(WaitPosted());
    // The cast checks that the queued screen really is the level result. A null result stops the
    // test on the next line.
    auto* result = dynamic_cast<AnimationSequences::LevelGameEnd*>(level->updatedLevelGameEnd.Get());
    ASSERT_NE(result, nullptr);
    // The result screen ends by itself and claims the chest (PUT reward), which queues the chest
    // opening.
    ASSERT_TRUE(RunUntil([&] { return level->CurrentAnimation() == static_cast<AnimationSequences::BaseAnimationSequence*>(level->levelComplete.Get()); }));
    auto* chest = level->levelComplete.Get();
    ASSERT_NE(chest, nullptr);
    RunFor(1.0);
    chest->chestBtn->Press(); // the chest opens, shows its loot and ends
    // Both conditions are needed: an empty queue shows that the end screens are over, and the
    // second Game_Start shows that the next puzzle has begun by itself.
    ASSERT_TRUE(RunUntil([&] { return level->CurrentAnimation() == nullptr && Tracked("Game_Start").size() == 2; }));
    // Puzzle 3 is on: a fresh grid, points back to zero.
    RunFor(1.5);
    EXPECT_EQ(Header()->puzzleLabel->Text(), "3 / 10");
    EXPECT_EQ(Header()->Points, 0);
    // The word found in the last puzzle must not count as found in the new grid.
    EXPECT_FALSE(Grid()->CheckWordStatus("cat"));
    EXPECT_EQ(Stored().storedGame.gameNumber, 3);
}

// What the last game left behind must not show after a game whose result never arrived.
void LevelEnd::ExpectNoStaleAwards(FakeAppServices::Failure failure)
{
    // Each award field gets a value other than zero or empty, so a cleared field can be told apart
    // from one that was never touched.
    Info::TokensAwarded = 50;
    Info::TokensEarned = 50;
    Info::EntriesAwarded = 2;
    Info::VideoRewardToken = "old-video-token";
    Info::FirstGameplayToken = "old-first-token";
    Info::PrizeBoxToken = "old-box-token";
    Info::MaxTokens = true;
    Info::PrizeBoxData = Responses::PrizeBoxData{1, 1, 1, 1};
    Info::TokensBalance = 77;
    // The failure is set up before the puzzle is played, so the POST at its end runs into it. The
    // request is still counted, which lets WaitPosted work here as well.
    fake.Fail("POST", kComplete, failure);

    PlayUpToLastWord();
    FinishPuzzle();
    ASSERT_TRUE(WaitPosted());
    EXPECT_EQ(Info::TokensAwarded, 0);
    EXPECT_EQ(Info::TokensEarned, 0);
    EXPECT_EQ(Info::EntriesAwarded, 0);
    EXPECT_EQ(Info::VideoRewardToken, "");
    EXPECT_EQ(Info::FirstGameplayToken, "");
    EXPECT_EQ(Info::PrizeBoxToken, "");
    EXPECT_FALSE(Info::MaxTokens);
    EXPECT_FALSE(Info::PrizeBoxData.has_value());
    EXPECT_EQ(Info::TokensBalance, 77); // balances stay
    EXPECT_EQ(Objects::GameEndData::TokensEarned, 0);
    // The game still ends and the puzzle still advances.
    EXPECT_EQ(LevelInfo::CurrentUserPuzzle, 3);
    EXPECT_EQ(Tracked("Game_Complete").size(), 1u);
}

TEST_F(LevelEnd, AFailedAnswerShowsNoAwardsOfTheGameBefore)
{
    ExpectNoStaleAwards(FakeAppServices::Failure::ServerError);
}

// Here an answer does arrive but cannot be read. It must lead to the same cleared awards as the
// server error in the test before.
TEST_F(LevelEnd, AnUnreadableAnswerShowsNoAwardsOfTheGameBefore)
{
    ExpectNoStaleAwards(FakeAppServices::Failure::Malformed);
}

TEST_F(LevelEnd, AnOpenDailyPrizePanelHoldsThePostUntilItCloses)
{
    PlayUpToLastWord();
    // The panel opens before the last word, so the hold is already in place when the banner ends.
    qor::Qor::DailyPrizeSwivelOpened.Invoke();
    EXPECT_TRUE(level->DailyPrizeOpen());
    FinishPuzzle();
    // This is twice the length of the banner, so a missing POST means that it is held and not just
    // still to come.
    RunFor(3);
    EXPECT_FALSE(level->Completing());
    EXPECT_EQ(fake.CountOf("POST", kComplete), 0u);

    // Closing the panel releases the held POST without any further action by the player.
    qor::Qor::DailyPrizeSwivelClosed.Invoke();
    EXPECT_FALSE(level->DailyPrizeOpen());
    ASSERT_TRUE(WaitPosted());
    EXPECT_EQ(fake.CountOf("POST", kComplete), 1u);
    // A second close posts nothing more.
    qor::Qor::DailyPrizeSwivelClosed.Invoke();
    RunFor(0.5);
    EXPECT_EQ(fake.CountOf("POST", kComplete), 1u);
}

TEST_F(LevelEnd, EachLoadSubscribesTheDailyPrizeHoldOnce)
{
    LoadLevelScene();
    StartPuzzle();
    // Two more loads follow the first, and the count must still be 1. With a second subscription,
    // one opening would run the handler twice.
    level->LoadScene();
    level->LoadScene();
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelOpened.Count(), 1);
    // The open handler replaces itself with a close handler, so the counts swap from 1 and 0 to 0
    // and 1. The close below swaps them back for the next opening.
    qor::Qor::DailyPrizeSwivelOpened.Invoke();
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelOpened.Count(), 0);
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelClosed.Count(), 1);
    level->LoadScene(); // while the panel is open its close handler stands in
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelOpened.Count(), 0);
    qor::Qor::DailyPrizeSwivelClosed.Invoke();
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelOpened.Count(), 1);
    EXPECT_EQ(qor::Qor::DailyPrizeSwivelClosed.Count(), 0);
}

TEST_F(LevelEnd, ALongWordIsCelebratedOnItsTimeline)
{
    // With the limit at 4 the word "cats" is long enough to be celebrated.
    LevelInfo::WordLengthForAnimation = 4;
    auto puzzles = FakeGameEndpoints::LevelData(3, "assets.example").content;
    // Index 1 is the second puzzle, the one the fixture plays, so the added word is on the grid
    // under test.
    puzzles[1].content.theme_words.push_back({"cats", 3, 0});
    UsePuzzles(puzzles);
    LoadLevelScene();
    StartPuzzle();
    Spell("cats");
    // The delay runs from the reveal, so the clock of this test starts when the 4 x 10 = 40 points
    // are in.
    ASSERT_TRUE(engine::Runtime::Current().RunUntil([&] { return Header()->Points == 40; }, 600));
    // |4 - 3| x 0.3 + 0.5 = 0.8 s after the reveal, for 2 s.
    auto* celebration = level->themeWordAnimation;
    // The checks at 0.7 s and 0.9 s enclose the start at 0.8 s, and those at 2.7 s and 3.0 s
    // enclose the end at 2.8 s.
    RunFor(0.7);
    EXPECT_EQ(celebration->mainCanvasGroup->Alpha(), 0);
    RunFor(0.2);
    EXPECT_EQ(celebration->mainCanvasGroup->Alpha(), 1);
    RunFor(1.8);
    EXPECT_EQ(celebration->mainCanvasGroup->Alpha(), 1);
    RunFor(0.3);
    EXPECT_EQ(celebration->mainCanvasGroup->Alpha(), 0);
}

TEST_F(LevelEnd, TheSplashShowsOncePerLevelFromLevelTwo)
{
    // The size of 8 x 4 gives the aspect ratio of 2.0 that the splash must take over.
    auto art = std::make_shared<engine::Texture>(8, 4);
    struct Case
    {
        int level;
        bool shows;
    };
    LoadLevelScene();
    // The order of the cases matters: the second visit to level 2 stays without a splash because
    // the first one was recorded.
    for (Case c : {Case{1, false}, Case{2, true}, Case{2, false}, Case{4, true}})
    {
        SCOPED_TRACE(c.level);
        LevelInfo::CurrentLevel = c.level;
        LevelInfo::SplashBackgroundTexture = art; // a fresh download each time
        StartPuzzle();
        EXPECT_EQ(level->splashCanvas->Alpha(), c.shows ? 1 : 0);
        EXPECT_EQ(level->splashCanvas->BlocksRaycasts(), c.shows);
        if (c.shows)
        {
            EXPECT_EQ(level->splashLevelNumber->GetStringValue(), std::to_string(c.level));
            EXPECT_FLOAT_EQ(level->splashBgAspect->AspectRatio(), 2.0f);
            // Showing the splash gives up the shared texture, so each round of the loop has to
            // supply it again.
            EXPECT_EQ(LevelInfo::SplashBackgroundTexture, nullptr);
            // The splash must be gone before the next case, which may expect an alpha of 0 right
            // after its start.
            Tap(*level->splashButton);
            RunFor(0.6);
            EXPECT_EQ(level->splashCanvas->Alpha(), 0);
            EXPECT_FALSE(level->splashCanvas->BlocksRaycasts());
        }
    }
    // Level 1 is not recorded because it showed nothing, and level 2 is listed once in spite of
    // two visits.
    EXPECT_THAT(Stored().levelSplashViewed, ElementsAre(2, 4));
}

} // namespace
} // namespace levelgame
