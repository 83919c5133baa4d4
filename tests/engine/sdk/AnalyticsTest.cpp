/*
 * Tests product analytics and customer engagement by calling their interfaces and reading back
 * what the local implementations stored. Two records are kept apart: Calls lists what was asked,
 * while TrackedEvents holds what was accepted for sending, and the two differ after an opt-out.
 * Identity, properties and attributes build up over successive calls until Reset or Logout clears
 * them. Callbacks are fired by the test itself or, for the push permission, also by a main-thread
 * drain.
 */
#include "SdkFixture.h"

#include "engine/sdk/LocalCustomerEngagement.h"
#include "engine/sdk/LocalProductAnalytics.h"

using namespace engine::sdk;

namespace
{
using ProductAnalyticsTest = SdkFixture;
using CustomerEngagementTest = SdkFixture;
} // namespace

TEST_F(ProductAnalyticsTest, SendsSuperPropertiesWithEachEvent)
{
    auto& analytics = LocalProductAnalytics::Instance();
    IProductAnalytics& sdk = Services::ProductAnalytics();
    sdk.RegisterSuperProperties({{"PromoMediaSource", "Organic"}, {"UAppName", "app"}});
    sdk.Track("Lobby_Ready", {{"Level", 3}});
    sdk.UnregisterSuperProperty("PromoMediaSource");
    sdk.RegisterSuperProperties({{"UAppName", "renamed"}});
    sdk.Track("Level_Complete", {});

    ASSERT_EQ(analytics.TrackedEvents().size(), 2u);
    // An event keeps the super properties as they were when it was tracked: the first still has
    // PromoMediaSource although it was unregistered later, and the second sees the new UAppName.
    EXPECT_EQ(PropertiesText(analytics.TrackedEvents()[0].superProperties),
              "{PromoMediaSource: Organic, UAppName: app}");
    EXPECT_EQ(PropertiesText(analytics.TrackedEvents()[1].superProperties), "{UAppName: renamed}");
    // The call record shows only the event's own properties, without the super properties added to
    // it.
    EXPECT_EQ(analytics.Calls().Lines()[1], "Track(Lobby_Ready, {Level: 3})");
    EXPECT_EQ(analytics.UnflushedEvents(), 2);
    sdk.Flush();
    EXPECT_EQ(analytics.UnflushedEvents(), 0);
}

TEST_F(ProductAnalyticsTest, PeopleProperties)
{
    auto& analytics = LocalProductAnalytics::Instance();
    IProductAnalytics& sdk = Services::ProductAnalytics();
    sdk.PeopleSet({{"Name", "A"}, {"Count", 1}});
    sdk.PeopleSetOnce({{"Name", "B"}, {"First", "x"}});
    sdk.PeopleIncrement({{"Count", 2}, {"Ads_Started", 1}, {"Score", 0.5}, {"Name", "not a number"}});
    sdk.PeopleIncrement({{"Count", 0.25}, {"Name", 1}});
    sdk.PeopleUnset("First");
    // Count runs 1 + 2 + 0.25 = 3.25, changing from whole number to fraction. Ads_Started and
    // Score did not exist and start from 0. Name stays "A": PeopleSetOnce leaves an existing value
    // alone, and an increment is ignored when either the amount or the stored value is text. First
    // was added by PeopleSetOnce and then unset.
    EXPECT_EQ(PropertiesText(analytics.PeopleProperties()),
              "{Name: A, Count: 3.25, Ads_Started: 1, Score: 0.5}");
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "not a number"));
}

TEST_F(ProductAnalyticsTest, IdentityResetAndOptOut)
{
    auto& analytics = LocalProductAnalytics::Instance();
    IProductAnalytics& sdk = Services::ProductAnalytics();
    const std::string anonymous = sdk.DistinctId();
    EXPECT_FALSE(anonymous.empty());
    sdk.Identify("oat-1");
    EXPECT_EQ(sdk.DistinctId(), "oat-1");
    sdk.Identify("");
    // An empty id is ignored and does not log the user out; that takes Reset.
    EXPECT_EQ(sdk.DistinctId(), "oat-1");

    sdk.RegisterSuperProperties({{"K", "V"}});
    sdk.Reset();
    // Reset makes a fresh anonymous id. Going back to the earlier one would tie the next user to
    // the previous one.
    EXPECT_NE(sdk.DistinctId(), "oat-1");
    EXPECT_NE(sdk.DistinctId(), anonymous);
    EXPECT_TRUE(analytics.SuperProperties().empty());

    sdk.OptOutTracking();
    sdk.Track("Hidden", {});
    EXPECT_TRUE(sdk.HasOptedOutTracking());
    // Opting out stops the event before it is stored, and it is not sent later either: after
    // opting in again only "Shown" is there.
    EXPECT_TRUE(analytics.TrackedEvents().empty());
    EXPECT_EQ(analytics.Calls().Count("Track"), 1); // asked, but not sent
    sdk.OptInTracking();
    sdk.Track("Shown", {});
    EXPECT_EQ(analytics.TrackedEvents().size(), 1u);
}

TEST_F(CustomerEngagementTest, AttributesAndEvents)
{
    auto& engagement = LocalCustomerEngagement::Instance();
    ICustomerEngagement& sdk = Services::CustomerEngagement();
    sdk.SetUniqueId("device-1");
    sdk.SetAlias("oat-1");
    sdk.SetTextAttribute("UCity", "Town");
    sdk.SetIntAttribute("ULevel", 4);
    sdk.SetDoubleAttribute("UScore", 1.5);
    sdk.SetBoolAttribute("UVip", true);
    sdk.SetDateAttribute("UJoined", "2024-03-01T12:00:00Z");
    sdk.SetIntAttribute("ULevel", 5);
    sdk.SetGender(ICustomerEngagement::Gender::Female);
    sdk.SetFirstName("Ann");
    sdk.SetAppStatus(ICustomerEngagement::AppStatus::Install);
    sdk.TrackEvent("Level_Complete", {{"PromoSource", "organic"}});

    // The alias takes the place of the id set before it.
    EXPECT_EQ(engagement.UniqueId(), "oat-1");
    // Setting ULevel again changes the value but keeps its position in the list. Gender, first
    // name and app status are held separately and do not appear among the attributes.
    EXPECT_EQ(PropertiesText(engagement.Attributes()),
              "{UCity: Town, ULevel: 5, UScore: 1.5, UVip: true, UJoined: 2024-03-01T12:00:00Z}");
    EXPECT_EQ(engagement.UserGender(), ICustomerEngagement::Gender::Female);
    EXPECT_EQ(engagement.Status(), ICustomerEngagement::AppStatus::Install);
    ASSERT_EQ(engagement.TrackedEvents().size(), 1u);
    EXPECT_EQ(engagement.Calls().Last("SetGender")->Text(), "SetGender(Female)");

    sdk.Logout();
    EXPECT_TRUE(engagement.UniqueId().empty());
    EXPECT_TRUE(engagement.Attributes().empty());
}

TEST_F(CustomerEngagementTest, PermissionAndMessageCallbacks)
{
    auto& engagement = LocalCustomerEngagement::Instance();
    std::vector<std::string> seen;
    engagement.pushPermissionResult.Add([&](bool granted)
                                        { seen.push_back(granted ? "granted" : "denied"); });
    engagement.pushReceived.Add([&](const std::string& json) { seen.push_back("received " + json); });
    engagement.pushOpened.Add([&](const std::string& json) { seen.push_back("opened " + json); });
    engagement.inAppClicked.Add([&](const InAppClick& click) { seen.push_back("inApp " + click.url); });

    EXPECT_FALSE(engagement.AnswerPushPermission()); // nothing asked yet
    Services::CustomerEngagement().RequestPushPermission();
    // Set after the request and still used, since the answer is read when it is given and not when
    // it is asked for.
    engagement.SetPushPermissionAnswer(false);
    EXPECT_TRUE(engagement.AnswerPushPermission());

    engagement.SetAutoComplete(true);
    engagement.SetPushPermissionAnswer(true);
    Services::CustomerEngagement().RequestPushPermission();
    // Auto completion does not answer inside the request either; the permission stays pending
    // until the drain.
    EXPECT_TRUE(engagement.PermissionPending());
    engine::MainThread::Drain();

    engagement.FirePushReceived("{\"a\":1}");
    engagement.FirePushOpened("{\"defaultAction\":true}");
    engagement.FireInAppClick(
        InAppClick{"c1", "campaign", InAppClick::Action::Navigation, "https://x/promo", {}});
    EXPECT_EQ(seen, (std::vector<std::string>{"denied", "granted", "received {\"a\":1}",
                                              "opened {\"defaultAction\":true}", "inApp https://x/promo"}));
}

TEST_F(CustomerEngagementTest, TapsReachTheirReceiversByNameAndAreRecorded)
{
    auto& engagement = LocalCustomerEngagement::Instance();
    std::vector<std::string> seen;
    engagement.receivers.Register("[Attribution]", "ReceivePush",
                                  [&](const std::string& payload) { seen.push_back("push " + payload); });
    engagement.RegisterClickReceiver("Promo Manager",
                                     [&](const InAppClick& click) { seen.push_back("click " + click.url); });

    EXPECT_TRUE(engagement.TapPush("[Attribution]", "ReceivePush", R"({"url":"https://x"})"));
    // A tap for an unknown receiver returns false but is recorded all the same, so the four taps
    // give four deliveries, the second and fourth with delivered false.
    EXPECT_FALSE(engagement.TapPush("[Nobody]", "ReceivePush", "{}"));
    const InAppClick click{"c1", "campaign", InAppClick::Action::Navigation, "https://x/promo", {}};
    EXPECT_TRUE(engagement.ClickInApp("Promo Manager", click));
    EXPECT_FALSE(engagement.ClickInApp("Other", click));
    // The warning names the missing receiver, which helps to find a misspelt registration.
    EXPECT_TRUE(log.Contains(engine::Log::Level::Warning, "Other"));

    EXPECT_EQ(seen, (std::vector<std::string>{R"(push {"url":"https://x"})", "click https://x/promo"}));
    const auto& deliveries = engagement.Deliveries();
    ASSERT_EQ(deliveries.size(), 4u);
    EXPECT_EQ(deliveries[0].kind, LocalCustomerEngagement::Delivery::Kind::PushTap);
    EXPECT_EQ(deliveries[0].method, "ReceivePush");
    EXPECT_TRUE(deliveries[0].delivered);
    EXPECT_FALSE(deliveries[1].delivered);
    EXPECT_EQ(deliveries[2].kind, LocalCustomerEngagement::Delivery::Kind::InAppClick);
    EXPECT_EQ(deliveries[2].receiver, "Promo Manager");
    EXPECT_FALSE(deliveries[3].delivered);

    // Registering an empty handler removes the receiver of that name.
    engagement.RegisterClickReceiver("Promo Manager", nullptr);
    EXPECT_FALSE(engagement.HasClickReceiver("Promo Manager"));
    // Also clears receivers registered by name, so a handler that captures locals of one test is
    // not called from the next.
    Services::Reset();
    EXPECT_TRUE(engagement.Deliveries().empty());
    EXPECT_FALSE(engagement.receivers.Has("[Attribution]", "ReceivePush"));
}
