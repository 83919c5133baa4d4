#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

#include <map>
#include <optional>

namespace engine
{
class Transform;
}
namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

// Confetti made of the direct children of this object (the pieces), sprayed out of an emitter
// point and collapsed back into it. The emitter is never moved when it is one of the children.
// Each piece waits its own random delay in [minDelay, maxDelay] before it flies.
class ConfettiController final : public engine::Component
{
public:
    static constexpr float SpinDegrees = -1420.0f;

    // The object's own rect when unset.
    engine::Handle<engine::ui::RectTransform> emitter;
    float duration = 1.0f;
    float minDelay = 0.0f;
    float maxDelay = 2.5f;
    // Unset: the tween library's default ease.
    std::optional<engine::Ease> animationEase;

    // Every piece jumps to the emitter with scale 0 and flies back to its recorded place and scale;
    // with spin it also turns towards z = -1420 degrees (fast rotate mode).
    void Spray(bool spin);
    // Every piece flies into the emitter and shrinks to 0.
    void Collapse();
    // Every piece at the emitter with scale 0, at once (pending flights are dropped).
    void LoadConfetti();
    void SetAttributes(float newDuration, float newMinDelay, float newMaxDelay, std::optional<engine::Ease> newEase);
    // Records every child's local position and scale as its place to fly back to.
    void SetValues();

protected:
    void Start() override;

private:
    struct Recorded
    {
        engine::Handle<engine::Transform> piece;
        engine::Vector3 value;
    };

    engine::Transform& EmitterTransform();
    // The children except the emitter, in child order.
    std::vector<engine::Transform*> Pieces();
    float NextDelay();

    // Keyed by the piece; the handle tells a live piece from a new one at a recycled address.
    std::map<const engine::Transform*, Recorded> _initialPositions;
    std::map<const engine::Transform*, Recorded> _initialScales;
};

} // namespace GameObjects
