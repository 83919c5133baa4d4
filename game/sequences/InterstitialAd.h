#pragma once

#include "game/sequences/BaseAnimationSequence.h"

#include <cstdint>

namespace GameObjects
{
class ProcessingTokensController;
}

namespace AnimationSequences
{

// The interstitial step: one interstitial after a level; after a speed round, when the game
// configuration allows it, the number of interstitials the speed-round ad plan gives for the
// player's days since first activity and games played. Shown ads and failed ads end it alike.
class InterstitialAd final : public BaseAnimationSequence
{
public:
    static constexpr const char* AdGroup = "vorbalina_ads_max";

    // The entries-processing overlay a speed round plays before its interstitials; when absent the
    // step goes on at once.
    engine::Handle<GameObjects::ProcessingTokensController> processingTokens;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PlayAd();
    // After the processing overlay: the interstitials when the configuration allows them, else the end.
    void ProcessingTokensComplete();
    void AdComplete();

    // Interstitials a finished speed round plays (see the ad plan in GameEndInfo::SpeedRoundAdRanges).
    static std::int32_t GetSpeedRoundInterstitialAdsToPlay();
    // "<location>_<adType>_<today's count>", counted on the stored record, which is saved.
    static std::string NextPlacement(const std::string& location, const std::string& adType);
};

} // namespace AnimationSequences
