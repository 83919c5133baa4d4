/*
 * Plays the once-a-day door between two prize cards as one timed sequence. ShowTransition first
 * checks and saves the day's mark, then sets the opening pose, shows the screen and queues every
 * step at a fixed time. The steps call SwitchProducts and ToggleFireworks on the way. The sequence
 * is kept in _sequence so that a new start can stop the old one, and a missing widget drops its
 * own step without shifting the others.
 */
#include "framework/dailyprize/TransitionDoorController.h"

#include "framework/core/QorDataManager.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

void SetShown(engine::Object* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void SetShown(engine::ui::RectTransform* rect, bool shown)
{
    if (rect)
        rect->GetObject().SetActive(shown);
}

// Sets visibility and input blocking together, so that a hidden screen doesn't go on catching
// touches.
void SetGroup(engine::ui::CanvasGroup* group, float alpha, bool blocksRaycasts)
{
    if (!group)
        return;
    group->SetAlpha(alpha);
    group->SetBlocksRaycasts(blocksRaycasts);
}

} // namespace

std::string TransitionDoorController::Today()
{
    // Gregorian digits whatever the player's culture: the mark is compared as text.
    return engine::Culture::Invariant().Format(engine::DateTime::Now(), "yyyy-MM-dd");
}

void TransitionDoorController::Start()
{
    // ShowTransition doesn't set this alpha itself; it fades in from whatever value stands.
    if (engine::ui::CanvasGroup* frame = doorFrameCanvasGroup.Get())
        frame->SetAlpha(0);
}

void TransitionDoorController::ShowTransition()
{
    const std::string today = Today();
    auto& cache = Utils::QorDataManager::GetStoredData().dailyPrizeCache;
    // Both parts must match: today's date without the shown flag still lets the door play. On this
    // early return neither card is touched.
    if (cache.cacheDate == today && cache.tomorrowsPrizeShown)
        return;
    cache.cacheDate = today;
    cache.tomorrowsPrizeShown = true;
    // Saved before the animation, so a door interrupted halfway counts as played.
    Utils::QorDataManager::SaveStoredData();

    _sequence.Kill();
    SetShown(previousContainerRect.Get(), true);
    SetShown(currentContainerRect.Get(), false);
    engine::ui::RectTransform* frame = frameRect.Get();
    engine::ui::RectTransform* container = doorContainer.Get();
    engine::ui::RectTransform* top = doorTop.Get();
    engine::ui::RectTransform* bottom = doorBottom.Get();
    if (frame)
        frame->SetLocalScale({FrameOutScale, FrameOutScale, FrameOutScale});
    if (container)
        container->SetLocalEulerAngles({0, 0, 0});
    // Heights as the halves stand now; the open positions are the same on the way out.
    const float topHeight = top ? top->Height() : 0.0f;
    const float bottomHeight = bottom ? bottom->Height() : 0.0f;
    // Open means one full height away: halves 300 high stand at 300 and -300, and meet at 0 when
    // shut.
    if (top)
        top->SetAnchoredPosition({top->AnchoredPosition().x, topHeight});
    if (bottom)
        bottom->SetAnchoredPosition({bottom->AnchoredPosition().x, -bottomHeight});
    ShowScreen();

    engine::Sequence steps = engine::Tweens::CreateSequence();
    engine::ui::CanvasGroup* frameGroup = doorFrameCanvasGroup.Get();
    if (frameGroup)
        steps.Insert(FrameInTime, engine::ui::UiTweens::Fade(*frameGroup, 1, 0.2f));
    if (frame)
        steps.Insert(FrameInTime, engine::Tweens::Scale(*frame, 1, 0.5f));
    for (engine::ui::RectTransform* half : {top, bottom})
        if (half)
            steps.Insert(
                DoorCloseTime,
                engine::ui::UiTweens::AnchorPos(*half, {0, 0}, 0.5f).SetEase(engine::Ease::OutBounce));
    // The halves close from 1.5 to 2.0 s, so the cards change places just as the door is shut.
    steps.InsertCallback(SwitchTime, [this] { SwitchProducts(); });
    if (container)
    {
        // Turns from 2.2 to 2.7 s. Its end starts the fireworks as the halves begin to open;
        // without a container, the callback below keeps that same moment.
        engine::Tween turn = engine::Tweens::LocalRotate(*container, {0, 0, 90}, 0.5f);
        turn.OnComplete([this] { ToggleFireworks(true); });
        steps.Insert(TurnTime, turn);
    }
    else
        steps.InsertCallback(TurnTime + 0.5f, [this] { ToggleFireworks(true); });
    if (top)
        steps.Insert(DoorOpenTime, engine::ui::UiTweens::AnchorPosY(*top, topHeight, 0.5f));
    if (bottom)
        steps.Insert(DoorOpenTime, engine::ui::UiTweens::AnchorPosY(*bottom, -bottomHeight, 0.5f));
    if (frame)
        steps.Insert(FrameOutTime, engine::Tweens::Scale(*frame, FrameOutScale, 0.5f));
    // Fades from 3.5 to 3.7 s, ending together with the frame's zoom, which runs from 3.2 to 3.7
    // s.
    if (frameGroup)
        steps.Insert(FrameFadeOutTime, engine::ui::UiTweens::Fade(*frameGroup, 0, 0.2f));
    steps.InsertCallback(FireworksOffTime, [this] { ToggleFireworks(false); });
    steps.SetTarget(this);
    _sequence = steps;
}

void TransitionDoorController::ShowScreen()
{
    SetGroup(mainCanvas.Get(), 1, true);
}

void TransitionDoorController::HideScreen()
{
    SetGroup(mainCanvas.Get(), 0, false);
}

void TransitionDoorController::SwitchProducts()
{
    SetShown(previousContainerRect.Get(), false);
    SetShown(currentContainerRect.Get(), true);
}

void TransitionDoorController::ToggleFireworks(bool on)
{
    SetShown(fireWorks.Get(), on);
}

void TransitionDoorController::ToggleFrame(bool on)
{
    SetShown(doorFrame.Get(), on);
}

} // namespace qor::Objects::Controllers::DailyPrize
