#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine
{

// A keyframed curve: cubic Hermite segments between keys, holding the first and last key's value
// outside the keyed range. Used as a custom ease (x = progress, y = eased progress) and by widgets
// that bend things along an authored shape.
class Curve
{
public:
    struct Key
    {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys);
    explicit Curve(std::vector<Key> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    // A smooth S from (t0, v0) to (t1, v1) with flat ends.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Inserts a key at its time (keys stay sorted); returns its index.
    int AddKey(Key key);
    int AddKey(float time, float value) { return AddKey(Key{time, value, 0, 0}); }
    void RemoveKey(int index);
    const std::vector<Key>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    const Key& operator[](int index) const { return _keys[static_cast<size_t>(index)]; }

    // The curve's value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    bool operator==(const Curve& other) const;

private:
    void Sort();

    std::vector<Key> _keys;
};

} // namespace engine
