/*
 * Plays the entry-award effects as coroutines: a trail flight, an end burst or a maxed burst.
 * RunAnimation resets the parts and then starts the chosen coroutine, so each run begins with the
 * parts hidden and the point list rebuilt. That list is the state shared between the reset and the
 * trail flight, which turns it into a path tween.
 */
#include "framework/dailyprize/EntryAwardAnimationController.h"

#include "framework/dailyprize/BezierPath.h"
#include "framework/dailyprize/EffectObjects.h"

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace qor::ParticleEffects::DailyPrize
{

using Effects::Hide;
using Effects::Show;

void EntryAwardAnimationController::Start()
{
    ResetComponents();
}

void EntryAwardAnimationController::ResetComponents()
{
    SetPathCoords();
    Hide(startExplosionRect.Get());
    Hide(endExplosionRect.Get());
    Hide(maxExplosionRect.Get());
    Hide(trailRect.Get());
    // A part is moved only when both it and its location are set; otherwise it keeps its place.
    if (engine::Transform* burst = startExplosionRect.Get(); burst && startExplosionLocation)
        burst->SetPosition(startExplosionLocation->Position());
    if (engine::Transform* burst = endExplosionRect.Get(); burst && endExplosionLocation)
        burst->SetPosition(endExplosionLocation->Position());
    if (engine::Transform* trail = trailRect.Get(); trail && !trailPath.empty() && trailPath.front())
        trail->SetPosition(trailPath.front()->GetStartPoint());
}

void EntryAwardAnimationController::SetPathCoords()
{
    // This runs on every reset, so without the clear the same points would pile up and the trail
    // would fly its route repeatedly.
    _trailPathPoints.clear();
    for (const auto& path : trailPath)
    {
        // An empty handle adds no points, and the paths around it join directly.
        if (!path)
            continue;
        for (const engine::Vector3& point : path->GetBezierPoints())
            _trailPathPoints.push_back(point);
    }
}

void EntryAwardAnimationController::RunAnimation(EntryAwardAnimation anim)
{
    ResetComponents();
    switch (anim)
    {
    case EntryAwardAnimation::Entry:
        StartTask(Entry());
        break;
    case EntryAwardAnimation::EntriesAllowed:
        StartTask(EntriesAllowed());
        break;
    case EntryAwardAnimation::EntriesMaxed:
        StartTask(EntriesMaxed());
        break;
    case EntryAwardAnimation::None:
    case EntryAwardAnimation::DoublerReady:
        break;
    }
}

engine::Task<void> EntryAwardAnimationController::Entry()
{
    // The point list and the trail are looked at only after the wait, so the checks below see
    // their state at the end of the frame.
    co_await engine::EndOfFrame{};
    // Without a path the trail has nowhere to fly.
    engine::Transform* trail = trailRect.Get();
    if (_trailPathPoints.empty() || !trail)
        co_return;
    Show(startExplosionRect.Get());
    Show(trail);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(engine::Tweens::Path(*trail, _trailPathPoints, TrailDuration, engine::Tweens::PathType::CubicBezier,
                                         TrailResolution));
    // The start burst is hidden once flight and hold are over, at 2 + 1.5 = 3.5 s. The trail
    // itself stays shown until a later reset.
    sequence.AppendInterval(TrailHold);
    sequence.AppendCallback([this] { Hide(startExplosionRect.Get()); });
    sequence.SetTarget(this);
}

engine::Task<void> EntryAwardAnimationController::EntriesAllowed()
{
    Show(endExplosionRect.Get());
    co_await engine::WaitSeconds(BurstHold);
    Hide(trailRect.Get());
}

engine::Task<void> EntryAwardAnimationController::EntriesMaxed()
{
    // The ticket borrows the colour of the image found from the burst through its parents, and
    // keeps its own when there is none.
    if (engine::ui::Image* ticket = maxExpTicketImage.Get())
    {
        engine::Transform* burst = maxExplosionRect.Get();
        if (const engine::ui::Image* source = burst ? burst->GetObject().GetComponentInParent<engine::ui::Image>() : nullptr)
            ticket->SetColor(source->GetColor());
    }
    Show(maxExplosionRect.Get());
    co_await engine::WaitSeconds(BurstHold);
    // The handle is read again because the ticket may have gone during the wait.
    if (engine::ui::Image* ticket = maxExpTicketImage.Get())
        ticket->SetColor(TicketColor);
    ResetComponents();
}

} // namespace qor::ParticleEffects::DailyPrize
