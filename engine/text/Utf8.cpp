/*
 * Converts between UTF-8 bytes and code points. Decode advances by the length DecodeAt reports,
 * and Encode joins what Append writes. Both directions substitute U+FFFD for invalid values, so
 * malformed input does not survive a round trip.
 */
#include "engine/text/Utf8.h"

namespace engine::text
{

char32_t Utf8::DecodeAt(std::string_view text, size_t offset, size_t& length)
{
    // Set before any check so that a failure consumes one byte and decoding resumes at the next:
    // E2 82 41 gives U+FFFD, U+FFFD, 'A'. The offset must lie inside the text, as the lead byte is
    // read unchecked.
    length = 1;
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(offset);
    if (lead < 0x80)
        return lead;

    size_t count;
    char32_t value;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0)
    {
        count = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        count = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        count = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return ReplacementCharacter;

    if (offset + count > text.size())
        return ReplacementCharacter;
    for (size_t i = 1; i < count; ++i)
    {
        unsigned char next = byte(offset + i);
        if ((next & 0xC0) != 0x80)
            return ReplacementCharacter;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 yields 0, below the 0x80 a two-byte sequence must
    // reach.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return ReplacementCharacter;
    length = count;
    return value;
}

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    // A code point takes at least one byte, so this is enough room.
    out.reserve(text.size());
    size_t length = 1;
    for (size_t i = 0; i < text.size(); i += length)
        out.push_back(DecodeAt(text, i, length));
    return out;
}

void Utf8::Append(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = ReplacementCharacter;
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints)
        Append(out, c);
    return out;
}

} // namespace engine::text
