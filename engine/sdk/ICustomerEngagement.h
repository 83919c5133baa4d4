#pragma once

#include "engine/sdk/Event.h"
#include "engine/sdk/ReceiverRegistry.h"
#include "engine/sdk/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace engine::sdk
{

// A tap on an in-app message.
struct InAppClick
{
    enum class Action
    {
        Navigation, // carries a URL
        Other
    };

    std::string campaignId;
    std::string campaignName;
    Action action = Action::Other;
    std::string url;
    StringPairs keyValues;
};

// The customer-engagement SDK: typed user attributes, events, push permission and the callbacks of
// push and in-app messages. Push payloads arrive as the JSON text of an object.
class ICustomerEngagement
{
public:
    enum class Gender
    {
        Male,
        Female
    };

    enum class AppStatus
    {
        Install,
        Update
    };

    virtual ~ICustomerEngagement() = default;

    virtual void SetUniqueId(std::string userId) = 0;
    // Replaces the unique id of the current user (a login after an anonymous start).
    virtual void SetAlias(std::string userId) = 0;
    virtual void Logout() = 0;

    virtual void SetTextAttribute(std::string name, std::string value) = 0;
    virtual void SetIntAttribute(std::string name, std::int32_t value) = 0;
    virtual void SetDoubleAttribute(std::string name, double value) = 0;
    virtual void SetBoolAttribute(std::string name, bool value) = 0;
    // A date attribute, as ISO-8601 text ("2024-03-01T12:00:00Z").
    virtual void SetDateAttribute(std::string name, std::string isoDate) = 0;
    virtual void SetGender(Gender gender) = 0;
    virtual void SetFirstName(std::string firstName) = 0;
    virtual void SetAppStatus(AppStatus status) = 0;

    virtual void TrackEvent(std::string eventName, Properties properties) = 0;

    // Asks the user for the push permission; the answer arrives through pushPermissionResult.
    virtual void RequestPushPermission() = 0;

    Event<bool> pushPermissionResult;
    Event<const std::string&> pushReceived;
    Event<const std::string&> pushOpened;
    Event<const InAppClick&> inAppClicked;

    // Where the SDK's native side delivers taps by name, as the Java bridge's messages arrive: a push
    // tap calls the receiver object's method with the push payload's JSON text; an in-app click goes
    // to the click receiver registered under a name (a receiver component on an object).
    ReceiverRegistry receivers;
    using ClickReceiver = std::function<void(const InAppClick&)>;
    // Registers (or replaces) a click receiver; an empty one unregisters the name.
    void RegisterClickReceiver(std::string name, ClickReceiver receiver)
    {
        if (receiver)
            _clickReceivers[std::move(name)] = std::move(receiver);
        else
            _clickReceivers.erase(name);
    }
    bool HasClickReceiver(const std::string& name) const { return _clickReceivers.contains(name); }

    static const char* GenderName(Gender gender) { return gender == Gender::Male ? "Male" : "Female"; }
    static const char* AppStatusName(AppStatus status)
    {
        return status == AppStatus::Install ? "Install" : "Update";
    }

protected:
    std::map<std::string, ClickReceiver> _clickReceivers;
};

} // namespace engine::sdk
