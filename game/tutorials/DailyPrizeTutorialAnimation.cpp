/*
 * Plays a coaching overlay: fade in, headline, arrow, a hold, then a fade out that records it as
 * shown. Init builds one paused sequence, StartAnimation restarts it, and the callback at its end
 * runs FinishAnimation. Opening the daily prize panel pauses the sequence and closing it resumes
 * it, with the two handlers swapping subscriptions as they run. Init has to come before
 * StartAnimation, because the sequence is built there.
 */
#include "game/tutorials/DailyPrizeTutorialAnimation.h"

#include "game/data/DataManager.h"
#include "game/shell/QorFrameworkController.h"

#include "framework/core/Qor.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

// Matches the whole string exactly; any other value gets the headline that names no period.
const char* DailyPrizeTutorialAnimation::HeadlineFor(const std::string& featuredPrize)
{
    if (featuredPrize == "dailyprize")
        return "Click to see the \nDaily Prize";
    if (featuredPrize == "weeklyprize")
        return "Click to see the \nWeekly Prize";
    if (featuredPrize == "monthlyprize")
        return "Click to see the \nMonthly Prize";
    return "Click to see the Prize";
}

void DailyPrizeTutorialAnimation::Init()
{
    // A second run would take the displaced headline as its resting place: with a rest at y 50 the
    // start is -150, and recording again would make -150 the rest and -350 the start. SetAnimation
    // sets the flag.
    if (_initialized)
        return;
    if (auto* headline = headline1.Get())
    {
        _headLinePosition1 = headline->GetTransform().LocalPosition();
        _headLineAnimationStartPosition = _headLinePosition1 - engine::Vector3{0, 200, 0};
    }
    if (auto* group = canvasGroup.Get())
        group->SetBlocksRaycasts(false);
    qor::Qor::DailyPrizeSwivelOpened += engine::Bind(this, &DailyPrizeTutorialAnimation::PauseCoaching);
    SetAnimation();
}

void DailyPrizeTutorialAnimation::SetAnimation()
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Without auto-kill the sequence outlives its end, so Restart can play it again.
    sequence.SetTarget(this).SetAutoKill(false);
    if (auto* group = canvasGroup.Get())
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 1.0f, 0.25f));
    if (auto* headline = headline1.Get())
    {
        auto& t = headline->GetTransform();
        t.SetLocalPosition(_headLineAnimationStartPosition);
        t.SetLocalScale({0, 0, 0});
        engine::Tween move = engine::Tweens::LocalMove(t, _headLinePosition1, 0.5f);
        move.SetEase(engine::Ease::OutBack);
        sequence.Insert(0.25f, move);
        sequence.Insert(0.25f, engine::Tweens::Scale(t, 1.0f, 0.5f));
    }
    if (auto* a = arrow.Get())
    {
        a->SetLocalScale({0, 0, 0});
        engine::Tween grow = engine::Tweens::Scale(*a, 1.0f, 0.3f);
        grow.SetEase(engine::Ease::OutBounce);
        sequence.Insert(0.75f, grow);
    }
    // With the default hold the timeline is: fade 0 to 0.25, headline 0.25 to 0.75, arrow 0.75 to
    // 1.05, finish at 4.75. The hold counts from the arrow's start, and holdSeconds is read here,
    // so a later change needs a new SetAnimation.
    sequence.InsertCallback(0.75f + holdSeconds, [this] { FinishAnimation(); });
    sequence.Pause();
    _animationSequence = sequence;
    _initialized = true;
}

void DailyPrizeTutorialAnimation::StartAnimation()
{
    if (auto* group = canvasGroup.Get())
        group->SetBlocksRaycasts(true);
    // Raised with true here and with false in FinishAnimation, so the pause lasts through the hold
    // and any time the panel is open.
    Controller::QorFrameworkController::pauseGameAda.Invoke(true);
    const auto& config = qor::Uninav::ConfigResponse;
    const std::string featured = config ? config->featured_prize : std::string();
    const char* text = HeadlineFor(featured);
    if (auto* headline = headline1.Get())
        headline->SetText(text);
    qor::Qor::SpeakText(text);
    _animationSequence.Restart();
}

void DailyPrizeTutorialAnimation::PauseCoaching()
{
    // Trades the open handler for the close handler; UnpauseCoaching trades them back, ready for
    // the next opening.
    qor::Qor::DailyPrizeSwivelOpened -= engine::Bind(this, &DailyPrizeTutorialAnimation::PauseCoaching);
    qor::Qor::DailyPrizeSwivelClosed += engine::Bind(this, &DailyPrizeTutorialAnimation::UnpauseCoaching);
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
    _animationSequence.Pause();
}

void DailyPrizeTutorialAnimation::UnpauseCoaching()
{
    qor::Qor::DailyPrizeSwivelOpened += engine::Bind(this, &DailyPrizeTutorialAnimation::PauseCoaching);
    qor::Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyPrizeTutorialAnimation::UnpauseCoaching);
    // Play goes on from where Pause stopped, unlike Restart, so the rest of the hold still runs.
    _animationSequence.Play();
}

void DailyPrizeTutorialAnimation::FinishAnimation()
{
    qor::Qor::DailyPrizeSwivelOpened -= engine::Bind(this, &DailyPrizeTutorialAnimation::PauseCoaching);
    qor::Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyPrizeTutorialAnimation::UnpauseCoaching);
    Controller::QorFrameworkController::pauseGameAda.Invoke(false);
    auto* group = canvasGroup.Get();
    if (!group)
        return;
    engine::Tween fade = engine::ui::UiTweens::Fade(*group, 0.0f, 0.25f);
    engine::Handle<DailyPrizeTutorialAnimation> self(this);
    // The fade outlasts this call, so the component is reached through a handle and skipped if it
    // is gone. Input stays blocked until the fade ends, and animationFinished is raised before the
    // shown flag is saved.
    fade.OnComplete([self] {
        auto* s = self.Get();
        if (!s)
            return;
        if (auto* g = s->canvasGroup.Get())
            g->SetBlocksRaycasts(false);
        s->animationFinished.Invoke();
        auto& stored = Utils::DataManager::GetPersistentData();
        stored.dailyPrizeCoachingShown = true;
        Utils::DataManager::SavePersistentData(stored);
    });
}

void DailyPrizeTutorialAnimation::OnDestroy()
{
    // Which handler is subscribed depends on whether the panel is open at this moment, so both are
    // removed.
    qor::Qor::DailyPrizeSwivelOpened -= engine::Bind(this, &DailyPrizeTutorialAnimation::PauseCoaching);
    qor::Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &DailyPrizeTutorialAnimation::UnpauseCoaching);
}

} // namespace GameObjects
