#pragma once

#include <cstdint>
#include <string>

namespace Objects
{

// One speed round of the day, as the user status and the speed-round game-end answer list them.
struct UserSpeedRoundData
{
    std::string name;
    // Seconds since the Unix epoch.
    std::int64_t start_time = 0;
    std::int64_t end_time = 0;
    // Override times as texts.
    std::string postman_start_time;
    std::string postman_end_time;
    std::int32_t token_value = 0;
    bool played = false;
    bool bonus_earned = false;
    // Location of the round's DailyChallengeData.
    std::string url;
    std::string code;
    // "rush", "crossword" or "mystery".
    std::string mode;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("start_time", start_time);
        v("end_time", end_time);
        v("postman_start_time", postman_start_time);
        v("postman_end_time", postman_end_time);
        v("token_value", token_value);
        v("played", played);
        v("bonus_earned", bonus_earned);
        v("url", url);
        v("code", code);
        v("mode", mode);
    }
};

} // namespace Objects
