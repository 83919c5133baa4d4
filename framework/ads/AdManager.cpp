#include "framework/ads/AdManager.h"

#include "framework/ads/AppNexus.h"
#include "framework/ads/AppNexusManager.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/sdk/Services.h"

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace qor
{

VOR_REGISTER_STATICS("qor::AdManager", engine::StaticState::Layer::Framework, &AdManager::ResetStatics)

namespace
{
using Objects::Controllers::AppNexus::AppNexus;
using Objects::Controllers::AppNexus::AppNexusManager;
using Config = Responses::GetAppServicesConfigResponse;
using Format = engine::sdk::IAdMediation::Format;

constexpr const char* kTestAdsMarker = "test_ads";
// How the header-bidding SDK names the mediation platform its bids are for.
constexpr const char* kHeaderBiddingPlatform = "MAX";

// Reads one 32-bit field of a record by its JSON name.
struct Int32FieldReader
{
    std::string_view wanted;
    std::int32_t value = 0;
    template <class T> void operator()(const char* name, const T& field)
    {
        if constexpr (std::is_same_v<T, std::int32_t>)
        {
            if (wanted == name)
                value = field;
        }
    }
};

// A container's 32-bit field by its JSON name (0 when there is none of that name).
std::int32_t NetworkField(const Config::AdContainer& container, std::string_view fieldName)
{
    Int32FieldReader reader{fieldName};
    // The visitor only reads.
    const_cast<Config::AdContainer&>(container).Fields(reader);
    return reader.value;
}

std::vector<AdManager::AdImpressionData> CopyRanges(const std::vector<Config::AdRange>& ranges)
{
    std::vector<AdManager::AdImpressionData> copied;
    for (const auto& range : ranges)
    {
        AdManager::AdImpressionData data{range.range_start, range.range_end, {}};
        if (range.networks)
            for (const auto& network : *range.networks)
                data.networks.push_back({network.ad_network, network.android_placement});
        copied.push_back(std::move(data));
    }
    return copied;
}

std::string TodayText()
{
    return engine::Culture::Current().ToShortDateString(engine::DateTime::Today());
}

void Debug(const std::string& message)
{
    Qor::Log(message, Qor::DebugLevel::Debug);
}
} // namespace

void AdManager::ResetStatics()
{
    _instance = nullptr;
    AdGroups.clear();
    DailyDoublerGroupTitle.reset();
    AdTrackingData = MoPubAdTrackingData{};
    _initialized = false;
    _enableAppLovinInterstitialAdLoad = false;
    _adShown = false;
    _rewardRegistered = false;
    _loadingTestAd = false;
    _currentAdContent.reset();
    _currentGroupId.reset();
    _adsToPlay = 0;
    _placement.clear();
    _tokenExchangeGroupTitle.reset();
    _mixPanelDebugLevel.reset();
    _apsInterstitialFirstSessionLoad = true;
    _apsRewardedFirstSessionLoad = true;
}

AdManager* AdManager::GetInstance()
{
    if (!_instance)
    {
        auto* object = engine::Object::Create("[QOR Ad Manager]");
        engine::Runtime::Current().DontDestroyOnLoad(object);
        _instance = object->AddComponent<AdManager>();
    }
    return _instance;
}

void AdManager::Start()
{
    engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
}

void AdManager::OnDestroy()
{
    if (_instance == this)
        _instance = nullptr;
}

// --- configuration and groups ------------------------------------------------------------------------

void AdManager::Init(const Responses::GetAppServicesConfigResponse& configResponse)
{
    if (_initialized)
        return;
    _mixPanelDebugLevel = configResponse.app_params ? configResponse.app_params->mixPanelDebugLevel
                                                    : Config::AppServicesAppConfig{}.mixPanelDebugLevel;
    bool preload = true;
    if (configResponse.ad_configuration)
        for (const auto& entry : *configResponse.ad_configuration)
            if (entry.title.find(kTestAdsMarker) == std::string::npos && !entry.InterstitialAd.EnablePreloadOnStart)
                preload = false;
    _enableAppLovinInterstitialAdLoad = preload;
    _initialized = true;
    ParseResponse(configResponse);
}

void AdManager::ParseResponse(const Responses::GetAppServicesConfigResponse& configResponse)
{
    static const std::vector<Config::AppServicesAdConfig> none;
    const auto& entries = configResponse.ad_configuration ? *configResponse.ad_configuration : none;

    auto addTestSlots = [](SlotList& slots, const Config::AdContainer& container, const auto& members) {
        for (const auto member : members)
        {
            const std::string name = engine::EnumName(member);
            const std::int32_t value = NetworkField(container, name);
            if (value != 0)
                InitCachedAds(slots, container, name, value);
        }
    };
    for (const auto& entry : entries)
    {
        if (entry.title.find(kTestAdsMarker) == std::string::npos)
            continue;
        AdGroup group;
        group.name = kTestAdsGroup;
        addTestSlots(group.interstitialCachedAds, entry.InterstitialAd, engine::EnumValues<MoPubSdk>());
        addTestSlots(group.interstitialCachedAds, entry.InterstitialAd, engine::EnumValues<AppNexusSdk>());
        addTestSlots(group.interstitialCachedAds, entry.InterstitialAd, engine::EnumValues<AppLovinSdk>());
        addTestSlots(group.rewardedCachedAds, entry.RewardedAd, engine::EnumValues<MoPubSdk>());
        addTestSlots(group.rewardedCachedAds, entry.RewardedAd, engine::EnumValues<AppLovinSdk>());
        addTestSlots(group.bannerCachedAds, entry.BannerAd, engine::EnumValues<MoPubSdk>());
        AdGroups.push_back(std::move(group));
    }
    for (const auto& entry : entries)
    {
        if (entry.title.find(kTestAdsMarker) != std::string::npos)
            continue;
        if (entry.InterstitialAd.TokenExchange)
            _tokenExchangeGroupTitle = entry.title;
        if (entry.RewardedAd.DailyDoubler)
            DailyDoublerGroupTitle = entry.title;
        AdGroup group;
        group.name = entry.title;
        group.interstitialCacheAmount = entry.InterstitialAd.CacheAmount;
        group.rewardedCacheAmount = entry.RewardedAd.CacheAmount;
        group.rewardedTokenReward = entry.RewardedAd.TokenReward;
        group.rewardedNonTokenReward = entry.RewardedAd.NonTokenReward;
        group.rewardedPlayLimit = entry.RewardedAd.PlayLimit;
        group.rewardedTokenDeclineLimit = entry.RewardedAd.TokenDeclineLimit;
        group.rewardedNonTokenDeclineLimit = entry.RewardedAd.NonTokenDeclineLimit;
        group.bannerCacheAmount = entry.BannerAd.CacheAmount;
        group.interstitialAds = CopyRanges(entry.InterstitialAd.ranges);
        group.rewardedAds = CopyRanges(entry.RewardedAd.ranges);
        group.bannerAds = CopyRanges(entry.BannerAd.ranges);
        AdGroups.push_back(std::move(group));
    }

    RetrieveImpressionCounts();
    OnAppNexusSdkInitializedEvent();

    // The mediation SDK: key, user id (the tracker's device id may not be known yet: UpdateMaxUserId
    // sets it again once the tracker starts), initialise.
    auto& mediation = engine::sdk::Services::AdMediation();
    mediation.SetSdkKey(QorSettings::Instance().maxSdkKey);
    mediation.SetUserId(UserId());
    mediation.Initialize();
    mediation.initialized.Add(&AdManager::OnAppLovinSdkInitializedEvent);

    if (HamburgerMenu::Instance)
        for (const auto& group : AdGroups)
            if (group.name == kTestAdsGroup)
                HamburgerMenu::Instance->AddTestAds(group);
}

void AdManager::InitCachedAds(SlotList& cachedAdsList, const Responses::GetAppServicesConfigResponse::AdContainer& adContainer,
                              const std::string& name, std::int32_t index)
{
    for (const auto& range : adContainer.ranges)
    {
        if (range.range_start != index)
            continue;
        CacheableAdData slot;
        if (range.networks)
            for (const auto& network : *range.networks)
                slot.networks.push_back({name, network.ad_network, network.android_placement});
        cachedAdsList.push_back(std::move(slot));
    }
}

// --- per-day counts ------------------------------------------------------------------------------------

void AdManager::RetrieveImpressionCounts()
{
    auto& storedData = Utils::QorDataManager::GetStoredData();
    auto& stored = storedData.adImpressionCounts;
    const std::string today = TodayText();
    std::vector<Responses::AdImpressionGroup> fresh;
    for (auto& group : AdGroups)
    {
        auto entry = std::find_if(stored.begin(), stored.end(),
                                  [&group](const Responses::AdImpressionGroup& e) { return e.name == group.name; });
        if (entry == stored.end())
        {
            fresh.push_back({today, group.name, 1, 1, 0, 0, 1});
            continue;
        }
        if (entry->storedDate != today)
            *entry = {today, group.name, 1, 1, 0, 0, 1};
        group.interstitialImpression = entry->interstitialImpression;
        group.rewardedImpression = entry->rewardedImpression;
        group.bannerImpression = entry->bannerImpression;
        group.rewardedTokenDecline = entry->rewardedTokenDecline;
        group.rewardedNonTokenDecline = entry->rewardedNonTokenDecline;
    }
    stored.insert(stored.end(), fresh.begin(), fresh.end());
    Utils::QorDataManager::SaveStoredData();
}

void AdManager::UpdateImpressionCounts(const std::string& groupName, AdType type, std::int32_t count, bool tokenReward)
{
    if (Utils::QorDataManager::GetStoredData().adImpressionCounts.empty())
        RetrieveImpressionCounts();
    for (auto& entry : Utils::QorDataManager::GetStoredData().adImpressionCounts)
    {
        if (entry.name != groupName)
            continue;
        switch (type)
        {
        case AdType::Interstitial:
            entry.interstitialImpression = count;
            break;
        case AdType::Rewarded:
            if (count >= 0)
                entry.rewardedImpression = count;
            else if (tokenReward)
                ++entry.rewardedTokenDecline;
            else
                ++entry.rewardedNonTokenDecline;
            break;
        case AdType::Banner:
            entry.bannerImpression = count;
            break;
        default:
            Debug("Unknown Ad Type");
            break;
        }
    }
    Utils::QorDataManager::SaveStoredData();
}

int AdManager::DeclineCount(const std::string& groupName, bool tokenReward)
{
    for (const auto& group : AdGroups)
        if (group.name == groupName)
            return tokenReward ? group.rewardedTokenDecline : group.rewardedNonTokenDecline;
    return 0;
}

// --- SDK start and user data ---------------------------------------------------------------------------

std::string AdManager::UserId()
{
    const auto user = QorUserService::User;
    if (user && user->RegLevel != Qor::UserRegLevels::Guest)
        return user->Oat;
    return "GUEST_" + Tracker::DeviceId;
}

void AdManager::OnAppNexusSdkInitializedEvent()
{
    Debug("OnAppNexusSdkInitializedEvent");
    AppNexusManager::GetInstance()->Init();
    AppNexus::InitBridge(AppNexusManager::kObjectName);
    AppNexusManager::OnDidReceiveAd += [](const std::string& id) { OnInterstitialLoadedEvent(id, nullptr); };
    AppNexusManager::OnRequestFailed += [](const std::string& id, const std::string& error) { OnAdFailedEvent(id, error); };
    AppNexusManager::OnAndroidRequest += [](const std::string& id) { OnAndroidAdRequestEvent(id); };
    AppNexusManager::OnAndroidRequestFailed += [](const std::string& id, const std::string& error) {
        OnAndroidAdRequestFailedEvent(id, error);
    };
    AppNexusManager::OnAndroidAdLoaded += [](const std::string& id) { OnAndroidAdLoadedEvent(id); };
    AppNexusManager::OnDidCloseAd += [](const std::string& id) { OnAdDismissedEvent(id, nullptr); };
    AppNexusManager::OnAdWasClicked += [](const std::string& id) { OnAdClickedEvent(id, nullptr); };
    AppNexusManager::OnAdShownPresent += [](const std::string& id) { OnAdShownEvent(id); };
}

void AdManager::OnAppLovinSdkInitializedEvent(const engine::sdk::MediationConfiguration& /*sdkConfiguration*/)
{
    const auto& settings = QorSettings::Instance();
    auto& bidding = engine::sdk::Services::HeaderBidding();
    bidding.Initialize(settings.apsAndroidId);
    bidding.SetMediationPlatform(kHeaderBiddingPlatform);
    bidding.EnableLogging(settings.apsEnableLogging);
    bidding.EnableTesting(settings.apsEnableTestAds);

    using engine::sdk::AdError;
    using engine::sdk::AdInfo;
    using engine::sdk::AdReward;
    auto& mediation = engine::sdk::Services::AdMediation();
    auto& interstitial = mediation.Events(Format::Interstitial);
    interstitial.loaded.Add([](const std::string& unit, const AdInfo& info) { OnInterstitialLoadedEvent(unit, &info); });
    interstitial.loadFailed.Add([](const std::string& unit, const AdError& error) { OnAdFailedEvent(unit, error.message); });
    interstitial.displayFailed.Add(&AdManager::InterstitialFailedToDisplayEvent);
    interstitial.hidden.Add([](const std::string& unit, const AdInfo& info) { OnAdDismissedEvent(unit, &info); });
    interstitial.displayed.Add(&AdManager::OnAdDisplayedEvent);
    interstitial.clicked.Add([](const std::string& unit, const AdInfo& info) { OnAdClickedEvent(unit, &info); });
    interstitial.revenuePaid.Add(&AdManager::TrackAdRevenuePaid);
    auto& rewarded = mediation.Events(Format::Rewarded);
    rewarded.loaded.Add(&AdManager::OnRewardedVideoLoadedEvent);
    rewarded.loadFailed.Add(&AdManager::OnRewardedAdFailedEvent);
    rewarded.displayFailed.Add(
        [](const std::string& unit, const AdError& error, const AdInfo&) { OnRewardedVideoFailedToPlayEvent(unit, error); });
    rewarded.clicked.Add([](const std::string& unit, const AdInfo& info) { OnAdClickedEvent(unit, &info); });
    rewarded.hidden.Add(&AdManager::OnRewardedVideoClosedEvent);
    rewarded.rewardReceived.Add(&AdManager::OnRewardedVideoReceivedRewardEvent);
    rewarded.displayed.Add(&AdManager::OnAdDisplayedEvent);
    rewarded.revenuePaid.Add(&AdManager::TrackAdRevenuePaid);

    UpdateCachedAds("startup");
}

void AdManager::UpdateMaxUserId()
{
    auto& mediation = engine::sdk::Services::AdMediation();
    if (!mediation.IsInitialized())
        return;
    const auto user = QorUserService::User;
    const bool doNotSell = user && user->DoNotSell;
    mediation.SetUserId(UserId());
    mediation.SetDoNotSell(doNotSell);
    if (doNotSell)
        engine::sdk::Services::AdDataProcessing().SetDataProcessingOptions({"LDU"}, 1, 1000);
    else
        engine::sdk::Services::AdDataProcessing().SetDataProcessingOptions({""});
    mediation.SetAgeRestrictedUser(user && user->Age >= 1 && user->Age <= 15);
}

void AdManager::UpdateUserData()
{
    const auto user = QorUserService::User;
    if (!user || user->RegLevel == Qor::UserRegLevels::Guest || user->DoNotSell)
    {
        AppNexus::UpdateUserData("", "", "", "");
        return;
    }
    std::string segments = user->Segments;
    std::erase_if(segments, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    AppNexus::UpdateUserData(user->Gmt, user->Age == 0 ? std::string() : std::to_string(user->Age),
                             engine::Culture::Invariant().ToUpper(user->Gender), segments);
}

std::map<std::string, std::string> AdManager::MoPubSdkVersionInfo()
{
    std::map<std::string, std::string> info;
    for (const auto& network : engine::sdk::Services::AdMediation().AvailableNetworks())
        info[network.name + "Version"] = network.sdkVersion;
    return info;
}

void AdManager::ShowMediationManager()
{
    engine::sdk::Services::AdMediation().ShowMediationDebugger();
}

void AdManager::ShowBannerAd(const std::string& groupId, const std::string& adContent)
{
    for (const auto& group : AdGroups)
    {
        if (group.name != groupId || group.bannerCachedAds.empty())
            continue;
        const CacheableAdData& front = group.bannerCachedAds.front();
        TrackAdAttempt("Banner", front, adContent);
        const std::string placement = front.networks.empty() ? std::string() : front.networks.front().placementId;
        Debug((front.loadedIndex >= 0 ? "Showing Banner ad: " : "Skipping Banner ad: ") + placement);
    }
}

void AdManager::HideBannerAd(const std::string& groupId)
{
    for (const auto& group : AdGroups)
    {
        if (group.name != groupId || group.bannerCachedAds.empty() || group.bannerCachedAds.front().loadedIndex < 0)
            continue;
        const auto& networks = group.bannerCachedAds.front().networks;
        Debug("hiding Banner ad: " + (networks.empty() ? std::string() : networks.front().placementId));
    }
}

// --- cache and waterfall ---------------------------------------------------------------------------

void AdManager::UpdateCachedAds(const std::string& /*adContent*/) {}

void AdManager::LoadFirstAppLovinInterstitialAds(const std::string& /*adContent*/)
{
    if (_enableAppLovinInterstitialAdLoad)
        return;
    _enableAppLovinInterstitialAdLoad = true;
    Debug("LoadAd: LoadFirstAppLovinInterstitialAds");
}

void AdManager::OnInterstitialLoadedEvent(const std::string& interstitialAdUnit, const engine::sdk::AdInfo* /*adInfo*/)
{
    Debug("LoadAd: OnInterstitialLoadedEvent " + interstitialAdUnit);
}

void AdManager::OnRewardedVideoLoadedEvent(const std::string& /*rewardedAdUnit*/, const engine::sdk::AdInfo& /*adInfo*/) {}

void AdManager::OnAdFailedEvent(const std::string& adUnit, const std::string& errorCode)
{
    Debug("OnAdFailedEvent: " + adUnit + " - " + errorCode);
}

void AdManager::OnRewardedAdFailedEvent(const std::string& adUnit, const engine::sdk::AdError& errorInfo)
{
    Debug("OnRewardedAdFailedEvent: " + adUnit + " - " + errorInfo.message);
}

void AdManager::OnAndroidAdRequestEvent(const std::string& adUnit)
{
    Debug("OnAndroidAdRequestEvent: " + adUnit);
}

// --- flows --------------------------------------------------------------------------------------------

bool AdManager::ScreenReaderActive()
{
    return engine::access::ScreenReader::Instance().IsEnabled();
}

bool AdManager::UserMaySkipAds()
{
    const auto user = QorUserService::User;
    return user && user->TestUser && Utils::QorDataManager::Ud.SkipAds;
}

void AdManager::PlayInterstitialAd(const std::string& /*groupId*/, const std::string& /*adContent*/,
                                   std::int32_t numberOfAdsToPlay, const std::string& placement)
{
    _placement = placement;
    _adsToPlay = numberOfAdsToPlay;
    if (UserMaySkipAds() || ScreenReaderActive() || numberOfAdsToPlay <= 0)
    {
        Qor::AdCompleteEvent.Invoke();
        return;
    }
    Controller::GetInstance()->StartTask(InterstitialSequence());
}

engine::Task<void> AdManager::InterstitialSequence()
{
    Debug("No interstitial ad loaded for " + _placement);
    Qor::AdFailedEvent.Invoke();
    co_return;
}

int AdManager::GetNextRewardedVideo(const std::string& /*groupId*/, const std::string& /*adContent*/, bool tokenReward,
                                    bool /*bypassLimits*/)
{
    if (ScreenReaderActive() && tokenReward)
        return -1;
    return -1;
}

void AdManager::DeclineRewardedAd(const std::string& groupId, const std::string& /*adContent*/, bool tokenReward)
{
    for (auto& group : AdGroups)
    {
        if (group.name != groupId)
            continue;
        ++(tokenReward ? group.rewardedTokenDecline : group.rewardedNonTokenDecline);
        UpdateImpressionCounts(groupId, AdType::Rewarded, -1, tokenReward);
    }
}

void AdManager::PlayRewardedAd(const std::string& /*groupId*/, const std::string& /*adContent*/,
                               const std::string& placement)
{
    _placement = placement;
    if (UserMaySkipAds() || ScreenReaderActive())
    {
        Qor::AdCompleteEvent.Invoke();
        return;
    }
    Qor::MusicMuted.Invoke();
    Qor::MusicUnMuted.Invoke();
    Qor::AdFailedEvent.Invoke();
}

void AdManager::OnAdDisplayedEvent(const std::string& placementId, const engine::sdk::AdInfo& /*adInfo*/)
{
    OnAdShownEvent(placementId);
}

void AdManager::OnAdShownEvent(const std::string& adUnit)
{
    Debug("OnInterstitialShownEvent: " + adUnit);
    _adShown = true;
}

void AdManager::OnAdDismissedEvent(const std::string& adUnit, const engine::sdk::AdInfo* /*adInfo*/)
{
    Debug("OnAdDismissedEvent: " + adUnit);
}

void AdManager::InterstitialFailedToDisplayEvent(const std::string& adUnitId, const engine::sdk::AdError& errorInfo,
                                                 const engine::sdk::AdInfo& /*adInfo*/)
{
    Debug("InterstitialFailedToDisplayEvent: " + adUnitId + " - " + errorInfo.message);
}

void AdManager::OnAndroidAdRequestFailedEvent(const std::string& adUnit, const std::string& /*errorCode*/)
{
    Debug("OnAndroidAdRequestFailedEvent: " + adUnit);
}

void AdManager::OnAndroidAdLoadedEvent(const std::string& adUnit)
{
    Debug("OnAndroidAdLoadedEvent: " + adUnit);
}

void AdManager::OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const engine::sdk::AdReward& reward,
                                                   const engine::sdk::AdInfo& /*adInfo*/)
{
    Debug("OnRewardedVideoReceivedRewardEvent: " + adUnitId + " - " + reward.label + " - " + std::to_string(reward.amount));
    _rewardRegistered = true;
}

void AdManager::OnRewardedVideoClosedEvent(const std::string& adUnit, const engine::sdk::AdInfo& /*adInfo*/)
{
    Debug("OnRewardedVideoClosedEvent: " + adUnit);
}

void AdManager::OnRewardedVideoFailedToPlayEvent(const std::string& adUnit, const engine::sdk::AdError& errorMsg)
{
    Debug("OnRewardedVideoFailedToPlayEvent: " + adUnit + " - " + errorMsg.message);
}

// --- analytics -----------------------------------------------------------------------------------------

void AdManager::OnAdClickedEvent(const std::string& adUnit, const engine::sdk::AdInfo* /*adInfo*/)
{
    Debug("OnAdClickedEvent: " + adUnit);
}

void AdManager::TrackAdRevenuePaid(const std::string& /*adUnitId*/, const engine::sdk::AdInfo& /*adInfo*/) {}

void AdManager::TrackAdAttempt(const std::string& type, const CacheableAdData& adData, const std::string& content)
{
    if (content.empty())
        Qor::Log("content is empty on TrackAdAttempt", Qor::DebugLevel::Error);
    std::string provider;
    std::string placementId;
    for (const auto& network : adData.networks)
    {
        if (!provider.empty())
            provider += ", ";
        provider += network.network;
        if (!placementId.empty())
            placementId += ", ";
        placementId += network.placementId;
    }
    Qor::Track("Ad_Attempt", {{"Type", type}, {"Provider", provider}, {"PlacementId", placementId}, {"Content", content}});
}

void AdManager::SetAdData(const std::string& type, const std::string& provider, const std::string& placementId,
                          const std::string& content, const engine::DateTime& startTime)
{
    AdTrackingData = MoPubAdTrackingData{startTime, type, provider, content, placementId};
}

} // namespace qor
