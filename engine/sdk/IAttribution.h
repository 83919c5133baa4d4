#pragma once

#include "engine/sdk/Event.h"
#include "engine/sdk/Value.h"

#include <string>

namespace engine::sdk
{

// The result of a deep-link lookup.
struct DeepLinkResult
{
    enum class Status
    {
        Found,
        NotFound,
        Error
    };

    Status status = Status::NotFound;
    Properties values;
    std::string error;

    static const char* StatusName(Status status);
};

// The mobile attribution SDK. The conversion-data and app-open callbacks deliver the SDK's JSON text
// of an object (values text, boolean, number or null); the receiver converts it.
class IAttribution
{
public:
    virtual ~IAttribution() = default;

    virtual void SetDebug(bool on) = 0;
    virtual void Initialize(std::string developerKey, std::string appId) = 0;
    virtual void Start() = 0;
    // An in-app event with text values.
    virtual void SendEvent(std::string eventName, StringPairs values) = 0;
    // The SDK's own id of this install.
    virtual std::string GetAttributionId() const = 0;
    virtual void SetCustomerUserId(std::string userId) = 0;

    Event<const std::string&> conversionDataReceived;
    Event<const std::string&> conversionDataFailed;
    Event<const std::string&> appOpenAttribution;
    Event<const std::string&> appOpenAttributionFailed;
    Event<const DeepLinkResult&> deepLinked;
};

} // namespace engine::sdk
