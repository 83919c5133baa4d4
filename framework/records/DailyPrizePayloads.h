#pragma once

#include <cstdint>
#include <string>

namespace qor::Payloads
{

// Body of PUT "/v1/prize/bonus/" + category.
struct DailyRewardsPayload
{
    std::int32_t entries = 0;

    template <class V> void Fields(V& v) { v("entries", entries); }
};

// Body of PUT "/v1/prize/reward/" + category.
struct RewardPayload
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
