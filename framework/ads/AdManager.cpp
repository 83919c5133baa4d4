#include "framework/ads/AdManager.h"

#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/QorUser.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/sdk/Services.h"

namespace qor
{

void AdManager::ResetStatics()
{
    Instance = nullptr;
}
VOR_REGISTER_STATICS("qor::AdManager", engine::StaticState::Layer::Framework, &AdManager::ResetStatics)

AdManager* AdManager::GetInstance()
{
    if (!Instance)
    {
        auto* object = engine::Object::Create("[QOR Ad Manager]");
        engine::Runtime::Current().DontDestroyOnLoad(object);
        Instance = object->AddComponent<AdManager>();
    }
    return Instance;
}

void AdManager::Awake()
{
    if (!Instance)
        Instance = this;
}

void AdManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void AdManager::Init(const Responses::GetAppServicesConfigResponse& /*config*/) {}

bool AdManager::ScreenReaderActive()
{
    return engine::access::ScreenReader::Instance().IsEnabled();
}

bool AdManager::UserMaySkipAds()
{
    const auto user = QorUserService::User;
    return user && user->TestUser && Utils::QorDataManager::Ud.SkipAds;
}

void AdManager::PlayInterstitialAd(const std::string& /*group*/, const std::string& /*content*/,
                                   int numberOfAds, const std::string& placement)
{
    _placement = placement;
    _numberOfAds = numberOfAds;
    if (UserMaySkipAds() || ScreenReaderActive() || numberOfAds <= 0)
    {
        Qor::AdCompleteEvent.Invoke();
        return;
    }
    Controller::GetInstance()->StartTask(InterstitialSequence());
}

engine::Task<void> AdManager::InterstitialSequence()
{
    // No interstitial is cached without the ad configuration: the sequence fails before any ad plays.
    Qor::Log("No interstitial ad loaded for " + _placement, Qor::DebugLevel::Debug);
    Qor::AdFailedEvent.Invoke();
    co_return;
}

int AdManager::GetNextRewardedVideo(const std::string& /*group*/, const std::string& /*content*/,
                                    bool tokenReward, bool /*bypassLimits*/) const
{
    if (ScreenReaderActive() && tokenReward)
        return -1;
    return -1; // no ad group holds a loaded rewarded ad
}

void AdManager::PlayRewardedAd(const std::string& /*group*/, const std::string& /*content*/,
                               const std::string& placement)
{
    _placement = placement;
    if (UserMaySkipAds() || ScreenReaderActive())
    {
        Qor::AdCompleteEvent.Invoke();
        return;
    }
    Qor::MusicMuted.Invoke();
    // No group holds a cached rewarded ad.
    Qor::MusicUnMuted.Invoke();
    Qor::AdFailedEvent.Invoke();
}

void AdManager::DeclineRewardedAd(const std::string& group, const std::string& /*content*/, bool tokenReward)
{
    ++_declines[{group, tokenReward}];
}

int AdManager::DeclineCount(const std::string& group, bool tokenReward) const
{
    const auto it = _declines.find({group, tokenReward});
    return it == _declines.end() ? 0 : it->second;
}

void AdManager::LoadFirstAppLovinInterstitialAds(const std::string& /*content*/)
{
    if (_firstInterstitialsRequested)
        return;
    _firstInterstitialsRequested = true;
}

void AdManager::ShowBannerAd(const std::string& group, const std::string& content)
{
    Qor::Log("Banner ad requested: " + group + " " + content, Qor::DebugLevel::Debug);
}

void AdManager::HideBannerAd(const std::string& group)
{
    Qor::Log("Banner ad hidden: " + group, Qor::DebugLevel::Debug);
}

void AdManager::UpdateMaxUserId()
{
    auto& mediation = engine::sdk::Services::AdMediation();
    const auto user = QorUserService::User;
    if (!mediation.IsInitialized() || !user)
        return;
    mediation.SetUserId(user->RegLevel != Qor::UserRegLevels::Guest
                            ? user->Oat
                            : "GUEST_" + Tracker::DeviceId);
    mediation.SetDoNotSell(user->DoNotSell);
    if (user->DoNotSell)
        engine::sdk::Services::AdDataProcessing().SetDataProcessingOptions({"LDU"}, 1, 1000);
    else
        engine::sdk::Services::AdDataProcessing().SetDataProcessingOptions({""});
    mediation.SetAgeRestrictedUser(user->Age >= 1 && user->Age <= 15);
}

std::map<std::string, std::string> AdManager::MoPubSdkVersionInfo() const
{
    std::map<std::string, std::string> info;
    for (const auto& network : engine::sdk::Services::AdMediation().AvailableNetworks())
        info[network.name + "Version"] = network.sdkVersion;
    return info;
}

} // namespace qor
