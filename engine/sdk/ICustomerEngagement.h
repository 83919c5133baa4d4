#pragma once

#include "engine/sdk/Event.h"
#include "engine/sdk/ReceiverRegistry.h"
#include "engine/sdk/Value.h"

#include <cstdint>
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
// push and in-app messages. Push payloads arrive as the JSON text of an object. A tap on a push is
// sent by name, as the SDK's native side does it: to the receiver object and method that the SDK is
// configured with (SetPushClickReceiver), whose handler the app registers in `receivers`. A tap on an
// in-app message is raised as an event.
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

    // Names the receiver of push taps (object name and method); until named, taps are dropped.
    virtual void SetPushClickReceiver(std::string objectName, std::string method) = 0;
    // Where push taps are delivered by name.
    ReceiverRegistry receivers;

    Event<bool> pushPermissionResult;
    Event<const std::string&> pushReceived;
    Event<const std::string&> pushOpened;
    Event<const InAppClick&> inAppClicked;

    static const char* GenderName(Gender gender) { return gender == Gender::Male ? "Male" : "Female"; }
    static const char* AppStatusName(AppStatus status)
    {
        return status == AppStatus::Install ? "Install" : "Update";
    }
};

} // namespace engine::sdk
