#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTraits.h"

#include <vector>

namespace engine::detail
{

// Which property of a transform a driver reads and writes.
enum class TransformChannel
{
    Position,
    LocalPosition,
    LocalScale,
    LocalEuler // written as a local rotation
};

Vector3 ReadChannel(const Transform& t, TransformChannel channel);
void WriteChannel(Transform& t, TransformChannel channel, Vector3 v);

// Position or scale, whole or by axis (axisMask bit 0 = x, 1 = y, 2 = z). Axes outside the mask are
// left as they are at each step, so two single-axis tweens can share a transform.
class TransformDriver final : public TweenDriver
{
public:
    TransformDriver(Transform& t, TransformChannel channel, Vector3 end, unsigned axisMask);
    void Capture(bool relative) override;
    void Apply(float eased, int loops) override;

private:
    Handle<Transform> _transform;
    TransformChannel _channel;
    Vector3 _end;
    unsigned _mask;
    Lerp4 _lerp;
};

class RotateDriver final : public TweenDriver
{
public:
    RotateDriver(Transform& t, bool local, Vector3 euler, Tweens::RotateMode mode);
    void Capture(bool relative) override;
    void Apply(float eased, int loops) override;

private:
    Handle<Transform> _transform;
    bool _local;
    Vector3 _input;
    Tweens::RotateMode _mode;
    Vector3 _startEuler;
    Vector3 _change;
    Quaternion _startRotation;
};

// Shakes and punches: a start value plus an offset that is zero at both ends.
class OffsetDriver : public TweenDriver
{
public:
    OffsetDriver(Transform& t, TransformChannel channel) : _transform(&t), _channel(channel) {}
    void Capture(bool relative) override;
    void Apply(float eased, int loops) override;

protected:
    virtual void Prepare() {}
    virtual Vector3 Offset(float eased) const = 0;

private:
    Handle<Transform> _transform;
    TransformChannel _channel;
    Vector3 _start;
};

class ShakeDriver final : public OffsetDriver
{
public:
    ShakeDriver(Transform& t, TransformChannel channel, float duration, Vector3 strength, int vibrato,
                float randomness, bool fadeOut);

protected:
    void Prepare() override;
    Vector3 Offset(float eased) const override;

private:
    float _duration;
    Vector3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    std::vector<Vector3> _points; // offsets; the first and last are zero
};

class PunchDriver final : public OffsetDriver
{
public:
    PunchDriver(Transform& t, TransformChannel channel, Vector3 punch, float duration, int vibrato,
                float elasticity);

protected:
    Vector3 Offset(float eased) const override;

private:
    Vector3 _punch;
    float _halfSwings;
    float _elasticity;
};

class PathDriver final : public TweenDriver
{
public:
    PathDriver(Transform& t, bool local, std::vector<Vector3> waypoints, Tweens::PathType type,
               int resolution);
    void Capture(bool relative) override;
    void Apply(float eased, int loops) override;

    // The point at parameter u in [0, 1] of segment `segment` (after Capture).
    Vector3 Evaluate(int segment, float u) const;

private:
    Vector3 EndPoint() const;

    Handle<Transform> _transform;
    bool _local;
    std::vector<Vector3> _waypoints;
    Tweens::PathType _type;
    int _resolution;
    std::vector<Vector3> _points; // start point, then the waypoints
    int _segments = 0;
    std::vector<float> _lengths; // arc length at each sample, from 0 to the whole length
};

} // namespace engine::detail
