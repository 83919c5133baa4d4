#pragma once

#include <cstdint>

namespace Payloads
{

// Body of POST "/vorbalina/v1/loot": the new TOTALS of the user's boosters, not differences.
struct AddLootPayload
{
    std::int32_t hints = 0;
    std::int32_t shuffles = 0;

    template <class V> void Fields(V& v)
    {
        v("hints", hints);
        v("shuffles", shuffles);
    }
};

} // namespace Payloads
