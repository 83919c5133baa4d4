#pragma once

#include <cstdint>

namespace Objects
{

// The user's hint and shuffle balances (`loot` of the user status).
struct UserData
{
    std::int32_t hints = 0;
    std::int32_t shuffles = 0;

    template <class V> void Fields(V& v)
    {
        v("hints", hints);
        v("shuffles", shuffles);
    }
};

} // namespace Objects
