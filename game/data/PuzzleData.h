#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Objects
{

// A theme word and its place in the grid.
struct GridWordData
{
    std::string word;
    std::int32_t row = 0;
    std::int32_t pos = 0;

    GridWordData() = default;
    GridWordData(std::string word_, std::int32_t row_, std::int32_t pos_)
        : word(std::move(word_)), row(row_), pos(pos_)
    {
    }

    template <class V> void Fields(V& v)
    {
        v("word", word);
        v("row", row);
        v("pos", pos);
    }
};

struct PuzzleContent
{
    // The wheel's letters.
    std::vector<std::string> letters;
    std::vector<GridWordData> theme_words;
    std::vector<std::string> bonus_words;

    template <class V> void Fields(V& v)
    {
        v("letters", letters);
        v("theme_words", theme_words);
        v("bonus_words", bonus_words);
    }
};

// One puzzle of a level.
struct PuzzleData
{
    // Puzzle number, 1 to 10.
    std::int32_t game = 0;
    PuzzleContent content;

    template <class V> void Fields(V& v)
    {
        v("game", game);
        v("content", content);
    }
};

} // namespace Objects
