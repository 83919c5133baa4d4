/*
 * Checks the award rule on its own and then in a played rush round. EntriesPerWord and
 * EntriesPerSecond turn the round's maximum, goal and time into rates, and WordAward makes one
 * word's award from them, limited by what the header already holds. The scene tests send words
 * through CheckUserSelection and compare the header, the timer and the payload with that rule.
 */
#include "tests/game/speedrounds/SpeedRoundFixture.h"

#include "game/speedrounds/DailyChallengeFirstWordBandge.h"
#include "game/speedrounds/TimeRushSpeedRound.h"

#include "engine/text/Label.h"

namespace gameboot::testing
{
namespace
{

using SpeedRounds::SpeedRound;

// A word pays 2 × maximum / (3 × goal) and a second pays maximum / (3 × time), both rounded up.
// For 300 entries, 3 words and 10 s that is 600 / 9, so 67, and 300 / 30, so 10. Rounding up can
// carry the sum past the maximum, which is why WordAward needs a cap.
TEST(SpeedRoundEntries, PerWordAndPerSecondFollowTheRuleAndAZeroDivisorPaysNothing)
{
    struct Case
    {
        int maxEntries, words, seconds, perWord, perSecond;
    };
    const Case cases[] = {
        {100, 4, 90, 17, 1}, // ceiling(200 / 12), ceiling(100 / 270)
        {100, 5, 60, 14, 1},
        {300, 3, 10, 67, 10},
        {100, 0, 90, 0, 1},
        {100, 4, 0, 17, 0},
        {0, 4, 90, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SpeedRound::EntriesPerWord(c.maxEntries, c.words), c.perWord) << c.maxEntries << "/" << c.words;
        EXPECT_EQ(SpeedRound::EntriesPerSecond(c.maxEntries, c.seconds), c.perSecond) << c.maxEntries << "/" << c.seconds;
    }
}

TEST(SpeedRoundEntries, TheCompletingWordAddsTheSecondsLeftRoundedUpAndTheCapHoldsAndIsNeverNegative)
{
    struct Case
    {
        bool completes;
        float secondsLeft;
        int already, award;
    };
    // The rates are 17 and 1 and the cap is 100. 12.3 s count as 13, so a goal word is worth 30,
    // but with 95 awarded already just 5 of them fit.
    const Case cases[] = {
        {false, 50.0f, 0, 17},   // a word that does not complete: per word only
        {true, 12.3f, 0, 30},    // 17 + 13 × 1
        {true, 0.0f, 0, 17},     // no time left adds nothing
        {true, 12.3f, 95, 5},    // the header never passes 100
        {true, 12.3f, 100, 0},
        {true, 12.3f, 140, 0},   // above the maximum already: nothing, never negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedRound::WordAward(17, 1, c.completes, c.secondsLeft, 100, c.already), c.award)
            << c.secondsLeft << "s, " << c.already << " awarded";
}

class WordRush : public SpeedRoundFixture
{
};

TEST_F(WordRush, AwardsPerWordAndTheSecondsBonusOnTheGoalWordAndFillsTheFirstWordBadge)
{
    // The rates follow from these values: 400 / 12 rounds up to 34 and 200 / 270 to 1. Three words
    // therefore show 102.
    fake.Game().SetSpeedRoundSources({}, [](const std::string& name, const std::string& assets) {
        auto data = FakeGameEndpoints::SpeedRoundData(name.substr(0, name.find('.')), assets);
        data.word_goal = 4;
        data.time = 90;
        data.max_entries = 200; // 34 a word, 1 a second
        data.first_word_bonus_multiplier = 3;
        return std::optional(data);
    });
    StartRounds();
    PlayUntilStarted(Mode::WordRush);

    // The badge holds the round's multiplier on each of its three layers and stays hidden.
    auto* badge = scene->firstWordBadge.Get();
    ASSERT_NE(badge, nullptr);
    for (auto* label : {badge->badgeLabelTop.Get(), badge->badgeLabelMiddle.Get(), badge->badgeLabelBottom.Get()})
        EXPECT_EQ(label->Text(), "FIRST\nWORD");
    for (auto* label : {badge->badgeNumLabelTop.Get(), badge->badgeNumLabelMiddle.Get(), badge->badgeNumLabelBottom.Get()})
        EXPECT_EQ(label->Text(), "3");
    for (auto* label : {badge->badgeNumXLabelTop.Get(), badge->badgeNumXLabelMiddle.Get(), badge->badgeNumXLabelBottom.Get()})
        EXPECT_EQ(label->Text(), "x");
    auto* badgeGroup = badge->GetObject().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(badgeGroup->Alpha(), 0.0f);
    // Its pop-in ends hidden again.
    badge->GetSequence();
    // Seen after 0.3 s and hidden again after 1.1 s in all, unlike the plain badge, which stays.
    Advance(0.3f);
    EXPECT_GT(badgeGroup->Alpha(), 0.5f);
    Advance(0.8f);
    EXPECT_FLOAT_EQ(badgeGroup->Alpha(), 0.0f);

    scene->CheckUserSelection("star");
    EXPECT_EQ(Header()->Entries, 34);
    for (const char* word : {"rate", "tears"})
        scene->CheckUserSelection(word);
    EXPECT_EQ(Header()->Entries, 102);
    // Lets the time fall to about 49 s, so the goal word brings the header to about 185. Played at
    // once it would pass the cap of 200 and the sum below would not hold.
    Advance(40);
    // Read before the goal word, because that word is paid by the seconds left and also stops the
    // timer.
    const float left = Timer()->GetTime();
    scene->CheckUserSelection("sea");
    EXPECT_FALSE(Timer()->IsTicking());
    EXPECT_EQ(Header()->Entries, 102 + 34 + static_cast<int>(std::ceil(left)));
    Advance(1.5f);
    EXPECT_EQ(SpeedRound::GameCompletePayload.entries, Header()->Entries);
    EXPECT_EQ(SpeedRound::GameCompletePayload.tokens, 0);
}

TEST_F(WordRush, TheFlashedWordGoesAfterOneAndAHalfSecondsAndANewWordReplacesItAtOnce)
{
    StartRounds();
    PlayUntilStarted(Mode::WordRush);
    auto* rush = dynamic_cast<SpeedRounds::TimeRushSpeedRound*>(scene->SelectedKind());
    ASSERT_NE(rush, nullptr);
    engine::ui::RectTransform* area = rush->letterParent.Get();
    scene->CheckUserSelection("star");
    // One child for each letter.
    EXPECT_EQ(area->GetObject().ChildCount(), 4);
    Advance(0.5f);
    scene->CheckUserSelection("tears");
    RunFrames(1);
    // If the letters of "star" had stayed, there would be nine.
    EXPECT_EQ(area->GetObject().ChildCount(), 5);
    // 1.6 s after the second word, just past its 1.5 s. The word goes by shrinking the area to
    // nothing, so the scale is checked and not the number of children.
    Advance(1.6f);
    EXPECT_NEAR(area->LocalScale().x, 0.0f, 1e-4f);
}

} // namespace
} // namespace gameboot::testing
