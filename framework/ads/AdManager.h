#pragma once

#include "framework/core/Qor.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk
{
struct AdInfo;
struct AdError;
struct AdReward;
struct MediationConfiguration;
} // namespace engine::sdk

namespace qor
{

// Interstitial and rewarded ads by named ad group. The remote configuration's ad entries become the
// groups (impression ranges with their network waterfalls per ad type, cache amounts, rewards and
// limits); the day's impression and decline counts live in the stored-data file. The game reaches the
// manager only through the hub's forwarders and learns every outcome through the hub's
// AdCompleteEvent and AdFailedEvent, which the caller assigns just before asking, with MusicMuted and
// MusicUnMuted around the ad.
//
// Nearly everything is process-wide: the component on "[QOR Ad Manager]" only hosts the delayed calls.
// Main thread only.
class AdManager final : public engine::Component
{
public:
    enum class AdType
    {
        Interstitial,
        Rewarded,
        Banner
    };
    VOR_ENUM_NAMES_IN_CLASS(AdType, Interstitial, Rewarded, Banner)

    // The networks a test configuration names by container field (in this order of reading).
    enum class MoPubSdk
    {
        AdColony,
        AdMob,
        AppLovin,
        Facebook,
        Tapjoy,
        HyprMX,
        MoPub
    };
    VOR_ENUM_NAMES_IN_CLASS(MoPubSdk, AdColony, AdMob, AppLovin, Facebook, Tapjoy, HyprMX, MoPub)
    enum class AppNexusSdk
    {
        AppNexus
    };
    VOR_ENUM_NAMES_IN_CLASS(AppNexusSdk, AppNexus)
    enum class AppLovinSdk
    {
        AppLovinMAX
    };
    VOR_ENUM_NAMES_IN_CLASS(AppLovinSdk, AppLovinMAX)

    struct AdImpressionNetworkData
    {
        std::string network;
        std::string placementId;
    };

    // The waterfall for the impressions rangeStart..rangeEnd (inclusive) of the day.
    struct AdImpressionData
    {
        std::int32_t rangeStart = 0;
        std::int32_t rangeEnd = 0;
        std::vector<AdImpressionNetworkData> networks;
    };

    struct CacheableAdNetworkData
    {
        // In test groups the container field that produced the slot ("AppLovinMAX"); else empty.
        std::string name;
        std::string network;
        std::string placementId;
    };

    // One slot that holds or fetches one ad. Idle: both indices -1; loading: loadingIndex is the
    // network asked; loaded: loadedIndex is the network whose ad is ready. appNexusAndroidIndex marks
    // an exchange network that is asked only when the slot plays.
    struct CacheableAdData
    {
        std::int32_t loadingIndex = -1;
        std::int32_t loadedIndex = -1;
        std::int32_t appNexusAndroidIndex = -1;
        std::vector<CacheableAdNetworkData> networks;

        bool IsIdle() const { return loadingIndex < 0 && loadedIndex < 0; }
    };

    // Slot lists keep their elements in place while slots are added at the back.
    using SlotList = std::deque<CacheableAdData>;

    struct AdGroup
    {
        std::string name;
        std::vector<AdImpressionData> interstitialAds;
        SlotList interstitialCachedAds;
        std::int32_t interstitialCacheAmount = 0;
        std::int32_t interstitialImpression = 1;
        std::vector<AdImpressionData> rewardedAds;
        SlotList rewardedCachedAds;
        std::int32_t rewardedCacheAmount = 0;
        std::int32_t rewardedImpression = 1;
        std::int32_t rewardedTokenReward = -1;
        std::int32_t rewardedNonTokenReward = -1;
        std::int32_t rewardedPlayLimit = 0;
        std::int32_t rewardedTokenDecline = 0;
        std::int32_t rewardedTokenDeclineLimit = 0;
        std::int32_t rewardedNonTokenDecline = 0;
        std::int32_t rewardedNonTokenDeclineLimit = 0;
        std::vector<AdImpressionData> bannerAds;
        SlotList bannerCachedAds;
        std::int32_t bannerCacheAmount = 0;
        std::int32_t bannerImpression = 1;
    };

    // The ad being shown, for the completion, click and failure reports.
    struct MoPubAdTrackingData
    {
        engine::DateTime StartTime;
        std::string Type;
        std::string Provider;
        std::string Content;
        std::string PlacementId;
    };

    static constexpr const char* kTestAdsGroup = "TestAds";
    static constexpr const char* kMediationNetwork = "AppLovin MAX";
    static constexpr const char* kExchangeNetwork = "AppNexus";

    // --- process-wide state ---------------------------------------------------------------------------
    // Test groups first, then the others in configuration order; built once per run.
    static inline std::vector<AdGroup> AdGroups;
    // Group of the daily prize's rewarded offers; none when no entry is marked.
    static inline std::optional<std::string> DailyDoublerGroupTitle;
    static inline MoPubAdTrackingData AdTrackingData;

    // The manager; creates the persistent object "[QOR Ad Manager]" with it on first use.
    static AdManager* GetInstance();
    static void InitializeBeforeSceneLoad() { GetInstance(); }

    // --- configuration and groups ----------------------------------------------------------------------
    // Builds the groups from the remote configuration and starts the ad SDKs; acts on the first call only.
    static void Init(const Responses::GetAppServicesConfigResponse& configResponse);
    static void ParseResponse(const Responses::GetAppServicesConfigResponse& configResponse);
    // Appends one test slot per range of the container that starts at `index`.
    static void InitCachedAds(SlotList& cachedAdsList, const Responses::GetAppServicesConfigResponse::AdContainer& adContainer,
                              const std::string& name, std::int32_t index);
    static bool Initialized() { return _initialized; }
    static bool InterstitialPreloadEnabled() { return _enableAppLovinInterstitialAdLoad; }
    static const std::optional<std::string>& MixPanelDebugLevel() { return _mixPanelDebugLevel; }
    static const std::optional<std::string>& TokenExchangeGroupTitle() { return _tokenExchangeGroupTitle; }

    // --- per-day counts ---------------------------------------------------------------------------------
    // Today's stored counters into the groups; entries of another day start again, missing ones are added.
    static void RetrieveImpressionCounts();
    // One counter of every stored entry of that group; a negative rewarded count is one more decline.
    static void UpdateImpressionCounts(const std::string& groupName, AdType type, std::int32_t count, bool tokenReward);
    // Declined offers of the first group of that name today.
    static int DeclineCount(const std::string& groupName, bool tokenReward);

    // --- SDK start and user data ---------------------------------------------------------------------
    static void OnAppNexusSdkInitializedEvent();
    static void OnAppLovinSdkInitializedEvent(const engine::sdk::MediationConfiguration& sdkConfiguration);
    // The mediation SDK's user id, do-not-sell and age flags and the data-processing options; nothing
    // before the SDK has initialised.
    static void UpdateMaxUserId();
    // The exchange's targeting data of the current user (empty texts for guests and do-not-sell users).
    static void UpdateUserData();
    // "<network>Version" -> SDK version, one entry per mediated network.
    static std::map<std::string, std::string> MoPubSdkVersionInfo();
    static void ShowMediationManager();
    // Banners are tracked and logged only: none is requested or shown.
    static void ShowBannerAd(const std::string& groupId, const std::string& adContent);
    static void HideBannerAd(const std::string& groupId);

    // --- cache and waterfall --------------------------------------------------------------------------
    // Tops every group's slots up to its cache amounts and starts loading the idle ones.
    static void UpdateCachedAds(const std::string& adContent);
    // One waterfall step of one slot.
    static void LoadAd(CacheableAdData& adData, AdType type, const std::string& adContent, bool testAd);
    // Makes and loads the interstitial slot of a group that keeps none cached.
    static void LoadUnCachedInterstitialAd(AdGroup& adGroup, const std::string& adContent);
    // Switches preloading of the mediation SDK's interstitials on (once per run).
    static void LoadFirstAppLovinInterstitialAds(const std::string& adContent);

    // --- flows ----------------------------------------------------------------------------------------
    // Plays numberOfAdsToPlay interstitials of the group one after another; one outcome at the end.
    static void PlayInterstitialAd(const std::string& groupId, const std::string& adContent,
                                   std::int32_t numberOfAdsToPlay, const std::string& placement);
    static void PlayTokenExchangeInterstitialVideo(const std::string& adContent);
    // The reward of the group's next playable rewarded ad, or -1. Changes nothing.
    static int GetNextRewardedVideo(const std::string& groupId, const std::string& adContent, bool tokenReward,
                                    bool bypassLimits);
    static void DeclineRewardedAd(const std::string& groupId, const std::string& adContent, bool tokenReward);
    static void PlayRewardedAd(const std::string& groupId, const std::string& adContent, const std::string& placement);
    static const std::string& Placement() { return _placement; }
    static std::int32_t AdsToPlay() { return _adsToPlay; }
    // An interstitial has been handed to an SDK and waits for its outcome.
    static bool InterstitialPending() { return _interstitialPending; }
    // A rewarded ad has been handed to the SDK and its flow has not ended.
    static bool RewardedFlowActive() { return _rewardedFlowActive; }

    static constexpr double kInterstitialTimerSeconds = 5.0;
    static constexpr double kRewardedTimerSeconds = 3.0;
    static constexpr const char* kInterstitialTimerName = "ShowInterstitialAdTimer";
    static constexpr const char* kRewardedTimerName = "ShowRewardedAdTimer";

    // --- analytics ------------------------------------------------------------------------------------
    // Requests and responses are tracked only for the users the configuration picks.
    static bool RequestTrackingOpen();
    static void TrackAdRequest(const std::string& type, const std::string& placementId);
    static void TrackAdResponse(const std::string& type, const std::string& placementId, const std::string& responseString);
    static void TrackAdAttempt(const std::string& type, const CacheableAdData& adData, const std::string& content);
    static void SetAdData(const std::string& type, const std::string& provider, const std::string& placementId,
                          const std::string& content, const engine::DateTime& startTime);
    static void TrackAdStart(const engine::sdk::AdInfo* adInfo);
    static void TrackAdComplete(const engine::sdk::AdInfo* adInfo);
    static void TrackAdEngaged(const engine::sdk::AdInfo* adInfo);
    static void TrackAdRevenuePaid(const std::string& adUnitId, const engine::sdk::AdInfo& adInfo);

    static void ResetStatics();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static bool ScreenReaderActive();
    static bool UserMaySkipAds();
    static std::string UserId();
    // The skip-ad notice with the completion handler the caller assigned (or that handler at once when
    // there is no navigation bar).
    static void PopSkipAd(const std::string& adType, const std::string& adCount);

    // The task of one interstitial: wait for the front slot, then show or skip it.
    static engine::Task<void> PlayInterstitialAd(std::string groupId, std::string adContent);
    static void StartInterstitialTask();
    static void InterstitalAdFinished(bool completed);
    // Hands the front slot's ad to the network that loaded it.
    static void ShowInterstitial(AdGroup& group, const std::string& groupId, const std::string& adContent);
    // The ad now on its way to the screen; its timer starts.
    static void BeginInterstitial(const std::string& unit);
    static void EndInterstitial();
    static void ShowInterstitialAdTimer(int token);
    static void ShowRewardedAdTimer(int token);
    static void EndRewardedFlow();
    // The flows' timers are named delayed calls on the manager's component.
    static void StartTimer(const char* name, double seconds, int token, void (*call)(int));
    static void CancelTimer(const char* name);
    static CacheableAdData* FindLoadingSlot(SlotList AdGroup::*list, const std::string& unit);

    // Load callbacks.
    static void OnInterstitialLoadedEvent(const std::string& interstitialAdUnit, const engine::sdk::AdInfo* adInfo);
    static void OnRewardedVideoLoadedEvent(const std::string& rewardedAdUnit, const engine::sdk::AdInfo& adInfo);
    static void OnAdFailedEvent(const std::string& adUnit, const std::string& errorCode);
    static void OnRewardedAdFailedEvent(const std::string& adUnit, const engine::sdk::AdError& errorInfo);
    static void OnAndroidAdRequestEvent(const std::string& adUnit);
    // Show callbacks.
    static void OnAdDisplayedEvent(const std::string& placementId, const engine::sdk::AdInfo& adInfo);
    static void OnAdShownEvent(const std::string& adUnit);
    static void OnAdDismissedEvent(const std::string& adUnit, const engine::sdk::AdInfo* adInfo);
    static void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const engine::sdk::AdError& errorInfo,
                                                 const engine::sdk::AdInfo& adInfo);
    static void OnAndroidAdRequestFailedEvent(const std::string& adUnit, const std::string& errorCode);
    static void OnAndroidAdLoadedEvent(const std::string& adUnit);
    static void OnAdExpiredEvent(const std::string& adUnit);
    static void OnAdClickedEvent(const std::string& adUnit, const engine::sdk::AdInfo* adInfo);
    static void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const engine::sdk::AdReward& reward,
                                                   const engine::sdk::AdInfo& adInfo);
    static void OnRewardedVideoClosedEvent(const std::string& adUnit, const engine::sdk::AdInfo& adInfo);
    static void OnRewardedVideoFailedToPlayEvent(const std::string& adUnit, const engine::sdk::AdError& errorMsg);

    static inline AdManager* _instance = nullptr;
    static inline bool _initialized = false;
    static inline bool _enableAppLovinInterstitialAdLoad = false;
    static inline bool _adShown = false;
    static inline bool _rewardRegistered = false;
    static inline bool _loadingTestAd = false;
    static inline std::optional<std::string> _currentAdContent;
    static inline std::optional<std::string> _currentGroupId;
    static inline std::int32_t _adsToPlay = 0;
    static inline std::string _placement;
    static inline std::optional<std::string> _tokenExchangeGroupTitle;
    static inline std::optional<std::string> _mixPanelDebugLevel;
    static inline bool _apsInterstitialFirstSessionLoad = true;
    static inline bool _apsRewardedFirstSessionLoad = true;
    // Every ad handed to an SDK gets the next token; a timer acts only for its own ad.
    static inline int _adToken = 0;
    static inline bool _interstitialPending = false;
    static inline std::string _pendingInterstitialUnit;
    static inline int _interstitialToken = 0;
    static inline bool _rewardedFlowActive = false;
    static inline std::string _pendingRewardedUnit;
    static inline int _rewardedToken = 0;
};

} // namespace qor
