/*
 * Routes analytics calls to four SDKs, holding most of them back until Init has settled the user's
 * identity. Before that, the public methods fill static queues; Init then sets the started flag
 * and replays them through the same private helpers that later calls use directly. Events pass
 * through FanOut, which first drops super properties that outlived their idle window, then
 * converts the values for each destination, restarts the idle clock and runs the callback.
 * InitSession starts the daily poll and hands over keys stored by the previous run, and those keys
 * are saved whenever a windowed property is registered.
 */
#include "framework/core/Tracker.h"

#include "framework/ads/AdManager.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/attribution/QorMoEngageService.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/EmailHubInstallPayload.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"

#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/sdk/Services.h"

#include <cctype>
#include <cmath>
#include <memory>

namespace qor
{

namespace
{

using engine::sdk::Properties;
using engine::sdk::TextList;
using engine::sdk::Value;

constexpr const char* kPromoKey = "PromoKey";
constexpr const char* kPromoMediaSource = "PromoMediaSource";
constexpr const char* kPromoCampaignCode = "PromoCampaignCode";
constexpr const char* kOrganic = "Organic";
constexpr const char* kDailyEvent = "mixpanel_started";
constexpr double kAlarmSeconds = 60;

void Debug(const std::string& message) { Qor::Log(message, Qor::DebugLevel::Debug); }

// A monostate value stands for "no value"; the converters below use this test to leave such
// entries out.
bool IsNull(const Value& value) { return std::holds_alternative<std::monostate>(value); }

std::string Joined(const TextList& list)
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (i > 0)
            out += ", ";
        out += list[i];
    }
    return out;
}

// The text form every destination agrees on: booleans as "True"/"False", texts as they are.
std::string TextForm(const Value& value)
{
    if (const auto* b = std::get_if<bool>(&value))
        return *b ? "True" : "False";
    if (const auto* list = std::get_if<TextList>(&value))
        return Joined(*list);
    return engine::sdk::ValueText(value);
}

// Product analytics: numbers and text lists as they are, everything else as its text form.
Value ForProductAnalytics(const Value& value)
{
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value) ||
        std::holds_alternative<TextList>(value))
        return value;
    return TextForm(value);
}

// App analytics: numbers as they are, a text list joined by ", ", everything else as text.
Value ForAppAnalytics(const Value& value)
{
    if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value))
        return value;
    return TextForm(value);
}

// Entries keep their order, but those without a value are dropped, so a non-empty input can give
// an empty result. RegisterSuperProperties checks for that before calling the SDK.
Properties ProductAnalyticsProperties(const Properties& properties)
{
    Properties out;
    for (const auto& [key, value] : properties)
        if (!IsNull(value))
            out.push_back({key, ForProductAnalytics(value)});
    return out;
}

// Absent properties and an empty list both give no pairs. Numbers become text here too, since this
// destination takes string pairs.
engine::sdk::StringPairs AttributionValues(const std::optional<Properties>& properties)
{
    engine::sdk::StringPairs out;
    if (!properties)
        return out;
    for (const auto& [key, value] : *properties)
        if (!IsNull(value))
            out.emplace_back(key, TextForm(value));
    return out;
}

// An unset field becomes a null value rather than "", so the app-analytics parameters can tell a
// campaign never filled in from one that was emptied.
Value CampaignValue(const Tracker::CampaignText& field)
{
    return field ? Value(*field) : Value();
}

// When these two keys expire they are registered again with the value "Organic", so later events
// still carry a source and a campaign code. PromoKey is not among them and simply disappears.
bool IsReRegisteredAsOrganic(const std::string& key) { return key == kPromoMediaSource || key == kPromoCampaignCode; }

// This text is the day stamp kept in mpTrack and is compared as a string. A change of culture that
// alters the date format therefore counts as a new day.
std::string TodayShortDate()
{
    return engine::Culture::Current().ToShortDateString(engine::DateTime::Today());
}

// An empty text counts as blank. The loop variable is unsigned because isspace is undefined for
// negative char values.
bool IsBlank(const std::string& text)
{
    for (unsigned char c : text)
        if (!std::isspace(c))
            return false;
    return true;
}

} // namespace

// The values fill the struct by position, one for each field. A field added to the struct without
// another value here would silently start unset instead of empty.
Tracker::EmailHubCampaignInfo Tracker::EmailHubCampaignInfo::Emptied()
{
    const std::string empty;
    return {empty, empty, empty, empty, empty, empty, empty, empty,
            empty, empty, empty, empty, empty, empty, empty};
}

engine::DateTime Tracker::EventLastTrackDate()
{
    if (!_eventLastTrackDate)
        _eventLastTrackDate = engine::DateTime::Now();
    return *_eventLastTrackDate;
}

// A running EventAlarm is not cancelled here; it sees the cleared _eventAlarming when it next
// wakes and then ends.
void Tracker::ResetStatics()
{
    DeviceId.clear();
    emailHubCampaignInfo = EmailHubCampaignInfo{};
    ExpiredSuperProperties.clear();
    _trackingInitialized = false;
    _eventAlarming = false;
    _dailyEventPending = false;
    _eventLastTrackDate.reset(); // "now" at the first read, on whatever clock is in use then
    _expiredSuperPropertiesQueue.clear();
    _trackingSuperPropertiesQueue.clear();
    _trackingOneTimePeoplePropertiesQueue.clear();
    _trackingEventQueue.clear();
}
VOR_REGISTER_STATICS("qor::Tracker", engine::StaticState::Layer::Framework, &Tracker::ResetStatics)

// --- session and start --------------------------------------------------------------------------

void Tracker::InitSession()
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    // EventAlarm tests this flag on entry, so it has to be set before the task starts or the poll
    // would end at once.
    _eventAlarming = true;
    Controller::GetInstance()->StartTask(EventAlarm());

    auto& stored = Utils::QorDataManager::GetStoredData();
    if (stored.expiringSuperProperties.empty())
        return;
    // With the SDK already up the old keys go now; otherwise they wait for Init. The queue
    // receives its own copy, so clearing the stored list afterwards does not affect it.
    if (engine::sdk::Services::ProductAnalytics().IsInitialized())
        UnregisterExpired(stored.expiringSuperProperties);
    else
        _expiredSuperPropertiesQueue.push_back(stored.expiringSuperProperties);
    stored.expiringSuperProperties.clear();
    Utils::QorDataManager::SaveStoredData();
}

engine::Task<void> Tracker::Init()
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    Debug("Tracker init");
    // Returning before the started flag is touched means a first attempt without a connection
    // leaves later calls queueing, and the next Init can still replay them.
    if (!Qor::IsConnected)
        co_return;

    auto& product = engine::sdk::Services::ProductAnalytics();
    auto& engagement = engine::sdk::Services::CustomerEngagement();
    // The distinct id is read before Identify. The engagement SDK gets it as the unique id even
    // when an oat exists; the oat is then added as an alias and takes over DeviceId.
    DeviceId = product.DistinctId();
    engagement.SetUniqueId(DeviceId);
    Debug("Setting Device ID: " + DeviceId);

    const Qor::UserPtr user = QorUserService::User;
    const std::string oat = user ? user->Oat : std::string();
    if (oat.empty())
        product.Identify(DeviceId);
    else
    {
        DeviceId = oat;
        product.Identify(oat);
        engagement.SetAlias(oat);
    }

    const std::string& appName = QorSettings::Instance().qorAppName;
    if (!appName.empty())
        product.RegisterSuperProperties({{"UAppName", appName}});

    // Set after the identity calls, so replayed events go out under the right user, and before the
    // replay, so that a callback which tracks another event sends it directly.
    _trackingInitialized = true;

    // Taken out first: what the replay triggers acts at once now, and must not land in a queue that
    // is about to be dropped.
    auto expired = std::move(_expiredSuperPropertiesQueue);
    auto once = std::move(_trackingOneTimePeoplePropertiesQueue);
    auto supers = std::move(_trackingSuperPropertiesQueue);
    auto events = std::move(_trackingEventQueue);
    _expiredSuperPropertiesQueue.clear();
    _trackingOneTimePeoplePropertiesQueue.clear();
    _trackingSuperPropertiesQueue.clear();
    _trackingEventQueue.clear();

    // The order matters. Old keys go first, so that a queued registration of the same key, such as
    // a fresh PromoKey, is not removed again; super properties come before the events that should
    // carry them.
    for (const auto& keys : expired)
        UnregisterExpired(keys);
    for (const auto& call : once)
        product.PeopleSetOnce(ProductAnalyticsProperties(call.data));
    // The expiry window is recorded here and not when the call was queued, so time spent waiting
    // for Init does not shorten the recorded window.
    for (const auto& call : supers)
        RegisterSuperProperties(call.data, call.timeoutWindow);
    for (const auto& call : events)
        FanOut(call.EventName, call.TrackersList(), call.Parameters, call.Callback);

    // Comes last, when DeviceId has its final value for this user. It runs on every connected
    // Init, not just the first.
    AdManager::UpdateMaxUserId();
}

// For keys stored by an earlier run. Unlike the expiry in FanOut, it leaves ExpiredSuperProperties
// and the campaign info alone, since both describe the current run.
void Tracker::UnregisterExpired(const std::vector<std::string>& keys)
{
    auto& product = engine::sdk::Services::ProductAnalytics();
    for (const auto& key : keys)
    {
        product.UnregisterSuperProperty(key);
        if (IsReRegisteredAsOrganic(key))
            product.RegisterSuperProperties({{key, std::string(kOrganic)}});
    }
}

// --- events and properties ------------------------------------------------------------------------

void Tracker::TrackEvent(const std::string& eventName, std::optional<Properties> properties, Qor::Action callback)
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    if (!_trackingInitialized)
    {
        TrackingCall call;
        call.EventName = eventName;
        call.sharedList = &Qor::DefaultTrackers;
        call.Parameters = std::move(properties);
        call.Callback = std::move(callback);
        _trackingEventQueue.push_back(std::move(call));
        return;
    }
    // A copy: a callback may change the hub's list while the fan-out walks it.
    const TrackerList trackers = Qor::DefaultTrackers;
    FanOut(eventName, trackers, properties, callback);
}

void Tracker::TrackEventTargeted(const TrackerList& trackers, const std::string& eventName,
                                 std::optional<Properties> properties)
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    if (!_trackingInitialized)
    {
        TrackingCall call;
        call.EventName = eventName;
        // Compared by address, not content: a separate list with the same trackers as
        // DefaultTrackers is copied. Keeping a pointer is possible for the hub's lists, whereas a
        // caller's list may be gone before Init replays the call.
        if (&trackers == &Qor::DefaultTrackers || &trackers == &Qor::AllTrackers)
            call.sharedList = &trackers;
        else
            call.ownList = trackers;
        call.Parameters = std::move(properties);
        _trackingEventQueue.push_back(std::move(call));
        return;
    }
    const TrackerList copy = trackers;
    FanOut(eventName, copy, properties, {});
}

// Expects tracking to have started. The steps run in a fixed order: expire, send, stamp the time,
// call back. Expiry comes first so that this event no longer carries properties whose window has
// passed.
void Tracker::FanOut(const std::string& eventName, const TrackerList& trackers,
                     const std::optional<Properties>& properties, const Qor::Action& callback)
{
    const engine::DateTime now = engine::DateTime::Now();
    // The gap runs from the last event, not from the registration, and is cut to whole minutes.
    // With a window of 30, a gap of 30 minutes 59 seconds gives 30 and keeps the property; 31
    // minutes removes it.
    const double wholeMinutes = std::floor((now - EventLastTrackDate()).TotalMinutes());

    // Keys are collected first because erasing from the map while the range loop walks it would
    // invalidate the loop's iterator.
    std::vector<std::string> expired;
    for (const auto& [key, window] : ExpiredSuperProperties)
        if (window < wholeMinutes)
            expired.push_back(key);
    auto& product = engine::sdk::Services::ProductAnalytics();
    for (const auto& key : expired)
    {
        if (key == kPromoKey)
        {
            // The campaign ends with its key: this very event already goes out without it.
            emailHubCampaignInfo = EmailHubCampaignInfo::Emptied();
            if (QorAppsFlyerManager::Instance)
                QorAppsFlyerManager::Instance->SessionPromoData = {};
        }
        product.UnregisterSuperProperty(key);
        if (IsReRegisteredAsOrganic(key))
            product.RegisterSuperProperties({{key, std::string(kOrganic)}});
        // The key is a reference into the local vector, so it stays valid after the map entry is
        // gone.
        ExpiredSuperProperties.erase(key);
    }

    for (Qor::SupportedTrackers tracker : trackers)
    {
        // Each destination gets its own form of the same properties: text pairs for attribution,
        // converted values for product analytics, the list unchanged for MoEngage, and campaign
        // parameters added in front for app analytics.
        switch (tracker)
        {
        case Qor::SupportedTrackers::AppsFlyer:
            engine::sdk::Services::Attribution().SendEvent(eventName, AttributionValues(properties));
            break;
        case Qor::SupportedTrackers::MixPanel:
            product.Track(eventName, properties ? ProductAnalyticsProperties(*properties) : Properties{});
            break;
        case Qor::SupportedTrackers::MoEngage:
            QorMoEngageService::TrackEvent(eventName, properties ? *properties : Properties{});
            break;
        case Qor::SupportedTrackers::Firebase:
            engine::sdk::Services::AppAnalytics().LogEvent(eventName, AppAnalyticsParameters(properties));
            break;
        }
    }

    // Stamped before the callback, so an event tracked from inside it measures its idle gap from
    // this one and does not expire properties on the old gap.
    _eventLastTrackDate = engine::DateTime::Now();
    if (callback)
        callback();
}

// Builds the list in three parts: campaign fields, the user's gmt, then the caller's entries.
// Campaign fields are added even when they have no value, while the caller's entries without a
// value are left out.
Properties Tracker::AppAnalyticsParameters(const std::optional<Properties>& properties)
{
    const EmailHubCampaignInfo& info = emailHubCampaignInfo;
    Properties out;
    out.push_back({"CblCode", QorSettings::Instance().appCblCode});
    out.push_back({"TrackingToken", CampaignValue(info.TrackingToken)});
    out.push_back({"qor_custom_utm_source", CampaignValue(info.QorCustomUtmSource)});
    out.push_back({"qor_custom_utm_campaign", CampaignValue(info.QorCustomUtmCampaign)});
    out.push_back({"qor_custom_utm_medium", CampaignValue(info.QorCustomUtmMedium)});
    out.push_back({"promokey", CampaignValue(info.PromoKey)});
    out.push_back({"EmailVendorId", CampaignValue(info.EmailVendorId)});
    out.push_back({"EmailPackageId", CampaignValue(info.EmailPackageId)});
    out.push_back({"EmailModuleId", CampaignValue(info.EmailModuleId)});
    out.push_back({"EmailCampaignId", CampaignValue(info.EmailCampaignId)});
    out.push_back({"EmailMessageId", CampaignValue(info.EmailMessageId)});
    out.push_back({"ForeignSource", CampaignValue(info.ForeignSource)});
    out.push_back({"web_GaSessionID", CampaignValue(info.WebGaSessionId)});
    out.push_back({"web_GaClientId", CampaignValue(info.WebGaClientId)});
    out.push_back({"web_qor_custom_utm_content", CampaignValue(info.WebQorCustomUtmContent)});
    // An unset or empty content falls back to the vendor id: content "" with vendor id "v7" sends
    // "v7". A filled content wins.
    const bool hasContent = info.QorCustomUtmContent && !info.QorCustomUtmContent->empty();
    out.push_back(
        {"qor_custom_utm_content", hasContent ? CampaignValue(info.QorCustomUtmContent) : CampaignValue(info.EmailVendorId)});

    const Qor::UserPtr user = QorUserService::User;
    // Guests, a missing user and an empty Gmt all leave the parameter out altogether, rather than
    // sending it empty.
    if (user && user->RegLevel != Qor::UserRegLevels::Guest && !user->Gmt.empty())
        out.push_back({"gmt", user->Gmt});

    if (properties)
        for (const auto& [key, value] : *properties)
            if (!IsNull(value))
                out.push_back({key, ForAppAnalytics(value)});
    return out;
}

void Tracker::TrackSuperProperties(const Properties& newData, std::int32_t timeoutWindow)
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    if (!_trackingInitialized)
    {
        // The window is queued with the data, since its expiry is set up only at the replay.
        _trackingSuperPropertiesQueue.push_back({newData, timeoutWindow});
        return;
    }
    RegisterSuperProperties(newData, timeoutWindow);
}

void Tracker::RegisterSuperProperties(const Properties& newData, std::int32_t timeoutWindow)
{
    const Properties converted = ProductAnalyticsProperties(newData);
    if (!converted.empty())
        engine::sdk::Services::ProductAnalytics().RegisterSuperProperties(converted);
    // A window of zero or less ends here: the properties are registered, but nothing is noted for
    // expiry or saved for the next start.
    if (timeoutWindow <= 0)
        return;

    std::vector<std::string> keys;
    for (const auto& [key, value] : newData)
    {
        // Entries without a value were not sent to the SDK above, so they must not be scheduled
        // for removal either.
        if (IsNull(value))
            continue;
        // Registering a key again replaces its window: 30 followed by 10 leaves 10.
        ExpiredSuperProperties[key] = timeoutWindow;
        keys.push_back(key);
    }
    // The next start removes them, should this run end before they expire.
    Utils::QorDataManager::GetStoredData().expiringSuperProperties = std::move(keys);
    Utils::QorDataManager::SaveStoredData();
}

void Tracker::UpdateUserOnce(const Properties& newData)
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    if (!_trackingInitialized)
    {
        _trackingOneTimePeoplePropertiesQueue.push_back({newData});
        return;
    }
    engine::sdk::Services::ProductAnalytics().PeopleSetOnce(ProductAnalyticsProperties(newData));
}

void Tracker::UpdateUser(const Properties& newData)
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    Debug("UpdateUserCo");
    // Product analytics gets the converted list without empty entries; the engagement service gets
    // the caller's list unchanged.
    engine::sdk::Services::ProductAnalytics().PeopleSet(ProductAnalyticsProperties(newData));
    QorMoEngageService::TrackUserAttributes(newData);
}

void Tracker::Increment(const Properties& newData)
{
    EventLastTrackDate(); // the first use of the facade starts the inactivity clock
    if (!_trackingInitialized)
        return;
    Properties amounts;
    // Only integers and doubles can be added up. A number given as text, such as "5", is skipped,
    // as are booleans and lists.
    for (const auto& [key, value] : newData)
        if (std::holds_alternative<std::int64_t>(value) || std::holds_alternative<double>(value))
            amounts.push_back({key, value});
    engine::sdk::Services::ProductAnalytics().PeopleIncrement(std::move(amounts));
}

// --- e-mail hub, store install, reset --------------------------------------------------------------

engine::Task<void> Tracker::TrackEmailHubAppInstall()
{
    const auto& config = Uninav::ConfigResponse;
    // Only a loaded configuration that switches the hub off stops the post. While the
    // configuration or its app_params is missing, the event is still sent.
    if (config && config->app_params && !config->app_params->emailHubIsActive)
        co_return;

    // The fields are copied into the payload before the first wait, so a campaign that expires
    // while the post is running does not change what is sent. Unset fields go out as "".
    const EmailHubCampaignInfo& info = emailHubCampaignInfo;
    Payloads::EmailHubInstallPayload payload;
    payload.event_name = "app_install";
    payload.email_campaign_id = EmailHubCampaignInfo::TextOf(info.EmailCampaignId);
    payload.email_message_id = EmailHubCampaignInfo::TextOf(info.EmailMessageId);
    payload.email_module_id = EmailHubCampaignInfo::TextOf(info.EmailModuleId);
    payload.email_package_id = EmailHubCampaignInfo::TextOf(info.EmailPackageId);
    payload.email_vendor_id = EmailHubCampaignInfo::TextOf(info.EmailVendorId);

    // Only an answer the call took as a success clears the pending flag; a failure, whatever its
    // error body, keeps the event pending and the next sign-in sends it again.
    auto succeeded = std::make_shared<bool>(false);
    Utils::Communication::ResponseCallback onSuccess = [succeeded](const std::string&) { *succeeded = true; };
    // On the host, so that the post outlives whoever asked for it.
    const engine::TaskHandle call = Controller::GetInstance()->StartTask(Utils::Communication::MakeServerCall(
        "POST", Utils::Communication::AppServicesUrl("/v1/event/fire/vantrel"), engine::json::ToJson(payload), true, true, std::move(onSuccess)));
    // This tells only that the call has ended, whether well or badly; the shared flag decides
    // which.
    auto finished = [call] { return !call.IsRunning(); };
    engine::WaitUntil wait(std::move(finished));
    co_await wait;
    if (!*succeeded)
        co_return;
    Utils::QorDataManager::GetAppIdData().emailHubAppInstall = false;
    Utils::QorDataManager::SaveAppIdData();
}

bool Tracker::IsAppStoreInstall()
{
    // The bridge resolves the native class on every call; there is no handle to keep on this side.
    const auto answer =
        engine::sdk::Services::JavaBridge().CallStaticBool("com.qor.QorMixpanel", "IsAppStoreInstall", {});
    // A failed bridge call is logged and reported as "not from the store", so callers cannot tell
    // it from a real no.
    if (!answer.ok)
    {
        Debug("IsAppStoreInstall: " + answer.error);
        return false;
    }
    return answer.value;
}

// Resets the SDK only. DeviceId keeps its old value until Init sets it again.
void Tracker::MixpanelReset()
{
    engine::sdk::Services::ProductAnalytics().Reset();
}

// --- daily poll ---------------------------------------------------------------------------------------

engine::Task<void> Tracker::EventAlarm()
{
    while (_eventAlarming)
    {
        const std::string& stored = Utils::QorDataManager::GetStoredData().mpTrack;
        // Two guards stop repeats: the pending flag while an event waits for Init, and the stored
        // date once it went out. A blank date means none has been recorded yet.
        if (!_dailyEventPending && (IsBlank(stored) || stored != TodayShortDate()))
        {
            // Before the start the event is only queued, so the flag keeps the following polls
            // from adding more. Once tracking has started it stays false and the date written by
            // the callback does that work.
            _dailyEventPending = !_trackingInitialized;
            Qor::Track(kDailyEvent, {},
                       []
                       {
                           _dailyEventPending = false;
                           // The date is taken when the callback runs. An event queued before
                           // midnight and replayed after it is recorded for the new day, so that
                           // day gets no second one.
                           Utils::QorDataManager::GetStoredData().mpTrack = TodayShortDate();
                           Utils::QorDataManager::SaveStoredData();
                       });
        }
        // A new day is noticed at the next poll, so its event can come up to about a minute after
        // midnight.
        co_await engine::WaitSecondsRealtime(kAlarmSeconds);
    }
}

} // namespace qor
