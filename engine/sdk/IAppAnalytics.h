#pragma once

#include "engine/sdk/Value.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::sdk
{

// The app analytics SDK: events with named parameters and a collection switch. Before use it checks
// (and where it can, fixes) the platform services it depends on.
class IAppAnalytics
{
public:
    enum class DependencyStatus
    {
        Available,
        UnavailableDisabled,
        UnavailableMissing,
        UnavailableUpdateRequired,
        UnavailableOther
    };

    struct DependencyResult
    {
        DependencyStatus status = DependencyStatus::Available;
        std::string error; // empty when available

        bool Available() const { return status == DependencyStatus::Available; }
    };

    using DependencyHandler = std::function<void(const DependencyResult&)>;

    virtual ~IAppAnalytics() = default;

    // Parameters: numbers go as 64-bit integers or doubles, every other value as text; entries without
    // a value are passed unset. No parameter list (nullopt) logs the bare event.
    virtual void LogEvent(std::string eventName, std::optional<Properties> parameters) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void SetUserProperty(std::string name, std::string value) = 0;

    // The check runs on a worker thread; onDone runs later on the main thread (posted through
    // engine::MainThread::Post, so at the start of a following frame). Nothing waits for it.
    virtual void CheckAndFixDependencies(DependencyHandler onDone) = 0;
    // The name of the SDK's default app instance.
    virtual std::string DefaultAppName() const = 0;

    static const char* DependencyStatusName(DependencyStatus status);
};

} // namespace engine::sdk
