#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Crossword
{

// A cell of the crossword: whole numbers, x to the right, y up.
struct CellLess
{
    bool operator()(const engine::Vector2& a, const engine::Vector2& b) const
    {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    }
};
using Grid = std::map<engine::Vector2, std::string, CellLess>;

// One placed word: its first cell, its direction (right (1, 0) or up (0, 1)) and the cell of each
// letter.
class CrosswordWord
{
public:
    CrosswordWord(std::string baseWord, engine::Vector2 startingPosition, engine::Vector2 direction);

    std::string BaseWord;
    engine::Vector2 StartingPosition;
    engine::Vector2 Direction;
    std::vector<engine::Vector2> LetterPositions;
    // The word's characters (UTF-8), one per cell.
    std::vector<std::string> Letters;
};

// The result of one generation: one letter per occupied cell, the placed words in placement order
// and the corners of the smallest box around every letter.
class Crossword
{
public:
    Crossword() = default;
    Crossword(std::shared_ptr<const Grid> grid, std::shared_ptr<const std::vector<CrosswordWord>> words,
              engine::Vector2 bottomLeft, engine::Vector2 topRight);

    const Grid& GetGrid() const;
    const std::vector<CrosswordWord>& Words() const;
    engine::Vector2 BottomLeft;
    engine::Vector2 TopRight;

private:
    std::shared_ptr<const Grid> _grid;
    std::shared_ptr<const std::vector<CrosswordWord>> _words;
};

// Lays up to five of a round's words out as a crossword, alternately across and down, each new word
// crossing one placed word at right angles. Deterministic: every crossing attempt draws its letter
// order from a fresh generator with a fixed seed, so the same list always gives the same crossword.
// Repeated words count once; an empty list gives an empty crossword. Main thread only.
class CrosswordGenerator
{
public:
    CrosswordGenerator() = delete;

    static constexpr std::size_t MAX_WORDS = 5;
    static constexpr std::int32_t SEED = 12345678;
    static constexpr float HEIGHT_LIMIT = 5;
    static constexpr float WIDTH_LIMIT = 9;

    static Crossword GenerateCrossword(const std::vector<std::string>& words);
    // The order in which the letters of a word of `length` letters are tried for a crossing.
    static std::vector<std::size_t> CandidateOrder(std::size_t length);

    static void ResetStatics();

private:
    static void PlaceWords();
    static bool TryCombineWords(const std::string& word, const CrosswordWord& placedWord);
    static void AddWord(CrosswordWord word);
    static void PlaceWordInGrid(const CrosswordWord& word);
    static void UpdateCorners(const CrosswordWord& word);
    static bool CheckLine(const CrosswordWord& word);
    static bool CheckSizeLimits(const CrosswordWord& word);

    static inline std::shared_ptr<Grid> _grid;
    static inline std::shared_ptr<std::vector<CrosswordWord>> _placedWords;
    static inline std::vector<std::string> _sortedWords;
    static inline engine::Vector2 _bottomLeft;
    static inline engine::Vector2 _topRight;
};

} // namespace Crossword
