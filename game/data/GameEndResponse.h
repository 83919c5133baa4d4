/*
 * Describes the server's answer to a finished game and the chest content nested in it. Fields
 * hands each JSON key and its member to a visitor, so one list defines the mapping for whatever
 * visitor is passed. GameEndInfo::CopyFrom then takes over the members except `endless`, and
 * `games_played` only on request.
 */
#pragma once

#include "game/data/UserSpeedRoundData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Responses
{

// The content of the level-end chest.
struct PrizeBoxData
{
    std::int32_t hints = 0;
    std::int32_t shuffles = 0;
    std::int32_t tokens = 0;
    std::int32_t entries = 0;

    // Members are passed as lvalues, so a visitor can read them or fill them in place.
    template <class V> void Fields(V& v)
    {
        v("hints", hints);
        v("shuffles", shuffles);
        v("tokens", tokens);
        v("entries", entries);
    }
};

// Answer of both game-complete calls.
struct GameEndResponse
{
    // Ends up in GameEndInfo::TrueTokenBalance, while previous_balance becomes TokensBalance, the
    // figure the level result screen's data takes.
    std::int32_t tokens = 0;
    std::int32_t previous_balance = 0;
    std::int32_t tokens_awarded = 0;
    std::int32_t tokens_earned = 0;
    bool max_tokens = false;
    std::int32_t entries_awarded = 0;
    std::string first_gameplay_token;
    std::string video_reward_token;
    std::string prize_box_token;
    // Plays still missing, not plays made: GameEndData subtracts it from prize_box_total, so 2 of
    // 5 means 3 earned.
    std::int32_t prize_box_status = 0;
    std::int32_t prize_box_total = 0;
    // Present and empty unless the answer sends null.
    std::optional<PrizeBoxData> prize_box = PrizeBoxData{};
    std::int32_t bonus_tokens_awarded = 0;
    std::int32_t bonus_tokens_earned = 0;
    std::int32_t word_bonus_tokens_earned = 0;
    std::int32_t word_bonus_tokens_awarded = 0;
    // Kept as GameEndInfo::WordBonusEarned.
    bool goal_words_found = false;
    // Kept as GameEndInfo::ZentoriaDeclineTimeout, which ClearData leaves alone.
    std::int32_t popup_frequency = 0;
    // Speed rounds only.
    std::int32_t games_played = 0;
    // Speed rounds: the day's rounds, reloaded from here.
    std::vector<Objects::UserSpeedRoundData> endless;

    // The strings are the names used in the JSON: a member can be renamed freely, but changing a
    // string breaks the match with the server's answer. A member missing from this list is never
    // visited.
    template <class V> void Fields(V& v)
    {
        v("tokens", tokens);
        v("previous_balance", previous_balance);
        v("tokens_awarded", tokens_awarded);
        v("tokens_earned", tokens_earned);
        v("max_tokens", max_tokens);
        v("entries_awarded", entries_awarded);
        v("first_gameplay_token", first_gameplay_token);
        v("video_reward_token", video_reward_token);
        v("prize_box_token", prize_box_token);
        v("prize_box_status", prize_box_status);
        v("prize_box_total", prize_box_total);
        v("prize_box", prize_box);
        v("bonus_tokens_awarded", bonus_tokens_awarded);
        v("bonus_tokens_earned", bonus_tokens_earned);
        v("word_bonus_tokens_earned", word_bonus_tokens_earned);
        v("word_bonus_tokens_awarded", word_bonus_tokens_awarded);
        v("goal_words_found", goal_words_found);
        v("popup_frequency", popup_frequency);
        v("games_played", games_played);
        v("endless", endless);
    }
};

} // namespace Responses
