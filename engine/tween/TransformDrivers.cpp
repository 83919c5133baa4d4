/*
 * Moves transforms for tweens: positions, scales, rotations, shakes, punches and paths. Capture
 * must run before Apply, as it reads the start value and prepares what Apply needs; Apply then
 * computes a value from that stored start and writes it, so errors do not build up from step to
 * step. Each driver keeps a handle to its transform and leaves it alone once Get returns null.
 * Shakes and punches share OffsetDriver, which asks the derived class only for an offset.
 */
#include "engine/tween/TransformDrivers.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine::detail
{

namespace
{

float& Axis(Vector3& v, int i)
{
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}

Vector3 RandomDirection(Random& random, bool planar)
{
    if (planar)
    {
        const float a = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
        return {std::cos(a), std::sin(a), 0};
    }
    // Uniform on the sphere: a random height and a random angle around the axis.
    const float z = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    // Rounding could push 1 - z * z just below 0, and the square root would then be NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// Turns `v` by `degrees` about the axis perpendicular to it and to `other` (in the plane: about z).
Vector3 Turn(Vector3 v, float degrees, Vector3 other)
{
    // Parallel vectors have a zero cross product and so no axis; z stands in.
    Vector3 axis = Vector3::Cross(v, other).Normalized();
    if (axis.SqrMagnitude() == 0)
        axis = {0, 0, 1};
    return Quaternion::AngleAxis(degrees, axis) * v;
}

} // namespace

Vector3 ReadChannel(const Transform& t, TransformChannel channel)
{
    switch (channel)
    {
    case TransformChannel::Position:
        return t.Position();
    case TransformChannel::LocalPosition:
        return t.LocalPosition();
    case TransformChannel::LocalScale:
        return t.LocalScale();
    case TransformChannel::LocalEuler:
        return t.LocalEulerAngles();
    }
    return {};
}

void WriteChannel(Transform& t, TransformChannel channel, Vector3 v)
{
    switch (channel)
    {
    case TransformChannel::Position:
        t.SetPosition(v);
        break;
    case TransformChannel::LocalPosition:
        t.SetLocalPosition(v);
        break;
    case TransformChannel::LocalScale:
        t.SetLocalScale(v);
        break;
    case TransformChannel::LocalEuler:
        t.SetLocalRotation(Quaternion::Euler(v));
        break;
    }
}

// ---- TransformDriver -----------------------------------------------------------------------------

TransformDriver::TransformDriver(Transform& t, TransformChannel channel, Vector3 end, unsigned axisMask)
    : _transform(&t), _channel(channel), _end(end), _mask(axisMask)
{
}

void TransformDriver::Capture(bool relative)
{
    Transform* t = _transform.Get();
    if (!t)
        return;
    const Vector3 from = ReadChannel(*t, _channel);
    float start[3] = {from.x, from.y, from.z};
    float input[3] = {_end.x, _end.y, _end.z};
    _lerp.Set(3, start, input, relative);
}

void TransformDriver::Apply(float eased, int loops)
{
    Transform* t = _transform.Get();
    if (!t)
        return;
    float out[3];
    _lerp.At(3, eased, loops, out);
    // With all three axes in the mask nothing of the current value survives, so the read is
    // skipped. Otherwise the fresh read supplies the other axes: mask 1 replaces x and writes y
    // and z back as just read.
    Vector3 v = _mask == 7u ? Vector3() : ReadChannel(*t, _channel);
    for (int i = 0; i < 3; ++i)
        if (_mask & (1u << i))
            Axis(v, i) = out[i];
    WriteChannel(*t, _channel, v);
}

// ---- RotateDriver --------------------------------------------------------------------------------

RotateDriver::RotateDriver(Transform& t, bool local, Vector3 euler, Tweens::RotateMode mode)
    : _transform(&t), _local(local), _input(euler), _mode(mode)
{
}

void RotateDriver::Capture(bool relative)
{
    Transform* t = _transform.Get();
    if (!t)
        return;
    _startRotation = _local ? t->LocalRotation() : t->Rotation();
    _startEuler = _startRotation.EulerAngles();
    switch (_mode)
    {
    case Tweens::RotateMode::Fast:
    {
        const Vector3 end = relative ? _startEuler + _input : _input;
        _change = {Mathf::DeltaAngle(_startEuler.x, end.x), Mathf::DeltaAngle(_startEuler.y, end.y),
                   Mathf::DeltaAngle(_startEuler.z, end.z)};
        break;
    }
    case Tweens::RotateMode::FastBeyond360:
        // Plain subtraction keeps whole turns: from 0 to 720 is a change of 720, and from 350 to
        // 10 it is -340.
        _change = relative ? _input : _input - _startEuler;
        break;
    case Tweens::RotateMode::LocalAxisAdd:
        // The input is already a change in this mode, so `relative` makes no difference.
        _change = _input;
        break;
    }
}

void RotateDriver::Apply(float eased, int loops)
{
    Transform* t = _transform.Get();
    if (!t)
        return;
    // Each loop counted in `loops` adds one whole change: with a y change of 90, eased 0.5 and
    // loops 2, f is 2.5 and the turn is 225 degrees.
    const float f = eased + static_cast<float>(loops);
    // Multiplying on the right turns about the transform's own starting axes; the other modes add
    // to the starting Euler angles.
    const Quaternion q = _mode == Tweens::RotateMode::LocalAxisAdd
                             ? _startRotation * Quaternion::Euler(_change * f)
                             : Quaternion::Euler(_startEuler + _change * f);
    if (_local)
        t->SetLocalRotation(q);
    else
        t->SetRotation(q);
}

// ---- shakes and punches --------------------------------------------------------------------------

void OffsetDriver::Capture(bool /*relative*/)
{
    if (Transform* t = _transform.Get())
        _start = ReadChannel(*t, _channel);
    Prepare();
}

// Offsets are added to the captured start, not to the current value, so they do not pile up, and
// other writes to this channel are replaced at each step. An ease that overshoots below 0 or above
// 1 gives no offset there.
void OffsetDriver::Apply(float eased, int /*loops*/)
{
    Transform* t = _transform.Get();
    if (!t)
        return;
    // Exactly the start value at both ends (a shake or punch leaves no drift behind).
    const Vector3 offset = (eased <= 0.0f || eased >= 1.0f) ? Vector3() : Offset(eased);
    WriteChannel(*t, _channel, _start + offset);
}

// A randomness of 0 sends each swing straight back; 180, the upper clamp, lets a planar swing go
// any way.
ShakeDriver::ShakeDriver(Transform& t, TransformChannel channel, float duration, Vector3 strength,
                         int vibrato, float randomness, bool fadeOut)
    : OffsetDriver(t, channel), _duration(duration), _strength(strength), _vibrato(vibrato),
      _randomness(Mathf::Clamp(randomness, 0.0f, 180.0f)), _fadeOut(fadeOut)
{
}

void ShakeDriver::Prepare()
{
    // The random points are drawn when the shake starts, from the runtime's seedable source.
    Random& random = Runtime::Current().Random();
    // The number of segments, with vibrato counted per second: 10 over 0.5 s gives 5 segments and
    // 6 points. There are at least 2, so that one point lies between the zero ends.
    const int count = std::max(2, static_cast<int>(std::lround(std::max(1, _vibrato) * _duration)));
    const bool planar = _strength.z == 0;
    _points.assign(static_cast<size_t>(count) + 1, Vector3());
    Vector3 direction = RandomDirection(random, planar);
    for (int i = 1; i < count; ++i)
    {
        if (i > 1)
        {
            // Roughly back the way it came, turned by up to `randomness` degrees.
            const float turn = random.Range(-_randomness, _randomness);
            if (planar)
                direction = Quaternion::AngleAxis(turn, Vector3(0, 0, 1)) * -direction;
            else
                direction = Turn(-direction, turn, RandomDirection(random, false));
        }
        // The fade falls evenly: with 5 segments the inner points get 0.8, 0.6, 0.4 and 0.2.
        const float amplitude = _fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        _points[static_cast<size_t>(i)] = Vector3::Scale(direction, _strength) * amplitude;
    }
}

Vector3 ShakeDriver::Offset(float eased) const
{
    if (_points.size() < 2)
        return {};
    const float segments = static_cast<float>(_points.size() - 1);
    const float g = Mathf::Clamp01(eased) * segments;
    // Stops one short of the last point so that i + 1 stays valid at eased = 1. With 6 points,
    // eased 0.5 gives g = 2.5, halfway between points 2 and 3.
    const size_t i = std::min(static_cast<size_t>(g), _points.size() - 2);
    return Vector3::LerpUnclamped(_points[i], _points[i + 1], g - static_cast<float>(i));
}

// The half-swing count is a whole number, at least 1, so the sine in Offset comes back to 0 at the
// end; vibrato 10 over 0.4 s gives 4. lround returns long, hence the 1L in max.
PunchDriver::PunchDriver(Transform& t, TransformChannel channel, Vector3 punch, float duration, int vibrato,
                         float elasticity)
    : OffsetDriver(t, channel), _punch(punch),
      _halfSwings(static_cast<float>(std::max(1L, std::lround(std::max(1, vibrato) * duration)))),
      _elasticity(Mathf::Clamp01(elasticity))
{
}

Vector3 PunchDriver::Offset(float eased) const
{
    const float f = Mathf::Clamp01(eased);
    float wave = std::sin(Mathf::Pi * _halfSwings * f);
    // Negative half-waves swing to the far side of the start and are scaled by elasticity; 0
    // removes them. With 4 half-swings and elasticity 0.5, eased 0.375 gives sin(1.5 pi) = -1,
    // then -0.5, and the fade of 0.625 leaves -0.3125 of the punch.
    if (wave < 0)
        wave *= _elasticity;
    return _punch * (wave * (1.0f - f));
}

// ---- paths ---------------------------------------------------------------------------------------

PathDriver::PathDriver(Transform& t, bool local, std::vector<Vector3> waypoints, Tweens::PathType type,
                       int resolution)
    : _transform(&t), _local(local), _waypoints(std::move(waypoints)), _type(type),
      _resolution(std::max(1, resolution))
{
    if (_type == Tweens::PathType::CubicBezier && _waypoints.size() % 3 != 0)
        Log::Warning("Tween path: cubic waypoints come in threes; the last " +
                     std::to_string(_waypoints.size() % 3) + " are ignored");
}

void PathDriver::Capture(bool relative)
{
    Transform* t = _transform.Get();
    if (!t)
        return;
    const Vector3 start = _local ? t->LocalPosition() : t->Position();
    _points.clear();
    _points.push_back(start);
    for (const Vector3& w : _waypoints)
        _points.push_back(relative ? start + w : w);
    if (_type == Tweens::PathType::CubicBezier)
    {
        // Each cubic segment takes three waypoints: its end point, then its two controls. Seven
        // waypoints give 2 segments, and the resize drops the seventh.
        _segments = static_cast<int>(_waypoints.size() / 3);
        _points.resize(1 + static_cast<size_t>(_segments) * 3);
    }
    else
        _segments = static_cast<int>(_points.size()) - 1;

    _lengths.clear();
    // Without a whole segment the length table stays empty, and Apply then leaves the transform
    // alone.
    if (_segments <= 0)
        return;
    _lengths.reserve(static_cast<size_t>(_segments * _resolution) + 1);
    _lengths.push_back(0);
    Vector3 previous = start;
    for (int s = 0; s < _segments; ++s)
        for (int k = 1; k <= _resolution; ++k)
        {
            // Sums straight chords, so entry s * _resolution + k holds the length up to u = k /
            // _resolution of segment s; Apply relies on this layout. `previous` carries over
            // because each segment starts where the one before ended.
            const Vector3 p = Evaluate(s, static_cast<float>(k) / static_cast<float>(_resolution));
            _lengths.push_back(_lengths.back() + Vector3::Distance(previous, p));
            previous = p;
        }
}

Vector3 PathDriver::EndPoint() const
{
    // The last stored point of a cubic path is a control, so the end is the first of the last
    // three: index 4 of 0..6 for two segments. This needs at least one segment, which Apply
    // checks.
    if (_type == Tweens::PathType::CubicBezier)
        return _points[1 + static_cast<size_t>(_segments - 1) * 3];
    return _points.back();
}

Vector3 PathDriver::Evaluate(int segment, float u) const
{
    const auto at = [this](int i) { return _points[static_cast<size_t>(i)]; };
    switch (_type)
    {
    case Tweens::PathType::Linear:
        return Vector3::LerpUnclamped(at(segment), at(segment + 1), u);
    case Tweens::PathType::CatmullRom:
    {
        const Vector3 p1 = at(segment);
        const Vector3 p2 = at(segment + 1);
        // Mirrored neighbours at the ends keep the curve straight into its first and last point.
        const Vector3 p0 = segment > 0 ? at(segment - 1) : p1 + (p1 - p2);
        const Vector3 p3 = segment + 2 < static_cast<int>(_points.size()) ? at(segment + 2) : p2 + (p2 - p1);
        const float u2 = u * u;
        const float u3 = u2 * u;
        // At u = 0 this sums to p1 and at u = 1 to p2; p0 and p3 cancel at both, so neighbouring
        // segments meet.
        return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
               0.5f;
    }
    case Tweens::PathType::CubicBezier:
    {
        // A segment starts at the end point of the one before: segment 1 runs from point 1 to
        // point 4 with controls 5 and 6.
        const Vector3 p0 = segment == 0 ? at(0) : at(1 + (segment - 1) * 3);
        const Vector3 p3 = at(1 + segment * 3);
        const Vector3 c1 = at(2 + segment * 3);
        const Vector3 c2 = at(3 + segment * 3);
        const float v = 1.0f - u;
        return p0 * (v * v * v) + c1 * (3 * v * v * u) + c2 * (3 * v * u * u) + p3 * (u * u * u);
    }
    }
    return {};
}

void PathDriver::Apply(float eased, int /*loops*/)
{
    Transform* t = _transform.Get();
    if (!t || _segments <= 0)
        return;
    Vector3 p;
    // Zero when all samples coincide; there is then no distance to search, and the end point is
    // used. Eases that overshoot are held at the ends of the path.
    const float total = _lengths.back();
    if (eased >= 1.0f)
        p = EndPoint();
    else if (eased <= 0.0f)
        p = _points.front();
    else if (total <= 0)
        p = EndPoint();
    else
    {
        // Constant speed: find the sample where the travelled length falls, then the curve
        // parameter between its two samples.
        const float d = eased * total;
        // Finds the first sample beyond d, so j is the one before it, with j and j + 1 kept inside
        // the table. With lengths 0, 1, 3, 4 and eased 0.5, d = 2 gives j = 1, frac 0.5 and g =
        // 1.5; at resolution 3 that is u = 0.5 of segment 0.
        const auto next = std::upper_bound(_lengths.begin(), _lengths.end(), d);
        const size_t j = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(1, next - _lengths.begin())),
                                  _lengths.size() - 1) -
                         1;
        const float span = _lengths[j + 1] - _lengths[j];
        const float frac = span > 0 ? (d - _lengths[j]) / span : 0.0f;
        const float g = static_cast<float>(j) + frac;
        // If g rounds up to the last sample, the division gives _segments; the min keeps the last
        // segment, with u = 1.
        const int segment = std::min(_segments - 1, static_cast<int>(g / static_cast<float>(_resolution)));
        const float u = (g - static_cast<float>(segment * _resolution)) / static_cast<float>(_resolution);
        p = Evaluate(segment, Mathf::Clamp01(u));
    }
    if (_local)
        t->SetLocalPosition(p);
    else
        t->SetPosition(p);
}

} // namespace engine::detail
