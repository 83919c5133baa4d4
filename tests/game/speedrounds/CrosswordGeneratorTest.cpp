#include "game/speedrounds/CrosswordGenerator.h"
#include "game/speedrounds/SubtractiveRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Crossword::CrosswordGenerator;
using engine::Vector2;

TEST(SubtractiveRandom, DrawsTheKnownSequencesOfItsSeeds)
{
    Crossword::SubtractiveRandom zero(0);
    EXPECT_EQ(zero.Next(), 1559595546);
    EXPECT_EQ(zero.Next(), 1755192844);
    EXPECT_EQ(zero.Next(), 1649316166);
    Crossword::SubtractiveRandom one(1);
    EXPECT_EQ(one.Next(), 534011718);
    EXPECT_EQ(one.Next(), 237820880);
    EXPECT_EQ(one.Next(), 1002897798);
    // A negative seed is its absolute value.
    Crossword::SubtractiveRandom minusOne(-1);
    EXPECT_EQ(minusOne.Next(), 534011718);
}

TEST(CrosswordGenerator, TriesTheLettersOfAWordInTheFixedSeedsOrder)
{
    const std::vector<std::vector<std::size_t>> orders = {
        {0}, {0, 1}, {2, 0, 1}, {3, 2, 0, 1}, {3, 2, 0, 1, 4}, {3, 2, 0, 5, 1, 4}, {3, 2, 0, 5, 1, 6, 4},
        {3, 2, 0, 5, 7, 1, 6, 4}, {3, 2, 0, 5, 8, 7, 1, 6, 4}};
    for (std::size_t length = 1; length <= orders.size(); ++length)
        EXPECT_EQ(CrosswordGenerator::CandidateOrder(length), orders[length - 1]) << length;
}

struct Placed
{
    std::string word;
    Vector2 start;
    Vector2 direction;
};

void ExpectWords(const Crossword::Crossword& crossword, const std::vector<Placed>& expected)
{
    ASSERT_EQ(crossword.Words().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const auto& word = crossword.Words()[i];
        EXPECT_EQ(word.BaseWord, expected[i].word) << i;
        EXPECT_FLOAT_EQ(word.StartingPosition.x, expected[i].start.x) << word.BaseWord;
        EXPECT_FLOAT_EQ(word.StartingPosition.y, expected[i].start.y) << word.BaseWord;
        EXPECT_FLOAT_EQ(word.Direction.x, expected[i].direction.x) << word.BaseWord;
        EXPECT_FLOAT_EQ(word.Direction.y, expected[i].direction.y) << word.BaseWord;
    }
}

const Vector2 kRight{1, 0};
const Vector2 kUp{0, 1};

TEST(CrosswordGenerator, LaysOutTheFiveWordExampleAndLeavesTheRestOut)
{
    const std::vector<std::string> words = {"planet", "plan", "tap", "apple", "lane", "pant", "ant"};
    const Crossword::Crossword crossword = CrosswordGenerator::GenerateCrossword(words);
    ExpectWords(crossword, {{"planet", {0, 0}, kRight},
                            {"apple", {1, -3}, kUp},
                            {"plan", {3, -3}, kUp},
                            {"lane", {3, -2}, kRight},
                            {"tap", {-1, -2}, kRight}});
    EXPECT_FLOAT_EQ(crossword.BottomLeft.x, -1);
    EXPECT_FLOAT_EQ(crossword.BottomLeft.y, -3);
    EXPECT_FLOAT_EQ(crossword.TopRight.x, 6);
    EXPECT_FLOAT_EQ(crossword.TopRight.y, 1);
    // The crossing letters are shared: apple's l is planet's l.
    EXPECT_EQ(crossword.GetGrid().at({1, 0}), "l");
    EXPECT_EQ(crossword.GetGrid().size(), 6u + 4u + 3u + 3u + 2u);

    // Deterministic: the same list again gives the same layout, and the first result is untouched.
    const Crossword::Crossword again = CrosswordGenerator::GenerateCrossword(words);
    ExpectWords(again, {{"planet", {0, 0}, kRight},
                        {"apple", {1, -3}, kUp},
                        {"plan", {3, -3}, kUp},
                        {"lane", {3, -2}, kRight},
                        {"tap", {-1, -2}, kRight}});
    CrosswordGenerator::GenerateCrossword({"xyz"});
    EXPECT_EQ(crossword.Words().size(), 5u);
}

TEST(CrosswordGenerator, EdgeListsGiveSmallOrEmptyCrosswords)
{
    // No common letter: one word, one row.
    const auto apart = CrosswordGenerator::GenerateCrossword({"cat", "dog"});
    ExpectWords(apart, {{"cat", {0, 0}, kRight}});
    EXPECT_FLOAT_EQ(apart.BottomLeft.y, apart.TopRight.y);

    // The first word goes across at the origin whatever its length.
    const auto longFirst = CrosswordGenerator::GenerateCrossword({"extraordinary"});
    ExpectWords(longFirst, {{"extraordinary", {0, 0}, kRight}});

    // Nothing to lay out.
    const auto empty = CrosswordGenerator::GenerateCrossword({});
    EXPECT_TRUE(empty.Words().empty());
    EXPECT_TRUE(empty.GetGrid().empty());

    // A repeated word is placed once.
    const auto repeated = CrosswordGenerator::GenerateCrossword({"planet", "apple", "apple"});
    EXPECT_EQ(repeated.Words().size(), 2u);
}

TEST(CrosswordGenerator, NeverPlacesASixthWord)
{
    const std::vector<std::string> words = {"planets", "lanes", "tapes", "plate", "steal", "pans", "net", "ape", "sap"};
    const auto crossword = CrosswordGenerator::GenerateCrossword(words);
    EXPECT_LE(crossword.Words().size(), CrosswordGenerator::MAX_WORDS);
}

TEST(CrosswordGenerator, RejectsEndOnAndSideBySideCandidates)
{
    // "qa" could cross "abc" only going up with its last cell on "az"'s z, or cross "az" going
    // across with its last cell on "abc"'s b: end-on both times, so it is left out.
    const auto endOn = CrosswordGenerator::GenerateCrossword({"abc", "az", "qa"});
    ExpectWords(endOn, {{"abc", {0, 0}, kRight}, {"az", {0, 0}, kUp}});

    // "xd" could cross "bd" only across, with its x right above "abc"'s a: side by side, left out.
    const auto sideBySide = CrosswordGenerator::GenerateCrossword({"abc", "bd", "xd"});
    ExpectWords(sideBySide, {{"abc", {0, 0}, kRight}, {"bd", {1, 0}, kUp}});
}

} // namespace
