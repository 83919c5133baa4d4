#pragma once

// The attribution manager started as the game host starts it, the promo manager on its first frame,
// the fake app-services server (with its promo host) on loopback and settings with a fixture link
// key and two promo business units.

#include "tests/framework/core/HubFixture.h"
#include "tests/support/framework/FakePromoEndpoints.h"

#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/QorDataManager.h"
#include "framework/exchange/PromoManager.h"
#include "framework/records/QorUser.h"

#include "engine/core/Log.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/LocalCustomerEngagement.h"
#include "engine/sdk/LocalUrlOpener.h"

#include <ostream>
#include <string>
#include <vector>

// Link data compared and printed entry by entry in these tests.
namespace engine::sdk
{
inline bool operator==(const Property& a, const Property& b) { return a.key == b.key && a.value == b.value; }
inline void PrintTo(const Property& p, std::ostream* os) { *os << p.key << ": " << ValueText(p.value); }
} // namespace engine::sdk

namespace attributiontest
{

using qor::Qor;
using LinkData = qor::QorAppsFlyerManager::LinkData;

// 42 hexadecimal characters (21 bytes), made up for tests. The enciphered logins below were made
// with another Blowfish implementation under this key.
inline constexpr const char* kLinkKey = "0123456789abcdeffedcba9876543210f0e1d2c3b4";
// "gmt=ENCGMT0042&emh=enc-emh-9f&tid=trk77", zero-padded, ECB, Base64 twice, padding cut off.
inline constexpr const char* kEncsso =
    "RlRqamVZNHc5djVJN0xGSkJsdFFNWjJTb2lKMjE5MnFwZ1hKdTNSMnJhWG9zVGZFZHJDM093PT0";
// "gmt=ENCGMT0042&emh=enc-emh-9f" under another key.
inline constexpr const char* kEncssoOtherKey = "bDFnZGR4bEVQVWl1OUNTY3hrN2hhUlNvYkJhZS83eVRxblJNMUR2cEdETT0";
// Base64 of Base64 of 7 bytes: no whole block.
inline constexpr const char* kEncssoShort = "TVRJek5EVTJOdz09";

class AttributionFixture : public HubFixture
{
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        settings->logLevel = Qor::DebugLevel::Debug;
        settings->autoLoginKey = kLinkKey;
        settings->promoBusinessUnitIDs = " vb , qx ";
        settings->primaryPromoBusinessUnitID = "vb";
        Qor::Env = Qor::Environment::Dev;
        promos = MakeService<qor::PromoManager>("Promo Manager");
        qor::QorAppsFlyerManager::Initialize("dev-key", "1234567890", false);
        manager = qor::QorAppsFlyerManager::Instance;
        Qor::ConversionDataFinishedEvent = [this] { finishedEvents.push_back(Snapshot()); };
    }

    // What the world looked like when ConversionDataFinishedEvent was raised.
    struct FinishedSnapshot
    {
        bool promoManagerHadData = false;
        std::size_t queuedEvents = 0;
    };
    FinishedSnapshot Snapshot() const
    {
        return {promos->LastPromoData().has_value(), qor::Tracker::TrackingEventQueue().size()};
    }

    static engine::sdk::LocalAttribution& Sdk() { return engine::sdk::LocalAttribution::Instance(); }
    static engine::sdk::LocalCustomerEngagement& Engagement() { return engine::sdk::LocalCustomerEngagement::Instance(); }
    // Taps as the engagement SDK's native side delivers them: a push by name to the attribution
    // manager's object, an in-app click to the promo manager's click receiver.
    static bool TapPush(const std::string& payload)
    {
        return Engagement().TapPush("[QorAppsFlyer]", qor::QorAppsFlyerManager::kPushReceiverMethod, payload);
    }
    static bool ClickInApp(const engine::sdk::InAppClick& click) { return Engagement().ClickInApp("Promo Manager", click); }
    static const std::vector<std::string>& Opened() { return engine::sdk::LocalUrlOpener::Instance().OpenedUrls(); }

    static void SetUser(Qor::UserRegLevels level, std::string gmt = "User-Gmt-1", std::string emh = "user emh/1")
    {
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = level;
        user->Gmt = std::move(gmt);
        user->Emh = std::move(emh);
        qor::QorUserService::User = user;
    }

    // The names of the queued analytics events, in order.
    static std::vector<std::string> QueuedEvents()
    {
        std::vector<std::string> names;
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            names.push_back(call.EventName);
        return names;
    }

    static const qor::Tracker::TrackingCall* QueuedEvent(const std::string& name)
    {
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == name)
                return &call;
        return nullptr;
    }

    // The last super properties registered and their window.
    static const qor::Tracker::TrackingSuperProperties& LastSuperProperties()
    {
        static const qor::Tracker::TrackingSuperProperties none;
        const auto& queue = qor::Tracker::TrackingSuperPropertiesQueue();
        return queue.empty() ? none : queue.back();
    }

    static std::string Text(const LinkData& data, const char* key)
    {
        return qor::QorAppsFlyerManager::TextOf(data, key).value_or("<none>");
    }

    // Runs frames (with short real pauses for the loopback server) until the manager's link is done.
    bool RunUntilLinkHandled()
    {
        return qor::testsupport::RunFramesUntil([this] { return !manager->AttributionStart(); });
    }

    qor::PromoManager* promos = nullptr;
    qor::QorAppsFlyerManager* manager = nullptr;
    std::vector<FinishedSnapshot> finishedEvents;
};

} // namespace attributiontest
