#pragma once

#include "engine/sdk/ICustomerEngagement.h"
#include "engine/sdk/StandIn.h"

#include <optional>
#include <vector>

namespace engine::sdk
{

// Local stand-in of the customer-engagement SDK. A permission request waits for
// AnswerPushPermission (or, with auto-completion on, the next frame); the default answer is "granted".
class LocalCustomerEngagement final : public ICustomerEngagement, public StandIn
{
public:
    struct TrackedEvent
    {
        std::string name;
        Properties properties;
    };

    static LocalCustomerEngagement& Instance();

    LocalCustomerEngagement();

    void SetUniqueId(std::string userId) override;
    void SetAlias(std::string userId) override;
    void Logout() override;
    void SetTextAttribute(std::string name, std::string value) override;
    void SetIntAttribute(std::string name, std::int32_t value) override;
    void SetDoubleAttribute(std::string name, double value) override;
    void SetBoolAttribute(std::string name, bool value) override;
    void SetDateAttribute(std::string name, std::string isoDate) override;
    void SetGender(Gender gender) override;
    void SetFirstName(std::string firstName) override;
    void SetAppStatus(AppStatus status) override;
    void TrackEvent(std::string eventName, Properties properties) override;
    void RequestPushPermission() override;

    void SetPushPermissionAnswer(bool granted) { _permissionAnswer = granted; }
    // Answers a pending permission request with the scripted answer; false when none pends.
    bool AnswerPushPermission();
    void FirePushReceived(const std::string& payloadJson);
    void FirePushOpened(const std::string& payloadJson);
    void FireInAppClick(const InAppClick& click);

    // A tap as the native side delivers it: a push tap to objectName.method (with the payload's JSON
    // text), an in-app click to the click receiver of that name. Each is recorded, delivered or not;
    // false (and a warning) when no such receiver exists, as the platform drops it.
    bool TapPush(const std::string& objectName, const std::string& method, const std::string& payloadJson);
    bool ClickInApp(const std::string& receiverName, const InAppClick& click);
    struct Delivery
    {
        enum class Kind
        {
            PushTap,
            InAppClick
        };
        Kind kind = Kind::PushTap;
        std::string receiver; // object name, or click receiver name
        std::string method;   // push taps only
        std::string payload;  // the push payload, or the click's URL
        bool delivered = false;
    };
    const std::vector<Delivery>& Deliveries() const { return _deliveries; }

    // Inspection. Date attributes are kept as their text.
    const std::string& UniqueId() const { return _uniqueId; }
    const Properties& Attributes() const { return _attributes; }
    std::optional<Gender> UserGender() const { return _gender; }
    const std::string& FirstName() const { return _firstName; }
    std::optional<AppStatus> Status() const { return _appStatus; }
    const std::vector<TrackedEvent>& TrackedEvents() const { return _events; }
    bool PermissionPending() const { return _permissionPending; }

    void RestoreDefaults();

private:
    std::string _uniqueId;
    std::string _firstName;
    Properties _attributes;
    std::optional<Gender> _gender;
    std::optional<AppStatus> _appStatus;
    std::vector<TrackedEvent> _events;
    std::vector<Delivery> _deliveries;
    bool _permissionAnswer = true;
    bool _permissionPending = false;
};

} // namespace engine::sdk
