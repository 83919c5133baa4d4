#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qor::Responses
{

// One prize of a contest, as the prize feed and the remote configuration send it.
struct Prize
{
    std::string prize_name;
    std::string prize_value;
    std::string prize_detail;
    std::string prize_band_text;
    bool prize_is_cash = false;
    std::string prize_main_image;
    std::string prize_thumbnail;

    template <class V> void Fields(V& v)
    {
        v("prize_name", prize_name);
        v("prize_value", prize_value);
        v("prize_detail", prize_detail);
        v("prize_band_text", prize_band_text);
        v("prize_is_cash", prize_is_cash);
        v("prize_main_image", prize_main_image);
        v("prize_thumbnail", prize_thumbnail);
    }
};

// The winner of a contest.
struct Winner
{
    std::string gmt;
    std::string first_name;
    std::string last_name;
    std::string city;
    std::string state;
    std::string prize_type;
    std::string give_away;
    std::int32_t cash_amount = 0;
    std::int32_t token_amount = 0;
    std::string date_selected;
    std::string date_entered;
    std::string winning_entry_date;
    std::string iwe_device_name;
    std::int32_t total_winners = 0;
    bool is_prize_shared = false;
    bool pending = false;

    template <class V> void Fields(V& v)
    {
        v("gmt", gmt);
        v("first_name", first_name);
        v("last_name", last_name);
        v("city", city);
        v("state", state);
        v("prize_type", prize_type);
        v("give_away", give_away);
        v("cash_amount", cash_amount);
        v("token_amount", token_amount);
        v("date_selected", date_selected);
        v("date_entered", date_entered);
        v("winning_entry_date", winning_entry_date);
        v("iwe_device_name", iwe_device_name);
        v("total_winners", total_winners);
        v("is_prize_shared", is_prize_shared);
        v("pending", pending);
    }
};

// One prize drawing: shared by the featured-prize feed and the remote configuration's `contest`.
// Nested records are absent (null) until the text carries them.
struct Contest
{
    std::string date;
    std::string end_time;
    std::string drawing_time;
    std::optional<Prize> prize;
    std::optional<Winner> winner;

    template <class V> void Fields(V& v)
    {
        v("date", date);
        v("end_time", end_time);
        v("drawing_time", drawing_time);
        v("prize", prize);
        v("winner", winner);
    }
};

} // namespace qor::Responses
