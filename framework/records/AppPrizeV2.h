#pragma once

// Records of the prize API v2 (status, entry submission, offer rewards). Error bodies of these calls
// are qor::Responses::ErrorResponse.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::Responses
{

// Answer of GET "/v2/prize/status/" + category.
struct GetAppPrizeStatusResponseV2
{
    // The members of qor::Responses::PrizeReward in the order this answer writes them.
    struct PrizeReward
    {
        bool eligible = false;
        std::int32_t entries = 0;
        std::string name;

        template <class V> void Fields(V& v)
        {
            v("eligible", eligible);
            v("entries", entries);
            v("name", name);
        }
    };

    std::int32_t bonus_amount = 0;
    bool bonus_eligible = false;
    std::string bonus_type;
    std::string display_time;
    std::string drawing_time;
    std::string end_time;
    std::int32_t entries_from_prev_drawing = 0;
    std::int32_t total_entries = 0;
    bool max_entries = false;
    std::optional<std::vector<PrizeReward>> rewards;
    std::int64_t time_to_drawing = 0;
    std::int64_t time_to_contest_end = 0;
    std::string manifest;

    template <class V> void Fields(V& v)
    {
        v("bonus_amount", bonus_amount);
        v("bonus_eligible", bonus_eligible);
        v("bonus_type", bonus_type);
        v("display_time", display_time);
        v("drawing_time", drawing_time);
        v("end_time", end_time);
        v("entries_from_prev_drawing", entries_from_prev_drawing);
        v("total_entries", total_entries);
        v("max_entries", max_entries);
        v("rewards", rewards);
        v("time_to_drawing", time_to_drawing);
        v("time_to_contest_end", time_to_contest_end);
        v("manifest", manifest);
    }
};

// Answer of PUT "/v2/prize/submit/" + category.
struct AppPrizeSubmitEntriesResponseV2
{
    bool bonus_eligible = false;
    std::int32_t entries_awarded = 0;
    bool max_entries = false;
    std::int32_t total_entries = 0;

    template <class V> void Fields(V& v)
    {
        v("bonus_eligible", bonus_eligible);
        v("entries_awarded", entries_awarded);
        v("max_entries", max_entries);
        v("total_entries", total_entries);
    }
};

// Answer of PUT "/v2/prize/reward/" + category.
struct AppPrizeSubmitRewardResponseV2
{
    std::int32_t entries_awarded = 0;
    std::int32_t total_entries = 0;
    bool max_entries = false;

    template <class V> void Fields(V& v)
    {
        v("entries_awarded", entries_awarded);
        v("total_entries", total_entries);
        v("max_entries", max_entries);
    }
};

} // namespace qor::Responses

namespace qor::Payloads
{

// Body of PUT "/v2/prize/submit/" + category.
struct AppPrizeSubmitEntriesPayloadV2
{
    std::int32_t entries = 0;

    template <class V> void Fields(V& v) { v("entries", entries); }
};

// Body of PUT "/v2/prize/reward/" + category.
struct AppPrizeSubmitRewardPayloadV2
{
    std::string reward_name;
    bool accept = false;

    template <class V> void Fields(V& v)
    {
        v("reward_name", reward_name);
        v("accept", accept);
    }
};

} // namespace qor::Payloads
