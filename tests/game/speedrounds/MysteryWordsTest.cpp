/*
 * Plays mystery-words rounds against the fake server and checks which theme words are hidden, how
 * a guess moves the round on, and what the entries and the clock do when it ends. A test serves
 * its words before StartRounds, which loads the round data, and then starts the mode. Guesses go
 * straight to CheckUserSelection, and NextSubRound runs game time until the paused clock goes on.
 */
#include "tests/game/speedrounds/SpeedRoundFixture.h"

#include "game/speedrounds/MysteryWordsSpeedRound.h"

#include <cmath>

namespace gameboot::testing
{
namespace
{

using SpeedRounds::MysteryWordsSpeedRound;

TEST(MysteryWordsChoice, OneWordPerLengthShortestFirstTheFirstOfEachLength)
{
    // "tap" and "pat" share a length, so only the earlier one is kept.
    EXPECT_EQ(MysteryWordsSpeedRound::ChooseMysteryWords({"tap", "pat", "plan", "apple", "planet"}),
              (std::vector<std::string>{"tap", "plan", "apple", "planet"}));
    EXPECT_EQ(MysteryWordsSpeedRound::ChooseMysteryWords({"sat", "tas", "stare", "tearing"}),
              (std::vector<std::string>{"sat", "stare", "tearing"}));
    EXPECT_TRUE(MysteryWordsSpeedRound::ChooseMysteryWords({}).empty());
}

class MysteryWords : public SpeedRoundFixture
{
protected:
    // Call this before StartRounds. The source answers for whichever round is requested, and it
    // captures the words by value because it runs after this call has returned.
    void ServeMystery(std::vector<std::string> themeWords, int seconds = 60)
    {
        fake.Game().SetSpeedRoundSources({}, [themeWords, seconds](const std::string& name, const std::string& assets) {
            // Cuts the name at its first dot. Without a dot, find gives npos and substr keeps the
            // whole name.
            auto data = FakeGameEndpoints::SpeedRoundData(name.substr(0, name.find('.')), assets);
            data.content.theme_words = themeWords;
            data.time = seconds;
            data.max_entries = 900;
            return std::optional(data);
        });
    }
    // Null while no kind is selected or when the selected one is of another type.
    MysteryWordsSpeedRound* Round() const { return dynamic_cast<MysteryWordsSpeedRound*>(scene->SelectedKind()); }
    // Runs until the next sub-round's timer runs again.
    void NextSubRound()
    {
        Advance(0.1f);
        // AdvanceUntil returns at its limit when the condition never holds, so reaching 5 seconds
        // means the clock did not resume.
        ASSERT_LT(AdvanceUntil([this] { return Playing(); }, 5), 5.0f);
    }
};


TEST_F(MysteryWords, ThreeSubRoundsShortestFirstAnAnagramCountsAndTheLastAddsTheSecondsLeft)
{
    ServeMystery({"sat", "tas", "stare", "tearing"});
    StartRounds();
    PlayUntilStarted(Mode::MysteryWords);
    MysteryWordsSpeedRound* round = Round();
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->RoundsTotal(), 3);
    EXPECT_EQ(Header()->WordsTotal, 3);
    EXPECT_EQ(round->EntriesPerWordFound(), 200); // ceiling(1800 / 9): three hidden words, not word_goal
    EXPECT_EQ(round->TileCount(), 3u);
    // Each hidden tile adds " blank " with a space on both sides, which makes the gaps between
    // tiles two spaces wide.
    EXPECT_EQ(round->TileText(), " blank  blank  blank ");
    EXPECT_EQ(scene->GetLetterContainer()->LetterCount(), 3);

    // The second word of length 3 is never hidden, but as an anagram it is accepted and shown.
    round->CheckUserSelection("rat");
    // "rat" has the right length but not the letters of "sat", so the round index stays at 0.
    EXPECT_EQ(round->Round(), 0);
    round->CheckUserSelection("tas");
    EXPECT_EQ(round->TileText(), "tas");
    EXPECT_EQ(round->Round(), 1);
    EXPECT_FALSE(Playing()); // the clock stands still between words
    const float left = Timer()->GetTime();
    NextSubRound();
    EXPECT_NEAR(Timer()->GetTime(), left, 0.1f); // and goes on from where it stood
    // Both the tile row and the letter board now follow the five letters of "stare".
    EXPECT_EQ(round->TileCount(), 5u);
    EXPECT_EQ(scene->GetLetterContainer()->LetterCount(), 5);

    round->CheckUserSelection("stare");
    NextSubRound();
    EXPECT_EQ(round->TileCount(), 7u);
    Advance(3);
    const float lastLeft = Timer()->GetTime();
    // Taken just before the last guess, so that the difference holds only that word's 200 entries
    // and the time bonus. A started second counts in full: 50.3 seconds left would pay for 51.
    const int before = Header()->Entries;
    round->CheckUserSelection("tearing");
    EXPECT_EQ(Header()->Entries - before, 200 + round->EntriesPerSecondRemaining() * static_cast<int>(std::ceil(lastLeft)));
    EXPECT_TRUE(scene->GetLetterContainer()->BoardDisabled());
    Advance(1.5f);
    EXPECT_TRUE(scene->Finished());
}

TEST_F(MysteryWords, TimeUpInTheThirdOfFourRevealsItsWordAndYieldsTheMinimumEntries)
{
    ServeMystery({"tap", "pat", "plan", "apple", "planet"}, 4);
    StartRounds();
    PlayUntilStarted(Mode::MysteryWords);
    MysteryWordsSpeedRound* round = Round();
    ASSERT_EQ(round->RoundsTotal(), 4);
    round->CheckUserSelection("pat");
    NextSubRound();
    round->CheckUserSelection("plan");
    NextSubRound();
    EXPECT_EQ(round->Round(), 2);
    EXPECT_EQ(round->TileText(), " blank  blank  blank  blank  blank ");
    ASSERT_LT(AdvanceUntil([this] { return scene->Finished(); }, 15), 15.0f);
    // Nobody guessed this word; running out of time filled in the tiles.
    EXPECT_EQ(round->TileText(), "apple");
    // Two words were found before time ran out, so 10 is checked as a floor and not as the exact
    // result.
    EXPECT_GE(SpeedRounds::SpeedRound::GameCompletePayload.entries, 10);
    EXPECT_EQ(SpeedRounds::SpeedRound::GameCompletePayload.tokens, 0);
}

TEST_F(MysteryWords, ARoundWithoutThemeWordsEndsAtOnceWithItsMinimumResult)
{
    ServeMystery({});
    StartRounds();
    // Started directly because PlayUntilStarted insists on a running timer, which a round without
    // words need not reach.
    scene->StartSpeedRound(Mode::MysteryWords);
    ASSERT_LT(AdvanceUntil([this] { return scene->Finished(); }, 20), 20.0f);
    EXPECT_EQ(SpeedRounds::SpeedRound::GameCompletePayload.entries, 10);
    EXPECT_EQ(SpeedRounds::SpeedRound::GameCompletePayload.tokens, 0);
}

} // namespace
} // namespace gameboot::testing
