#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"

#include <map>
#include <string>
#include <utility>

namespace qor::Responses
{
struct GetAppServicesConfigResponse;
}

namespace qor
{

// Interstitial and rewarded ads. The outcome of every request reaches the caller only through the
// hub's AdCompleteEvent and AdFailedEvent, which the caller assigns just before asking.
// (The ad groups, waterfalls and preloading come with the remote configuration's ad code; with no
// group loaded every request fails as "no ad".)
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

    static inline AdManager* Instance = nullptr;
    // The manager; creates the persistent object "[QOR Ad Manager]" with it on first use.
    static AdManager* GetInstance();

    // Builds the ad groups from the remote configuration; acts on the first call only.
    static void Init(const Responses::GetAppServicesConfigResponse& config);

    void PlayInterstitialAd(const std::string& group, const std::string& content, int numberOfAds,
                            const std::string& placement);
    // The reward of the next rewarded ad of that group, or -1 when none can be shown. Changes nothing.
    int GetNextRewardedVideo(const std::string& group, const std::string& content, bool tokenReward,
                             bool bypassLimits) const;
    void PlayRewardedAd(const std::string& group, const std::string& content, const std::string& placement);
    void DeclineRewardedAd(const std::string& group, const std::string& content, bool tokenReward);
    int DeclineCount(const std::string& group, bool tokenReward) const;
    // Runs once per run.
    void LoadFirstAppLovinInterstitialAds(const std::string& content);
    bool FirstInterstitialsRequested() const { return _firstInterstitialsRequested; }
    void ShowBannerAd(const std::string& group, const std::string& content);
    void HideBannerAd(const std::string& group);
    void UpdateMaxUserId();
    // "<network>Version" -> SDK version, one entry per mediated network.
    std::map<std::string, std::string> MoPubSdkVersionInfo() const;

    const std::string& Placement() const { return _placement; }
    int NumberOfAds() const { return _numberOfAds; }

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static bool ScreenReaderActive();
    static bool UserMaySkipAds();
    engine::Task<void> InterstitialSequence();

    std::string _placement;
    int _numberOfAds = 0;
    std::map<std::pair<std::string, bool>, int> _declines;
    bool _firstInterstitialsRequested = false;
};

} // namespace qor
