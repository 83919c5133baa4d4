/*
 * Fires conversion data, or its failure, at the local attribution SDK and reads the effects where
 * they land: the tracker's queues, the engagement SDK's status and attributes, the stored app data
 * and the promo manager's last data. The fixture's finishedEvents records when the start-up was
 * released and what the promo manager held at that moment, so order can be checked as well as
 * outcome. The tracker's queues and the stored install flag outlive a single callback, so tests
 * that fire several launches reset them in between. The last test leaves conversion data aside and
 * follows the manager's dependency check for app analytics.
 */
#include "tests/framework/attribution/AttributionFixture.h"

#include "engine/core/MainThread.h"
#include "engine/sdk/LocalAppAnalytics.h"
#include "engine/sdk/LocalDeviceInfo.h"

namespace attributiontest
{
namespace
{

using Status = engine::sdk::ICustomerEngagement::AppStatus;
using Store = qor::Utils::QorDataManager;

class ConversionData : public AttributionFixture
{
protected:
    static int Count(const std::vector<std::string>& names, const std::string& name)
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(ConversionData, EmptyDataIsAnOrganicInstallReleasedLast)
{
    // An object without "is_first_launch" counts as a first launch, so this takes the install path
    // even though it names no source.
    Sdk().FireConversionData("{}");

    EXPECT_TRUE(Store::GetAppIdData().installTracked);
    EXPECT_TRUE(Store::GetAppIdData().emailHubAppInstall);
    EXPECT_FALSE(Store::GetAppId().empty());
    EXPECT_EQ(Engagement().Status(), Status::Install);
    EXPECT_EQ(Store::GetStoredData().appVersion, engine::sdk::Services::DeviceInfo().AppVersion());

    const auto* install = QueuedEvent("Install");
    ASSERT_NE(install, nullptr);
    ASSERT_TRUE(install->Parameters);
    // The whole list is compared, so an extra entry, such as an empty AdSetId for the absent ad
    // set, would fail here.
    EXPECT_EQ(*install->Parameters, (LinkData{{"OriginalSource", "Organic"}, {"OriginalSourceCampaign", "Organic"}}));
    const auto& once = qor::Tracker::TrackingOneTimePeoplePropertiesQueue();
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0].data, *install->Parameters);
    EXPECT_EQ(Engagement().Attributes(), *install->Parameters);

    // The same defaults go out under two sets of names: PromoMediaSource and PromoCampaignCode
    // here, media_source and campaign in the promo manager's data below.
    EXPECT_EQ(LastSuperProperties().data, (LinkData{{"PromoMediaSource", "Organic"},
                                                    {"PromoCampaignCode", "Organic"},
                                                    {"PromoKey", "Not Available"}}));
    EXPECT_EQ(LastSuperProperties().timeoutWindow, 0);
    EXPECT_EQ(manager->LastOutcome(), "organic install");

    // The start-up is released once, after the promo manager got the data.
    ASSERT_EQ(finishedEvents.size(), 1u);
    // The snapshot was taken while the event was being raised. Looking at the promo manager only
    // now would not show which of the two came first.
    EXPECT_TRUE(finishedEvents[0].promoManagerHadData);
    ASSERT_TRUE(promos->LastPromoData());
    EXPECT_EQ(*promos->LastPromoData(), (LinkData{{"media_source", "Organic"}, {"campaign", "Organic"}}));
    EXPECT_EQ(Count(QueuedEvents(), "Install"), 1);
    EXPECT_EQ(Count(QueuedEvents(), "Postcard_Clicked"), 0);
}

TEST_F(ConversionData, RepeatLaunchOnlyWhenFirstLaunchIsFalseAndTheInstallWasRecorded)
{
    struct Case
    {
        const char* json;
        bool installTracked;
        bool install;
    };
    // Two conditions must hold for a repeat launch: the flag reads false, as a boolean or as text
    // in another case, and installTracked is set. The third row has the flag but no recorded
    // install, so it is an install; a null or missing flag counts as a first launch.
    const Case cases[] = {
        {R"({"is_first_launch":false})", true, false},
        {R"({"is_first_launch":"False"})", true, false},
        {R"({"is_first_launch":false})", false, true},
        {R"({"is_first_launch":true})", true, true},
        {R"({"is_first_launch":null})", true, true},
        {R"({})", true, true},
    };
    for (const Case& c : cases)
    {
        // Events pile up in the static queue. The third case queues one Install, so without this
        // reset the fourth would count 2 instead of 1.
        qor::Tracker::ResetStatics();
        // Set on each pass because an install turns the flag on, which would otherwise leak into
        // the next case.
        Store::GetAppIdData().installTracked = c.installTracked;
        finishedEvents.clear();
        Sdk().FireConversionData(c.json);
        EXPECT_EQ(Count(QueuedEvents(), "Install"), c.install ? 1 : 0) << c.json;
        EXPECT_EQ(manager->LastOutcome(), c.install ? "organic install" : "repeat launch") << c.json;
        EXPECT_EQ(finishedEvents.size(), 1u) << c.json;
    }
}

TEST_F(ConversionData, CampaignsGetAThirtyMinuteWindowAndPostcardsAreCountedOnInstallOnly)
{
    struct Case
    {
        const char* json;
        int window;
        bool postcard;
    };
    // The window follows the source, not the campaign: "spring" gets 30 from "social" but 0 from
    // "Organic". The postcard is recognised inside a longer name and whatever its case, as
    // "Mail_PostCard_2024" shows.
    const Case cases[] = {
        {R"({"media_source":"social","campaign":"spring"})", 30, false},
        {R"({"media_source":"Organic","campaign":"spring"})", 0, false},
        {R"({"media_source":"Mail_PostCard_2024","campaign":"spring","adset_id":"as-1","install_time":"2024-05-01"})",
         30, true},
    };
    for (const Case& c : cases)
    {
        qor::Tracker::ResetStatics();
        Store::GetAppIdData().installTracked = false;
        Sdk().FireConversionData(c.json);
        EXPECT_EQ(LastSuperProperties().timeoutWindow, c.window) << c.json;
        EXPECT_EQ(Count(QueuedEvents(), "Postcard_Clicked"), c.postcard ? 1 : 0) << c.json;
    }
    // The last install carried its ad set and install time.
    const auto* install = QueuedEvent("Install");
    // QueuedEvent returns the first match. The reset at the top of each pass leaves one Install in
    // the queue, so this is the postcard case's.
    ASSERT_TRUE(install && install->Parameters);
    EXPECT_EQ(Text(*install->Parameters, "AdSetId"), "as-1");
    EXPECT_EQ(Text(*install->Parameters, "InstallTime"), "2024-05-01");
    EXPECT_EQ(Qor::PromoSource, "Mail_PostCard_2024");
    EXPECT_EQ(manager->LastOutcome(), "install from Mail_PostCard_2024");

    // A postcard source on a repeat launch counts nothing.
    qor::Tracker::ResetStatics();
    // The installs above left installTracked on, so a false first-launch flag is enough to make
    // this a repeat launch.
    Sdk().FireConversionData(R"({"is_first_launch":false,"media_source":"postcard"})");
    EXPECT_TRUE(QueuedEvents().empty());
}

TEST_F(ConversionData, NullValuesTakeTheirDefaultsAndTheStepsGoOn)
{
    // Here the keys are present with null values, unlike in the empty object. The expected lists
    // are the same as for missing keys: no AdSetId or InstallTime entry appears.
    Sdk().FireConversionData(
        R"({"media_source":null,"campaign":null,"adset_id":null,"install_time":null,"promo-key":null,"gmt":null})");
    const auto* install = QueuedEvent("Install");
    ASSERT_TRUE(install && install->Parameters);
    EXPECT_EQ(*install->Parameters, (LinkData{{"OriginalSource", "Organic"}, {"OriginalSourceCampaign", "Organic"}}));
    EXPECT_EQ(Text(LastSuperProperties().data, "PromoKey"), "Not Available");
    EXPECT_EQ(LastSuperProperties().timeoutWindow, 0);
    // The default goes into the event only; the global source stays empty and does not become
    // "Organic".
    EXPECT_TRUE(Qor::PromoSource.empty());
    EXPECT_EQ(finishedEvents.size(), 1u);
}

TEST_F(ConversionData, ANewAppVersionTellsTheEngagementSdkOfTheUpdate)
{
    // With the install recorded and the flag false, the status can't be Install. The stored "0.9"
    // differs from the device's version, which makes it Update.
    Store::GetAppIdData().installTracked = true;
    Store::GetStoredData().appVersion = "0.9";
    Sdk().FireConversionData(R"({"is_first_launch":false})");
    EXPECT_EQ(Engagement().Status(), Status::Update);
    EXPECT_EQ(Store::GetStoredData().appVersion, engine::sdk::Services::DeviceInfo().AppVersion());
    // A windowed campaign of an earlier run is left to expire; without one the defaults come back.
    EXPECT_EQ(Text(LastSuperProperties().data, "PromoMediaSource"), "Organic");

    // The first launch stored the current version, so the second finds nothing new. Its
    // SetAppStatus call and queued properties must be dropped first, or the two checks below would
    // see them.
    Engagement().ClearCalls();
    qor::Tracker::ResetStatics();
    Store::GetStoredData().expiringSuperProperties = {"PromoMediaSource"};
    Sdk().FireConversionData(R"({"is_first_launch":false})");
    EXPECT_FALSE(Engagement().Calls().Contains("SetAppStatus"));
    EXPECT_TRUE(qor::Tracker::TrackingSuperPropertiesQueue().empty());
}

TEST_F(ConversionData, FailureReleasesTheStartUpBeforeThePromoManagerHearsOfNoData)
{
    Sdk().FireConversionDataFailed("network down");
    ASSERT_EQ(finishedEvents.size(), 1u);
    // The reverse of the success path: the release comes first. The promo manager has no data at
    // all in the snapshot and afterwards holds an empty list, which is its sign for no promo.
    EXPECT_FALSE(finishedEvents[0].promoManagerHadData);
    ASSERT_TRUE(promos->LastPromoData());
    EXPECT_TRUE(promos->LastPromoData()->empty());
    EXPECT_TRUE(QueuedEvents().empty());

    // Text that is no JSON object is handled as a failure.
    Sdk().FireConversionData("[1,2]");
    EXPECT_EQ(finishedEvents.size(), 2u);
}

TEST_F(ConversionData, DuringADeepLinkTheReleaseWaitsForTheLinksLoginStepOnce)
{
    Store::GetAppIdData().installTracked = true;
    // The link needs the promo details: its handling waits for the fake server.
    Sdk().FireAppOpenAttribution(R"({"link":"https://www.vorbalina.test/vb/promo?promo-key=K1","promo-key":"K1"})");
    // The flag has to be up before the conversion data arrives; with no link under way the release
    // would come at once and the test would prove nothing.
    ASSERT_TRUE(manager->AttributionStart());
    Sdk().FireConversionData(R"({"is_first_launch":false})");
    // Success and failure both ask for the release while the link runs, yet the single
    // continuation must fire once, not twice.
    Sdk().FireConversionDataFailed("late failure");
    EXPECT_TRUE(finishedEvents.empty());

    ASSERT_TRUE(RunUntilLinkHandled());
    EXPECT_EQ(fake.CountOf("GET", qor::testsupport::FakePromoEndpoints::kPromoDetailsPath), 1u);
    EXPECT_EQ(finishedEvents.size(), 1u);
    // The continuation was used up: a later login step releases nothing more.
    Qor::AttributionLoginProcessed.Invoke();
    EXPECT_EQ(finishedEvents.size(), 1u);
    EXPECT_TRUE(Qor::AttributionLoginProcessed.Empty());
}

TEST_F(ConversionData, TheDependencyCheckSwitchesAppAnalyticsOnOrLogsTheFailure)
{
    auto& analytics = engine::sdk::LocalAppAnalytics::Instance();
    Frames(1); // the manager starts its check when it starts
    analytics.WaitForDependencyChecks();
    // Waiting lets the check finish; draining then runs what it posted to the main thread. In the
    // other order the result could still be on its way when the calls are read.
    engine::MainThread::Drain();
    EXPECT_TRUE(analytics.Calls().Contains("SetAnalyticsCollectionEnabled"));

    analytics.SetDependencyResult({engine::sdk::IAppAnalytics::DependencyStatus::UnavailableMissing, "missing"});
    // Drops the first manager's SetAnalyticsCollectionEnabled, which would otherwise fail the
    // EXPECT_FALSE below. The new result and the log capture must also be in place before the
    // second manager starts its check.
    analytics.ClearCalls();
    engine::LogCapture log;
    // A second manager's check (the first one's object keeps its own).
    MakeService<qor::QorAppsFlyerManager>("Second Attribution");
    analytics.WaitForDependencyChecks();
    engine::MainThread::Drain();
    EXPECT_FALSE(analytics.Calls().Contains("SetAnalyticsCollectionEnabled"));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "UnavailableMissing"));
}

} // namespace
} // namespace attributiontest
