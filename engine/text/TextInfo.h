#pragma once

#include "engine/core/Math.h"
#include "engine/text/FontStyles.h"
#include "engine/text/ParsedText.h"

#include <string>
#include <vector>

namespace engine::text
{

// One laid-out element. Positions are in the label's local space (the rectangle's pivot is the
// origin, y grows upwards).
struct CharacterInfo
{
    char32_t character = 0;
    int index = 0; // byte offset of the element in the source text
    ParsedCharacter::ElementType elementType = ParsedCharacter::ElementType::Character;
    int spriteIndex = -1;
    float pointSize = 0;
    FontStyles style = FontStyles::Normal;
    Color color = Color::White(); // before the gradient
    int lineNumber = 0;
    int linkIndex = -1;

    // The quad: bottom of the font's descender to top of its ascender, one advance wide.
    Vector3 bottomLeft, topLeft, topRight, bottomRight;
    float origin = 0;   // pen x where the element starts
    float xAdvance = 0; // pen x after the element (spacing included)
    float baseLine = 0;
    float ascender = 0;  // y of the ascender line at this element's size
    float descender = 0; // y of the descender line at this element's size

    // Drawn: not white space or a control character, not cut by overflow, within maxVisibleCharacters.
    bool isVisible = false;
    // First of this element's four vertices in TextInfo::mesh (bottom-left, top-left, top-right,
    // bottom-right), or -1 when it is not drawn.
    int vertexIndex = -1;
};

struct LineInfo
{
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1; // first - 1 on an empty line
    int characterCount = 0;
    int visibleCharacterCount = 0;
    float width = 0;      // from the line's start to the right edge of its last non-blank element
    float ascender = 0;   // y of the line's top extent (its tallest ascender)
    float baseline = 0;   // y of the baseline
    float descender = 0;  // y of the deepest descender
    float lineHeight = 0; // the room the line takes
    float left = 0;       // x where the line starts (after alignment)
};

struct LinkInfo
{
    std::string id;
    std::string text;
    int firstCharacterIndex = 0;
    int length = 0;

    const std::string& GetLinkID() const { return id; }
    const std::string& GetLinkText() const { return text; }
};

// The drawn geometry: four vertices and colours per visible element, in element order.
struct GlyphMesh
{
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
};

struct TextInfo
{
    int characterCount = 0;
    int lineCount = 0;
    int linkCount = 0;
    int spriteCount = 0;
    std::vector<CharacterInfo> characterInfo;
    std::vector<LineInfo> lineInfo;
    std::vector<LinkInfo> linkInfo;
    GlyphMesh mesh;
    // Around the visible quads (zero rect when nothing is visible).
    Rect bounds;
    // The font size the layout used (the auto-sized one when auto-sizing).
    float fontSize = 0;
    // Lines or characters were cut by the overflow mode.
    bool isTruncated = false;
};

} // namespace engine::text
