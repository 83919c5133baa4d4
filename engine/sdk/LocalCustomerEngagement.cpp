/*
 * Holds a user profile, a log of tracked events and the delivery of pushes and in-app clicks, all
 * in memory. Setters record the call first and then move their arguments into state, so the log
 * text has to be built before the move. Permission requests wait for an answer, whereas taps and
 * clicks reach their named receiver synchronously and leave an entry in _deliveries.
 */
#include "engine/sdk/LocalCustomerEngagement.h"

#include "engine/core/Log.h"

namespace engine::sdk
{

namespace
{
// Wraps the number in a Value so that the log uses the text ValueText gives a double, not the
// fixed six decimals of std::to_string.
std::string NumberText(double value)
{
    return ValueText(Value{value});
}
} // namespace

LocalCustomerEngagement& LocalCustomerEngagement::Instance()
{
    static LocalCustomerEngagement instance;
    return instance;
}

LocalCustomerEngagement::LocalCustomerEngagement() : StandIn("CustomerEngagement") {}

void LocalCustomerEngagement::RestoreDefaults()
{
    RestoreStandIn();
    _uniqueId.clear();
    _firstName.clear();
    _attributes.clear();
    _gender.reset();
    _appStatus.reset();
    _events.clear();
    _permissionAnswer = true;
    _permissionPending = false;
    pushPermissionResult.Clear();
    pushReceived.Clear();
    pushOpened.Clear();
    inAppClicked.Clear();
    // Named receivers go along with the event handlers, so after a restore a tap or click finds
    // its target only once that target has registered again.
    receivers.Clear();
    _clickReceivers.clear();
    _deliveries.clear();
}

void LocalCustomerEngagement::SetUniqueId(std::string userId)
{
    Record("SetUniqueId", {userId});
    _uniqueId = std::move(userId);
}

void LocalCustomerEngagement::SetAlias(std::string userId)
{
    Record("SetAlias", {userId});
    // An empty alias keeps the current id, though the call itself is already logged. SetUniqueId
    // has no such check, so an empty id there clears the stored one.
    if (userId.empty())
    {
        Log::Warning("[CustomerEngagement] SetAlias with an empty id ignored");
        return;
    }
    _uniqueId = std::move(userId);
}

void LocalCustomerEngagement::Logout()
{
    Record("Logout");
    // Only data about the user is dropped. The app status, tracked events, deliveries and a
    // pending permission request survive a logout.
    _uniqueId.clear();
    _firstName.clear();
    _attributes.clear();
    _gender.reset();
}

void LocalCustomerEngagement::SetTextAttribute(std::string name, std::string value)
{
    Record("SetTextAttribute", {name, value});
    SetValue(_attributes, std::move(name), std::move(value));
}

void LocalCustomerEngagement::SetIntAttribute(std::string name, std::int32_t value)
{
    Record("SetIntAttribute", {name, std::to_string(value)});
    // Widened so that the attribute is handed over as a 64-bit integer.
    SetValue(_attributes, std::move(name), static_cast<std::int64_t>(value));
}

void LocalCustomerEngagement::SetDoubleAttribute(std::string name, double value)
{
    Record("SetDoubleAttribute", {name, NumberText(value)});
    SetValue(_attributes, std::move(name), value);
}

void LocalCustomerEngagement::SetBoolAttribute(std::string name, bool value)
{
    Record("SetBoolAttribute", {name, value ? "true" : "false"});
    SetValue(_attributes, std::move(name), value);
}

void LocalCustomerEngagement::SetDateAttribute(std::string name, std::string isoDate)
{
    Record("SetDateAttribute", {name, isoDate});
    SetValue(_attributes, std::move(name), std::move(isoDate));
}

void LocalCustomerEngagement::SetGender(Gender gender)
{
    Record("SetGender", {GenderName(gender)});
    _gender = gender;
}

void LocalCustomerEngagement::SetFirstName(std::string firstName)
{
    Record("SetFirstName", {firstName});
    _firstName = std::move(firstName);
}

void LocalCustomerEngagement::SetAppStatus(AppStatus status)
{
    Record("SetAppStatus", {AppStatusName(status)});
    _appStatus = status;
}

void LocalCustomerEngagement::TrackEvent(std::string eventName, Properties properties)
{
    Record("TrackEvent", {eventName, PropertiesText(properties)});
    _events.push_back(TrackedEvent{std::move(eventName), std::move(properties)});
}

void LocalCustomerEngagement::RequestPushPermission()
{
    Record("RequestPushPermission");
    _permissionPending = true;
    // The answer is read when the request completes, so SetPushPermissionAnswer still counts if
    // called after the request but before the deferred call runs.
    if (AutoComplete())
        Defer([this] { AnswerPushPermission(); });
}

bool LocalCustomerEngagement::AnswerPushPermission()
{
    if (!_permissionPending)
        return false;
    // Reset before raising, so a handler may request permission again without losing that new
    // request.
    _permissionPending = false;
    pushPermissionResult.Raise(_permissionAnswer);
    return true;
}

void LocalCustomerEngagement::FirePushReceived(const std::string& payloadJson)
{
    pushReceived.Raise(payloadJson);
}

void LocalCustomerEngagement::FirePushOpened(const std::string& payloadJson)
{
    pushOpened.Raise(payloadJson);
}

void LocalCustomerEngagement::FireInAppClick(const InAppClick& click)
{
    inAppClicked.Raise(click);
}

bool LocalCustomerEngagement::TapPush(const std::string& objectName, const std::string& method,
                                      const std::string& payloadJson)
{
    Record("TapPush", {objectName, method});
    // Recorded before delivery: the receiver may tap again or restore the stand-in.
    _deliveries.push_back({Delivery::Kind::PushTap, objectName, method, payloadJson, false});
    // An index, not a reference: a nested tap may grow the vector and move its elements.
    const std::size_t index = _deliveries.size() - 1;
    const bool delivered = receivers.Deliver(objectName, method, payloadJson);
    if (index < _deliveries.size())
        _deliveries[index].delivered = delivered;
    return delivered;
}

bool LocalCustomerEngagement::ClickInApp(const std::string& receiverName, const InAppClick& click)
{
    // The log line names the link's site only; the call log keeps the whole URL.
    RecordShown("ClickInApp", {receiverName, click.url}, {receiverName, SiteOfUrl(click.url)});
    _deliveries.push_back({Delivery::Kind::InAppClick, receiverName, {}, click.url, false});
    const std::size_t index = _deliveries.size() - 1;
    const auto found = _clickReceivers.find(receiverName);
    // The entry pushed above stays in the list with delivered false, so a dropped click can still
    // be inspected.
    if (found == _clickReceivers.end())
    {
        Log::Warning("[CustomerEngagement] no click receiver named '" + receiverName + "': click dropped");
        return false;
    }
    // Set before the call, since the receiver may clear _deliveries and make the index invalid.
    _deliveries[index].delivered = true;
    // A copy: the receiver may unregister itself while it runs.
    const ClickReceiver receiver = found->second;
    receiver(click);
    return true;
}

} // namespace engine::sdk
