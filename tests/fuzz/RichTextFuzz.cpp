/*
 * Parses arbitrary text as rich text, checks the indices of the result against the source and the
 * character list, then lays the same parsed text out under two settings. The layout results are
 * dropped: those calls only have to return.
 */
#include "tests/fuzz/FuzzCheck.h"

#include "engine/text/RichTextParser.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextLayoutSettings.h"

// Any text parses into elements that point inside it, and lays out, wrapped and cut, without harm.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace engine::text;
    const std::string_view text = fuzz::Text(data, size);
    const ParsedText parsed = RichTextParser::Parse(text);
    // The signs are checked before the casts, since a negative index would turn into a huge
    // unsigned value. An element may end exactly at size.
    for (const ParsedCharacter& c : parsed.characters)
        FUZZ_CHECK(c.sourceIndex >= 0 && c.sourceLength >= 0 &&
                       static_cast<std::size_t>(c.sourceIndex) + static_cast<std::size_t>(c.sourceLength) <= size,
                   "an element outside its source");
    for (const ParsedLink& link : parsed.links)
        FUZZ_CHECK(link.firstCharacterIndex >= 0 && link.length >= 0 &&
                       static_cast<std::size_t>(link.firstCharacterIndex + link.length) <= parsed.characters.size(),
                   "a link outside the text");
    FUZZ_CHECK(RichTextParser::GetParsedText(text) == parsed.plainText, "two plain texts of one text");

    TextLayoutSettings settings;
    TextLayout::Build(parsed, settings);
    // The second layout reuses the same settings object, now with an ellipsis, centring and a
    // small 80 by 20 rectangle.
    settings.overflowMode = TextLayoutSettings::OverflowMode::Ellipsis;
    settings.horizontalAlignment = TextLayoutSettings::HorizontalAlignment::Center;
    settings.rect = {-40, -10, 80, 20};
    TextLayout::Build(parsed, settings);
    TextLayout::FindAutoSize(parsed, settings, 8, 72);
    return 0;
}
