/*
 * Holds the hint and shuffle balances and reports them as user properties through Send. The
 * setters do not compare with the old value, so an unchanged balance is sent again.
 */
#include "game/data/UserGameInfo.h"

#include "framework/core/Tracker.h"

#include "engine/core/StaticState.h"

namespace PersistentData
{

namespace
{
constexpr const char* kHintsProperty = "UCurrentHints";
constexpr const char* kShufflesProperty = "UCurrentShuffles";
} // namespace

std::int32_t UserGameInfo::SetHints(std::int32_t n)
{
    Send({{kHintsProperty, static_cast<std::int64_t>(n)}});
    _hints = n;
    return n;
}

std::int32_t UserGameInfo::SetShuffles(std::int32_t n)
{
    Send({{kShufflesProperty, static_cast<std::int64_t>(n)}});
    _shuffles = n;
    return n;
}

void UserGameInfo::SetHintsAndShuffles(const Objects::UserData& loot)
{
    // Code that reads the getters during the update sees the new balances here, while in the
    // single setters it still sees the old one.
    _hints = loot.hints;
    _shuffles = loot.shuffles;
    Send({{kHintsProperty, static_cast<std::int64_t>(loot.hints)},
          {kShufflesProperty, static_cast<std::int64_t>(loot.shuffles)}});
}

void UserGameInfo::Send(const Properties& properties)
{
    // People properties at once: the facade never queues or gates a user update.
    qor::Tracker::UpdateUser(properties);
}

// Writes the fields directly, so a reset sends nothing to the tracker.
void UserGameInfo::ResetStatics()
{
    _hints = 0;
    _shuffles = 0;
}
VOR_REGISTER_STATICS("PersistentData::UserGameInfo", engine::StaticState::Layer::Game,
                     &UserGameInfo::ResetStatics)

} // namespace PersistentData
