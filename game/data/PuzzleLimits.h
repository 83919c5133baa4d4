#pragma once

#include "game/data/PuzzleData.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Objects
{

// What a puzzle from the server may hold: as much as the letter wheel and the word grid can show on
// one screen. Each count here drives the creation of scene objects, so data beyond them is refused
// where it is read, never laid out.
class PuzzleLimits final
{
public:
    PuzzleLimits() = delete;

    // Letters on one wheel; a word longer than its wheel cannot be spelled.
    static constexpr std::size_t MaxLetters = 16;
    // Grid rows, numbered 0 to MaxGridRows - 1.
    static constexpr int MaxGridRows = 8;
    static constexpr std::size_t MaxThemeWords = 32;

    // Letters in a UTF-8 word (code points), counted up to `limit` + 1 at most.
    static std::size_t LetterCount(std::string_view word, std::size_t limit = MaxLetters);

    // Why a wheel of these letters cannot be played (none, or more than MaxLetters), or an empty text.
    static std::string WheelProblem(const std::vector<std::string>& letters);
    // Why `word` cannot be spelled on a wheel of `wheelLetters` letters (empty, or longer), or an
    // empty text. Names the word by its place and length, never by its (maybe huge) text.
    static std::string WordProblem(std::string_view word, std::size_t wheelLetters);
    // Why the puzzle cannot be played to its end, or an empty text: no puzzle number, a wheel or a
    // theme word as above, no theme words, too many of them, or a row outside the grid.
    static std::string PuzzleProblem(const PuzzleData& puzzle);
};

} // namespace Objects
