#pragma once

#include "engine/core/Math.h"

namespace engine::text
{

// Four corner colours of a label's text. Each character's vertex colours are multiplied by the
// corner colours of that character's own quad (every glyph shows the whole gradient).
struct ColorGradient
{
    Color topLeft = Color::White();
    Color topRight = Color::White();
    Color bottomLeft = Color::White();
    Color bottomRight = Color::White();

    constexpr ColorGradient() = default;
    constexpr explicit ColorGradient(Color all) : topLeft(all), topRight(all), bottomLeft(all), bottomRight(all) {}
    constexpr ColorGradient(Color tl, Color tr, Color bl, Color br)
        : topLeft(tl), topRight(tr), bottomLeft(bl), bottomRight(br)
    {
    }
    constexpr bool operator==(const ColorGradient&) const = default;
};

} // namespace engine::text
