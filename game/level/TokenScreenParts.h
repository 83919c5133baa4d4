#pragma once

// The layouts of the ad steps and token screens of the end-of-game queue: the interstitial step's
// loader, the rewarded-ad step with its offer panel, the token collect screen and the gift-box bonus
// screen. Each fills a screen made by the
// end-screen builder (its root with the main canvas group and reading group already set).

namespace AnimationSequences
{
class BonusTokens;
class CollectTokens;
class InterstitialAd;
class RewardedAd;
} // namespace AnimationSequences

namespace Controller::SceneParts
{

// The loader that spins while a level's interstitial plays (the speed-round overlay is built apart).
void LayOutInterstitialAd(AnimationSequences::InterstitialAd& screen);
void LayOutRewardedAd(AnimationSequences::RewardedAd& screen,
                      AnimationSequences::CollectTokens* collectTokens);
void LayOutCollectTokens(AnimationSequences::CollectTokens& screen);
void LayOutBonusTokens(AnimationSequences::BonusTokens& screen);

} // namespace Controller::SceneParts
