#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

// Moves its own rect relative to the place it had when it started. A duration of zero or less
// applies the move at once.
class MovableObject final : public engine::Component
{
public:
    engine::Sequence LocalMoveToInitialPosition(float duration, engine::Ease ease);
    // A local move by (x, y, z) from where the rect is now; starts at once.
    void Move(float x, float y, float z, float duration, engine::Ease ease);
    engine::Vector3 InitialPosition() const { return _initialPosition; }

protected:
    void Start() override;

private:
    engine::Handle<engine::ui::RectTransform> _frame;
    engine::Vector3 _initialPosition;
};

} // namespace GameObjects
