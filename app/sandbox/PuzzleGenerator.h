#pragma once

#include "app/sandbox/WordList.h"
#include "game/data/LevelDataResponse.h"
#include "game/data/PuzzleData.h"

#include <cstdint>
#include <string>

namespace Sandbox
{

// Builds the game's levels from a word list: each puzzle is a wheel of 5 to 7 letters whose theme words
// (laid out in grid rows) and bonus words are real words spelled from those letters. The same key,
// level and puzzle number always give the same puzzle.
class PuzzleGenerator
{
public:
    static constexpr int PuzzlesPerLevel = 10;
    static constexpr int MaxRowCells = 12;

    PuzzleGenerator(const WordList& words, std::uint64_t key) : _words(words), _key(key) {}

    // Puzzles 1 to 10 of a level, with art URLs under `artBaseUrl`.
    Responses::LevelDataResponse Level(int level, const std::string& artBaseUrl) const;
    // One puzzle; an empty content when the list holds no usable wheel word.
    Objects::PuzzleData Puzzle(int level, int game) const;

private:
    const WordList& _words;
    std::uint64_t _key;
};

} // namespace Sandbox
