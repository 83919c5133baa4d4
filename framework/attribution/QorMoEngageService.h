#pragma once

#include "engine/sdk/Value.h"

#include <string>

namespace qor
{

// The customer-engagement destination: events and user attributes go to its SDK with their types.
class QorMoEngageService final
{
public:
    QorMoEngageService() = delete;

    // Sends the event with the properties of ConvertToPropertiesForTrackEvent.
    static void TrackEvent(const std::string& eventName, const engine::sdk::Properties& properties);
    // Each non-null property becomes a typed event property (bool, double, integer, else its text);
    // "PromoSource" and "PromoCampaign" (the hub's, in lower case) are added when set.
    static engine::sdk::Properties ConvertToPropertiesForTrackEvent(const engine::sdk::Properties& properties);
    // Each non-null entry becomes a user attribute by its type; a key containing "gender" (any case)
    // sets the gender (value text containing "m": male), a key containing "firstname" the first name.
    static void ConvertAndTrackUserAttributes(const engine::sdk::Properties& attributes);
    // The same, for the analytics facade's user updates.
    static void TrackUserAttributes(const engine::sdk::Properties& attributes)
    {
        ConvertAndTrackUserAttributes(attributes);
    }
    // Asks the SDK to request the push-notification permission.
    static void RequestPushPermission();
};

} // namespace qor
