#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Task.h"
#include "engine/sdk/Value.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qor
{

// The analytics facade: the only road to the four destinations of qor::Qor::SupportedTrackers (the
// attribution SDK, the product-analytics SDK, the customer-engagement SDK and the app-analytics SDK).
//
// It is not usable before the current user has been loaded with a valid token: until the first Init
// that finds the hub connected, events, super properties, set-once people properties and stored
// expired super-property keys wait in four queues and are replayed, in that order of kinds, by Init.
// UpdateUser is never held back; Increment is dropped while not started.
//
// Besides, it keeps the campaign parameters of the run, lets windowed super properties expire after a
// stretch without events, fires "mixpanel_started" once a day from a 60-second poll and posts the
// one-shot e-mail-hub install event.
//
// Static, main thread only. ResetStatics puts everything back (tests).
class Tracker final
{
public:
    Tracker() = delete;

    using Properties = engine::sdk::Properties;
    using TrackerList = std::vector<Qor::SupportedTrackers>;
    // A campaign field: unset (no value) until the attribution manager fills it.
    using CampaignText = std::optional<std::string>;

    // The e-mail and deep-link campaign parameters of the run (filled by the attribution manager).
    struct EmailHubCampaignInfo
    {
        CampaignText QorCustomUtmSource;
        CampaignText QorCustomUtmMedium;
        CampaignText QorCustomUtmCampaign;
        CampaignText QorCustomUtmContent;
        CampaignText PromoKey;
        CampaignText EmailVendorId;
        CampaignText EmailModuleId;
        CampaignText EmailPackageId;
        CampaignText EmailMessageId;
        CampaignText EmailCampaignId;
        CampaignText TrackingToken;
        CampaignText ForeignSource;
        CampaignText WebGaSessionId;
        CampaignText WebGaClientId;
        CampaignText WebQorCustomUtmContent;

        // A record whose fifteen fields are all empty texts (set, but empty).
        static EmailHubCampaignInfo Emptied();
        // The field's text, or "" when unset.
        static std::string TextOf(const CampaignText& field) { return field.value_or(std::string()); }
    };

    // One event call waiting for Init.
    struct TrackingCall
    {
        std::string EventName;
        // The destinations as the caller handed them. The hub's own lists (DefaultTrackers,
        // AllTrackers) are held by reference, so a change of them before the replay applies to it;
        // any other list is copied.
        const TrackerList& TrackersList() const { return sharedList ? *sharedList : ownList; }
        std::optional<Properties> Parameters;
        Qor::Action Callback;

        const TrackerList* sharedList = nullptr;
        TrackerList ownList;
    };

    struct TrackingSuperProperties
    {
        Properties data;
        std::int32_t timeoutWindow = 0; // minutes; 0 or less: no expiry
    };

    struct TrackingOneTimePeopleProperties
    {
        Properties data;
    };

    // --- state ----------------------------------------------------------------------------------
    // The analytics identity: the product-analytics distinct id, or the user's oat when there is
    // one. Set by Init; read by the ad manager.
    static inline std::string DeviceId;
    // Never null; every field unset at start.
    static inline EmailHubCampaignInfo emailHubCampaignInfo;
    // Windowed super properties of this run: key -> window in minutes.
    static inline std::map<std::string, std::int32_t> ExpiredSuperProperties;

    static bool TrackingInitialized() { return _trackingInitialized; }
    static bool EventAlarming() { return _eventAlarming; }
    static engine::DateTime EventLastTrackDate();
    static const std::vector<std::vector<std::string>>& ExpiredSuperPropertiesQueue()
    {
        return _expiredSuperPropertiesQueue;
    }
    static const std::vector<TrackingSuperProperties>& TrackingSuperPropertiesQueue()
    {
        return _trackingSuperPropertiesQueue;
    }
    static const std::vector<TrackingOneTimePeopleProperties>& TrackingOneTimePeoplePropertiesQueue()
    {
        return _trackingOneTimePeoplePropertiesQueue;
    }
    static const std::vector<TrackingCall>& TrackingEventQueue() { return _trackingEventQueue; }

    // --- session and start ------------------------------------------------------------------------
    // Once, before the first scene: starts the daily poll on the host (creating the host) and clears
    // the super properties whose expiry was stored by the last run.
    static void InitSession();
    // Starts tracking for the current user (see the class comment); without a connection nothing
    // changes and the queues stay. Runs again after every user load.
    static engine::Task<void> Init();

    // --- events and properties --------------------------------------------------------------------
    // To qor::Qor::DefaultTrackers. `properties` may be absent; `callback` runs after the event went
    // out (for a queued event: at the replay).
    static void TrackEvent(const std::string& eventName, std::optional<Properties> properties,
                           Qor::Action callback = {});
    static void TrackEventTargeted(const TrackerList& trackers, const std::string& eventName,
                                   std::optional<Properties> properties);
    // `timeoutWindow` above 0: the properties expire after that many minutes without events.
    static void TrackSuperProperties(const Properties& newData, std::int32_t timeoutWindow = 0);
    // Product-analytics people properties set only when not set yet.
    static void UpdateUserOnce(const Properties& newData);
    // People properties at once (product analytics and the engagement SDK's user attributes); never
    // queued, never gated.
    static void UpdateUser(const Properties& newData);
    // Adds the numeric values to people properties; dropped while not started.
    static void Increment(const Properties& newData);

    // Posts the e-mail-hub install event; the pending flag of the install record is cleared when the
    // server took it. Callers start it only while that flag is set.
    static engine::Task<void> TrackEmailHubAppInstall();
    // Asks the native class whether the app came from the store; false when the bridge cannot tell.
    static bool IsAppStoreInstall();
    // Forgets the product-analytics identity and its super properties.
    static void MixpanelReset();

    static void ResetStatics();

private:
    static engine::Task<void> EventAlarm();
    static void FanOut(const std::string& eventName, const TrackerList& trackers,
                       const std::optional<Properties>& properties, const Qor::Action& callback);
    static void RegisterSuperProperties(const Properties& newData, std::int32_t timeoutWindow);
    static void UnregisterExpired(const std::vector<std::string>& keys);
    static Properties AppAnalyticsParameters(const std::optional<Properties>& properties);

    static inline bool _trackingInitialized = false;
    static inline bool _eventAlarming = false;
    // A "mixpanel_started" waits in the queue: the poll adds no second one.
    static inline bool _dailyEventPending = false;
    // "now" at the first use of the facade (every public operation stamps it when unset): a static
    // initialiser must not read the clock, which the app or a test sets up later.
    static inline std::optional<engine::DateTime> _eventLastTrackDate;
    static inline std::vector<std::vector<std::string>> _expiredSuperPropertiesQueue;
    static inline std::vector<TrackingSuperProperties> _trackingSuperPropertiesQueue;
    static inline std::vector<TrackingOneTimePeopleProperties> _trackingOneTimePeoplePropertiesQueue;
    static inline std::vector<TrackingCall> _trackingEventQueue;
};

} // namespace qor
