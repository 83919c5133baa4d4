#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <optional>
#include <vector>

namespace engine
{
class Transform;
namespace ui
{
class RectTransform;
}
} // namespace engine

namespace qor::Utils
{

// Sprays the object's child images out of an emitter: every child jumps to the emitter with scale 0
// and, after its own random delay, tweens back to where the scene placed it.
class Confetti : public engine::Component
{
public:
    // Defaults to the object's own rectangle when unset.
    engine::Handle<engine::ui::RectTransform> emitter;
    float duration = 1.0f;
    float minDelay = 0.0f;
    float maxDelay = 2.5f;
    // Unset: the tween library's default ease.
    std::optional<engine::Ease> animationEase;

    void Spray();
    void SetAttributes(float newDuration, float newMinDelay, float newMaxDelay, std::optional<engine::Ease> newEase);

private:
    struct Target
    {
        engine::Handle<engine::Transform> child;
        engine::Vector3 localPosition;
        engine::Vector3 localScale;
    };

    // Where a child flies to: its placement when a spray first saw it. Re-reading it on every spray
    // would take a half-flown position as the target when a spray interrupts the last one.
    const Target& TargetOf(engine::Transform& child);

    std::vector<Target> _targets;
};

} // namespace qor::Utils
