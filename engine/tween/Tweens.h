#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine
{

class Transform;

// Values a getter/setter tween can interpolate.
template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Color>;

// The tween manager: creates tweens and sequences and steps them once per frame, in the runtime's
// animation phase, by the frame's scaled delta (or the unscaled one, per tween). Runtime::Reset
// drops every tween without callbacks.
//
// A new tween plays from the next frame on; so does a zero-length one, which applies its end value
// in that frame's step rather than at once. Start values are read when a tween's delay is over.
// Transform shortcuts make the transform the tween's target: the tween dies with it.
class Tweens
{
public:
    // The ease of every new tween unless it sets its own.
    static constexpr Ease DefaultEase = Ease::OutQuad;

    enum class RotateMode
    {
        Fast,          // the shortest way to the target angles (never more than 180 degrees per axis)
        FastBeyond360, // straight to the target angles, full turns included (-1420 spins ~4 times)
        LocalAxisAdd   // adds the angles to the current rotation, about the local axes
    };

    enum class PathType
    {
        Linear,
        CatmullRom, // a smooth curve through every waypoint
        // Cubic segments; waypoints come in threes: (segment end, control near its start, control
        // near its end), the first segment starting where the object stands.
        CubicBezier
    };

    // --- any value -------------------------------------------------------------------------------
    // Tweens from getter() (read when the tween starts) to `end`. Name the value type:
    // Tweens::To<float>([this] { return _value; }, [this](float v) { _value = v; }, 1.0f, 0.3f).
    template <TweenValue T>
    static Tween To(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> end,
                    float duration);
    // Tweens a value that lives only in the callback (counters): `onValue` gets every step's value.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
    // Tweens only the alpha of a colour property.
    static Tween Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                       float duration);
    // A tween without value that runs `callback` (as OnComplete) once `delay` has passed.
    static Tween DelayedCall(float delay, std::function<void()> callback);
    static Sequence CreateSequence();

    // --- transforms --------------------------------------------------------------------------------
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween MoveX(Transform& transform, float end, float duration);
    static Tween MoveY(Transform& transform, float end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& transform, float end, float duration);
    static Tween LocalMoveY(Transform& transform, float end, float duration);
    static Tween LocalMoveZ(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween ScaleX(Transform& transform, float end, float duration);
    static Tween ScaleY(Transform& transform, float end, float duration);
    static Tween Rotate(Transform& transform, Vector3 eulerDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, Vector3 eulerDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    // Shakes around the start value (local position, local Euler angles, local scale) through
    // random points (vibrato per second, each turned up to `randomness` degrees from the way back),
    // shrinking towards the end when fadeOut, and ends exactly at the start value. Linear by default.
    // A float strength shakes every axis; pass (s, s, 0) to stay in the plane.
    static Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    // Swings out by `punch` and back, `vibrato` swings per second dying down, opposite swings scaled
    // by `elasticity` (0..1); ends exactly at the start value. Linear by default.
    static Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1);
    static Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                               float elasticity = 1);
    // Moves through waypoints (world or local positions) at constant speed; `resolution` samples per
    // segment measure the curve.
    static Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration,
                      PathType type = PathType::CatmullRom, int resolution = 10);
    static Tween LocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                           PathType type = PathType::CatmullRom, int resolution = 10);

    // --- management -------------------------------------------------------------------------------
    // Kills every tween and sequence the manager steps whose target is `target` (tweens inside a
    // sequence go with their sequence); returns how many. With complete, end values are applied.
    static int Kill(const Lifetime* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Lifetime* target);
    // Live tweens and sequences the manager steps (not those inside sequences).
    static int ActiveCount();
};

} // namespace engine
