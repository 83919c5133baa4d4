/*
 * Keeps an analytics session in memory: the events, the super properties copied into each event,
 * and the people properties. Calls that change the session through the interface are recorded
 * first and applied afterwards, so the call log also shows what an opt-out held back. Opting out
 * stops new events and the setting or incrementing of people properties, while super properties
 * and the distinct id can still change. The id is either generated here or given through Identify.
 */
#include "engine/sdk/LocalProductAnalytics.h"

#include "engine/core/Log.h"

#include <variant>

namespace engine::sdk
{

LocalProductAnalytics& LocalProductAnalytics::Instance()
{
    static LocalProductAnalytics instance;
    return instance;
}

LocalProductAnalytics::LocalProductAnalytics() : StandIn("ProductAnalytics")
{
    RestoreDefaults();
}

void LocalProductAnalytics::RestoreDefaults()
{
    RestoreStandIn();
    _initialized = true;
    _optedOut = false;
    // The count has to be zeroed before the new id is made below, so that every restore starts
    // again at "local-distinct-1".
    _anonymousCount = 0;
    _unflushed = 0;
    _superProperties.clear();
    _people.clear();
    _events.clear();
    _distinctId = NewAnonymousId();
}

std::string LocalProductAnalytics::NewAnonymousId()
{
    // Counting up first makes the first id end in 1. Reset leaves the count alone, so its next id
    // ends in 2 and generated ids do not repeat until RestoreDefaults.
    ++_anonymousCount;
    return "local-distinct-" + std::to_string(_anonymousCount);
}

void LocalProductAnalytics::Track(std::string eventName, Properties properties)
{
    Record("Track", {eventName, PropertiesText(properties)});
    if (_optedOut)
        return;
    // The super properties and the id are copied into the event, so a later Identify or Reset does
    // not relabel events already tracked.
    _events.push_back(
        TrackedEvent{std::move(eventName), std::move(properties), _superProperties, _distinctId});
    ++_unflushed;
}

void LocalProductAnalytics::RegisterSuperProperties(Properties properties)
{
    Record("RegisterSuperProperties", {PropertiesText(properties)});
    for (auto& property : properties)
        SetValue(_superProperties, std::move(property.key), std::move(property.value));
}

void LocalProductAnalytics::UnregisterSuperProperty(std::string key)
{
    Record("UnregisterSuperProperty", {key});
    EraseValue(_superProperties, key);
}

void LocalProductAnalytics::PeopleSet(Properties properties)
{
    Record("PeopleSet", {PropertiesText(properties)});
    if (_optedOut)
        return;
    for (auto& property : properties)
        SetValue(_people, std::move(property.key), std::move(property.value));
}

void LocalProductAnalytics::PeopleSetOnce(Properties properties)
{
    Record("PeopleSetOnce", {PropertiesText(properties)});
    if (_optedOut)
        return;
    for (auto& property : properties)
    {
        // The lookup runs again for each property, so if one call names a new key twice, the first
        // value is kept.
        if (FindValue(_people, property.key) == nullptr)
            _people.push_back(std::move(property));
    }
}

// Adds each amount to the stored value of the same key. A stored 5 plus 2 becomes the whole number
// 7, and 5 plus 0.5 becomes the double 5.5. An entry that cannot be added is skipped with a
// warning, and the rest of the call still applies.
void LocalProductAnalytics::PeopleIncrement(Properties amounts)
{
    Record("PeopleIncrement", {PropertiesText(amounts)});
    if (_optedOut)
        return;
    for (auto& amount : amounts)
    {
        const bool amountIsInt = std::holds_alternative<std::int64_t>(amount.value);
        if (!amountIsInt && !std::holds_alternative<double>(amount.value))
        {
            Log::Warning("[ProductAnalytics] increment of \"" + amount.key +
                         "\" by a value that is not a number");
            continue;
        }
        const Value* current = FindValue(_people, amount.key);
        // An absent property counts as a whole zero, so the type of the first amount decides the
        // type that gets stored.
        const bool currentIsInt = current == nullptr || std::holds_alternative<std::int64_t>(*current);
        const bool currentIsNumber = currentIsInt || std::holds_alternative<double>(*current);
        if (!currentIsNumber)
        {
            Log::Warning("[ProductAnalytics] increment of \"" + amount.key + "\", which is not a number");
            continue;
        }
        // Whole numbers stay whole; any fraction on either side makes the sum a double.
        if (amountIsInt && currentIsInt)
        {
            // The pointer leads into the people list, so the old value is copied out before
            // SetValue changes that list.
            const std::int64_t base = current == nullptr ? 0 : std::get<std::int64_t>(*current);
            SetValue(_people, amount.key, base + std::get<std::int64_t>(amount.value));
        }
        else
        {
            // A stored whole number is converted here, which is exact up to 2^53.
            const double base = current == nullptr ? 0.0
                                : std::holds_alternative<double>(*current)
                                    ? std::get<double>(*current)
                                    : static_cast<double>(std::get<std::int64_t>(*current));
            const double add = amountIsInt ? static_cast<double>(std::get<std::int64_t>(amount.value))
                                           : std::get<double>(amount.value);
            SetValue(_people, amount.key, base + add);
        }
    }
}

void LocalProductAnalytics::PeopleUnset(std::string key)
{
    Record("PeopleUnset", {key});
    EraseValue(_people, key);
}

void LocalProductAnalytics::Identify(std::string distinctId)
{
    Record("Identify", {distinctId});
    if (distinctId.empty())
    {
        // The current id stays in force, so events are never tracked under an empty one.
        Log::Warning("[ProductAnalytics] Identify with an empty id ignored");
        return;
    }
    _distinctId = std::move(distinctId);
}

// Starts a new anonymous user. Tracked events, the unflushed count and the opt-out choice all
// survive.
void LocalProductAnalytics::Reset()
{
    Record("Reset");
    _superProperties.clear();
    _people.clear();
    _distinctId = NewAnonymousId();
}

void LocalProductAnalytics::Flush()
{
    Record("Flush");
    // Only the counter goes back to zero; the events stay readable through TrackedEvents.
    _unflushed = 0;
}

void LocalProductAnalytics::OptOutTracking()
{
    Record("OptOutTracking");
    _optedOut = true;
}

void LocalProductAnalytics::OptInTracking()
{
    Record("OptInTracking");
    _optedOut = false;
}

} // namespace engine::sdk
