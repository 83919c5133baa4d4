#pragma once

#include "engine/text/IFontMetrics.h"

namespace engine::text
{

// Deterministic stand-in metrics, so that layout results are exact numbers in tests and headless
// runs: 0.5 em for every character except East Asian wide ones and emoji (1 em); a tab is 2 em;
// control characters and zero-width characters (U+200B..U+200D, U+FEFF) take nothing. Line height
// 1.2 em, ascender 0.8 em, descender -0.2 em. Styles do not change the advances.
class DefaultFontMetrics final : public IFontMetrics
{
public:
    float Advance(char32_t codePoint, FontStyles style) const override;
    float LineHeight() const override { return 1.2f; }
    float Ascender() const override { return 0.8f; }
    float Descender() const override { return -0.2f; }

    static bool IsWide(char32_t codePoint);
};

} // namespace engine::text
