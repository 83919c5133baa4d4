#pragma once

#include "game/data/UserData.h"

#include "engine/sdk/Value.h"

#include <cstdint>

namespace PersistentData
{

// The user's hint and shuffle balances for the run. Every change is also sent to the analytics
// facade (qor::Tracker::UpdateUser, at once) as the user properties "UCurrentHints" and
// "UCurrentShuffles". Main thread only.
class UserGameInfo final
{
public:
    UserGameInfo() = delete;

    using Properties = engine::sdk::Properties;

    // Sends "UCurrentHints" = n, then stores n; returns n.
    static std::int32_t SetHints(std::int32_t n);
    // Sends "UCurrentShuffles" = n, then stores n; returns n.
    static std::int32_t SetShuffles(std::int32_t n);
    // Stores both balances first, then sends both properties in ONE update.
    static void SetHintsAndShuffles(const Objects::UserData& loot);

    static std::int32_t GetHints() { return _hints; }
    static std::int32_t GetShuffles() { return _shuffles; }

    static void ResetStatics();

private:
    static void Send(const Properties& properties);

    static inline std::int32_t _hints = 0;
    static inline std::int32_t _shuffles = 0;
};

} // namespace PersistentData
