#pragma once

#include <cstdint>
#include <random>

namespace engine
{

// The system's one source of randomness: seedable so that every test is deterministic. Reach it
// through Runtime::Random(); nothing uses std::rand or std::random_device directly.
class Random
{
public:
    explicit Random(std::uint64_t start = 0x5eedu) : _engine(start) {}

    void Restart(std::uint64_t start) { _engine = std::mt19937_64(start); }

    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value();
    std::uint64_t Next() { return _engine(); }

private:
    std::mt19937_64 _engine;
};

} // namespace engine
