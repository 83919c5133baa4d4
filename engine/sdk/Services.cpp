#include "engine/sdk/Services.h"

#include "engine/core/StaticState.h"
#include "engine/sdk/LocalAdDataProcessing.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/LocalAppAnalytics.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/LocalCustomerEngagement.h"
#include "engine/sdk/LocalDeviceInfo.h"
#include "engine/sdk/LocalHeaderBidding.h"
#include "engine/sdk/LocalJavaBridge.h"
#include "engine/sdk/LocalProductAnalytics.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/LocalUrlOpener.h"
#include "engine/sdk/LocalWebViews.h"

namespace engine::sdk
{

namespace
{
struct Replacements
{
    IAdMediation* adMediation = nullptr;
    IHeaderBidding* headerBidding = nullptr;
    IAdDataProcessing* adDataProcessing = nullptr;
    IAttribution* attribution = nullptr;
    IProductAnalytics* productAnalytics = nullptr;
    ICustomerEngagement* customerEngagement = nullptr;
    IAppAnalytics* appAnalytics = nullptr;
    IReviewService* reviewService = nullptr;
    IUrlOpener* urlOpener = nullptr;
    IWebViews* webViews = nullptr;
    IJavaBridge* javaBridge = nullptr;
    IDeviceInfo* deviceInfo = nullptr;
};

// The struct is built on first use, so a setter or getter that runs during another file's static
// initialisation still finds the slots ready.
Replacements& Current()
{
    static Replacements replacements;
    return replacements;
}

template <typename Interface, typename Local> Interface& Pick(Interface* replacement)
{
    if (replacement != nullptr)
        return *replacement;
    return Local::Instance();
}
} // namespace

IAdMediation& Services::AdMediation()
{
    // After SetAdMediation(&fake) this returns fake; after SetAdMediation(nullptr) it returns
    // LocalAdMediation::Instance() again. The other getters follow the same pattern, each with its
    // own slot.
    return Pick<IAdMediation, LocalAdMediation>(Current().adMediation);
}
IHeaderBidding& Services::HeaderBidding()
{
    return Pick<IHeaderBidding, LocalHeaderBidding>(Current().headerBidding);
}
IAdDataProcessing& Services::AdDataProcessing()
{
    return Pick<IAdDataProcessing, LocalAdDataProcessing>(Current().adDataProcessing);
}
IAttribution& Services::Attribution()
{
    return Pick<IAttribution, LocalAttribution>(Current().attribution);
}
IProductAnalytics& Services::ProductAnalytics()
{
    return Pick<IProductAnalytics, LocalProductAnalytics>(Current().productAnalytics);
}
ICustomerEngagement& Services::CustomerEngagement()
{
    return Pick<ICustomerEngagement, LocalCustomerEngagement>(Current().customerEngagement);
}
IAppAnalytics& Services::AppAnalytics()
{
    return Pick<IAppAnalytics, LocalAppAnalytics>(Current().appAnalytics);
}
IReviewService& Services::ReviewService()
{
    return Pick<IReviewService, LocalReviewService>(Current().reviewService);
}
IUrlOpener& Services::UrlOpener()
{
    return Pick<IUrlOpener, LocalUrlOpener>(Current().urlOpener);
}
IWebViews& Services::WebViews()
{
    return Pick<IWebViews, LocalWebViews>(Current().webViews);
}
IJavaBridge& Services::JavaBridge()
{
    return Pick<IJavaBridge, LocalJavaBridge>(Current().javaBridge);
}
IDeviceInfo& Services::DeviceInfo()
{
    return Pick<IDeviceInfo, LocalDeviceInfo>(Current().deviceInfo);
}

// The last call wins and earlier replacements are not stacked: a caller that wants the previous
// one back has to keep its pointer and set it again.
void Services::SetAdMediation(IAdMediation* replacement)
{
    Current().adMediation = replacement;
}
void Services::SetHeaderBidding(IHeaderBidding* replacement)
{
    Current().headerBidding = replacement;
}
void Services::SetAdDataProcessing(IAdDataProcessing* replacement)
{
    Current().adDataProcessing = replacement;
}
void Services::SetAttribution(IAttribution* replacement)
{
    Current().attribution = replacement;
}
void Services::SetProductAnalytics(IProductAnalytics* replacement)
{
    Current().productAnalytics = replacement;
}
void Services::SetCustomerEngagement(ICustomerEngagement* replacement)
{
    Current().customerEngagement = replacement;
}
void Services::SetAppAnalytics(IAppAnalytics* replacement)
{
    Current().appAnalytics = replacement;
}
void Services::SetReviewService(IReviewService* replacement)
{
    Current().reviewService = replacement;
}
void Services::SetUrlOpener(IUrlOpener* replacement)
{
    Current().urlOpener = replacement;
}
void Services::SetWebViews(IWebViews* replacement)
{
    Current().webViews = replacement;
}
void Services::SetJavaBridge(IJavaBridge* replacement)
{
    Current().javaBridge = replacement;
}
void Services::SetDeviceInfo(IDeviceInfo* replacement)
{
    Current().deviceInfo = replacement;
}

void Services::Reset()
{
    Current() = Replacements{};
    LocalAdMediation::Instance().RestoreDefaults();
    LocalHeaderBidding::Instance().RestoreDefaults();
    LocalAdDataProcessing::Instance().RestoreDefaults();
    LocalAttribution::Instance().RestoreDefaults();
    LocalProductAnalytics::Instance().RestoreDefaults();
    LocalCustomerEngagement::Instance().RestoreDefaults();
    LocalAppAnalytics::Instance().RestoreDefaults();
    LocalReviewService::Instance().RestoreDefaults();
    LocalUrlOpener::Instance().RestoreDefaults();
    LocalWebViews::Instance().RestoreDefaults();
    LocalJavaBridge::Instance().RestoreDefaults();
    LocalDeviceInfo::Instance().RestoreDefaults();
}
// Names Reset as the reset function for the static state held here, filed under the engine layer.
VOR_REGISTER_STATICS("engine::sdk::Services", StaticState::Layer::Engine, &Services::Reset)

void Services::SetAutoComplete(bool on)
{
    LocalAdMediation::Instance().SetAutoComplete(on);
    LocalHeaderBidding::Instance().SetAutoComplete(on);
    LocalAdDataProcessing::Instance().SetAutoComplete(on);
    LocalAttribution::Instance().SetAutoComplete(on);
    LocalProductAnalytics::Instance().SetAutoComplete(on);
    LocalCustomerEngagement::Instance().SetAutoComplete(on);
    LocalAppAnalytics::Instance().SetAutoComplete(on);
    LocalReviewService::Instance().SetAutoComplete(on);
    LocalUrlOpener::Instance().SetAutoComplete(on);
    LocalWebViews::Instance().SetAutoComplete(on);
    LocalJavaBridge::Instance().SetAutoComplete(on);
    LocalDeviceInfo::Instance().SetAutoComplete(on);
}

} // namespace engine::sdk
