#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// One offer reward the user may claim, by name. The v2 status answer carries the same three members
// in another order (GetAppPrizeStatusResponseV2::PrizeReward); keys, not positions, tie them together.
struct PrizeReward
{
    std::string name;
    std::int32_t entries = 0;
    bool eligible = false;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("entries", entries);
        v("eligible", eligible);
    }
};

// Answer of GET "/v1/prize/status/" + category.
struct GetDailyPrizeStatusResponse
{
    bool bonus_eligible = false;
    std::int32_t bonus_amount = 0;
    std::string bonus_type;
    std::int32_t entries_from_prev_drawing = 0;
    std::int32_t total_entries = 0;
    std::int32_t entries_for_next_play = 0;
    bool max_game_play = false;
    bool max_entries = false;
    bool max_bonus = false;
    std::string end_time;
    std::string drawing_time;
    std::string display_time;
    // Seconds; these outgrow 32 bits.
    std::int64_t time_to_drawing = 0;
    std::int64_t time_to_contest_end = 0;
    std::string manifest;
    std::optional<std::vector<PrizeReward>> rewards;

    template <class V> void Fields(V& v)
    {
        v("bonus_eligible", bonus_eligible);
        v("bonus_amount", bonus_amount);
        v("bonus_type", bonus_type);
        v("entries_from_prev_drawing", entries_from_prev_drawing);
        v("total_entries", total_entries);
        v("entries_for_next_play", entries_for_next_play);
        v("max_game_play", max_game_play);
        v("max_entries", max_entries);
        v("max_bonus", max_bonus);
        v("end_time", end_time);
        v("drawing_time", drawing_time);
        v("display_time", display_time);
        v("time_to_drawing", time_to_drawing);
        v("time_to_contest_end", time_to_contest_end);
        v("manifest", manifest);
        v("rewards", rewards);
    }
};

} // namespace qor::Responses
