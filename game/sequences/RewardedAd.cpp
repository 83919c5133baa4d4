/*
 * Runs a queue step that trades a watched ad for tokens. Init builds one timeline in which the
 * header, the balance and the offer panel enter in turn, and the panel then calls back into
 * AcceptAd or DeclineAd. AcceptAd puts two handlers into static Qor slots, and whichever outcome
 * arrives empties both. After a finished ad the reward claim must be answered before the step
 * ends, because OnGameReward writes the shared GameEndInfo figures and queues the next screen
 * first.
 */
#include "game/sequences/RewardedAd.h"

#include "game/data/GameEndInfo.h"
#include "game/sequences/CollectTokens.h"
#include "game/sequences/InterstitialAd.h"
#include "game/sequences/RewardedAdOffer.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/StarBanner.h"
#include "game/widgets/WidgetTweens.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Enum.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

bool RewardedAd::IsSpeedRound()
{
    return GameEndInfo::Type == GameEndInfo::GameType::DailyChallenge;
}

// Shared by the play and decline calls, so both report the same content name for a given game
// type.
const char* RewardedAd::AdContent()
{
    return IsSpeedRound() ? "Challenge" : "Game";
}

void RewardedAd::PlaySoundEffect(Sounds name)
{
    Controller::AudioController::PlayNamedEffect(audioClips, name);
}

void RewardedAd::Start()
{
    BaseAnimationSequence::Start();
    ToggleScreen(0, false);
    if (auto* banner = starBanner.Get())
        banner->StartBannerScroll();
    // The resting place is read before Init shifts the header, since both the raised start and the
    // landing point are computed from it.
    if (header)
        _headerOgPosition = header->LocalPosition();
    // The reader starts on the title whenever this screen's group is on.
    if (auto* root = groupRoot.Get())
        root->startElement = titleLabelAda.Get();
}

void RewardedAd::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    HideDailyPrizeFooterWhenLoading();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    // Completing a former showing's timeline puts whatever it moved (the shaken view too) at its end.
    _timeline.Kill(true);

    // Measured from the saved place and not the current one, so repeated showings do not drift: a
    // header resting at y 500 starts at 1400.
    if (header)
        header->SetLocalPosition(_headerOgPosition + engine::Vector3{0, 900, 0});
    ToggleScreen(1, true);
    GameObjects::DynamicNumberContainer* balance = totalTokensLabel.Get();
    if (balance)
    {
        balance->SetInitialText(static_cast<float>(GameEndInfo::TrueTokenBalance));
        balance->AdjustContainerPosition(0, 700, 0, engine::Ease::Linear);
    }
    if (auto* burst = confetti.Get())
    {
        burst->SetAttributes(1.0f, 0.25f, 0.5f, engine::Ease::OutQuint);
        burst->Spray(false);
    }

    // The callbacks below test this handle before use, so one that fires after the screen is gone
    // does nothing.
    engine::Handle<RewardedAd> self(this);
    _timeline = engine::Tweens::CreateSequence();
    _timeline.SetTarget(this);
    _timeline.InsertCallback(0,
                             [self]
                             {
                                 if (self)
                                     self->PlaySoundEffect(Sounds::NiceJob2);
                             });
    // Appended parts run back to back. With header and balance both present, the header moves from
    // 0 to 0.75 s, the balance from 0.75 to 1.25 s, and the offer's own timeline starts at 1.25 s;
    // an absent part leaves no gap.
    if (header)
        _timeline.Append(
            engine::Tweens::LocalMove(*header, _headerOgPosition, 0.75f).SetEase(engine::Ease::OutBack));
    if (balance)
        _timeline.Append(balance->MoveContainerToOriginalPos(0.5f, engine::Ease::OutBounce));
    if (Ads::RewardedAdOffer* offer = rewardedAdScreen.Get())
        _timeline.Append(offer->Init(
            [self]
            {
                if (self)
                    self->AcceptAd();
            },
            [self]
            {
                if (self)
                    self->DeclineAd();
            }));
}

void RewardedAd::AcceptAd()
{
    // Both handlers are in place before the video is requested, so an outcome reported at once
    // still finds them.
    qor::Qor::AdCompleteEvent = engine::Bind(this, &RewardedAd::AdComplete);
    qor::Qor::AdFailedEvent = engine::Bind(this, &RewardedAd::AdFailed);
    BaseAnimationSequence::PreEndSequence();
    const std::string placement = IsSpeedRound() ? InterstitialAd::NextPlacement("SpeedRound", "Rewarded")
                                                 : InterstitialAd::NextPlacement("RewardVideoTokens", "Rewarded");
    qor::Qor::PlayRewardedVideo(AdGroup, AdContent(), placement);
}

void RewardedAd::DeclineAd()
{
    qor::Qor::DeclineRewardedAd(AdGroup, AdContent(), true);
    EndSequence();
}

// A failed ad makes no claim, so the token figures stay as they were and no collect screen is
// queued.
void RewardedAd::AdFailed()
{
    qor::Qor::AdCompleteEvent = nullptr;
    qor::Qor::AdFailedEvent = nullptr;
    EndSequence();
}

void RewardedAd::AdComplete()
{
    // Emptying both slots keeps a late second outcome from claiming again or ending the step
    // twice.
    qor::Qor::AdCompleteEvent = nullptr;
    qor::Qor::AdFailedEvent = nullptr;
    engine::Handle<RewardedAd> self(this);
    auto onReward = [self](const Responses::GameRewardResponse* response)
    {
        if (self)
            self->OnGameReward(response);
    };
    StartTask(GameReward(GameEndInfo::VideoRewardToken, std::move(onReward), false));
}

void RewardedAd::OnGameReward(const Responses::GameRewardResponse* response)
{
    // Figures first, then the queue, then the end: the collect screen must already be queued when
    // this step gives way. A null response skips the first two but still ends the step, so the
    // queue cannot stall here.
    if (response)
    {
        GameEndInfo::TokensBalance = response->previous_balance;
        GameEndInfo::TokensAwarded = response->tokens_awarded;
        GameEndInfo::TokensEarned = response->tokens_earned;
        AddToAnimation(collectTokens.Get());
    }
    EndSequence();
}

} // namespace AnimationSequences
