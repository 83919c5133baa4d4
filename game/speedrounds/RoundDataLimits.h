#pragma once

#include "game/data/DailyChallengeData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace SpeedRounds
{

// The largest round data the speed rounds take from the server: every list that drives a loop or an
// allocation (the wheel, the flashed cells, the crossword, the sub-rounds) and every number that
// drives a time or an award. A round beyond them is refused as a whole, as an unreadable one is.
struct RoundDataLimits
{
    RoundDataLimits() = delete;

    static constexpr std::size_t MaxLetters = 16;
    static constexpr std::size_t MaxThemeWords = 64;
    static constexpr std::size_t MaxBonusWords = 4096;
    // Bytes of one letter or word (UTF-8).
    static constexpr std::size_t MaxLetterBytes = 8;
    static constexpr std::size_t MaxWordBytes = 64;
    static constexpr std::int32_t MaxTimeSeconds = 3600;
    static constexpr std::int32_t MaxWordGoal = 4096;
    static constexpr std::int32_t MaxEntries = 1'000'000;
    static constexpr std::int32_t MaxMultiplier = 1000;
    // Rounds of one day that the lobby shows.
    static constexpr std::size_t MaxRoundsPerDay = 48;

    // True when `data` is within every limit; otherwise false with the first one it passes in `why`.
    static bool Check(const Objects::DailyChallengeData& data, std::string& why);
};

} // namespace SpeedRounds
