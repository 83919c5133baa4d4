/*
 * Moves its own transform by an offset or back to the local position recorded in Start. The way
 * back is returned as a sequence for the caller to place, whereas Move starts its tween itself and
 * returns nothing.
 */
#include "game/widgets/MovableObject.h"

#include "game/widgets/WidgetTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void MovableObject::Start()
{
    _frame = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    _initialPosition = GetTransform().LocalPosition();
}

engine::Sequence MovableObject::LocalMoveToInitialPosition(float duration, engine::Ease ease)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append(WidgetTweens::LocalMove(GetTransform(), _initialPosition, duration, ease));
    return sequence;
}

void MovableObject::Move(float x, float y, float z, float duration, engine::Ease ease)
{
    engine::Transform& transform = GetTransform();
    // The target is fixed at the call: a second Move issued while the first is halfway through
    // adds its offset to that halfway position.
    WidgetTweens::LocalMove(transform, transform.LocalPosition() + engine::Vector3{x, y, z}, duration, ease);
}

} // namespace GameObjects
