/*
 * Describes a level-up game as a tree of plain records: the game's texts and addresses at the
 * root, its pictures and the prizes of four days below. Each Fields passes keys and member
 * references to a visitor, which fills or reads the members and handles the nested records.
 * Nothing is loaded or checked here.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// One day's prize of the level-up wheel's prize block. The double underscores belong to the keys.
struct DailyPrizeDetailsData
{
    std::int64_t cck = 0;
    std::string qor_app_dailyprize__prize_main_image;
    std::string qor_app_dailyprize__prize_name;
    // Kept as text, so arithmetic on it needs parsing first, unlike the numeric value in
    // LevelUpWinData.
    std::string qor_app_dailyprize__prize_value;
    std::string qor_app_dailyprize__prize_thumbnail;
    std::string qor_app_dailyprize__band_text;
    std::string qor_app_dailyprize__prize_detail;
    bool qor_app_dailyprize__prize_take_cash = false;
    std::string start_date_time;

    template <class V> void Fields(V& v)
    {
        v("cck", cck);
        v("qor_app_dailyprize__prize_main_image", qor_app_dailyprize__prize_main_image);
        v("qor_app_dailyprize__prize_name", qor_app_dailyprize__prize_name);
        v("qor_app_dailyprize__prize_value", qor_app_dailyprize__prize_value);
        v("qor_app_dailyprize__prize_thumbnail", qor_app_dailyprize__prize_thumbnail);
        v("qor_app_dailyprize__band_text", qor_app_dailyprize__band_text);
        v("qor_app_dailyprize__prize_detail", qor_app_dailyprize__prize_detail);
        v("qor_app_dailyprize__prize_take_cash", qor_app_dailyprize__prize_take_cash);
        v("start_date_time", start_date_time);
    }
};

struct DailyPrizeData
{
    // Each day is absent or present by itself: today can be filled while tomorrow is not.
    std::optional<DailyPrizeDetailsData> dayBefore;
    std::optional<DailyPrizeDetailsData> yesterday;
    std::optional<DailyPrizeDetailsData> today;
    std::optional<DailyPrizeDetailsData> tomorrow;

    template <class V> void Fields(V& v)
    {
        // The capital B belongs to the key, although most neighbouring records use snake case; the
        // text has to keep it.
        v("dayBefore", dayBefore);
        v("yesterday", yesterday);
        v("today", today);
        v("tomorrow", tomorrow);
    }
};

// Seven separate texts, each empty until filled. The record being present does not mean that a
// given picture is named.
struct LevelUpGameImageData
{
    std::string background;
    std::string large_tile;
    std::string small_tile;
    std::string panel;
    std::string promo;
    std::string logo;
    std::string small_logo;

    template <class V> void Fields(V& v)
    {
        v("background", background);
        v("large_tile", large_tile);
        v("small_tile", small_tile);
        v("panel", panel);
        v("promo", promo);
        v("logo", logo);
        v("small_logo", small_logo);
    }
};

// Answer of GET "/v1/rewards/levelup".
struct GetLevelUpGameResponse
{
    // Reaching a day's prize takes two tests, first prize and then, say, prize->today.
    std::optional<DailyPrizeData> prize;
    // LevelUpPayload and LevelUpWinnerResponse have a member of this name too; nothing in the
    // records copies it from one to another.
    std::string security_token;
    std::string id;
    std::string title;
    std::string tokenPlayDesc;
    std::string policy;
    std::string rules;
    std::string html;
    std::string html_hash;
    std::string package_type;
    std::string base_package_url;
    std::string url;
    // The vector keeps the scripts in the order they were added. An absent list and an empty one
    // are different states.
    std::optional<std::vector<std::string>> js;
    std::string description;
    std::string highlight_hex_color;
    std::string background_hex_color;
    std::optional<LevelUpGameImageData> images;

    template <class V> void Fields(V& v)
    {
        v("prize", prize);
        v("security_token", security_token);
        v("id", id);
        v("title", title);
        v("tokenPlayDesc", tokenPlayDesc);
        v("policy", policy);
        v("rules", rules);
        v("html", html);
        v("html_hash", html_hash);
        v("package_type", package_type);
        v("base_package_url", base_package_url);
        v("url", url);
        v("js", js);
        v("description", description);
        v("highlight_hex_color", highlight_hex_color);
        v("background_hex_color", background_hex_color);
        v("images", images);
    }
};

} // namespace qor::Responses
