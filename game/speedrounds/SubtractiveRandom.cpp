/*
 * Builds a table of 55 values from the seed, then makes each draw by subtracting two entries and
 * storing the result back, so every draw depends on the ones before it.
 */
#include "game/speedrounds/SubtractiveRandom.h"

#include <limits>

namespace Crossword
{

namespace
{
constexpr std::int32_t kSeedBase = 161803398;
}

SubtractiveRandom::SubtractiveRandom(std::int32_t seed)
{
    // Negating the smallest integer would overflow, so M stands in for it. Seeds 5 and -5 give the
    // same sequence.
    const std::int32_t subtraction = seed == std::numeric_limits<std::int32_t>::min() ? M : (seed < 0 ? -seed : seed);
    std::int32_t mj = kSeedBase - subtraction;
    _table[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i)
    {
        // As 21 and 55 share no factor, the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each.
        const int ii = (21 * i) % 55;
        _table[static_cast<std::size_t>(ii)] = mk;
        const std::int32_t previous = mk;
        mk = mj - mk;
        if (mk < 0)
            mk += M;
        mj = previous;
    }
    for (int k = 0; k < 4; ++k)
        for (int i = 1; i < 56; ++i)
        {
            std::int32_t& entry = _table[static_cast<std::size_t>(i)];
            entry -= _table[static_cast<std::size_t>(1 + (i + 30) % 55)];
            if (entry < 0)
                entry += M;
        }
}

std::int32_t SubtractiveRandom::Next()
{
    // Wraps to 1 because slot 0 takes no part.
    if (++_next >= 56)
        _next = 1;
    if (++_nextP >= 56)
        _nextP = 1;
    std::int32_t value = _table[static_cast<std::size_t>(_next)] - _table[static_cast<std::size_t>(_nextP)];
    // M itself lies outside the promised range.
    if (value == M)
        --value;
    if (value < 0)
        value += M;
    _table[static_cast<std::size_t>(_next)] = value;
    return value;
}

} // namespace Crossword
