#pragma once

#include "engine/sdk/Value.h"

#include <string>

namespace engine::sdk
{

// The product analytics SDK: events with properties, super properties sent with every event,
// people properties of the identified user.
class IProductAnalytics
{
public:
    virtual ~IProductAnalytics() = default;

    virtual bool IsInitialized() const = 0;

    virtual void Track(std::string eventName, Properties properties) = 0;

    virtual void RegisterSuperProperties(Properties properties) = 0;
    virtual void UnregisterSuperProperty(std::string key) = 0;

    virtual void PeopleSet(Properties properties) = 0;
    // Sets only the properties that the user does not have yet.
    virtual void PeopleSetOnce(Properties properties) = 0;
    // Adds each numeric value to the property (missing properties start at 0).
    virtual void PeopleIncrement(Properties amounts) = 0;
    virtual void PeopleUnset(std::string key) = 0;

    virtual void Identify(std::string distinctId) = 0;
    virtual std::string DistinctId() const = 0;
    // Forgets the identity (a new anonymous distinct id) and every super property.
    virtual void Reset() = 0;
    virtual void Flush() = 0;

    virtual void OptOutTracking() = 0;
    virtual void OptInTracking() = 0;
    virtual bool HasOptedOutTracking() const = 0;
};

} // namespace engine::sdk
