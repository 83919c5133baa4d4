/*
 * Builds a burst of icons that fly along a curve into a target. Stagger spaces out the sequences
 * its callback returns, and CreateIcon makes one such sequence. It clones the template, dresses
 * the clone through UpdateContent, which leaves it transparent, and lays reveal, path, growth,
 * fade, arrival callback and destruction on one timeline. Each clone is destroyed at the end of
 * its own timeline.
 */
#include "game/sequences/AnimatedLootIcon.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace GameObjects
{

void AnimatedLootIcon::UpdateContent(std::shared_ptr<engine::ui::Sprite> sprite, engine::Vector2 size,
                                     engine::Vector2 pivot,
                                     std::shared_ptr<const engine::anim::AnimatorController> runtimeAnimatorController)
{
    if (auto* anim = animator.Get())
        anim->SetController(std::move(runtimeAnimatorController));
    if (auto* image = iconImage.Get())
        image->SetSprite(std::move(sprite));
    if (auto* r = rect.Get())
    {
        r->SetSizeDelta(size);
        r->SetPivot(pivot);
    }
    // CreateIcon raises the alpha again in a callback at time 0 of the icon's timeline.
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
}

namespace
{

// A size measured in `from`'s space, expressed in `to`'s space (scales and rotations of both
// chains included).
engine::Vector2 CarrySize(const engine::ui::RectTransform& from, const engine::ui::RectTransform& to,
                          engine::Vector2 size)
{
    // Subtracting two transformed points cancels the position of `from` and leaves only the edge's
    // world direction and length.
    const engine::Vector3 worldX = from.TransformPoint({size.x, 0, 0}) - from.TransformPoint({0, 0, 0});
    const engine::Vector3 worldY = from.TransformPoint({0, size.y, 0}) - from.TransformPoint({0, 0, 0});
    // InverseTransformPoint treats that edge as a point, so the position of `to` enters the
    // result; subtracting the image of the world origin removes it. With an unscaled `to` at world
    // x 100, a 50 wide edge maps to -50 and the origin to -100, leaving 50.
    const engine::Vector3 origin = to.InverseTransformPoint({0, 0, 0});
    const engine::Vector3 localX = to.InverseTransformPoint(worldX) - origin;
    const engine::Vector3 localY = to.InverseTransformPoint(worldY) - origin;
    // Lengths, not single coordinates, because a relative rotation spreads an edge over both axes:
    // (30, 40) is an edge of 50.
    return {std::sqrt(localX.x * localX.x + localX.y * localX.y), std::sqrt(localY.x * localY.x + localY.y * localY.y)};
}

} // namespace

engine::Sequence IconFlight::Stagger(const std::function<engine::Sequence(int)>& createIcon)
{
    engine::Sequence flight = engine::Tweens::CreateSequence();
    // A skipped icon leaves its slot empty and the later ones keep their times; the last starts at
    // 9 x 0.042 = 0.378 s.
    for (int i = 0; i < IconCount; ++i)
        if (engine::Sequence icon = createIcon(i))
            flight.Insert(static_cast<float>(i) * IconInterval, icon);
    return flight;
}

engine::Sequence IconFlight::CreateIcon(const Route& route, float xValue)
{
    if (!route.icon || !route.start || !route.end || !route.source)
        return {};
    AnimatedLootIcon* icon = route.icon.Instantiate(&route.start->GetObject());
    if (!icon)
        return {};
    engine::ui::RectTransform* sourceRect = engine::ui::RectTransform::Of(&route.source->GetTransform());
    const engine::Vector2 size = sourceRect ? CarrySize(*sourceRect, *route.start, sourceRect->Size())
                                            : engine::Vector2{0, 0};
    const engine::Vector2 pivot = sourceRect ? sourceRect->Pivot() : engine::Vector2{0.5f, 0.5f};
    icon->UpdateContent(route.source->GetSprite(), size, pivot, nullptr);
    engine::Transform& transform = icon->rect ? static_cast<engine::Transform&>(*icon->rect) : icon->GetTransform();
    transform.SetLocalScale(engine::Vector3::Zero());

    const engine::Vector3 endPoint = route.end->Position();
    const engine::Vector3 p0 = route.startAtIcon ? transform.Position() : route.start->Position();
    // An end height of 800 puts the middle point at 400.
    const engine::Vector3 p1{xValue, 0.5f * endPoint.y, 0};
    // Starting the path at the first point keeps the curve's first segment where the icon is.
    transform.SetPosition(p0);

    engine::Handle<AnimatedLootIcon> self(icon);
    engine::Sequence timeline = engine::Tweens::CreateSequence();
    timeline.InsertCallback(0, [self] {
        if (self && self->canvasGroup)
            self->canvasGroup->SetAlpha(1);
    });
    timeline.Insert(0, engine::Tweens::Path(transform, {p0, p1, endPoint}, FlightTime,
                                            engine::Tweens::PathType::CatmullRom, 10));
    // Full size is reached at 0.21 s, halfway along the path.
    timeline.Insert(0, engine::Tweens::Scale(transform, 1.0f, FlightTime / 2));
    // The fade runs from 0.42 to 0.462 s, and the callbacks appended below follow it. Without a
    // canvas group they run at 0.42 s.
    if (auto* group = icon->canvasGroup.Get())
        timeline.Insert(FlightTime, engine::ui::UiTweens::Fade(*group, 0, FlightTime / 10));
    if (route.arrival)
        timeline.AppendCallback(route.arrival);
    timeline.AppendCallback([self] {
        if (self)
            self->GetObject().Destroy();
    });
    return timeline;
}

} // namespace GameObjects
