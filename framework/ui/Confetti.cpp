/*
 * Moves the object's children to remembered placements with delayed position and scale tweens.
 * Spray asks TargetOf for a child's placement before it changes the child, since a later first
 * reading would store the start values. The settings are read as the tweens are made, so
 * SetAttributes affects the next spray and not one under way.
 */
#include "framework/ui/Confetti.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace qor::Utils
{

void Confetti::SetAttributes(float newDuration, float newMinDelay, float newMaxDelay,
                             std::optional<engine::Ease> newEase)
{
    duration = newDuration;
    minDelay = newMinDelay;
    maxDelay = newMaxDelay;
    animationEase = newEase;
}

const Confetti::Target& Confetti::TargetOf(engine::Transform& child)
{
    // Entries of destroyed children are dropped here, so the list does not grow as children come
    // and go.
    std::erase_if(_targets, [](const Target& t) { return !t.child; });
    for (const Target& target : _targets)
        if (target.child.Get() == &child)
            return target;
    _targets.push_back(Target{&child, child.LocalPosition(), child.LocalScale()});
    return _targets.back();
}

void Confetti::Spray()
{
    if (!emitter)
        emitter = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    // The cast above yields null when the object has no rectangle; its plain transform then serves
    // as the source.
    engine::Transform* source = emitter ? static_cast<engine::Transform*>(emitter.Get()) : &GetTransform();
    const engine::Object* emitterObject = &source->GetObject();
    const engine::Vector3 start = source->Position();
    auto& random = engine::Runtime::Current().Random();

    for (engine::Object* child : GetObject().Children())
    {
        if (child == emitterObject)
            continue;
        engine::Transform& transform = child->GetTransform();
        // A copy, because the next TargetOf call may move the vector's elements.
        const Target target = TargetOf(transform);
        // A spray that interrupts the last one replaces its tweens instead of fighting them.
        engine::Tweens::Kill(&transform);
        transform.SetLocalPosition(start);
        transform.SetLocalScale(engine::Vector3::Zero());

        // One delay serves both tweens, so a child grows while it flies. With the defaults the
        // last child arrives after at most 2.5 + 1 = 3.5 seconds.
        const float delay = random.Range(minDelay, maxDelay);
        engine::Tween move = engine::Tweens::LocalMove(transform, target.localPosition, duration);
        engine::Tween scale = engine::Tweens::Scale(transform, target.localScale, duration);
        for (engine::Tween* tween : {&move, &scale})
        {
            tween->SetDelay(delay);
            if (animationEase)
                tween->SetEase(*animationEase);
        }
    }
}

} // namespace qor::Utils
