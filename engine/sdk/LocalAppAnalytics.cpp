/*
 * Keeps analytics calls in memory and answers dependency checks with a scripted result. Logging
 * and the user setters finish on the calling thread, while a check snapshots the result, starts a
 * worker and gets its callback run later through PostGuarded. The worker list ties the two halves
 * together: it must be joined before this object is reset or destroyed.
 */
#include "engine/sdk/LocalAppAnalytics.h"

namespace engine::sdk
{

const char* IAppAnalytics::DependencyStatusName(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "?";
}

LocalAppAnalytics& LocalAppAnalytics::Instance()
{
    static LocalAppAnalytics instance;
    return instance;
}

LocalAppAnalytics::LocalAppAnalytics() : StandIn("AppAnalytics") {}

LocalAppAnalytics::~LocalAppAnalytics()
{
    // Destroying a std::thread that is still joinable terminates the process, so the join must
    // happen before _workers is destroyed.
    WaitForDependencyChecks();
}

void LocalAppAnalytics::RestoreDefaults()
{
    WaitForDependencyChecks();
    RestoreStandIn(); // expires the token: results posted by the joined workers are dropped
    _dependencyResult = DependencyResult{};
    _lastWorkerId = std::thread::id{};
    _events.clear();
    _collected.clear();
    _userProperties.clear();
    _userId.clear();
    _collectionEnabled = true;
}

void LocalAppAnalytics::LogEvent(std::string eventName, std::optional<Properties> parameters)
{
    Record("LogEvent", {eventName, parameters ? PropertiesText(*parameters) : std::string("none")});
    LoggedEvent event{std::move(eventName), std::move(parameters)};
    // Copied here because the next push moves the event away. With one event logged while
    // collection is on and one while it is off, _events holds 2 and _collected 1.
    if (_collectionEnabled)
        _collected.push_back(event);
    _events.push_back(std::move(event));
}

void LocalAppAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    Record("SetAnalyticsCollectionEnabled", {enabled ? "true" : "false"});
    _collectionEnabled = enabled;
}

void LocalAppAnalytics::SetUserId(std::string userId)
{
    Record("SetUserId", {userId});
    _userId = std::move(userId);
}

void LocalAppAnalytics::SetUserProperty(std::string name, std::string value)
{
    Record("SetUserProperty", {name, value});
    // An existing name keeps its position and only its value changes, so setting "level" to "1"
    // and then "2" leaves a single pair holding "2".
    for (auto& pair : _userProperties)
    {
        if (pair.first == name)
        {
            pair.second = std::move(value);
            return;
        }
    }
    _userProperties.emplace_back(std::move(name), std::move(value));
}

void LocalAppAnalytics::CheckAndFixDependencies(DependencyHandler onDone)
{
    Record("CheckAndFixDependencies");
    // Everything the worker needs is copied here, on the main thread: it must not read this object.
    const DependencyResult result = _dependencyResult;
    std::weak_ptr<void> token = LifeToken();
    auto deliver = [this, result, onDone = std::move(onDone)]
    {
        RecordQuiet("DependencyCheckFinished", {DependencyStatusName(result.status), result.error});
        if (onDone)
            onDone(result);
    };
    // The lambda is mutable because it moves its captures out; without that they would be const
    // and could not be moved on.
    _workers.emplace_back(
        [token = std::move(token), deliver = std::move(deliver)]() mutable
        {
            // The delivery runs on the main thread only while this stand-in is alive and unrestored,
            // so its use of `this` is safe there.
            PostGuarded(std::move(token), std::move(deliver));
        });
    // Read while the thread is still unjoined: after join, get_id returns the default id.
    _lastWorkerId = _workers.back().get_id();
}

void LocalAppAnalytics::WaitForDependencyChecks()
{
    for (auto& worker : _workers)
    {
        if (worker.joinable())
            worker.join();
    }
    _workers.clear();
}

} // namespace engine::sdk
