#pragma once

#include "engine/text/FontStyles.h"

namespace engine::text
{

// Glyph measurements of one font, in em units (multiply by the point size for pixels). Layout reads
// nothing else from a font, so a real font backend replaces the default by implementing this.
class IFontMetrics
{
public:
    virtual ~IFontMetrics() = default;

    // Horizontal advance of a code point (0 for characters that take no room).
    virtual float Advance(char32_t codePoint, FontStyles style) const = 0;
    // Distance between the baselines of two lines of this font.
    virtual float LineHeight() const = 0;
    // Top of the tallest glyphs above the baseline (positive).
    virtual float Ascender() const = 0;
    // Bottom of the deepest glyphs relative to the baseline (negative).
    virtual float Descender() const = 0;
};

} // namespace engine::text
