#pragma once

#include "engine/sdk/IProductAnalytics.h"
#include "engine/sdk/StandIn.h"

#include <vector>

namespace engine::sdk
{

// Local stand-in of the product analytics SDK: keeps what a real SDK would send.
// While opted out, events and people properties are recorded in the call log but not kept.
class LocalProductAnalytics final : public IProductAnalytics, public StandIn
{
public:
    struct TrackedEvent
    {
        std::string name;
        Properties properties;
        // The super properties in force when the event was tracked.
        Properties superProperties;
        std::string distinctId;
    };

    static LocalProductAnalytics& Instance();

    LocalProductAnalytics();

    bool IsInitialized() const override { return _initialized; }
    void Track(std::string eventName, Properties properties) override;
    void RegisterSuperProperties(Properties properties) override;
    void UnregisterSuperProperty(std::string key) override;
    void PeopleSet(Properties properties) override;
    void PeopleSetOnce(Properties properties) override;
    void PeopleIncrement(Properties amounts) override;
    void PeopleUnset(std::string key) override;
    void Identify(std::string distinctId) override;
    std::string DistinctId() const override { return _distinctId; }
    void Reset() override;
    void Flush() override;
    void OptOutTracking() override;
    void OptInTracking() override;
    bool HasOptedOutTracking() const override { return _optedOut; }

    void SetInitialized(bool initialized) { _initialized = initialized; }

    const std::vector<TrackedEvent>& TrackedEvents() const { return _events; }
    const Properties& SuperProperties() const { return _superProperties; }
    const Properties& PeopleProperties() const { return _people; }
    // Events tracked since the last Flush.
    int UnflushedEvents() const { return _unflushed; }

    void RestoreDefaults();

private:
    std::string NewAnonymousId();

    bool _initialized = true;
    bool _optedOut = false;
    int _anonymousCount = 0;
    int _unflushed = 0;
    std::string _distinctId;
    Properties _superProperties;
    Properties _people;
    std::vector<TrackedEvent> _events;
};

} // namespace engine::sdk
