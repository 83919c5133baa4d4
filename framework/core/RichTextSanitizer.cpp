/*
 * Turns rich text into plain text, and escapes plain text for use inside rich text. SanitizeText
 * runs one removal pass for each listed tag name, feeding every pass the result of the one before,
 * and decodes backslash escapes at the end. The functions keep no state and return new strings, so
 * the only shared data are the two constant tag lists. EscapeMarkup works in the other direction
 * and is not part of that chain.
 */
#include "framework/core/RichTextSanitizer.h"

#include "engine/text/Utf8.h"

#include <optional>

namespace qor::Utils
{

const std::array<std::string_view, 9> RichTextSanitizer::RichTextTags = {
    "b", "i", "u", "s", "sup", "sub", "lowercase", "smallcaps", "uppercase"};

// The names are matched together with the "=" that follows, so "margin" doesn't catch
// "<margin-left=" and the order of the entries doesn't matter for that.
const std::array<std::string_view, 27> RichTextSanitizer::RichTextDynamicTags = {
    "color",      "align",       "alpha",        "size",        "cspace",      "font",   "indent",
    "line-height", "line-indent", "link",         "margin",      "margin-left", "margin-right",
    "mark",       "mspace",      "noparse",      "nobr",        "page",        "pos",    "size",
    "space",      "sprite index", "sprite name", "sprite",      "style",       "voffset", "width"};

namespace
{

void RemoveAll(std::string& text, std::string_view needle)
{
    // An empty needle would be found at every position without moving start forward, and the loop
    // would never end.
    if (needle.empty())
        return;
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(needle, start);
        if (at == std::string::npos)
            break;
        // Copies only the stretch between two matches, so the text is rebuilt in one pass instead
        // of being shifted at each removal.
        out.append(text, start, at - start);
        start = at + needle.size();
    }
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

std::optional<std::uint32_t> ParseHex(std::string_view text, std::size_t at, std::size_t digits)
{
    // A sequence cut off by the end of the text gives no value, rather than a number made from
    // fewer digits.
    if (at + digits > text.size())
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + digits; ++i)
    {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // Each digit shifts the value by one hex place: "1F" gives 1, then 1 * 16 + 15 = 31. The
        // callers ask for 2 or 4 digits, which fits easily.
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

bool IsAsciiAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string RichTextSanitizer::RemoveRichTextDynamicTags(std::string_view input, std::string_view tag)
{
    std::string text(input);
    const std::string opening = "<" + std::string(tag) + "=";
    while (true)
    {
        const std::size_t at = text.find(opening);
        if (at == std::string::npos)
            break;
        // The search starts behind the "=", so the value may hold anything except ">", which ends
        // the tag.
        const std::size_t close = text.find('>', at + opening.size());
        // No ">" after it: nothing after this point can be a complete tag either, so stop here rather
        // than loop on the same match.
        if (close == std::string::npos)
            break;
        // Removes both ends of the range, hence the + 1: in "<color=red>Hi" the tag starts at 0
        // and closes at 10, so 11 characters go and "Hi" stays.
        text.erase(at, close - at + 1);
    }
    RemoveAll(text, "</" + std::string(tag) + ">");
    return text;
}

std::string RichTextSanitizer::RemoveRichTextTags(std::string_view input, std::string_view tag, bool isOpenTag)
{
    std::string text(input);
    if (isOpenTag)
        RemoveAll(text, "<" + std::string(tag) + ">");
    RemoveAll(text, "</" + std::string(tag) + ">");
    return text;
}

std::string RichTextSanitizer::RemoveEscapeCharacters(std::string_view input)
{
    std::string out;
    out.reserve(input.size());
    std::size_t i = 0;
    while (i < input.size())
    {
        const char c = input[i];
        // The second test keeps a backslash at the very end as it is and makes reading input[i +
        // 1] below valid.
        if (c != '\\' || i + 1 >= input.size())
        {
            out.push_back(c);
            ++i;
            continue;
        }
        const char next = input[i + 1];
        // Zero stands for "no simple escape", which works because none of the cases below produces
        // a zero character.
        char simple = 0;
        switch (next)
        {
        case 'n': simple = '\n'; break;
        case 't': simple = '\t'; break;
        case 'r': simple = '\r'; break;
        case 'f': simple = '\f'; break;
        case 'v': simple = '\v'; break;
        case 'a': simple = '\a'; break;
        case 'b': simple = '\b'; break;
        case 'e': simple = '\x1B'; break;
        default: break;
        }
        if (simple != 0)
        {
            out.push_back(simple);
            i += 2;
            continue;
        }
        if (next == 'x' || next == 'u')
        {
            const std::size_t digits = next == 'x' ? 2 : 4;
            std::optional<std::uint32_t> code = ParseHex(input, i + 2, digits);
            if (!code)
            {
                out.append(input.substr(i, 2));
                i += 2;
                continue;
            }
            std::size_t consumed = 2 + digits;
            char32_t point = *code;
            if (next == 'u' && point >= 0xD800 && point <= 0xDBFF)
            {
                // A high surrogate pairs with a following "\uDC00".."\uDFFF" into one character.
                const std::size_t low = i + consumed;
                std::optional<std::uint32_t> second;
                if (low + 1 < input.size() && input[low] == '\\' && input[low + 1] == 'u')
                    second = ParseHex(input, low + 2, 4);
                if (second && *second >= 0xDC00 && *second <= 0xDFFF)
                {
                    point = 0x10000 + ((point - 0xD800) << 10) + (*second - 0xDC00);
                    consumed += 6;
                }
                else
                    point = engine::text::Utf8::ReplacementCharacter;
            }
            else if (point >= 0xD800 && point <= 0xDFFF)
                point = engine::text::Utf8::ReplacementCharacter;
            // The number is a code point, not a raw byte: "\xE9" is appended as the two UTF-8
            // bytes of "é".
            engine::text::Utf8::Append(out, point);
            i += consumed;
            continue;
        }
        if (IsAsciiAlnum(next))
        {
            // An unknown escape such as "\w" names no character: keep it as written.
            out.append(input.substr(i, 2));
            i += 2;
            continue;
        }
        // "\\", "\<", "\." ...: the escaped character itself.
        out.push_back(next);
        i += 2;
    }
    return out;
}

std::string RichTextSanitizer::EscapeMarkup(std::string_view input)
{
    std::string out;
    out.reserve(input.size());
    for (const char c : input)
    {
        if (c == '<')
            out += "<noparse><</noparse>";
        else
            out.push_back(c);
    }
    return out;
}

std::string RichTextSanitizer::SanitizeText(std::string_view input)
{
    std::string text(input);
    for (const std::string_view tag : RichTextDynamicTags)
        text = RemoveRichTextDynamicTags(text, tag);
    for (const std::string_view tag : RichTextTags)
        text = RemoveRichTextTags(text, tag, true);
    // Decoding comes last, so a "<" that an escape produces is no longer looked at as markup and
    // stays as text.
    return RemoveEscapeCharacters(text);
}

} // namespace qor::Utils
