#pragma once

#include "engine/core/Math.h"
#include "engine/text/ColorGradient.h"
#include "engine/text/FontStyles.h"

namespace engine::text
{

class FontAsset;
class SpriteAsset;

// Everything a layout pass reads besides the parsed text.
struct TextLayoutSettings
{
    enum class HorizontalAlignment
    {
        Left,
        Center,
        Right,
    };
    enum class VerticalAlignment
    {
        Top,
        Middle,
        Bottom,
    };
    enum class OverflowMode
    {
        Overflow, // lay everything out, even outside the rectangle
        Ellipsis, // cut what does not fit and end the last kept line with U+2026
        Truncate, // cut what does not fit
    };

    const FontAsset* font = nullptr; // null: FontAsset::Default()
    const SpriteAsset* spriteAsset = nullptr;
    float fontSize = 36;
    // Multiplies absolute <size> values (auto-sizing shrinks them along with the base size).
    float absoluteSizeScale = 1;
    FontStyles fontStyle = FontStyles::Normal;
    Color color = Color::White();
    bool enableVertexGradient = false;
    ColorGradient colorGradient;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool enableWordWrapping = true;
    OverflowMode overflowMode = OverflowMode::Overflow;
    // Extra room after each element, in hundredths of an em of the element's size.
    float characterSpacing = 0;
    // Extra room between lines, in hundredths of an em of the base size.
    float lineSpacing = 0;
    // Left, top, right, bottom insets of the text area inside the rectangle.
    Vector4 margins;
    // The label's rectangle in its local space.
    Rect rect{-100, -25, 200, 50};
    int maxVisibleCharacters = 99999;
};

} // namespace engine::text
