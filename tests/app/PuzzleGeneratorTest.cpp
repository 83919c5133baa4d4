/*
 * Checks a word list and the puzzles generated from it. Tests that need real words share one
 * loaded list; the others build a tiny list by hand. No fixed puzzle is expected: each word is
 * checked by counting the wheel's letters and asking whether they can spell it, and generators are
 * compared by their keys.
 */
#include "app/sandbox/PuzzleGenerator.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace
{

using Sandbox::PuzzleGenerator;
using Sandbox::WordList;

const WordList& Dictionary()
{
    // Built on the first call and then shared. A failed load becomes an empty list, which is why
    // the tests assert that there are words before they generate anything.
    static const WordList list = [] {
        auto loaded = WordList::Load();
        return loaded ? *loaded : WordList::FromWords({});
    }();
    return list;
}

TEST(WordListTest, KeepsOnlyPlainLowerCaseWordsOfThreeToSevenLetters)
{
    const auto list = WordList::FromWords({"cat", "Cat", "dog's", "ox", "planets", "planetary", "tea", "cat"});
    // "Cat" has a capital, "dog's" an apostrophe, "ox" two letters and "planetary" nine; the
    // second "cat" is a duplicate.
    EXPECT_EQ(list.Words(), (std::vector<std::string>{"cat", "planets", "tea"}));
    EXPECT_TRUE(WordList::CanSpell(WordList::CountLetters("planets"), WordList::CountLetters("slant")));
    // "sleep" needs two e's and "planets" has one, so counts matter, not just which letters occur.
    EXPECT_FALSE(WordList::CanSpell(WordList::CountLetters("planets"), WordList::CountLetters("sleep")));
}

TEST(PuzzleGeneratorTest, EveryPuzzleIsSpelledFromItsWheelAndLaidOutInRows)
{
    ASSERT_FALSE(Dictionary().Words().empty()) << "the Debian word list is missing";
    const PuzzleGenerator generator(Dictionary(), 42);
    const auto level = generator.Level(1, "https://assets.example/vorbalina");
    ASSERT_EQ(level.content.size(), 10u);
    for (const auto& puzzle : level.content)
    {
        SCOPED_TRACE(puzzle.game);
        const auto& content = puzzle.content;
        ASSERT_GE(content.letters.size(), 5u);
        ASSERT_LE(content.letters.size(), 7u);
        std::string wheel;
        for (const auto& letter : content.letters)
            wheel += static_cast<char>(std::tolower(static_cast<unsigned char>(letter.at(0))));
        const auto available = WordList::CountLetters(wheel);
        ASSERT_GE(content.theme_words.size(), 4u);
        std::set<std::string> seen;
        std::map<int, int> cellsPerRow;
        int lastRow = 0;
        for (const auto& word : content.theme_words)
        {
            EXPECT_TRUE(Dictionary().Contains(word.word)) << word.word;
            EXPECT_TRUE(WordList::CanSpell(available, WordList::CountLetters(word.word))) << word.word;
            EXPECT_TRUE(seen.insert(word.word).second) << word.word;
            EXPECT_GE(word.row, lastRow) << "rows ascend in list order";
            lastRow = word.row;
            // A word that does not start its row also takes one blank cell before it: "cat" at pos
            // 0 and "tea" at pos 1 fill 3 + 4 = 7 cells.
            cellsPerRow[word.row] += static_cast<int>(word.word.size()) + (word.pos > 0 ? 1 : 0);
        }
        for (const auto& [row, cells] : cellsPerRow)
            EXPECT_LE(cells, PuzzleGenerator::MaxRowCells) << "row " << row;
        for (const auto& bonus : content.bonus_words)
        {
            EXPECT_TRUE(WordList::CanSpell(available, WordList::CountLetters(bonus))) << bonus;
            EXPECT_FALSE(seen.count(bonus)) << bonus << " is a theme word too";
        }
    }
}

TEST(PuzzleGeneratorTest, TheSameKeyGivesTheSamePuzzlesAndAnotherKeyOthers)
{
    ASSERT_FALSE(Dictionary().Words().empty());
    const PuzzleGenerator a(Dictionary(), 7), b(Dictionary(), 7), c(Dictionary(), 8);
    EXPECT_EQ(a.Puzzle(3, 4).content.letters, b.Puzzle(3, 4).content.letters);
    EXPECT_EQ(a.Puzzle(3, 4).content.bonus_words, b.Puzzle(3, 4).content.bonus_words);
    bool anyDifferent = false;
    // Two keys may give the same wheel for one game by chance, so one difference in ten games is
    // enough.
    for (int game = 1; game <= 10; ++game)
        anyDifferent = anyDifferent || a.Puzzle(1, game).content.letters != c.Puzzle(1, game).content.letters;
    EXPECT_TRUE(anyDifferent);
}

TEST(PuzzleGeneratorTest, AListWithoutWheelWordsGivesEmptyPuzzles)
{
    const auto tiny = WordList::FromWords({"cat", "act"});
    const PuzzleGenerator generator(tiny, 1);
    EXPECT_TRUE(generator.Puzzle(1, 1).content.letters.empty());
}

} // namespace
