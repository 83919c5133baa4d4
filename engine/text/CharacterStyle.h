#pragma once

#include "engine/core/Math.h"
#include "engine/text/FontStyles.h"
#include "engine/text/TextSize.h"

#include <optional>

namespace engine::text
{

// What the rich-text tags around a character ask for. Unset parts fall back to the label's settings.
struct CharacterStyle
{
    FontStyles fontStyle = FontStyles::Normal; // added to the label's own style
    TextSize size;
    // <color=...>: replaces the label's red, green and blue; its alpha multiplies the label's.
    std::optional<Color> color;
    // <alpha=#xx>: replaces the tag colour's alpha (still multiplied by the label's).
    std::optional<float> alpha;
    int linkIndex = -1;         // index into ParsedText::links, -1 outside links

    bool operator==(const CharacterStyle&) const = default;
};

} // namespace engine::text
