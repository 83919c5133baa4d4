#pragma once

#include "game/data/DailyChallengeData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PersistentData
{

// Speed-round state of the day (not stored). The round data are written only by the speed-round
// scene's loader; none until that mode's round has been loaded. Main thread only.
class DailyChallengeInfo final
{
public:
    DailyChallengeInfo() = delete;

    // `challenge_code` of the user status.
    static inline std::string code;
    // True when the user status lists at least one speed round.
    static inline bool DailyChallengeAvailability = false;
    static inline std::shared_ptr<Objects::DailyChallengeData> CrosswordData;
    static inline std::shared_ptr<Objects::DailyChallengeData> TimeRushData;
    static inline std::shared_ptr<Objects::DailyChallengeData> MysteryWordsData;
    // Index of the current round in the lobby's strip.
    static inline std::int32_t ChallengeNumber = 0;

    static void ResetStatics()
    {
        code.clear();
        DailyChallengeAvailability = false;
        CrosswordData.reset();
        TimeRushData.reset();
        MysteryWordsData.reset();
        ChallengeNumber = 0;
    }
};

} // namespace PersistentData
