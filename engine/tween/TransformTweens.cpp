// The transform shortcuts of engine::Tweens: each tween targets its transform and dies with it.
#include "engine/core/Transform.h"
#include "engine/tween/TransformDrivers.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine
{

using detail::TransformChannel;
using detail::TweenManager;

namespace
{

// Axis bits as TransformDriver reads them; kAll is 1 + 2 + 4.
constexpr unsigned kX = 1, kY = 2, kZ = 4, kAll = 7;

// The driver holds the transform by its own handle, and SetTarget ties the tween itself to it, so
// every shortcut here goes through this function.
Tween Make(Transform& t, std::unique_ptr<detail::TweenDriver> driver, float duration)
{
    Tween tween = TweenManager::Instance().Create(std::move(driver), duration);
    tween.SetTarget(&t);
    return tween;
}

// Components of `end` outside the mask are never written, so callers fill them with 0.
Tween Channel(Transform& t, TransformChannel channel, Vector3 end, unsigned mask, float duration)
{
    return Make(t, std::make_unique<detail::TransformDriver>(t, channel, end, mask), duration);
}

// The duration goes to the driver, which works out the number of swings from it, and to the tween,
// which plays them; both need the same value for vibrato to count per second.
Tween Shake(Transform& t, TransformChannel channel, float duration, Vector3 strength, int vibrato,
            float randomness, bool fadeOut)
{
    Tween tween = Make(
        t,
        std::make_unique<detail::ShakeDriver>(t, channel, duration, strength, vibrato, randomness, fadeOut),
        duration);
    // ShakeDriver treats eased progress as time. Another curve would space the swings unevenly,
    // and one that overshoots 1 would drop the offset to zero before the end.
    tween.SetEase(Ease::Linear);
    return tween;
}

Tween Punch(Transform& t, TransformChannel channel, Vector3 punch, float duration, int vibrato,
            float elasticity)
{
    Tween tween = Make(
        t, std::make_unique<detail::PunchDriver>(t, channel, punch, duration, vibrato, elasticity), duration);
    // Linear for the same reason: PunchDriver builds its own swing and fade from the progress.
    tween.SetEase(Ease::Linear);
    return tween;
}

} // namespace

Tween Tweens::Move(Transform& t, Vector3 end, float duration)
{
    return Channel(t, TransformChannel::Position, end, kAll, duration);
}
Tween Tweens::MoveX(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::Position, {end, 0, 0}, kX, duration);
}
Tween Tweens::MoveY(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::Position, {0, end, 0}, kY, duration);
}
Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration)
{
    return Channel(t, TransformChannel::LocalPosition, end, kAll, duration);
}
// Moves along the parent's x axis, where MoveX uses the world's.
Tween Tweens::LocalMoveX(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::LocalPosition, {end, 0, 0}, kX, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::LocalPosition, {0, end, 0}, kY, duration);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::LocalPosition, {0, 0, end}, kZ, duration);
}
// All three axes share one end but keep their own starts, so unequal scales even out on the way.
Tween Tweens::Scale(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::LocalScale, {end, end, end}, kAll, duration);
}
Tween Tweens::Scale(Transform& t, Vector3 end, float duration)
{
    return Channel(t, TransformChannel::LocalScale, end, kAll, duration);
}
Tween Tweens::ScaleX(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::LocalScale, {end, 0, 0}, kX, duration);
}
Tween Tweens::ScaleY(Transform& t, float end, float duration)
{
    return Channel(t, TransformChannel::LocalScale, {0, end, 0}, kY, duration);
}

// The false makes the driver read and write the world rotation. With LocalAxisAdd, `euler` is a
// change about the transform's own axes, not a target.
Tween Tweens::Rotate(Transform& t, Vector3 euler, float duration, RotateMode mode)
{
    return Make(t, std::make_unique<detail::RotateDriver>(t, false, euler, mode), duration);
}
Tween Tweens::LocalRotate(Transform& t, Vector3 euler, float duration, RotateMode mode)
{
    return Make(t, std::make_unique<detail::RotateDriver>(t, true, euler, mode), duration);
}

// Shakes the local position, so a moving parent still carries the transform along. With z strength
// 0 the shake stays in the xy plane.
Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return Shake(t, TransformChannel::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
// Equal strength on all axes includes z, so a flat shake needs the Vector3 form with z = 0.
Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
// Strength is in degrees, added to the Euler angles captured at the start.
Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return Shake(t, TransformChannel::LocalEuler, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut)
{
    return ShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}
// Strength is added to the scale, not multiplied: 0.2 keeps a scale of 1 between 0.8 and 1.2.
Tween Tweens::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut)
{
    return Shake(t, TransformChannel::LocalScale, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tweens::ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut)
{
    return ShakeScale(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut);
}

Tween Tweens::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return Punch(t, TransformChannel::LocalPosition, punch, duration, vibrato, elasticity);
}
// The fade keeps the peak below the full punch: 0.5 on a scale of 1 stays under 1.5.
Tween Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return Punch(t, TransformChannel::LocalScale, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity)
{
    return Punch(t, TransformChannel::LocalEuler, punch, duration, vibrato, elasticity);
}

// The path begins where the transform is when the driver captures it, so the waypoints leave the
// start out. Progress is measured in travelled length, so the ease shapes the speed and the
// spacing of the waypoints does not.
Tween Tweens::Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                   int resolution)
{
    return Make(t, std::make_unique<detail::PathDriver>(t, false, std::move(waypoints), type, resolution),
                duration);
}
// Waypoints are in the parent's space, so the path moves with the parent.
Tween Tweens::LocalPath(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type,
                        int resolution)
{
    return Make(t, std::make_unique<detail::PathDriver>(t, true, std::move(waypoints), type, resolution),
                duration);
}

} // namespace engine
