#pragma once

#include "app/sandbox/WordList.h"
#include "game/data/DailyChallengeData.h"
#include "game/data/UserSpeedRoundData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sandbox
{

// The day's speed rounds from a word list: four rounds a day, at 12am, 9am, 12pm and 5pm UTC, whose
// modes turn with the day through "rush", "crossword", "mystery" and a mode the game does not play.
// Each round is a wheel of 6 or 7 letters with real words spelled from it. The same key, day and
// slot always give the same round.
class SpeedRoundMaker
{
public:
    static constexpr std::array<const char*, 4> kModes{"rush", "crossword", "mystery", "blitz"};
    static constexpr std::array<int, 4> kSlotHours{0, 9, 12, 17};
    static constexpr int kRoundSeconds = 90;
    static constexpr int kMaxEntries = 100;

    SpeedRoundMaker(const WordList& words, std::uint64_t key) : _words(words), _key(key) {}

    // The rounds of `day` (whole days since 1970-01-01 UTC); each round's data at
    // `dataBaseUrl` + code + ".json".
    std::vector<Objects::UserSpeedRoundData> Day(std::int64_t day, const std::string& dataBaseUrl) const;
    // The data of the round `code` names ("SR-<day>-<slot>"), its background at `backgroundUrl`; none
    // for a code that names no round.
    std::optional<Objects::DailyChallengeData> Round(const std::string& code, const std::string& backgroundUrl) const;

    static std::string CodeOf(std::int64_t day, int slot);
    static const char* ModeOf(std::int64_t day, int slot);

private:
    const WordList& _words;
    std::uint64_t _key;
};

} // namespace Sandbox
