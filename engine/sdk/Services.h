#pragma once

#include "engine/sdk/IAdDataProcessing.h"
#include "engine/sdk/IAdMediation.h"
#include "engine/sdk/IAppAnalytics.h"
#include "engine/sdk/IAttribution.h"
#include "engine/sdk/ICustomerEngagement.h"
#include "engine/sdk/IDeviceInfo.h"
#include "engine/sdk/IHeaderBidding.h"
#include "engine/sdk/IJavaBridge.h"
#include "engine/sdk/IProductAnalytics.h"
#include "engine/sdk/IReviewService.h"
#include "engine/sdk/IUrlOpener.h"
#include "engine/sdk/IWebView.h"

namespace engine::sdk
{

// The process-wide door to the outside SDKs and platform services. Each getter returns the current
// implementation: the local stand-in (its Local...::Instance()) unless a replacement was set.
// Replacements are not owned and must outlive their use; passing nullptr restores the stand-in.
// Main thread only.
class Services
{
public:
    static IAdMediation& AdMediation();
    static IHeaderBidding& HeaderBidding();
    static IAdDataProcessing& AdDataProcessing();
    static IAttribution& Attribution();
    static IProductAnalytics& ProductAnalytics();
    static ICustomerEngagement& CustomerEngagement();
    static IAppAnalytics& AppAnalytics();
    static IReviewService& ReviewService();
    static IUrlOpener& UrlOpener();
    static IWebViews& WebViews();
    static IJavaBridge& JavaBridge();
    static IDeviceInfo& DeviceInfo();

    static void SetAdMediation(IAdMediation* replacement);
    static void SetHeaderBidding(IHeaderBidding* replacement);
    static void SetAdDataProcessing(IAdDataProcessing* replacement);
    static void SetAttribution(IAttribution* replacement);
    static void SetProductAnalytics(IProductAnalytics* replacement);
    static void SetCustomerEngagement(ICustomerEngagement* replacement);
    static void SetAppAnalytics(IAppAnalytics* replacement);
    static void SetReviewService(IReviewService* replacement);
    static void SetUrlOpener(IUrlOpener* replacement);
    static void SetWebViews(IWebViews* replacement);
    static void SetJavaBridge(IJavaBridge* replacement);
    static void SetDeviceInfo(IDeviceInfo* replacement);

    // Drops every replacement and restores every stand-in to its defaults (fresh state, empty call
    // logs, no handlers, auto-completion off). Tests call it in their set-up.
    static void Reset();

    // Switches auto-completion of every stand-in (the app turns it on: ads load and play, bids and
    // conversion data arrive, permission and review requests are answered on the following frames).
    static void SetAutoComplete(bool on);
};

} // namespace engine::sdk
