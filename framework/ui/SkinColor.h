#pragma once

#include "engine/core/Math.h"

namespace qor::Skins
{

// An RGBA colour of a skin asset, written as {"r":..,"g":..,"b":..,"a":..} with 0..1 channels. It is
// an engine colour, so it goes wherever one is expected.
struct SkinColor : engine::Color
{
    using engine::Color::Color;
    constexpr SkinColor() = default;
    constexpr SkinColor(engine::Color color) : engine::Color(color) {}

    template <class V>
    void Fields(V& v)
    {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

} // namespace qor::Skins
