#pragma once

#include <cstdint>

namespace Objects
{

// The result of a speed round as its rules count it; copied into the game-end body.
struct DailyChallengeCompletePayload
{
    std::int32_t entries = 0;
    std::int32_t tokens = 0;

    DailyChallengeCompletePayload() = default;

    template <class V> void Fields(V& v)
    {
        v("entries", entries);
        v("tokens", tokens);
    }
};

} // namespace Objects
