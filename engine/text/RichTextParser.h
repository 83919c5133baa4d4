#pragma once

#include "engine/core/Math.h"
#include "engine/text/ParsedText.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine::text
{

// Turns rich text into styled elements. Understood tags (names case-insensitive):
//   <b> <i> <u> <s>                    bold, italic, underline, strikethrough (nest by count)
//   <size=40> <size=40px> <size=80%> <size=1.5em> <size=+10> <size=-10>
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA|name>, shorthand <#RRGGBB>
//   <alpha=#AA>
//   <link="id"> (also <link=id>, <link='id'>); a new link closes an open one, so links never nest
//   <sprite=3> <sprite index=3> <sprite name="star"> <sprite="asset" name="star">
//   <br>                               line break
//   <noparse> ... </noparse>           everything inside is literal
// and the closing forms </b> ... </link>, </noparse>. A closing tag with nothing open is consumed
// silently. Anything else that looks like a tag — unknown names, bad values (<color=#12>), a '<'
// without a '>' before the next '<' — is kept as literal text, character by character. Unclosed
// tags simply run to the end of the text.
class RichTextParser
{
public:
    static ParsedText Parse(std::string_view text);
    // No tag processing at all: every code point becomes an element (a label with rich text off).
    static ParsedText ParsePlain(std::string_view text);
    // The text with its tags stripped (sprites removed, <br> as a line break).
    static std::string GetParsedText(std::string_view text);

    // Colour values as the <color> tag reads them: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or one of
    // the names black, white, red, green, blue, yellow, orange, purple, grey/gray, cyan, magenta,
    // clear (case-insensitive). Anything else yields nothing.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace engine::text
