#include "tests/game/speedrounds/SpeedRoundFixture.h"

#include "game/level/GridLetter.h"
#include "game/speedrounds/CrosswordController.h"
#include "game/speedrounds/CrosswordSpeedRound.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

namespace gameboot::testing
{
namespace
{

using SpeedRounds::CrosswordSpeedRound;

const std::vector<std::string> kExample = {"planet", "plan", "tap", "apple", "lane", "pant", "ant"};

TEST(CrosswordBoardRatio, SpansOrTheCellCountsOfASingleRow)
{
    EXPECT_FLOAT_EQ(Controller::CrosswordController::AspectRatioOf(Crossword::CrosswordGenerator::GenerateCrossword(kExample)), 1.75f);
    EXPECT_FLOAT_EQ(Controller::CrosswordController::AspectRatioOf(Crossword::CrosswordGenerator::GenerateCrossword({"abcdefgh"})), 8.0f);
    EXPECT_FLOAT_EQ(Controller::CrosswordController::AspectRatioOf(Crossword::CrosswordGenerator::GenerateCrossword({"a"})), 1.0f);
}

class CrosswordRound : public SpeedRoundFixture
{
protected:
    // Crossword rounds of `themeWords` (and a few bonus words) lasting `seconds`.
    void ServeCrossword(std::vector<std::string> themeWords, int seconds = 60,
                        std::vector<std::string> bonusWords = {"pane", "tale", "late", "leap", "plane"})
    {
        fake.Game().SetSpeedRoundSources({}, [themeWords, seconds, bonusWords](const std::string& name,
                                                                               const std::string& assets) {
            auto data = FakeGameEndpoints::SpeedRoundData(name.substr(0, name.find('.')), assets);
            data.content.theme_words = themeWords;
            data.content.bonus_words = bonusWords;
            data.content.letters = {"P", "L", "A", "N", "E", "T"};
            data.time = seconds;
            data.max_entries = 300;
            return std::optional(data);
        });
    }

    CrosswordSpeedRound* Round() const { return dynamic_cast<CrosswordSpeedRound*>(scene->SelectedKind()); }
    Controller::CrosswordController* Board() const { return Round()->crosswordController.Get(); }

    // The board's rows top to bottom, a dot for a spacer or a hidden tile's place shown by its letter.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (engine::Object* row : Board()->crosswordParent->GetObject().Children())
        {
            std::string text;
            for (engine::Object* cell : row->Children())
            {
                const auto* tile = cell->GetComponent<GameObjects::GridLetter>();
                text += tile ? tile->LetterValue() : ".";
            }
            rows.push_back(text);
        }
        return rows;
    }
    std::size_t Revealed() const
    {
        std::size_t count = 0;
        for (const auto& [cell, tile] : Board()->LetterGrid)
            count += tile && tile->IsActive();
        return count;
    }
};

TEST_F(CrosswordRound, TheBoardShowsTheFiveWordExampleWithItsCrossingsRevealed)
{
    ServeCrossword(kExample);
    StartRounds();
    PlayUntilStarted(Mode::CrosswordCountdown);
    ASSERT_NE(Round(), nullptr);
    RunFrames(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"..a.p...", "tap.lane", "..p.a...", ".planet.", "..e....."}));
    EXPECT_FLOAT_EQ(Board()->aspectRatioFitter->AspectRatio(), 1.75f);
    // The four crossings show from the start; nothing else.
    EXPECT_EQ(Revealed(), 4u);
    EXPECT_EQ(Header()->WordsTotal, 5);
    EXPECT_EQ(Round()->EntriesPerWordFound(), 40); // ceiling(600 / 15)
    ASSERT_NE(Round()->crosswordSummaryLabelAda.Get(), nullptr);
    EXPECT_EQ(Round()->crosswordSummaryLabelAda->Text().rfind("There are 5 words to find. Word 1 ", 0), 0u)
        << Round()->crosswordSummaryLabelAda->Text();
}

TEST_F(CrosswordRound, LeftOutAndDisplacedWordsFillTheFirstFreeCompatibleSlotOrAreNotFound)
{
    ServeCrossword(kExample);
    StartRounds();
    PlayUntilStarted(Mode::CrosswordCountdown);
    CrosswordSpeedRound* round = Round();
    // "pant" was left out by the generator and fits no slot (?l?n, l???, ??p, ...): not found.
    round->CheckUserSelection("pant");
    EXPECT_EQ(round->FilledCount(), 0u);
    // "late" is valid and fits "lane"'s slot (l???): it fills that slot, which shows it.
    round->CheckUserSelection("late");
    EXPECT_TRUE(round->IsFilled("lane"));
    const auto& slots = round->GetCrossword().Words();
    EXPECT_EQ(Board()->GetCrosswordWordAdaCopy(slots[3]), "late");
    // "lane" itself now fits no free slot.
    round->CheckUserSelection("lane");
    EXPECT_EQ(round->FilledCount(), 1u);
    round->CheckUserSelection("late"); // already found
    EXPECT_EQ(round->FoundWords(), (std::vector<std::string>{"late"}));

    // CompleteGame fills planet, apple and plan, then stops at "lane", which fills nothing; "tap"
    // is left for the clock's reveal.
    round->CompleteGame();
    EXPECT_EQ(round->FilledCount(), 4u);
    EXPECT_FALSE(round->IsFilled("tap"));
    EXPECT_FALSE(scene->Finished());
}

TEST_F(CrosswordRound, ASlotsOwnWordFilledElsewhereRefillsAnotherCompatibleSlot)
{
    // stare across; tear up through its r (?e?r once sear crosses it); sear across through tear's e.
    ServeCrossword({"stare", "tear", "sear"}, 60, {"year"});
    StartRounds();
    PlayUntilStarted(Mode::CrosswordCountdown);
    CrosswordSpeedRound* round = Round();
    const auto& slots = round->GetCrossword().Words();
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_EQ(slots[1].BaseWord, "tear");
    ASSERT_EQ(slots[2].BaseWord, "sear");
    round->CheckUserSelection("year"); // fits tear's slot first
    EXPECT_EQ(Board()->GetCrosswordWordAdaCopy(slots[1]), "year");
    round->CheckUserSelection("tear"); // its slot is taken: it fills sear's, which it fits
    EXPECT_EQ(Board()->GetCrosswordWordAdaCopy(slots[2]), "tear");
    round->CheckUserSelection("sear"); // nothing free fits: not found
    EXPECT_EQ(round->FilledCount(), 2u);
    EXPECT_EQ(round->FoundWords(), (std::vector<std::string>{"year", "tear"}));
}

TEST_F(CrosswordRound, TheLastSlotAddsTheSecondsLeftRoundedUp)
{
    ServeCrossword(kExample, 30);
    StartRounds();
    PlayUntilStarted(Mode::CrosswordCountdown);
    CrosswordSpeedRound* round = Round();
    for (const char* word : {"planet", "apple", "plan", "lane"})
        round->CheckUserSelection(word);
    EXPECT_EQ(Header()->Entries, 4 * 40);
    Advance(9.5f);
    const float left = Timer()->GetTime();
    round->CheckUserSelection("tap");
    EXPECT_EQ(Header()->Entries, 4 * 40 + 40 + round->EntriesPerSecondRemaining() * static_cast<int>(std::ceil(left)));
    EXPECT_TRUE(scene->GetLetterContainer()->BoardDisabled());
    EXPECT_EQ(Round()->crosswordSummaryLabelAda->Text(),
              "There are 5 words to find. Word 1 planet Word 2 apple Word 3 plan Word 4 lane Word 5 tap");
}

TEST_F(CrosswordRound, TimeUpRevealsTheOpenSlotsOneSecondApartAndEndsASecondAfterTheLast)
{
    ServeCrossword(kExample, 3);
    StartRounds();
    PlayUntilStarted(Mode::CrosswordCountdown);
    CrosswordSpeedRound* round = Round();
    for (const char* word : {"planet", "apple", "plan"})
        round->CheckUserSelection(word);
    // The clock runs out; the times-up callout takes 2.4 s, then "lane" and "tap" show 1 s apart.
    AdvanceUntil([this] { return scene->timesUpFrame->BlocksRaycasts(); }, 5, 0.01f);
    const float callout = AdvanceUntil([round] { return round->IsFilled("lane"); }, 5, 0.01f);
    EXPECT_GE(callout, 2.4f + 0.25f - 0.02f); // after the callout, however long its own tweens run
    EXPECT_FALSE(round->IsFilled("tap"));
    const float next = AdvanceUntil([round] { return round->IsFilled("tap"); }, 5, 0.01f);
    EXPECT_NEAR(next, 1.0f, 0.05f);
    const float end = AdvanceUntil([this] { return scene->Finished(); }, 5, 0.01f);
    EXPECT_NEAR(end, 1.0f, 0.05f);
    EXPECT_EQ(SpeedRounds::SpeedRound::GameCompletePayload.entries, std::max(10, 3 * 40));
    EXPECT_EQ(Header()->WordsFound, 3); // the reveals move no counter
}

TEST_F(CrosswordRound, ARoundWithoutThemeWordsEndsAtOnceWithItsMinimumResult)
{
    ServeCrossword({});
    StartRounds();
    scene->StartSpeedRound(Mode::CrosswordCountdown);
    ASSERT_LT(AdvanceUntil([this] { return scene->Finished(); }, 20), 20.0f);
    EXPECT_FALSE(Playing());
    EXPECT_EQ(SpeedRounds::SpeedRound::GameCompletePayload.entries, 10);
    EXPECT_EQ(SpeedRounds::SpeedRound::GameCompletePayload.tokens, 0);
}

} // namespace
} // namespace gameboot::testing
