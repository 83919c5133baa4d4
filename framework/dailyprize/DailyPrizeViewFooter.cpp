// The daily prize view's footer: its slides between Full, Partial and None, the glow fade and the
// doubler offer that a show may lead to.
#include "framework/dailyprize/DailyPrizeView.h"

#include "framework/ads/AdManager.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace qor
{
namespace
{

// Read afresh at each call, so a configuration that arrives late counts from the next footer
// change on. Until then the answer is false.
bool AutoPop()
{
    return Uninav::ConfigResponse && Uninav::ConfigResponse->app_params &&
           Uninav::ConfigResponse->app_params->dailyPrizeAutoPop;
}

// Looks the instance up when it runs, so it can be queued at the end of a sequence without holding
// a pointer that may go stale.
void PopDoubler()
{
    if (DailyPrize* prize = DailyPrize::Instance)
        prize->PopDoublerUi();
}

// Moves in the parent's space and touches y only. With a duration of 0 it serves the changes that
// are not animated.
engine::Tween SlideY(engine::Transform& frame, float y, float duration)
{
    return engine::Tweens::LocalMoveY(frame, y, duration).SetEase(engine::Ease::OutCubic);
}

} // namespace

// The cheap tests come first, so the video lookup is made only for an eligible player whose footer
// does not show the doubler yet. A result of 0 counts as an offer; only negative ones mean none. A
// missing group title is passed as an empty string.
bool DailyPrizeView::DoublerOfferReady(bool doublerEligible) const
{
    if (_footerDoublerActive || !doublerEligible)
        return false;
    return Qor::GetNextRewardedVideo(AdManager::DailyDoublerGroupTitle.value_or(std::string()), "daily_doubler",
                                     false, false) >= 0;
}

// Common start of every footer change. It overwrites the current state with Transition, so callers
// must copy the old state first, and they must store the finished sequence in _footerAnimation or
// the next change cannot find and end it.
engine::Sequence DailyPrizeView::BeginFooterChange(bool animate, float& duration)
{
    // A change still sliding jumps to its end; its pending steps (state, doubler pop, sounds) are dropped.
    if (_footerAnimation.IsActive())
        _footerAnimation.Kill(true);
    // A negative configured duration becomes 0, the same as a change without animation.
    duration = animate ? std::max(0.0f, footerAnimationDuration) : 0.0f;
    // The final state is written by a callback at the end of the slide. Until then no early return
    // in the show and hide methods matches, so a new change can take over midway.
    _currentFooterState = Qor::DailyPrizeFooterState::Transition;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    return sequence;
}

// Shared by both shows. The from argument has to be the state before BeginFooterChange, since the
// member already reads Transition here.
void DailyPrizeView::AppendFooterRise(engine::Sequence& sequence, Qor::DailyPrizeFooterState from, float duration,
                                      bool animateGiftBox)
{
    if (engine::Transform* button = footerPrizeButtonRectTransform.Get())
        sequence.Insert(0, SlideY(*button, 0, duration));
    // Coming from Full or Partial, the glow and gift box are already up and only the button moves.
    // After an interrupted change it is unknown how far they got, so Transition is treated like
    // None.
    if (from != Qor::DailyPrizeFooterState::Transition && from != Qor::DailyPrizeFooterState::None)
        return;
    if (engine::ui::Image* ray = glowRay.Get())
        sequence.Insert(0, engine::ui::UiTweens::Fade(*ray, 0.75f, duration));
    if (animateGiftBox)
        sequence.Insert(0, AnimateGiftBox(false));
}

// Brings the footer to Full and may lead on to the doubler. The previous state is noted even when
// the footer is already Full and nothing else happens; in that case a doubler that has become
// possible is picked up by RefreshDoublerState.
void DailyPrizeView::ShowFooter(bool doublerEligible, bool animate, bool animateGiftBox)
{
    if (!DailyPrize::IsInitialized)
        return;
    _previousFooterState = _currentFooterState;
    if (_currentFooterState == Qor::DailyPrizeFooterState::Full)
        return;
    const Qor::DailyPrizeFooterState from = _currentFooterState;
    float d = 0;
    engine::Sequence sequence = BeginFooterChange(animate, d);
    if (engine::Transform* bar = footerBgRectTransform.Get())
    {
        // Without animation the bar goes straight to its shown place. With it, 180 is only the
        // first swing, and the moves below bring it home.
        sequence.Insert(0, SlideY(*bar, animate ? 180.0f : FooterBarShownY, d));
        if (animate)
        {
            // The bar overshoots and settles.
            sequence.Insert(0.2f, engine::Tweens::LocalMoveY(*bar, -100, 0.75f));
            // Each move begins before the one before it has ended: 0.2 to 0.95 s, then 0.4 to 1.15
            // s. The last ends at 1.7 s, so an animated show reaches Full no earlier than that.
            sequence.Insert(0.4f, engine::Tweens::LocalMoveY(*bar, 70, 0.75f));
            sequence.Insert(0.55f, engine::Tweens::LocalMoveY(*bar, -30, 1));
            sequence.Insert(0.7f, engine::Tweens::LocalMoveY(*bar, FooterBarShownY, 1));
        }
    }
    AppendFooterRise(sequence, from, d, animateGiftBox);
    // Appended before any doubler steps, so the state is already Full while the doubler look
    // plays.
    sequence.AppendCallback([this] { _currentFooterState = Qor::DailyPrizeFooterState::Full; });

    // An active look is never started twice; the one question left is whether the player has lost
    // the right to it. The reset takes effect at once, not at the end of the slide.
    if (_footerDoublerActive)
    {
        if (!doublerEligible)
            ResetFooter();
    }
    else if (DoublerOfferReady(doublerEligible))
    {
        // With the welcome popup due, the doubler is held back until the daily rewards have
        // finished. Otherwise its steps join this same sequence and play after the slide.
        if (WelcomeEntriesPopupController::IsEligible())
            WaitForDailyRewards();
        else
            AppendDoublerSteps(sequence, AutoPop());
    }
    _footerAnimation = sequence;
}

// The Partial counterpart of ShowFooter: the bar stops at FooterBarPartialY without overshoot, and
// the doubler starts from here only when auto pop is on.
void DailyPrizeView::ShowGiftBox(bool doublerEligible, bool animate, bool animateGiftBox)
{
    if (!DailyPrize::IsInitialized)
        return;
    _previousFooterState = _currentFooterState;
    if (_currentFooterState == Qor::DailyPrizeFooterState::Partial)
        return;
    const Qor::DailyPrizeFooterState from = _currentFooterState;
    float d = 0;
    engine::Sequence sequence = BeginFooterChange(animate, d);
    if (engine::Transform* bar = footerBgRectTransform.Get())
        sequence.Insert(0, SlideY(*bar, FooterBarPartialY, d));
    AppendFooterRise(sequence, from, d, animateGiftBox);
    sequence.AppendCallback([this] { _currentFooterState = Qor::DailyPrizeFooterState::Partial; });

    if (_footerDoublerActive)
    {
        if (!doublerEligible)
            ResetFooter();
    }
    else if (DoublerOfferReady(doublerEligible) && AutoPop())
    {
        // The look and the offer begin together.
        sequence.AppendCallback(PopDoubler);
        // Runs the look as a sequence of its own from a callback, so the active flag is set when
        // the slide ends. ShowFooter differs: it builds the look into the slide and sets the flag
        // straight away.
        sequence.AppendCallback([this] { DoublerFooterAnimation(); });
    }
    _footerAnimation = sequence;
}

// Bar and button slide to the hidden height while the glow fades to 0. If the footer is already
// hidden it returns before noting a previous state, unlike the two shows.
void DailyPrizeView::HideFooter(bool animate)
{
    if (_currentFooterState == Qor::DailyPrizeFooterState::None)
        return;
    _previousFooterState = _currentFooterState;
    float d = 0;
    engine::Sequence sequence = BeginFooterChange(animate, d);
    if (engine::Transform* bar = footerBgRectTransform.Get())
        sequence.Insert(0, SlideY(*bar, FooterHiddenY, d));
    if (engine::Transform* button = footerPrizeButtonRectTransform.Get())
        sequence.Insert(0, SlideY(*button, FooterHiddenY, d));
    if (engine::ui::Image* ray = glowRay.Get())
        sequence.Insert(0, engine::ui::UiTweens::Fade(*ray, 0, d));
    sequence.AppendCallback([this] { _currentFooterState = Qor::DailyPrizeFooterState::None; });
    _footerAnimation = sequence;
    // Out of sight the doubler look's effects stop; the look itself stays for the next show.
    if (_footerDoublerActive)
        ActivateDoublerBackgroundAnimations(false);
}

// Building the steps already marks the doubler as active, long before the sequence reaches them.
// Call it only once the offer is certain. The pop waits for the full length of the look.
void DailyPrizeView::AppendDoublerSteps(engine::Sequence& sequence, bool popAfter)
{
    sequence.Append(DoublerFooterAnimation());
    if (popAfter)
        sequence.AppendCallback(PopDoubler);
}

// The handler is kept in a member because the same one is needed again to unsubscribe, here or in
// OnDailyRewardsFinished.
void DailyPrizeView::WaitForDailyRewards()
{
    // One wait at a time, beside whatever else listens (the lobby's handler keeps running).
    if (_dailyRewardsHandler)
        Qor::DailyRewardsFinished -= _dailyRewardsHandler;
    // Held by handle: a view gone by then is simply skipped.
    _dailyRewardsHandler = engine::EventHandler<>([self = engine::Handle<DailyPrizeView>(this)] {
        if (DailyPrizeView* view = self.Get())
            view->OnDailyRewardsFinished();
    });
    Qor::DailyRewardsFinished += _dailyRewardsHandler;
}

// Unsubscribes before anything else, so one wait leads to one doubler however often the event
// fires later.
void DailyPrizeView::OnDailyRewardsFinished()
{
    Qor::DailyRewardsFinished -= _dailyRewardsHandler;
    _dailyRewardsHandler = {};
    // A footer slide still running keeps its place: the doubler follows its end; an ended one is
    // followed at once.
    const auto doubler = [this] {
        engine::Sequence sequence = engine::Tweens::CreateSequence();
        AppendDoublerSteps(sequence, AutoPop());
        sequence.SetTarget(this);
    };
    // A slide of 1.7 s that has run 1.2 s leaves 0.5 s to wait. A finished or killed slide gives
    // 0, and the doubler starts within this call.
    const float remaining = _footerAnimation.IsActive() && !_footerAnimation.IsComplete()
                                ? _footerAnimation.Duration() - _footerAnimation.Elapsed()
                                : 0.0f;
    if (remaining > 0)
        engine::Tweens::DelayedCall(remaining, doubler).SetTarget(this);
    else
        doubler();
}

// The returned sequence lasts the asked duration whichever parts are wired, so a caller can chain
// on it. A negative duration is handled as 0.
engine::Sequence DailyPrizeView::FadeFooterGlow(float alpha, float duration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    const float d = std::max(0.0f, duration);
    engine::ui::CanvasGroup* rings = footerGlowRingsCanvasGroup.Get();
    engine::ui::Image* rays = footerRays.Get();
    if (d <= 0)
    {
        // A sequence only starts next frame; a fade in no time takes effect now.
        if (rings)
            rings->SetAlpha(alpha);
        if (rays)
            rays->SetAlpha(alpha);
    }
    else
    {
        if (rings)
            sequence.Insert(0, engine::ui::UiTweens::Fade(*rings, alpha, d));
        if (rays)
            sequence.Insert(0, engine::ui::UiTweens::Fade(*rays, alpha, d));
    }
    // With neither rings nor rays the sequence is still empty; a fade of 0.5 s then gets 0.5 s of
    // plain waiting.
    if (sequence.Duration() < d)
        sequence.AppendInterval(d - sequence.Duration());
    sequence.SetTarget(this);
    return sequence;
}

// Re-checks the doubler without moving the footer. A hidden footer is left alone; an active look
// is only ever ended here, and a new one starts now or once the open panel closes.
void DailyPrizeView::RefreshDoublerState(bool doublerEligible)
{
    if (_currentFooterState == Qor::DailyPrizeFooterState::None)
        return;
    if (_footerDoublerActive)
    {
        if (!doublerEligible)
            ResetFooter();
        return;
    }
    if (!DoublerOfferReady(doublerEligible))
        return;
    if (!_mainUIActive)
    {
        StartDoubler();
        return;
    }
    // One start, however many refreshes come while the panel is open.
    _mainUIClosed -= engine::Bind(this, &DailyPrizeView::StartDoublerAfterClose);
    // The removal before it works only if two Bind results for the same view and method compare
    // equal; otherwise handlers would pile up with each refresh.
    _mainUIClosed += engine::Bind(this, &DailyPrizeView::StartDoublerAfterClose);
}

// Takes itself off the event first, so later closings do not start the doubler again.
void DailyPrizeView::StartDoublerAfterClose()
{
    _mainUIClosed -= engine::Bind(this, &DailyPrizeView::StartDoublerAfterClose);
    StartDoubler();
}

// With the flag cleared, DoublerOfferReady can say yes again at the next show or refresh.
void DailyPrizeView::ResetFooter()
{
    _footerDoublerActive = false;
}

} // namespace qor
