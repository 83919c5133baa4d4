#pragma once

#include <cstdint>

namespace Objects
{

// Results for the level result screen, set by the level game's end (not stored). Main thread only.
class GameEndData final
{
public:
    GameEndData() = delete;

    static inline std::int32_t TokenBalance = 0;
    static inline std::int32_t TokensEarned = 0;
    static inline std::int32_t TokensAwarded = 0;
    // Plays made towards the current chest.
    static inline std::int32_t ChestPlaysEarned = 0;
    static inline std::int32_t ChestPlaysNeeded = 0;

    // Takes the values from the game-end copy in PersistentData::GameEndInfo.
    static void SetFromGameEndInfo();

    static void ResetStatics();
};

} // namespace Objects
