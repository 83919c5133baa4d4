/*
 * Describes what the server answers when a daily, weekly or monthly style prize play, reward or
 * bonus is sent in, and what it answers when the submit call fails. The records are plain data
 * with zero and false as starting values, and their Fields templates pair each member with its
 * wire name.
 */
#pragma once

#include <cstdint>
#include <string>

namespace qor::Responses
{

// Answer of PUT "/v1/prize/submit/" + category and of PUT "/v1/prize/reward/" + category.
struct SubmitDailyPrizeResponse
{
    std::int32_t entries_awarded = 0;
    std::int32_t total_entries = 0;
    std::int32_t entries_for_next_play = 0;
    bool max_game_play = false;
    bool max_entries = false;
    bool max_bonus = false;
    bool bonus_eligible = false;

    template <class V> void Fields(V& v)
    {
        v("entries_awarded", entries_awarded);
        v("total_entries", total_entries);
        v("entries_for_next_play", entries_for_next_play);
        v("max_game_play", max_game_play);
        v("max_entries", max_entries);
        v("max_bonus", max_bonus);
        v("bonus_eligible", bonus_eligible);
    }
};

// Error body of the submit call.
struct SubmitDailyPrizeErrorResponse
{
    // Shares no field with the success record, so the two bodies cannot stand in for each other.
    std::int32_t code = 0;
    std::string title;
    std::string detail;

    template <class V> void Fields(V& v)
    {
        v("code", code);
        v("title", title);
        v("detail", detail);
    }
};

// Answer of PUT "/v1/prize/bonus/" + category.
struct SubmitPrizeBonusResponse
{
    // Has no entries_for_next_play or bonus_eligible, unlike the submit answer.
    std::int32_t entries_awarded = 0;
    std::int32_t total_entries = 0;
    bool max_game_play = false;
    bool max_entries = false;
    bool max_bonus = false;

    template <class V> void Fields(V& v)
    {
        v("entries_awarded", entries_awarded);
        v("total_entries", total_entries);
        v("max_game_play", max_game_play);
        v("max_entries", max_entries);
        v("max_bonus", max_bonus);
    }
};

} // namespace qor::Responses
