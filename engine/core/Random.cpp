/*
 * Turns raw engine output into bounded numbers; an empty range returns its minimum without
 * advancing the sequence.
 */
#include "engine/core/Random.h"

namespace engine
{

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(_engine);
}

float Random::Range(float minInclusive, float maxInclusive)
{
    if (maxInclusive <= minInclusive)
        return minInclusive;
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value()
{
    // The shift leaves 53 bits, at most 9007199254740991, so the result can be exactly 1.
    return static_cast<float>(static_cast<double>(_engine() >> 11) * (1.0 / 9007199254740991.0));
}

} // namespace engine
