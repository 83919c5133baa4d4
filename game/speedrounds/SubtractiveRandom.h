#pragma once

#include <array>
#include <cstdint>

namespace Crossword
{

// The subtractive random generator (Knuth's method) with a 56-entry table, on 32-bit signed
// integers. A given seed always yields the same draws, on every platform: the crossword layout
// depends on it.
class SubtractiveRandom
{
public:
    static constexpr std::int32_t M = 2147483647;

    explicit SubtractiveRandom(std::int32_t seed);
    // The next draw, in [0, M).
    std::int32_t Next();

private:
    std::array<std::int32_t, 56> _table{};
    int _next = 0;
    int _nextP = 21;
};

} // namespace Crossword
