#pragma once

#include "engine/core/Math.h"
#include "engine/text/ParsedText.h"
#include "engine/text/TextInfo.h"
#include "engine/text/TextLayoutSettings.h"

#include <limits>

namespace engine::text
{

// Deterministic line layout of parsed text: greedy line breaking at blanks, after hyphens and
// around wide (East Asian) characters, with character breaks for words longer than a line. Each
// line takes its tallest element's line height; the text block is aligned inside the rectangle
// minus the margins. Pure functions: no engine objects involved.
class TextLayout
{
public:
    static constexpr float NoLimit = std::numeric_limits<float>::infinity();
    // Auto-sizing tries sizes from the maximum downwards in steps of this many pixels.
    static constexpr float AutoSizeStep = 1.0f;

    // What one line-breaking pass found: Measure's answer for its settings and width, the width
    // itself, and whether any line ended because it ran out of room (when none did, the same text
    // without a width limit breaks into the same lines, so it measures the same).
    struct Extent
    {
        Vector2 size;
        float availableWidth = 0;
        bool wrapped = false;
    };

    // Lays the text out inside settings.rect; `extent`, when given, receives what the pass found
    // (Measure at the text area's width).
    static TextInfo Build(const ParsedText& text, const TextLayoutSettings& settings, Extent* extent = nullptr);

    // Width of the widest line and height of all lines when lines may be `availableWidth` wide
    // (NoLimit or no word wrapping: only line breaks end lines). Margins are not included.
    static Vector2 Measure(const ParsedText& text, const TextLayoutSettings& settings, float availableWidth);
    // The same, with what else the pass found.
    static Extent MeasureExtent(const ParsedText& text, const TextLayoutSettings& settings, float availableWidth);

    // The largest of max, max - step, max - 2 step, ... (never below min) at which the whole text
    // fits the text area; min when nothing fits. Absolute sizes shrink along (absoluteSizeScale).
    static float FindAutoSize(const ParsedText& text, const TextLayoutSettings& settings, float fontSizeMin,
                              float fontSizeMax);
};

} // namespace engine::text
