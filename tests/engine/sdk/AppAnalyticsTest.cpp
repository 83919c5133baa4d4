#include "SdkFixture.h"

#include "engine/sdk/LocalAppAnalytics.h"

#include <thread>

using namespace engine::sdk;

namespace
{
using AppAnalyticsTest = SdkFixture;
} // namespace

TEST_F(AppAnalyticsTest, DependencyResultArrivesOnTheMainThreadOnlyAtDrain)
{
    auto& analytics = LocalAppAnalytics::Instance();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> deliveredOn;
    bool available = false;

    Services::AppAnalytics().CheckAndFixDependencies(
        [&](const IAppAnalytics::DependencyResult& result)
        {
            deliveredOn.push_back(std::this_thread::get_id());
            available = result.Available();
            // What the receiver does with it: collection goes on.
            Services::AppAnalytics().SetAnalyticsCollectionEnabled(true);
        });
    // Without this wait the worker might still be running, and both the pending check and the
    // drain count of 1 below would depend on timing.
    analytics.WaitForDependencyChecks(); // the worker has finished and posted its result

    EXPECT_NE(analytics.LastWorkerId(), std::thread::id{});
    EXPECT_NE(analytics.LastWorkerId(), mainThread);
    // The worker is done by now, yet the callback has not run: waiting does not deliver, it only
    // guarantees that the result is queued.
    EXPECT_TRUE(deliveredOn.empty());
    EXPECT_TRUE(engine::MainThread::HasPending());

    EXPECT_EQ(engine::MainThread::Drain(), 1);
    ASSERT_EQ(deliveredOn.size(), 1u);
    EXPECT_EQ(deliveredOn[0], mainThread);
    EXPECT_TRUE(available);
    EXPECT_EQ(analytics.Calls().Names(),
              (std::vector<std::string>{"CheckAndFixDependencies", "DependencyCheckFinished",
                                        "SetAnalyticsCollectionEnabled"}));
}

TEST_F(AppAnalyticsTest, FailedCheckCarriesItsStatusAndError)
{
    auto& analytics = LocalAppAnalytics::Instance();
    analytics.SetDependencyResult(
        {IAppAnalytics::DependencyStatus::UnavailableUpdateRequired, "services outdated"});
    std::string report;
    // The callback writes to a local by reference, so the drain has to happen before this test
    // returns.
    analytics.CheckAndFixDependencies(
        [&](const IAppAnalytics::DependencyResult& r)
        { report = std::string(IAppAnalytics::DependencyStatusName(r.status)) + ": " + r.error; });
    analytics.WaitForDependencyChecks();
    engine::MainThread::Drain();
    EXPECT_EQ(report, "UnavailableUpdateRequired: services outdated");
}

TEST_F(AppAnalyticsTest, ResultStillQueuedWhenTheStandInIsRestoredIsDropped)
{
    int delivered = 0;
    LocalAppAnalytics::Instance().CheckAndFixDependencies([&](const IAppAnalytics::DependencyResult&)
                                                          { ++delivered; });
    // The order matters: a drain before the reset would deliver the answer and make the count 1.
    Services::Reset(); // joins the worker, then forgets its answer
    engine::MainThread::Drain();
    EXPECT_EQ(delivered, 0);
}

TEST_F(AppAnalyticsTest, EventsWithAndWithoutParametersAndTheCollectionSwitch)
{
    auto& analytics = LocalAppAnalytics::Instance();
    IAppAnalytics& sdk = Services::AppAnalytics();
    sdk.LogEvent("ad_impression",
                 Properties{{"value", 0.0}, {"currency", "USD"}, {"TrackingToken", std::monostate{}}});
    sdk.SetAnalyticsCollectionEnabled(false);
    sdk.LogEvent("daily_started", std::nullopt);
    sdk.SetUserId("oat-1");
    sdk.SetUserProperty("tier", "gold");

    ASSERT_EQ(analytics.LoggedEvents().size(), 2u);
    EXPECT_FALSE(analytics.LoggedEvents()[1].parameters.has_value());
    // Both events are logged, but the second was sent after collection was switched off, so it
    // counts as logged and not as collected.
    EXPECT_EQ(analytics.CollectedEvents().size(), 1u);
    EXPECT_EQ(analytics.Calls().Lines()[0],
              "LogEvent(ad_impression, {value: 0, currency: USD, TrackingToken: null})");
    EXPECT_EQ(analytics.Calls().Lines()[2], "LogEvent(daily_started, none)");
    EXPECT_FALSE(analytics.CollectionEnabled());
    EXPECT_EQ(analytics.UserId(), "oat-1");
    EXPECT_FALSE(sdk.DefaultAppName().empty());
}
