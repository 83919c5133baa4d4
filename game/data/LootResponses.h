#pragma once

#include <cstdint>

namespace Responses
{

// Answer of GET "/vorbalina/v1/loot": the balances.
struct GetLootResponse
{
    std::int32_t hints = 0;
    std::int32_t shuffles = 0;

    template <class V> void Fields(V& v)
    {
        v("hints", hints);
        v("shuffles", shuffles);
    }
};

// Answer of POST "/vorbalina/v1/loot": despite the names, the balances AFTER the update, which the
// caller takes as the new balances.
struct AddLootResponse
{
    std::int32_t hints_awarded = 0;
    std::int32_t shuffles_awarded = 0;

    template <class V> void Fields(V& v)
    {
        v("hints_awarded", hints_awarded);
        v("shuffles_awarded", shuffles_awarded);
    }
};

} // namespace Responses
