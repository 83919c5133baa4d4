#include "engine/json/detail/TextScan.h"

#include <cstdint>

namespace engine::json::detail
{

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Extent MeasureFirstValue(std::string_view text)
{
    Extent extent;
    std::size_t i = 0;
    while (i < text.size() && IsJsonSpace(text[i]))
        ++i;
    if (i == text.size())
        return extent;

    const char first = text[i];
    if (first != '{' && first != '[' && first != '"')
    {
        // A bare number or literal ends at the first white space or structural character.
        while (i < text.size() && !IsJsonSpace(text[i]) && text[i] != ',' && text[i] != ']' &&
               text[i] != '}' && text[i] != '\0')
            ++i;
        extent.end = i;
        extent.complete = true;
        return extent;
    }

    std::size_t depth = 0;
    bool inString = false;
    for (; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
            {
                inString = false;
                if (depth == 0)
                {
                    extent.end = i + 1;
                    extent.complete = true;
                    return extent;
                }
            }
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
        {
            ++depth;
            if (depth > extent.maxDepth)
                extent.maxDepth = depth;
        }
        else if (c == '}' || c == ']')
        {
            if (depth == 0)
                break; // stray closer: let the parser report it
            if (--depth == 0)
            {
                extent.end = i + 1;
                extent.complete = true;
                return extent;
            }
        }
    }
    return extent;
}

std::string ReplaceInvalidUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n)
    {
        const unsigned char b = bytes[i];
        std::size_t length = 0;
        std::uint32_t min = 0;
        std::uint32_t code = 0;
        if (b < 0x80)
        {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0)
        {
            length = 2;
            min = 0x80;
            code = b & 0x1F;
        }
        else if ((b & 0xF0) == 0xE0)
        {
            length = 3;
            min = 0x800;
            code = b & 0x0F;
        }
        else if ((b & 0xF8) == 0xF0)
        {
            length = 4;
            min = 0x10000;
            code = b & 0x07;
        }
        bool valid = length != 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k)
        {
            if ((bytes[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        valid = valid && code >= min && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid)
        {
            out.append(text.substr(i, length));
            i += length;
        }
        else
        {
            out.append("\xEF\xBF\xBD");
            ++i;
        }
    }
    return out;
}

} // namespace engine::json::detail
