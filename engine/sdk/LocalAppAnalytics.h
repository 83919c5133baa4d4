#pragma once

#include "engine/sdk/IAppAnalytics.h"
#include "engine/sdk/StandIn.h"

#include <thread>
#include <vector>

namespace engine::sdk
{

// Local stand-in of the app analytics SDK. Its dependency check really runs on a worker thread
// (std::thread) that hands the scripted result to the main thread through MainThread::Post; the
// result therefore arrives only when the main thread drains its queue. The worker touches nothing
// but its own copy of the result.
class LocalAppAnalytics final : public IAppAnalytics, public StandIn
{
public:
    struct LoggedEvent
    {
        std::string name;
        std::optional<Properties> parameters;
    };

    static LocalAppAnalytics& Instance();

    LocalAppAnalytics();
    ~LocalAppAnalytics();

    void LogEvent(std::string eventName, std::optional<Properties> parameters) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(std::string userId) override;
    void SetUserProperty(std::string name, std::string value) override;
    void CheckAndFixDependencies(DependencyHandler onDone) override;
    std::string DefaultAppName() const override { return "local-default-app"; }

    // Scripting: the result of the next checks (default: available).
    void SetDependencyResult(DependencyResult result) { _dependencyResult = std::move(result); }
    // Joins the worker threads started so far; their results are then posted (not yet delivered).
    void WaitForDependencyChecks();
    // The id of the latest worker thread (default id before the first check).
    std::thread::id LastWorkerId() const { return _lastWorkerId; }

    // Inspection. Events are kept even while collection is off, so that tests see what was asked;
    // CollectedEvents holds only those logged while collection was on.
    const std::vector<LoggedEvent>& LoggedEvents() const { return _events; }
    const std::vector<LoggedEvent>& CollectedEvents() const { return _collected; }
    bool CollectionEnabled() const { return _collectionEnabled; }
    const std::string& UserId() const { return _userId; }
    const StringPairs& UserProperties() const { return _userProperties; }

    // Joins the workers, drops their undelivered results and clears everything.
    void RestoreDefaults();

private:
    DependencyResult _dependencyResult;
    std::vector<std::thread> _workers;
    std::thread::id _lastWorkerId;
    std::vector<LoggedEvent> _events;
    std::vector<LoggedEvent> _collected;
    StringPairs _userProperties;
    std::string _userId;
    bool _collectionEnabled = true;
};

} // namespace engine::sdk
