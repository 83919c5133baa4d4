/*
 * Carries the server's answer to a reward claim, mapped key by key through Fields; every member
 * starts at 0 or false, so a fresh object reads as nothing awarded.
 */
#pragma once

#include <cstdint>

namespace Responses
{

// Answer of PUT "/v1/game/reward".
struct GameRewardResponse
{
    std::int32_t tokens = 0;
    std::int32_t previous_balance = 0;
    std::int32_t tokens_earned = 0;
    std::int32_t tokens_awarded = 0;
    bool max_tokens = false;
    std::int32_t entries_awarded = 0;
    std::int32_t entries_earned = 0;
    // Hints and shuffles stand at the top level here, whereas a game-end answer nests them in its
    // prize box.
    std::int32_t hints_awarded = 0;
    std::int32_t shuffles_awarded = 0;

    template <class V> void Fields(V& v)
    {
        v("tokens", tokens);
        v("previous_balance", previous_balance);
        v("tokens_earned", tokens_earned);
        v("tokens_awarded", tokens_awarded);
        v("max_tokens", max_tokens);
        v("entries_awarded", entries_awarded);
        v("entries_earned", entries_earned);
        v("hints_awarded", hints_awarded);
        v("shuffles_awarded", shuffles_awarded);
    }
};

} // namespace Responses
