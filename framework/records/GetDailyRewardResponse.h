#pragma once

#include <cstdint>
#include <optional>

namespace qor::Responses
{

// Answer of GET "/v1/reward/daily" (the daily visit reward).
struct GetDailyRewardResponse
{
    struct Visits
    {
        std::int32_t consecutive = 0; // consecutive days of visits

        template <class V> void Fields(V& v) { v("consecutive", consecutive); }
    };

    std::optional<Visits> visits;
    bool claimed = false;

    template <class V> void Fields(V& v)
    {
        v("visits", visits);
        v("claimed", claimed);
    }
};

} // namespace qor::Responses
