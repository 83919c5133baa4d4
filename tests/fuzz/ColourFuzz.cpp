#include "tests/fuzz/FuzzCheck.h"

#include "game/lobby/HtmlColor.h"

#include "engine/core/Math.h"
#include "engine/text/RichTextParser.h"

namespace
{

void CheckColour(const std::optional<engine::Color>& colour)
{
    if (!colour)
        return;
    for (const float part : {colour->r, colour->g, colour->b, colour->a})
        FUZZ_CHECK(part >= 0 && part <= 1, "a colour part outside 0 to 1");
}

} // namespace

// HTML colours of the level data, hexadecimal colours and the colours of rich-text tags.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::Text(data, size);
    CheckColour(LobbyComponents::HtmlColor::TryParse(text));
    CheckColour(engine::Color::FromHexDigits(text));
    CheckColour(engine::text::RichTextParser::ParseColor(text));
    return 0;
}
