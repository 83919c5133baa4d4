/*
 * Moves and scales the pieces with tweens between the emitter and a recorded resting place. Start
 * makes the recording, Spray flies the pieces back to it, and Collapse and LoadConfetti leave it
 * untouched, so a spray can follow either. The child list is read afresh on each call, which lets
 * pieces be added later. Spray, Collapse and LoadConfetti all kill a piece's running tweens before
 * they place or animate it.
 */
#include "game/widgets/ConfettiController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void ConfettiController::Start()
{
    SetValues();
}

// Takes effect with the next Spray or Collapse; flights already created keep their timing and
// ease.
void ConfettiController::SetAttributes(float newDuration, float newMinDelay, float newMaxDelay,
                                       std::optional<engine::Ease> newEase)
{
    duration = newDuration;
    minDelay = newMinDelay;
    maxDelay = newMaxDelay;
    animationEase = newEase;
}

// Call this only while the pieces are at rest: after LoadConfetti it would record scale 0, and
// later sprays would stay invisible. An emitter among the children is recorded too, but Pieces
// leaves it out, so its entry is not used.
void ConfettiController::SetValues()
{
    _initialPositions.clear();
    _initialScales.clear();
    for (engine::Object* child : GetObject().Children())
    {
        engine::Transform& transform = child->GetTransform();
        _initialPositions[&transform] = Recorded{&transform, transform.LocalPosition()};
        _initialScales[&transform] = Recorded{&transform, transform.LocalScale()};
    }
}

// The fallback to the object's own rect is stored in emitter, so the cast succeeds at most once.
// When the object has no RectTransform, emitter stays unset and the plain transform is returned.
engine::Transform& ConfettiController::EmitterTransform()
{
    if (!emitter)
        emitter = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    return emitter ? static_cast<engine::Transform&>(*emitter) : GetTransform();
}

std::vector<engine::Transform*> ConfettiController::Pieces()
{
    // With the fallback emitter this is the object itself, which is not its own child, so every
    // child counts as a piece.
    const engine::Object* emitterObject = &EmitterTransform().GetObject();
    std::vector<engine::Transform*> pieces;
    for (engine::Object* child : GetObject().Children())
        if (child != emitterObject)
            pieces.push_back(&child->GetTransform());
    return pieces;
}

float ConfettiController::NextDelay()
{
    return engine::Runtime::Current().Random().Range(minDelay, maxDelay);
}

void ConfettiController::Spray(bool spin)
{
    const engine::Vector3 start = EmitterTransform().LocalPosition();
    // Covers a spray that comes before Start has recorded anything.
    if (_initialPositions.empty() || _initialScales.empty())
        SetValues();

    for (engine::Transform* piece : Pieces())
    {
        // A piece first seen now (added after the recording) flies back to where it stands.
        auto recordedOr = [piece](std::map<const engine::Transform*, Recorded>& map, engine::Vector3 current)
        {
            auto it = map.find(piece);
            // A stale entry has to be overwritten, which a plain insert would not do.
            if (it == map.end() || it->second.piece.Get() != piece)
                it = map.insert_or_assign(piece, Recorded{piece, current}).first;
            return it->second.value;
        };
        // Both lookups must precede the placement below; otherwise a newly seen piece would record
        // the emitter's position and scale 0 as its resting place.
        const engine::Vector3 position = recordedOr(_initialPositions, piece->LocalPosition());
        const engine::Vector3 scale = recordedOr(_initialScales, piece->LocalScale());

        // A spray that interrupts the last one replaces its flights instead of fighting them.
        engine::Tweens::Kill(piece);
        piece->SetLocalPosition(start);
        piece->SetLocalScale(engine::Vector3::Zero());

        // One delay is shared by the piece's move, growth and spin so that they start together.
        // With the default values the last piece lands at most 2.5 + 1.0 = 3.5 after the call.
        const float delay = NextDelay();
        engine::Tween move = engine::Tweens::LocalMove(*piece, position, duration);
        engine::Tween grow = engine::Tweens::Scale(*piece, scale, duration);
        for (engine::Tween* tween : {&move, &grow})
        {
            tween->SetDelay(delay);
            if (animationEase)
                tween->SetEase(*animationEase);
        }
        // The spin does not take animationEase. Since -1420 + 4 * 360 = 20, a finished spin leaves
        // the piece tilted by 20 degrees.
        if (spin)
            engine::Tweens::LocalRotate(*piece, {0, 0, SpinDegrees}, duration).SetDelay(delay);
    }
}

// Pieces start from wherever they are, even in mid-flight, and keep their current rotation.
void ConfettiController::Collapse()
{
    const engine::Vector3 end = EmitterTransform().LocalPosition();
    for (engine::Transform* piece : Pieces())
    {
        // A spray flight still waiting for its delay would fight the collapse.
        engine::Tweens::Kill(piece);
        const float delay = NextDelay();
        engine::Tween move = engine::Tweens::LocalMove(*piece, end, duration);
        engine::Tween shrink = engine::Tweens::Scale(*piece, 0.0f, duration);
        for (engine::Tween* tween : {&move, &shrink})
        {
            tween->SetDelay(delay);
            if (animationEase)
                tween->SetEase(*animationEase);
        }
    }
}

void ConfettiController::LoadConfetti()
{
    const engine::Vector3 start = EmitterTransform().LocalPosition();
    for (engine::Transform* piece : Pieces())
    {
        // Hidden means hidden: a flight still waiting for its delay would bring the piece back.
        engine::Tweens::Kill(piece);
        piece->SetLocalPosition(start);
        piece->SetLocalScale(engine::Vector3::Zero());
    }
}

} // namespace GameObjects
