#pragma once

#include <string>

namespace Payloads
{

// Body of PUT "/v1/game/reward": one reward token of a game-end answer to claim.
struct GameRewardPayload
{
    std::string reward;

    template <class V> void Fields(V& v) { v("reward", reward); }
};

} // namespace Payloads
