#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine::text
{

class Label;
struct TextInfo;

// What a text bend sees of one character: the label's laid-out text, the character's four vertices,
// moved so that the middle of its baseline is the origin, where that middle stood, and how far across
// the text it stands (0 at the left edge, 1 at the right; 0 for text without width).
struct GlyphQuad
{
    TextInfo* text = nullptr;
    Vector3* vertices = nullptr;
    Vector3 middle;
    float position = 0;
    int characterIndex = 0;
};

// Rebuilds the label's mesh, hands every visible character to `bend`, which places the vertices
// anew, and gives the vertices back to the label. False when the label shows no characters.
bool BendGlyphQuads(Label& label, const std::function<void(const GlyphQuad&)>& bend);

} // namespace engine::text
