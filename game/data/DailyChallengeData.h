#pragma once

#include "game/data/PuzzleColors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}

namespace Objects
{

struct DailyChallengeContent
{
    std::vector<std::string> letters;
    std::vector<std::string> theme_words;
    std::vector<std::string> bonus_words;

    template <class V> void Fields(V& v)
    {
        v("letters", letters);
        v("theme_words", theme_words);
        v("bonus_words", bonus_words);
    }
};

} // namespace Objects

namespace Responses
{

struct AssetsData
{
    // Image URL.
    std::string background;

    template <class V> void Fields(V& v) { v("background", background); }
};

} // namespace Responses

namespace Objects
{

// The data of one speed round, fetched from the `url` of its UserSpeedRoundData.
struct DailyChallengeData
{
    // Round length in seconds.
    std::int32_t time = 0;
    std::int32_t end_of_game_token_multiplier = 0;
    std::int32_t end_of_game_bonus_tokens = 0;
    std::int32_t score_to_tokens_multiplier = 0;
    std::int32_t first_word_bonus_multiplier = 0;
    std::int32_t goal_words_bonus_multiplier = 0;
    std::int32_t word_goal = 0;
    std::int32_t word_count = 0;
    std::int32_t max_entries = 0;
    std::int32_t entries_per_word = 0;
    std::int32_t tokens_per_word = 0;
    std::int32_t time_per_word = 0;
    // "rush", "crossword" or "mystery".
    std::string mode;
    std::string code;
    DailyChallengeContent content;
    Responses::AssetsData assets;
    PuzzleColors colors;
    // Filled in memory once the background has been downloaded; not part of the JSON.
    std::shared_ptr<engine::Texture> backgroundImage;

    template <class V> void Fields(V& v)
    {
        v("time", time);
        v("end_of_game_token_multiplier", end_of_game_token_multiplier);
        v("end_of_game_bonus_tokens", end_of_game_bonus_tokens);
        v("score_to_tokens_multiplier", score_to_tokens_multiplier);
        v("first_word_bonus_multiplier", first_word_bonus_multiplier);
        v("goal_words_bonus_multiplier", goal_words_bonus_multiplier);
        v("word_goal", word_goal);
        v("word_count", word_count);
        v("max_entries", max_entries);
        v("entries_per_word", entries_per_word);
        v("tokens_per_word", tokens_per_word);
        v("time_per_word", time_per_word);
        v("mode", mode);
        v("code", code);
        v("content", content);
        v("assets", assets);
        v("colors", colors);
    }

    // Rounds are the same round when their codes are equal, whatever else differs (the loader uses
    // it to skip rounds it already holds). Nothing equals none.
    bool Equals(const DailyChallengeData* other) const { return other != nullptr && other->code == code; }
    bool Equals(const std::shared_ptr<DailyChallengeData>& other) const { return Equals(other.get()); }
    friend bool operator==(const DailyChallengeData& a, const DailyChallengeData& b) { return a.Equals(&b); }
};

} // namespace Objects
