#include "tests/framework/user/UserFixture.h"

#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/sdk/LocalAppAnalytics.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/LocalCustomerEngagement.h"
#include "engine/sdk/LocalJavaBridge.h"

namespace qor::testing
{
namespace
{

using engine::sdk::Properties;
using engine::sdk::TextList;
using engine::sdk::Value;
using testsupport::FakeAppServices;
using testsupport::Reply;
using Utils::QorDataManager;
using Trackers = Qor::SupportedTrackers;

class TrackerTest : public UserFixture
{
protected:
    static engine::sdk::LocalCustomerEngagement& Engagement()
    {
        return engine::sdk::LocalCustomerEngagement::Instance();
    }
    static engine::sdk::LocalAppAnalytics& AppAnalytics() { return engine::sdk::LocalAppAnalytics::Instance(); }
    static engine::sdk::LocalAttribution& Attribution() { return engine::sdk::LocalAttribution::Instance(); }

    // The product-analytics calls that change something, as "Name(args)", in order.
    static std::vector<std::string> ProductLines()
    {
        // DistinctId and IsInitialized only read state, so they are left out; how often the
        // tracker asks for them then does not affect the expected lists.
        std::vector<std::string> lines;
        for (const auto& line : Product().Calls().Lines())
            if (line.rfind("DistinctId", 0) != 0 && line.rfind("IsInitialized", 0) != 0)
                lines.push_back(line);
        return lines;
    }

    // The SDKs in the order their stand-ins logged a call for the event.
    std::vector<std::string> DestinationOrder(const std::string& eventName) const
    {
        // The event is found by substring, so a test needs a name that appears in no other log
        // line it produces. An SDK that logged the event twice is listed twice, which makes a
        // double send fail the comparison.
        std::vector<std::string> order;
        for (const auto& line : log.Lines())
        {
            if (line.text.find(eventName) == std::string::npos)
                continue;
            // Searching backwards from position 0 can match only at the start of the line, so a
            // tag quoted later in the text does not count.
            for (const char* sdk : {"[ProductAnalytics]", "[CustomerEngagement]", "[Attribution]", "[AppAnalytics]"})
                if (line.text.rfind(sdk, 0) == 0)
                    order.push_back(sdk);
        }
        return order;
    }

    // Moves the clock without running frames, so expiry by elapsed minutes is tested apart from
    // the checks made by the frame loop.
    void Minutes(double minutes) { scope.Clock().Advance(engine::TimeSpan::FromMinutes(minutes)); }
};

// --- queueing before the start --------------------------------------------------------------------------

TEST_F(TrackerTest, CallsBeforeTheStartAreReplayedByKindThenInCallOrder)
{
    // The queued lambdas hold a reference to this vector, so it has to outlive the replay in
    // StartTracker.
    std::vector<std::string> callbacks;
    Tracker::TrackEvent("First_Event", Properties{{"n", std::int64_t{1}}}, [&] { callbacks.push_back("first"); });
    Tracker::TrackSuperProperties({{"S1", "a"}});
    Tracker::TrackEventTargeted(Qor::AllTrackers, "Second_Event", std::nullopt);
    Tracker::UpdateUserOnce({{"O1", "x"}});
    Tracker::Increment({{"Lifetime Visit", std::int64_t{1}}}); // dropped, not kept
    Tracker::TrackEvent("Third_Event", std::nullopt, [&] { callbacks.push_back("third"); });
    // A window of 0 is queued like the plain call above and keeps its place after S1.
    Tracker::TrackSuperProperties({{"S2", "b"}}, 0);
    Tracker::UpdateUserOnce({{"O2", "y"}});
    Tracker::UpdateUser({{"UCurrentHints", std::int64_t{2}}}); // never held back

    EXPECT_TRUE(Product().TrackedEvents().empty());
    EXPECT_EQ(Text(Product().PeopleProperties(), "UCurrentHints"), "2");
    // Three events, two super property sets and two one-time sets are waiting. The increment is in
    // none of these queues, and the user update has already reached the SDK.
    EXPECT_EQ(Tracker::TrackingEventQueue().size(), 3u);
    EXPECT_EQ(Tracker::TrackingSuperPropertiesQueue().size(), 2u);
    EXPECT_EQ(Tracker::TrackingOneTimePeoplePropertiesQueue().size(), 2u);
    EXPECT_TRUE(callbacks.empty());

    // Removes the direct user update from the recorded calls, so the list below holds only what
    // the start itself causes.
    Product().ClearCalls();
    StartTracker();
    EXPECT_TRUE(Tracker::TrackingInitialized());
    // The replay goes by kind: identity, one-time properties, super properties, then events.
    // First_Event was called before S1 and S2 were set, yet it is sent after both are registered.
    // Within a kind the call order is kept.
    EXPECT_EQ(ProductLines(), (std::vector<std::string>{"Identify(local-distinct-1)", "PeopleSetOnce({O1: x})",
                                                        "PeopleSetOnce({O2: y})", "RegisterSuperProperties({S1: a})",
                                                        "RegisterSuperProperties({S2: b})",
                                                        "Track(First_Event, {n: 1})", "Track(Second_Event, {})",
                                                        "Track(Third_Event, {})"}));
    // Callbacks run at the replay, not at the call, and an event queued without one adds nothing
    // here.
    EXPECT_EQ(callbacks, (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(Text(Product().PeopleProperties(), "Lifetime Visit"), "<missing>");
    EXPECT_TRUE(Tracker::TrackingEventQueue().empty());
    EXPECT_TRUE(Tracker::TrackingSuperPropertiesQueue().empty());
    EXPECT_TRUE(Tracker::TrackingOneTimePeoplePropertiesQueue().empty());
    // The targeted event reached all four destinations, the others only the default two.
    EXPECT_EQ(Attribution().SentEvents().size(), 1u);
    ASSERT_EQ(AppAnalytics().LoggedEvents().size(), 1u);
    EXPECT_EQ(AppAnalytics().LoggedEvents()[0].name, "Second_Event");
    // Customer engagement is on the default list as well as the full one, so it received three
    // events where attribution and app analytics received one.
    EXPECT_EQ(Engagement().TrackedEvents().size(), 3u);

    // Started: calls act at once, and increments count.
    Tracker::Increment({{"Lifetime Visit", std::int64_t{1}}, {"label", "x"}});
    Tracker::Increment({{"Lifetime Visit", std::int64_t{2}}});
    // 1 + 2 gives 3; had the increment made before the start been kept, this would be 4.
    EXPECT_EQ(Text(Product().PeopleProperties(), "Lifetime Visit"), "3");
    Tracker::TrackEvent("Now_Event", std::nullopt);
    EXPECT_EQ(Product().TrackedEvents().back().name, "Now_Event");
}

TEST_F(TrackerTest, AQueuedDefaultEventFollowsTheHubListAsItIsAtTheReplay)
{
    Qor::Track("Listed", {});
    // Changed while the event is still waiting. If the queue had stored the destinations at the
    // time of the call, the event would go to product analytics instead of attribution.
    Qor::DefaultTrackers = {Trackers::AppsFlyer};
    StartTracker();
    EXPECT_TRUE(Product().TrackedEvents().empty());
    ASSERT_EQ(Attribution().SentEvents().size(), 1u);
    EXPECT_EQ(Attribution().SentEvents()[0].name, "Listed");
}

TEST_F(TrackerTest, InitWithoutConnectionChangesNothing)
{
    Tracker::TrackEvent("Waiting", std::nullopt);
    // Init is run on its own, without the connection that StartTracker provides. The log line
    // shows that it began, so the checks after it show that it gave up before identifying anyone
    // or touching the queue.
    engine::Runtime::Current().StartTask(Tracker::Init());
    EXPECT_TRUE(log.Contains("[QOR Framework] Tracker init"));
    EXPECT_FALSE(Tracker::TrackingInitialized());
    EXPECT_EQ(Tracker::TrackingEventQueue().size(), 1u);
    EXPECT_FALSE(Product().Calls().Contains("Identify"));
    EXPECT_EQ(Tracker::DeviceId, "");
    StartTracker();
    // Exactly one event: the failed attempt neither lost the waiting one nor caused a second copy.
    EXPECT_EQ(Product().TrackedEvents().size(), 1u);
}

TEST_F(TrackerTest, InitIdentifiesTheDeviceOrTheUsersAccount)
{
    // Has to be set before the start, which registers the name as the UAppName super property.
    QorSettings::Instance().qorAppName = "Vorbalina";
    StartTracker();
    // Without an account the SDK's own distinct id serves as the device id, is passed on to
    // customer engagement, and no alias is set.
    EXPECT_EQ(Tracker::DeviceId, "local-distinct-1");
    EXPECT_EQ(Engagement().UniqueId(), "local-distinct-1");
    EXPECT_TRUE(log.Contains("[QOR Framework] Setting Device ID: local-distinct-1"));
    EXPECT_EQ(Product().DistinctId(), "local-distinct-1");
    EXPECT_FALSE(Engagement().Calls().Contains("SetAlias"));
    EXPECT_EQ(Text(Product().SuperProperties(), "UAppName"), "Vorbalina");

    // After a later load of a user with an account.
    Responses::LocalUserData data;
    data.Gmt = "g";
    data.Oat = "oat-5";
    MakeUser(data);
    // A second start with a loaded account switches the identity to its oat, and this time the
    // alias is set too.
    StartTracker();
    EXPECT_EQ(Tracker::DeviceId, "oat-5");
    EXPECT_EQ(Product().DistinctId(), "oat-5");
    EXPECT_EQ(Engagement().Calls().Last("SetAlias")->args, std::vector<std::string>{"oat-5"});
}

// --- one event to its destinations ----------------------------------------------------------------------

TEST_F(TrackerTest, EachDestinationGetsItsOwnFormOfTheValues)
{
    QorSettings::Instance().appCblCode = "CBL1";
    StartTracker();
    // One value of each kind, including a valueless one and a list, because the destinations
    // differ in how they treat them.
    const Properties properties{{"Count", std::int64_t{7}},
                                {"Ratio", 0.5},
                                {"Won", true},
                                {"Name", "rush"},
                                {"Nothing", Value()},
                                {"Tags", TextList{"a", "b"}}};
    Qor::TrackTargeted(Qor::AllTrackers, "Game_Complete", properties);

    // In the list's order: product analytics first, app analytics last.
    EXPECT_EQ(DestinationOrder("Game_Complete"), (std::vector<std::string>{"[ProductAnalytics]", "[CustomerEngagement]",
                                                                           "[Attribution]", "[AppAnalytics]"}));
    ASSERT_EQ(Product().TrackedEvents().size(), 1u);
    const auto& product = Product().TrackedEvents()[0].properties;
    // The valueless entry is dropped and the others keep their order. The list stays a real list
    // for product analytics, as the next check shows.
    EXPECT_EQ(engine::sdk::PropertiesText(product), "{Count: 7, Ratio: 0.5, Won: True, Name: rush, Tags: [a, b]}");
    EXPECT_TRUE(std::holds_alternative<TextList>(*engine::sdk::FindValue(product, "Tags")));

    ASSERT_EQ(Attribution().SentEvents().size(), 1u);
    // Attribution takes plain text pairs, so the list is joined to "a, b" without brackets.
    EXPECT_EQ(engine::sdk::PairsText(Attribution().SentEvents()[0].values),
              "{Count: 7, Ratio: 0.5, Won: True, Name: rush, Tags: a, b}");

    ASSERT_EQ(AppAnalytics().LoggedEvents().size(), 1u);
    const auto& parameters = *AppAnalytics().LoggedEvents()[0].parameters;
    EXPECT_EQ(Text(parameters, "CblCode"), "CBL1");
    EXPECT_EQ(Text(parameters, "Count"), "7");
    // Numbers keep their integer or floating type for app analytics, while the flag and the list
    // are turned into text.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*engine::sdk::FindValue(parameters, "Count")));
    EXPECT_TRUE(std::holds_alternative<double>(*engine::sdk::FindValue(parameters, "Ratio")));
    EXPECT_EQ(Text(parameters, "Won"), "True");
    EXPECT_EQ(Text(parameters, "Tags"), "a, b");
    EXPECT_EQ(Text(parameters, "Nothing"), "<missing>");

    ASSERT_EQ(Engagement().TrackedEvents().size(), 1u);
    EXPECT_EQ(Text(Engagement().TrackedEvents()[0].properties, "Won"), "true"); // typed, not text
    EXPECT_EQ(Text(Engagement().TrackedEvents()[0].properties, "Nothing"), "<missing>");

    // The default list: product analytics, then customer engagement, nothing else.
    Qor::Track("Level_Start", {});
    EXPECT_EQ(DestinationOrder("Level_Start"), (std::vector<std::string>{"[ProductAnalytics]", "[CustomerEngagement]"}));
}

TEST_F(TrackerTest, AppAnalyticsParametersCarryTheCampaignAndTheRegisteredUsersGmt)
{
    QorSettings::Instance().appCblCode = "CBL1";
    StartTracker();
    // With a single destination each call adds one entry to LoggedEvents, so back() is the event
    // just sent.
    const std::vector<Trackers> appOnly{Trackers::Firebase};

    // Nothing known: every campaign parameter is there, without a value.
    Tracker::TrackEventTargeted(appOnly, "Bare", std::nullopt);
    // A copy rather than a reference, because the events sent later grow the list and the variable
    // is assigned again.
    auto parameters = *AppAnalytics().LoggedEvents().back().parameters;
    EXPECT_EQ(Keys(parameters),
              (std::vector<std::string>{"CblCode", "TrackingToken", "qor_custom_utm_source", "qor_custom_utm_campaign",
                                        "qor_custom_utm_medium", "promokey", "EmailVendorId", "EmailPackageId",
                                        "EmailModuleId", "EmailCampaignId", "EmailMessageId", "ForeignSource",
                                        "web_GaSessionID", "web_GaClientId", "web_qor_custom_utm_content",
                                        "qor_custom_utm_content"}));
    // The key is present but holds no value at all. That differs from an empty string, which is
    // what an expired promo key leaves behind in a later test.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*engine::sdk::FindValue(parameters, "TrackingToken")));
    EXPECT_EQ(Text(parameters, "CblCode"), "CBL1");

    // The vendor id stands in for unknown utm content; a registered user adds the gmt.
    auto& info = Tracker::emailHubCampaignInfo;
    info.EmailVendorId = "vendor-3";
    info.QorCustomUtmSource = "mail";
    info.WebGaClientId = "ga-1";
    Responses::LocalUserData data;
    data.Gmt = "g-4";
    // Mini already counts as registered here, so the gmt is added.
    data.RegLevel = "Mini";
    MakeUser(data);
    Tracker::TrackEventTargeted(appOnly, "Bare", Properties{{"k", "v"}});
    parameters = *AppAnalytics().LoggedEvents().back().parameters;
    EXPECT_EQ(Text(parameters, "qor_custom_utm_content"), "vendor-3");
    EXPECT_EQ(Text(parameters, "qor_custom_utm_source"), "mail");
    EXPECT_EQ(Text(parameters, "web_GaClientId"), "ga-1");
    EXPECT_EQ(Text(parameters, "gmt"), "g-4");
    // The event's own properties come after the shared ones.
    EXPECT_EQ(Keys(parameters).back(), "k");
    // Empty content is treated like unset content, so the vendor id still stands in. Real content,
    // as with "banner" below, takes precedence over it.
    info.QorCustomUtmContent = "";
    Tracker::TrackEventTargeted(appOnly, "Bare", std::nullopt);
    EXPECT_EQ(Text(*AppAnalytics().LoggedEvents().back().parameters, "qor_custom_utm_content"), "vendor-3");
    info.QorCustomUtmContent = "banner";
    // Only the level changes and the user's gmt remains g-4, so the missing parameter below is due
    // to the level alone.
    QorUserService::User->RegLevel = Qor::UserRegLevels::Guest;
    Tracker::TrackEventTargeted(appOnly, "Bare", std::nullopt);
    parameters = *AppAnalytics().LoggedEvents().back().parameters;
    EXPECT_EQ(Text(parameters, "qor_custom_utm_content"), "banner");
    EXPECT_EQ(Text(parameters, "gmt"), "<missing>"); // a guest's gmt stays out
}

// --- expiring super properties ---------------------------------------------------------------------------

TEST_F(TrackerTest, WindowedSuperPropertiesExpireAfterMoreWholeMinutesThanTheirWindow)
{
    StartTracker();
    // Skipped has no value, so it gets no window in memory and no place in the stored list.
    Tracker::TrackSuperProperties({{"PromoMediaSource", "email"}, {"Offer", "x"}, {"Skipped", Value()}}, 30);
    // Memory keeps each key with its window in minutes, sorted because it is a map. The file keeps
    // just the names, in call order, which is enough for the next session to remove them.
    EXPECT_EQ(Tracker::ExpiredSuperProperties, (std::map<std::string, std::int32_t>{{"Offer", 30}, {"PromoMediaSource", 30}}));
    EXPECT_EQ(QorDataManager::GetStoredData().expiringSuperProperties, (std::vector<std::string>{"PromoMediaSource", "Offer"}));
    QorDataManager::ResetStatics(); // written to the file
    EXPECT_EQ(QorDataManager::GetStoredData().expiringSuperProperties.size(), 2u);

    Minutes(20);
    Qor::Track("Still_Active", {});
    EXPECT_EQ(Text(Product().TrackedEvents().back().superProperties, "Offer"), "x");
    // The count restarts with each event: 20 + 30.9 minutes have passed since the properties were
    // set, but only 30 whole minutes since the last event, and 30 is not more than 30.
    Minutes(30.9); // 30 whole minutes since the last event: not more than the window
    Qor::Track("Still_Active", {});
    EXPECT_EQ(Text(Product().TrackedEvents().back().superProperties, "Offer"), "x");
    Minutes(31);
    Qor::Track("After_A_Pause", {});
    // These are the super properties sent with the event itself, so expiry has to run before the
    // event goes out, or After_A_Pause would still carry the old offer.
    const auto& supers = Product().TrackedEvents().back().superProperties;
    EXPECT_EQ(Text(supers, "Offer"), "<missing>");
    // The promo source falls back to Organic on expiry, while an ordinary key such as Offer is
    // removed.
    EXPECT_EQ(Text(supers, "PromoMediaSource"), "Organic");
    EXPECT_TRUE(Tracker::ExpiredSuperProperties.empty());

    // A longer pause expires them too; a shorter window goes first.
    Tracker::TrackSuperProperties({{"Long", "l"}}, 60);
    Tracker::TrackSuperProperties({{"Short", "s"}, {"PromoCampaignCode", "spring"}}, 5);
    // 70 minutes exceed both windows, 60 and 5, so a single event has to clear both groups.
    Minutes(70);
    Qor::Track("Back", {});
    EXPECT_EQ(Text(Product().SuperProperties(), "Long"), "<missing>");
    EXPECT_EQ(Text(Product().SuperProperties(), "Short"), "<missing>");
    EXPECT_EQ(Text(Product().SuperProperties(), "PromoCampaignCode"), "Organic");
}

TEST_F(TrackerTest, AnExpiredPromoKeyEmptiesTheCampaignBeforeTheSameEventsParameters)
{
    auto* attribution = QorAppsFlyerManager::GetInstance();
    // The attribution manager holds its own copy of the promotion, which has to be emptied
    // together with the campaign info.
    attribution->SessionPromoData = {{"promo", "p-1"}};
    StartTracker();
    Tracker::emailHubCampaignInfo.PromoKey = "p-1";
    Tracker::emailHubCampaignInfo.EmailVendorId = "vendor";
    Tracker::TrackSuperProperties({{"PromoKey", "p-1"}}, 10);
    // 11 whole minutes are more than the window of 10, so the next event triggers the expiry.
    Minutes(11);
    Tracker::TrackEventTargeted({Trackers::Firebase}, "Late", std::nullopt);
    const auto& parameters = *AppAnalytics().LoggedEvents().back().parameters;
    // The parameters are built after the expiry; in the opposite order this event would still
    // report p-1 and the vendor.
    EXPECT_EQ(Text(parameters, "promokey"), "");
    EXPECT_EQ(Text(parameters, "EmailVendorId"), "");
    EXPECT_EQ(Text(parameters, "TrackingToken"), ""); // emptied, no longer unset
    EXPECT_TRUE(std::holds_alternative<std::string>(*engine::sdk::FindValue(parameters, "TrackingToken")));
    EXPECT_TRUE(attribution->SessionPromoData.empty());
    // PromoKey is removed outright and does not fall back to Organic as the promo source and
    // campaign code do.
    EXPECT_EQ(Text(Product().SuperProperties(), "PromoKey"), "<missing>");
}

TEST_F(TrackerTest, TheNextSessionClearsStoredExpiringKeys)
{
    auto& stored = QorDataManager::GetStoredData();
    // Recreates what an earlier run leaves behind: key names in the file, with their values still
    // registered in the SDK.
    stored.expiringSuperProperties = {"PromoCampaignCode", "Offer"};
    QorDataManager::SaveStoredData();
    Product().RegisterSuperProperties({{"PromoCampaignCode", "spring"}, {"Offer", "x"}});

    // The SDK is not ready yet: the keys wait for the start.
    Product().SetInitialized(false);
    Tracker::InitSession();
    EXPECT_TRUE(Tracker::EventAlarming());
    // Two keys but one entry: the stored list is queued as a whole.
    EXPECT_EQ(Tracker::ExpiredSuperPropertiesQueue().size(), 1u);
    // The stored list is emptied as soon as the keys are queued, before the SDK has dropped
    // anything, so from here the queue in memory carries them to the start.
    EXPECT_TRUE(QorDataManager::GetStoredData().expiringSuperProperties.empty());
    QorDataManager::ResetStatics();
    EXPECT_TRUE(QorDataManager::GetStoredData().expiringSuperProperties.empty()); // saved
    EXPECT_EQ(Text(Product().SuperProperties(), "Offer"), "x");
    Product().SetInitialized(true);
    StartTracker();
    EXPECT_EQ(Text(Product().SuperProperties(), "Offer"), "<missing>");
    EXPECT_EQ(Text(Product().SuperProperties(), "PromoCampaignCode"), "Organic");
    EXPECT_TRUE(Tracker::ExpiredSuperPropertiesQueue().empty());
}

TEST_F(TrackerTest, AReadySdkDropsStoredKeysAtTheSessionStart)
{
    QorDataManager::GetStoredData().expiringSuperProperties = {"PromoMediaSource"};
    Product().RegisterSuperProperties({{"PromoMediaSource", "email"}});
    // StartTracker is not called in this test: a ready SDK is enough for InitSession to remove the
    // keys directly, without using the queue.
    Tracker::InitSession();
    EXPECT_EQ(Text(Product().SuperProperties(), "PromoMediaSource"), "Organic");
    EXPECT_TRUE(Tracker::ExpiredSuperPropertiesQueue().empty());
}

// --- the daily event ---------------------------------------------------------------------------------------

class DailyEventTest : public TrackerTest
{
protected:
    static int DailyEvents()
    {
        int count = 0;
        // The comparison adds 1 for a matching name and 0 otherwise.
        for (const auto& event : Product().TrackedEvents())
            count += event.name == "mixpanel_started";
        return count;
    }
    // Frames of a second each, so the 60-second check runs on the frame clock.
    static void Seconds(double seconds) { engine::Runtime::Current().RunFor(seconds, 1.0f); }
};

TEST_F(DailyEventTest, QueuedUntilTheStartAndTheDateIsWrittenOnlyWhenSent)
{
    Tracker::InitSession();
    Seconds(1);
    EXPECT_EQ(Tracker::TrackingEventQueue().size(), 1u);
    // Without a stored date the checks keep finding the day unsent, so something has to stop them
    // from queueing a second copy while the first waits.
    Seconds(300); // five more checks: still one waiting
    EXPECT_EQ(Tracker::TrackingEventQueue().size(), 1u);
    // Writing the date already at queueing would mark the day as done even if the run ended before
    // the start.
    EXPECT_EQ(QorDataManager::GetStoredData().mpTrack, "");

    StartTracker();
    EXPECT_EQ(DailyEvents(), 1);
    EXPECT_EQ(QorDataManager::GetStoredData().mpTrack, "3/15/2024");
    QorDataManager::ResetStatics();
    EXPECT_EQ(QorDataManager::GetStoredData().mpTrack, "3/15/2024"); // saved
    // Ten more checks at 60 seconds each; the stored date equals today, so none of them sends.
    Seconds(600);
    EXPECT_EQ(DailyEvents(), 1); // once a day
}

TEST_F(DailyEventTest, AcrossMidnightTheEventComesAgainWithinAMinute)
{
    // One minute before midnight, so the date changes halfway through the 120 steps below. The
    // remaining 60 seconds are long enough for one more check to fall after midnight.
    scope.Clock().SetLocalNow(engine::DateTime(2024, 3, 15, 23, 59, 0));
    StartTracker();
    Tracker::InitSession();
    Seconds(1);
    EXPECT_EQ(DailyEvents(), 1);
    // The clock and the frame loop move together: one minute, then midnight has passed.
    for (int i = 0; i < 120; ++i)
    {
        // The frame loop does not move this clock, so both are advanced in each step; without this
        // line the date would stay on the 15th.
        scope.Clock().Advance(engine::TimeSpan::FromSeconds(1));
        Seconds(1);
    }
    EXPECT_EQ(DailyEvents(), 2);
    EXPECT_EQ(QorDataManager::GetStoredData().mpTrack, "3/16/2024");
}

TEST_F(DailyEventTest, ABlankStoredDateCountsAsNotSentToday)
{
    // Two spaces rather than an empty text, so a plain test for emptiness would take this for a
    // date.
    QorDataManager::GetStoredData().mpTrack = "  ";
    StartTracker();
    Tracker::InitSession();
    Seconds(1);
    EXPECT_EQ(DailyEvents(), 1);
}

// --- e-mail hub install event ---------------------------------------------------------------------------

class EmailHubTest : public TrackerTest
{
protected:
    void SetUp() override
    {
        TrackerTest::SetUp();
        // The pending flag is saved because Pending reads it back from the file. The five ids
        // below are the ones expected in the request body.
        QorDataManager::GetAppIdData().emailHubAppInstall = true;
        QorDataManager::SaveAppIdData();
        auto& info = Tracker::emailHubCampaignInfo;
        info.EmailCampaignId = "c-1";
        info.EmailMessageId = "m-1";
        info.EmailModuleId = "mod-1";
        info.EmailPackageId = "p-1";
        info.EmailVendorId = "v-1";
    }

    // Drops the records in memory first, so a flag that was changed but not saved does not count.
    // Unsaved changes to the stored records are lost by calling this.
    static bool Pending()
    {
        QorDataManager::ResetStatics(); // from the file
        return QorDataManager::GetAppIdData().emailHubAppInstall;
    }
};

TEST_F(EmailHubTest, PostedWithoutConfigurationAndTakenByTheServer)
{
    // No configuration is set up in this test: its absence does not hold the event back, only an
    // inactive hub does.
    ASSERT_TRUE(Run(Tracker::TrackEmailHubAppInstall()));
    const auto request = fake.LastRequestTo("POST", "/v1/event/fire/vantrel");
    ASSERT_TRUE(request);
    // Compared as exact text, so the order of the fields matters as well as their values.
    EXPECT_EQ(request->body, R"({"event_name":"app_install","email_campaign_id":"c-1","email_message_id":"m-1",)"
                             R"("email_module_id":"mod-1","email_package_id":"p-1","email_vendor_id":"v-1"})");
    EXPECT_TRUE(request->HasHeader("Authentication"));
    EXPECT_TRUE(request->HasHeader("device_type"));
    // The flag is cleared in the file once the server has taken the event, so the next run does
    // not post it again.
    EXPECT_FALSE(Pending());
    ExpectNoSecretsLogged();
}

TEST_F(EmailHubTest, EveryFailureKeepsTheEventPending)
{
    struct Case
    {
        Reply reply;
        bool pending;
    };
    const Case cases[] = {
        {Reply::Json(400, R"({"code":7,"title":"no"})"), true}, // an error record: try again later
        {Reply::Json(500, "<html>oops</html>"), true},         // not JSON
        {Reply::Json(503, ""), true},                          // no answer to read
        {Reply::Json(400, "null"), true},                      // an error without a record
    };
    for (const auto& c : cases)
    {
        // Sets the flag again in each round, so every answer is tried against a pending event
        // whatever the round before did.
        QorDataManager::GetAppIdData().emailHubAppInstall = true;
        QorDataManager::SaveAppIdData();
        fake.Route("POST", "/v1/event/fire/vantrel", c.reply);
        ASSERT_TRUE(Run(Tracker::TrackEmailHubAppInstall()));
        EXPECT_EQ(Pending(), c.pending) << c.reply.body;
    }
    QorDataManager::GetAppIdData().emailHubAppInstall = true;
    QorDataManager::SaveAppIdData();
    // The case without any HTTP answer, which the table above cannot express.
    fake.RefuseConnections(true);
    ASSERT_TRUE(Run(Tracker::TrackEmailHubAppInstall()));
    EXPECT_TRUE(Pending());
    fake.RefuseConnections(false);
}

TEST_F(EmailHubTest, AnInactiveHubInTheConfigurationSendsNothing)
{
    Uninav::ConfigResponse = std::make_shared<Responses::GetAppServicesConfigResponse>();
    // The parameters are optional and have to be created before the hub flag in them can be set.
    Uninav::ConfigResponse->app_params.emplace();
    Uninav::ConfigResponse->app_params->emailHubIsActive = false;
    ASSERT_TRUE(Run(Tracker::TrackEmailHubAppInstall()));
    EXPECT_EQ(fake.CountOf("POST", "/v1/event/fire/vantrel"), 0u);
    // Holding back leaves the flag set, which is why the same event goes out below as soon as the
    // hub becomes active.
    EXPECT_TRUE(Pending());
    Uninav::ConfigResponse->app_params->emailHubIsActive = true;
    ASSERT_TRUE(Run(Tracker::TrackEmailHubAppInstall()));
    EXPECT_EQ(fake.CountOf("POST", "/v1/event/fire/vantrel"), 1u);
}

// --- bridge and reset -----------------------------------------------------------------------------------

TEST_F(TrackerTest, StoreInstallComesFromTheNativeClassAndResetForgetsTheIdentity)
{
    auto& bridge = engine::sdk::LocalJavaBridge::Instance();
    bridge.SetStaticBool("com.qor.QorMixpanel", "IsAppStoreInstall", true);
    EXPECT_TRUE(Tracker::IsAppStoreInstall());
    // The value true was set just above, so false can only come from the missing method: a failed
    // native lookup counts as not installed from the store.
    bridge.SetMissingMethod("com.qor.QorMixpanel", "IsAppStoreInstall");
    EXPECT_FALSE(Tracker::IsAppStoreInstall());

    // Gives the SDK an identity and a super property, so the reset has something to forget.
    Product().Identify("someone");
    Product().RegisterSuperProperties({{"UGMT", "g"}});
    Tracker::MixpanelReset();
    // Only a difference is checked, because the reset replaces the identity with another id whose
    // value does not matter here.
    EXPECT_NE(Product().DistinctId(), "someone");
    EXPECT_TRUE(Product().SuperProperties().empty());
}

} // namespace
} // namespace qor::testing
