/*
 * Carries the user status as plain fields, which Fields offers one by one, with their JSON keys,
 * to the visitor it is given.
 */
#pragma once

#include "game/data/UserData.h"
#include "game/data/UserSpeedRoundData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Responses
{

// Answer of GET "/vorbalina/v2/user/status".
struct UserStatusResponse
{
    std::string server_time;
    std::string challenge_url;
    std::string challenge_code;
    std::string level_url;
    std::string level_code;
    std::int32_t level = 0;
    // The puzzle number within the level.
    std::int32_t game = 0;
    std::int32_t next_level = 0;
    std::vector<Objects::UserSpeedRoundData> endless;
    bool first_gameplay = false;
    Objects::UserData loot;
    std::int64_t time_to_play_again = 0;

    // A member left out of this list is never visited and keeps its default. The quoted keys must
    // match the server's answer, whatever the members are called.
    template <class V> void Fields(V& v)
    {
        v("server_time", server_time);
        v("challenge_url", challenge_url);
        v("challenge_code", challenge_code);
        v("level_url", level_url);
        v("level_code", level_code);
        v("level", level);
        v("game", game);
        v("next_level", next_level);
        // The elements have a Fields list of their own, as does loot.
        v("endless", endless);
        v("first_gameplay", first_gameplay);
        v("loot", loot);
        v("time_to_play_again", time_to_play_again);
    }
};

} // namespace Responses
