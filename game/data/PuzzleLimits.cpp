/*
 * Checks puzzle data against fixed limits and returns the first problem as a text, empty when none
 * is found. PuzzleProblem checks the wheel before the words, because the wheel's letter count is
 * the length limit of each word.
 */
#include "game/data/PuzzleLimits.h"

namespace Objects
{

std::size_t PuzzleLimits::LetterCount(std::string_view word, std::size_t limit)
{
    std::size_t count = 0;
    // The two bytes C3 A9 count as one letter: C3 masks to C0 and counts, A9 masks to 80 and does
    // not. The loop stops at limit + 1, so a huge word costs little.
    for (const char c : word)
    {
        // Every byte but a continuation byte starts a letter.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++count > limit)
            break;
    }
    return count;
}

std::string PuzzleLimits::WheelProblem(const std::vector<std::string>& letters)
{
    if (letters.empty())
        return "no letters";
    if (letters.size() > MaxLetters)
        return std::to_string(letters.size()) + " letters (at most " + std::to_string(MaxLetters) + ")";
    return {};
}

std::string PuzzleLimits::WordProblem(std::string_view word, std::size_t wheelLetters)
{
    if (word.empty())
        return "an empty word";
    // On a wheel of 5, a word of 9 letters is counted only to 6, which is enough to refuse it.
    const std::size_t length = LetterCount(word, wheelLetters);
    if (length > wheelLetters)
        return "a word longer than its " + std::to_string(wheelLetters) + " letters";
    return {};
}

std::string PuzzleLimits::PuzzleProblem(const PuzzleData& puzzle)
{
    if (puzzle.game <= 0)
        return "no puzzle number";
    const PuzzleContent& content = puzzle.content;
    if (std::string problem = WheelProblem(content.letters); !problem.empty())
        return problem;
    if (content.theme_words.empty())
        return "no theme words";
    if (content.theme_words.size() > MaxThemeWords)
        return std::to_string(content.theme_words.size()) + " theme words (at most " +
               std::to_string(MaxThemeWords) + ")";
    for (std::size_t i = 0; i < content.theme_words.size(); ++i)
    {
        const GridWordData& word = content.theme_words[i];
        // Places count from 1, so index 0 is reported as "theme word 1".
        const std::string place = "theme word " + std::to_string(i + 1) + ": ";
        if (std::string problem = WordProblem(word.word, content.letters.size()); !problem.empty())
            return place + problem;
        if (word.row < 0 || word.row >= MaxGridRows)
            return place + "row " + std::to_string(word.row) + " outside the grid (0 to " +
                   std::to_string(MaxGridRows - 1) + ")";
    }
    return {};
}

} // namespace Objects
