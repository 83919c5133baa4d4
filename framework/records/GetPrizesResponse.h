/*
 * Carries the prize feed as one optional list of flat records, each passed key by key to a visitor
 * through Fields. Dates, levels and status stay texts as received, and no rule between members is
 * enforced here.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// One prize of the token exchange's prize feed.
struct PrizeData
{
    std::string prize_name;
    std::string image;
    // A text, while RewardsLevelData::level is a number, so the two cannot be compared directly.
    std::string unlock_level;
    std::string unlock_vip_status;
    // The three token amounts are independent and start at 0, so a 0 may only mean that no amount
    // was filled in.
    std::int64_t tokens_per_entry = 0;
    std::int64_t giveaway_tokens_per_entry = 0;
    std::int64_t giveaway_discounted_tokens_per_entry = 0;
    std::string drawing_date;
    std::string promotion_start;
    std::string promotion_end;
    std::int64_t giveaway_number = 0;
    std::string rules;
    std::string facts;
    std::int64_t cash_value = 0;
    std::string rules_id;
    std::string description;
    std::string module_style;
    std::string status;
    std::optional<std::vector<std::string>> images;
    // Nothing ties this number to the size of a list. Used as a position in a list of three, only
    // 0 to 2 would be valid.
    std::int32_t imageIndex = 0;
    std::optional<std::vector<std::string>> images_featured;
    // Same integer type as Category::id; a prize can carry several numbers, or no list.
    std::optional<std::vector<std::int32_t>> category_id;

    template <class V> void Fields(V& v)
    {
        v("prize_name", prize_name);
        v("image", image);
        v("unlock_level", unlock_level);
        v("unlock_vip_status", unlock_vip_status);
        v("tokens_per_entry", tokens_per_entry);
        v("giveaway_tokens_per_entry", giveaway_tokens_per_entry);
        v("giveaway_discounted_tokens_per_entry", giveaway_discounted_tokens_per_entry);
        v("drawing_date", drawing_date);
        v("promotion_start", promotion_start);
        v("promotion_end", promotion_end);
        v("giveaway_number", giveaway_number);
        v("rules", rules);
        v("facts", facts);
        v("cash_value", cash_value);
        v("rules_id", rules_id);
        v("description", description);
        v("module_style", module_style);
        v("status", status);
        v("images", images);
        v("imageIndex", imageIndex);
        v("images_featured", images_featured);
        v("category_id", category_id);
    }
};

// Answer of the prize feed (`rewards_prize_feed_url` of the remote configuration).
struct GetPrizesResponse
{
    std::optional<std::vector<PrizeData>> data;

    template <class V> void Fields(V& v) { v("data", data); }
};

} // namespace qor::Responses
