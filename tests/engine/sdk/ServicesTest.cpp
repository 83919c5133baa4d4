#include "SdkFixture.h"

#include "engine/sdk/LocalDeviceInfo.h"
#include "engine/sdk/LocalJavaBridge.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/LocalUrlOpener.h"

using namespace engine::sdk;

namespace
{
using ServicesTest = SdkFixture;
using ReviewServiceTest = SdkFixture;
using JavaBridgeTest = SdkFixture;

class RecordingOpener final : public IUrlOpener
{
public:
    void OpenUrl(std::string url) override { urls.push_back(std::move(url)); }
    std::vector<std::string> urls;
};
} // namespace

TEST_F(ServicesTest, ReplacementsWinUntilClearedOrReset)
{
    RecordingOpener opener;
    Services::SetUrlOpener(&opener);
    Services::UrlOpener().OpenUrl("https://a");
    Services::SetUrlOpener(nullptr);
    Services::UrlOpener().OpenUrl("https://b");
    EXPECT_EQ(opener.urls, (std::vector<std::string>{"https://a"}));
    EXPECT_EQ(LocalUrlOpener::Instance().OpenedUrls(), (std::vector<std::string>{"https://b"}));
    EXPECT_EQ(LocalUrlOpener::Instance().Calls().Lines(), (std::vector<std::string>{"OpenUrl(https://b)"}));

    Services::SetUrlOpener(&opener);
    // Does two jobs, both checked below: it drops the replacement, which is about to go out of
    // scope, and empties the list that still held the second URL.
    Services::Reset();
    EXPECT_EQ(&Services::UrlOpener(), static_cast<IUrlOpener*>(&LocalUrlOpener::Instance()));
    EXPECT_TRUE(LocalUrlOpener::Instance().OpenedUrls().empty());
}

TEST_F(ServicesTest, TheUrlOpenersLogLineNamesTheSiteOnly)
{
    // Drops lines logged earlier, so the checks below see just this one call.
    log.Clear();
    Services::UrlOpener().OpenUrl("https://site.example/page?emh=hash-1&e=id-2#top");
    // The log line stops after the host, which keeps the identifiers in the query out of it. The
    // recorded URL, checked last, stays complete for tests to read.
    EXPECT_TRUE(log.Contains("OpenUrl(https://site.example/...)"));
    EXPECT_FALSE(log.Contains("hash-1"));
    EXPECT_FALSE(log.Contains("id-2"));
    EXPECT_EQ(LocalUrlOpener::Instance().OpenedUrls(),
              (std::vector<std::string>{"https://site.example/page?emh=hash-1&e=id-2#top"}));
}

TEST_F(ServicesTest, AutoCompletionSwitchesEveryStandIn)
{
    Services::SetAutoComplete(true);
    EXPECT_TRUE(LocalReviewService::Instance().AutoComplete());
    EXPECT_TRUE(LocalJavaBridge::Instance().AutoComplete());
    Services::Reset();
    EXPECT_FALSE(LocalReviewService::Instance().AutoComplete());
}

TEST_F(ServicesTest, DeviceInfoDefaultsDescribeAnAndroidPhone)
{
    IDeviceInfo& device = Services::DeviceInfo();
    // Wrapped in a string so that the comparison is by characters and not by pointer.
    EXPECT_EQ(IDeviceInfo::PlatformName(device.GetPlatform()), std::string("android"));
    EXPECT_GT(device.ScreenWidth(), 0);
    // Taller than wide, so the default screen is in portrait.
    EXPECT_GT(device.ScreenHeight(), device.ScreenWidth());
    EXPECT_FALSE(device.AppVersion().empty());
    EXPECT_FALSE(device.DeviceModel().empty());
    EXPECT_FALSE(device.DeviceUniqueId().empty());

    auto& local = LocalDeviceInfo::Instance();
    LocalDeviceInfo::Profile tablet;
    tablet.screenWidth = 1080;
    tablet.screenHeight = 1800;
    tablet.appVersion = "2.3.1";
    tablet.debugBuild = false;
    // Replaces the profile as a whole. The interface reference taken earlier shows the new values
    // at once, so code that holds on to it needs no refresh.
    local.SetProfile(tablet);
    EXPECT_EQ(device.ScreenHeight(), 1800);
    EXPECT_EQ(device.AppVersion(), "2.3.1");
    EXPECT_FALSE(device.IsDebugBuild());

    local.SetScreenSize(0, -5); // refused: layouts divide by these
    // Each refused dimension becomes 1, so 0 gives 1 and -5 gives 1; the earlier 1080 and 1800 are
    // not kept.
    EXPECT_EQ(device.ScreenWidth(), 1);
    EXPECT_EQ(device.ScreenHeight(), 1);
}

TEST_F(ReviewServiceTest, RequestThenLaunchShowsTheReview)
{
    auto& review = LocalReviewService::Instance();
    std::vector<std::string> seen;
    Services::ReviewService().RequestReviewFlow(
        [&](IReviewService::Error error, IReviewService::ReviewInfo info)
        {
            seen.push_back(std::string("request ") + IReviewService::ErrorName(error));
            // The launch has to start inside the request's callback, because the info it needs is
            // handed out there.
            Services::ReviewService().LaunchReviewFlow(
                info, [&](IReviewService::Error launchError)
                { seen.push_back(std::string("launch ") + IReviewService::ErrorName(launchError)); });
        });
    EXPECT_EQ(review.PendingRequests(), 1);
    // Completing the request runs the callback above, which in turn queues the launch; that is why
    // one launch is pending on the next line.
    EXPECT_TRUE(review.CompleteRequest());
    EXPECT_EQ(review.PendingLaunches(), 1);
    EXPECT_TRUE(review.CompleteLaunch());
    // The single launch is already used up, so there is nothing left to complete.
    EXPECT_FALSE(review.CompleteLaunch());
    EXPECT_EQ(seen, (std::vector<std::string>{"request NoError", "launch NoError"}));
    EXPECT_EQ(review.ReviewsShown(), 1);
    EXPECT_EQ(review.Calls().Lines(),
              (std::vector<std::string>{"RequestReviewFlow()", "LaunchReviewFlow(1)"}));
}

TEST_F(ReviewServiceTest, ErrorsAndInfoThatWasNeverIssued)
{
    auto& review = LocalReviewService::Instance();
    std::vector<std::string> seen;
    review.SetAutoComplete(true);
    // Scripts the answer to requests. The launch below fails for a reason of its own and does not
    // report this error.
    review.SetRequestError(IReviewService::Error::NetworkError);
    review.RequestReviewFlow([&](IReviewService::Error e, IReviewService::ReviewInfo)
                             { seen.push_back(IReviewService::ErrorName(e)); });
    // No request handed out 42, so the launch is answered with InvalidRequest and no review is
    // counted as shown.
    review.LaunchReviewFlow(IReviewService::ReviewInfo{42},
                            [&](IReviewService::Error e) { seen.push_back(IReviewService::ErrorName(e)); });
    engine::MainThread::Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"NetworkError", "InvalidRequest"}));
    EXPECT_EQ(review.ReviewsShown(), 0);
}

TEST_F(JavaBridgeTest, StaticCallsAreRecordedAndAScriptedPluginAnswersItsReceiver)
{
    auto& bridge = LocalJavaBridge::Instance();
    IJavaBridge& sdk = Services::JavaBridge();
    std::vector<std::string> received;
    // Receivers are found by object name and method name together, so one object can have several
    // methods.
    sdk.receivers.Register("[Receiver]", "AdShownPresent",
                           [&](const std::string& arg) { received.push_back("shown " + arg); });
    sdk.receivers.Register("[Receiver]", "RequestFailed",
                           [&](const std::string& arg) { received.push_back("failed " + arg); });

    // The native plug-in, imitated: showing an ad reports back to the receiver by name.
    bridge.SetStaticHandler("com.example.Plugin", "ShowBannerAd",
                            [&](const std::vector<std::string>& args)
                            {
                                // Runs inside CallStatic, so the receiver is told before
                                // CallStatic returns. The log shows the static call first, which
                                // means it is recorded before its handler runs.
                                bridge.SendMessage("[Receiver]", "AdShownPresent", args.at(0));
                                return BridgeResult{};
                            });

    // No handler is scripted for InitBridge, and the call still succeeds: unscripted methods count
    // as present unless they are marked missing.
    EXPECT_TRUE(sdk.CallStatic("com.example.Plugin", "InitBridge", {"[Receiver]"}).ok);
    EXPECT_TRUE(sdk.CallStatic("com.example.Plugin", "ShowBannerAd", {"12345"}).ok);
    EXPECT_TRUE(bridge.SendMessage("[Receiver]", "RequestFailed", "12345::timeout"));
    // No receiver has this name, so the result is false, but the attempt still appears in the call
    // log below.
    EXPECT_FALSE(bridge.SendMessage("[Nobody]", "RequestFailed", "x"));

    EXPECT_EQ(received, (std::vector<std::string>{"shown 12345", "failed 12345::timeout"}));
    EXPECT_EQ(bridge.Calls().Lines(),
              (std::vector<std::string>{"CallStatic(com.example.Plugin, InitBridge, [Receiver])",
                                        "CallStatic(com.example.Plugin, ShowBannerAd, 12345)",
                                        "SendMessage([Receiver], AdShownPresent, 12345)",
                                        "SendMessage([Receiver], RequestFailed, 12345::timeout)",
                                        "SendMessage([Nobody], RequestFailed, x)"}));
}

TEST_F(JavaBridgeTest, ReceiversMayUnregisterThemselvesWhileHandling)
{
    auto& bridge = LocalJavaBridge::Instance();
    int calls = 0;
    bridge.receivers.Register("[R]", "Once",
                              [&](const std::string&)
                              {
                                  ++calls;
                                  // This removes the registration of the very handler that is
                                  // running, so the bridge must be able to finish the call after
                                  // its entry is gone.
                                  bridge.receivers.Unregister("[R]");
                              });
    EXPECT_TRUE(bridge.SendMessage("[R]", "Once", ""));
    // The entry is gone, so the same message now finds no receiver and the count stays at 1.
    EXPECT_FALSE(bridge.SendMessage("[R]", "Once", ""));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bridge.receivers.Has("[R]", "Once"));
}

TEST_F(JavaBridgeTest, BoolCallsMissingMethodsAndTheAdvertisingId)
{
    auto& bridge = LocalJavaBridge::Instance();
    IJavaBridge& sdk = Services::JavaBridge();
    // A boolean method that nobody scripted answers false.
    EXPECT_FALSE(sdk.CallStaticBool("com.example.Store", "IsAppStoreInstall", {}).value);
    bridge.SetStaticBool("com.example.Store", "IsAppStoreInstall", true);
    const auto installed = sdk.CallStaticBool("com.example.Store", "IsAppStoreInstall", {});
    // Success and value are separate: ok says that the call worked, value is what the method
    // returned. A caller that reads just the value cannot tell a false answer from a failed call.
    EXPECT_TRUE(installed.ok);
    EXPECT_TRUE(installed.value);

    bridge.SetMissingMethod("com.example.Plugin", "Gone");
    const auto missing = sdk.CallStatic("com.example.Plugin", "Gone", {"a"});
    EXPECT_FALSE(missing.ok);
    // The error text is built from the class and method names, so callers can see which lookup
    // failed.
    EXPECT_EQ(missing.error, "No static method Gone in class com.example.Plugin");

    const auto id = sdk.GetAdvertisingIdInfo();
    EXPECT_TRUE(id.ok);
    EXPECT_FALSE(id.id.empty());
    EXPECT_FALSE(id.limitAdTracking);
    bridge.SetAdvertisingIdInfo({false, "", true, "service unavailable"});
    EXPECT_FALSE(sdk.GetAdvertisingIdInfo().ok);
    // The tracking limit is still readable on a failed lookup, so a caller can honour it without
    // having an id.
    EXPECT_TRUE(sdk.GetAdvertisingIdInfo().limitAdTracking);
}
