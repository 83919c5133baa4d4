/*
 * Stores keys in time order and interpolates between neighbours with cubic Hermite segments. The
 * constructors sort and AddKey inserts in place, so Evaluate can find its segment by binary
 * search.
 */
#include "engine/tween/Curve.h"

#include <algorithm>
#include <cmath>

namespace engine
{

Curve::Curve(std::initializer_list<Key> keys) : _keys(keys)
{
    Sort();
}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys))
{
    Sort();
}

Curve Curve::Linear(float t0, float v0, float t1, float v1)
{
    // Two keys at the same time have no finite slope, so 0 is used instead of dividing by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({Key{t0, v0, 0, slope}, Key{t1, v1, slope, 0}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return Curve({Key{t0, v0, 0, 0}, Key{t1, v1, 0, 0}});
}

void Curve::Sort()
{
    // A stable sort keeps keys with equal times in the order given.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

int Curve::AddKey(Key key)
{
    // Inserts after existing keys of the same time, matching the order Sort gives.
    auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float time, const Key& k) { return time < k.time; });
    at = _keys.insert(at, key);
    return static_cast<int>(at - _keys.begin());
}

void Curve::RemoveKey(int index)
{
    if (index >= 0 && index < Length())
        _keys.erase(_keys.begin() + index);
}

float Curve::Evaluate(float time) const
{
    if (_keys.empty())
        return 0.0f;
    // Written as a negation so that a NaN time also returns the first value.
    if (!(time > _keys.front().time))
        return _keys.front().value;
    if (time >= _keys.back().time)
        return _keys.back().value;
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    // The time now lies strictly between the first and last key, so both next and its predecessor
    // exist.
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f)
        return b.value;
    const float u = (time - a.time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Infinite tangents make a step (the segment holds its start value).
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value;
    // Tangents are per unit of time while u runs from 0 to 1, hence the factor span. EaseInOut(0,
    // 0, 2, 10) at time 0.5 has u = 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

bool Curve::operator==(const Curve& other) const
{
    if (_keys.size() != other._keys.size())
        return false;
    for (size_t i = 0; i < _keys.size(); ++i)
    {
        const Key& a = _keys[i];
        const Key& b = other._keys[i];
        if (a.time != b.time || a.value != b.value || a.inTangent != b.inTangent ||
            a.outTangent != b.outTangent)
            return false;
    }
    return true;
}

} // namespace engine
