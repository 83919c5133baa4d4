/*
 * Turns a word list and a key into puzzles and whole levels. Puzzle draws a wheel word, collects
 * the words spelled from it, splits them into theme and bonus words, shuffles the wheel's letters
 * and has LayOut place the theme words; Level repeats this for each game number and adds art URLs
 * and colours. One generator, seeded per puzzle, feeds the draws in sequence, so adding or moving
 * a draw changes the puzzles a key gives.
 */
#include "app/sandbox/PuzzleGenerator.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cctype>

namespace Sandbox
{

namespace
{
constexpr int MinThemeWords = 4;
constexpr int MaxThemeWords = 6;
constexpr std::size_t MaxBonusWords = 40;

// Rows of at most two words that fit MaxRowCells (a blank cell between neighbours), longest first.
std::vector<Objects::GridWordData> LayOut(std::vector<std::string> words)
{
    // Stable, so words of equal length keep the caller's order.
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<Objects::GridWordData> placed;
    std::vector<bool> used(words.size(), false);
    int row = 0;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        if (used[i])
            continue;
        used[i] = true;
        placed.emplace_back(words[i], row, 0);
        // The list is sorted, so the first fit is the longest: a 7-letter word takes a neighbour
        // of up to 4, as 7 + 1 + 4 = 12.
        for (std::size_t j = i + 1; j < words.size(); ++j)
            if (!used[j] && static_cast<int>(words[i].size() + 1 + words[j].size()) <= PuzzleGenerator::MaxRowCells)
            {
                used[j] = true;
                placed.emplace_back(words[j], row, 1);
                break;
            }
        ++row;
    }
    return placed;
}
} // namespace

Objects::PuzzleData PuzzleGenerator::Puzzle(int level, int game) const
{
    Objects::PuzzleData puzzle;
    puzzle.game = game;
    engine::Random random(_key ^ (static_cast<std::uint64_t>(level) * 1000003u) ^
                          (static_cast<std::uint64_t>(game) * 7919u));
    // Level 1 starts with 7 letters (5 + 2 % 3), then 5, then 6, and so on round.
    const std::size_t wheelSize = 5 + static_cast<std::size_t>((level + game) % 3);

    std::vector<std::size_t> bases;
    for (std::size_t i = 0; i < _words.Words().size(); ++i)
        if (_words.Words()[i].size() == wheelSize)
            bases.push_back(i);
    // The early returns keep the game number but leave the content unfilled.
    if (bases.empty())
        return puzzle;

    std::vector<std::string> spellable;
    std::string base;
    // Draws may repeat a base; after 200 tries the last one stands, so the count is tested again
    // below.
    for (int attempt = 0; attempt < 200 && spellable.size() < static_cast<std::size_t>(MinThemeWords); ++attempt)
    {
        base = _words.Words()[bases[static_cast<std::size_t>(random.Range(0, static_cast<int>(bases.size())))]];
        spellable = _words.SpelledFrom(base);
    }
    if (spellable.size() < static_cast<std::size_t>(MinThemeWords))
        return puzzle;

    // Theme words: the wheel word and the longest others, picked at random within a length.
    std::vector<std::string> others;
    for (const auto& word : spellable)
        if (word != base)
            others.push_back(word);
    for (std::size_t i = others.size(); i > 1; --i)
        std::swap(others[i - 1], others[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    // Keeps the shuffled order among words of one length, which is what makes the pick random.
    std::stable_sort(others.begin(), others.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<std::string> theme{base};
    // The base and the five longest others are theme words; the next 40 at most become bonus words
    // and the rest are dropped.
    for (const auto& word : others)
        if (theme.size() < static_cast<std::size_t>(MaxThemeWords))
            theme.push_back(word);
        else if (puzzle.content.bonus_words.size() < MaxBonusWords)
            puzzle.content.bonus_words.push_back(word);
    std::sort(puzzle.content.bonus_words.begin(), puzzle.content.bonus_words.end());

    std::string letters = base;
    for (std::size_t i = letters.size(); i > 1; --i)
        std::swap(letters[i - 1], letters[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
    // toupper is undefined for negative values, hence the unsigned char cast.
    for (char c : letters)
        puzzle.content.letters.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    puzzle.content.theme_words = LayOut(theme);
    return puzzle;
}

Responses::LevelDataResponse PuzzleGenerator::Level(int level, const std::string& artBaseUrl) const
{
    Responses::LevelDataResponse data;
    data.level = level;
    for (int game = 1; game <= PuzzlesPerLevel; ++game)
        data.content.push_back(Puzzle(level, game));
    data.assets.background = artBaseUrl + "/level" + std::to_string(level) + "/background.png";
    data.assets.splash = artBaseUrl + "/level" + std::to_string(level) + "/splash.png";
    data.assets.lobbytile = artBaseUrl + "/level" + std::to_string(level) + "/lobbytile.png";
    data.colors.splash_gradient_top = "#3A7BD5";
    data.colors.splash_gradient_bottom = "#00D2FF";
    return data;
}

} // namespace Sandbox
