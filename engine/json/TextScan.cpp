/*
 * Checks and repairs UTF-8 one sequence at a time. ScanUtf8Prefix reports how long a sequence
 * should be and how many of its bytes are good, and Utf8SequenceLength reduces that to the full
 * length or 0. ReplaceInvalidUtf8 does not use them: it decodes the code points itself and
 * rebuilds the text with U+FFFD in place of bad bytes.
 */
#include "engine/json/detail/TextScan.h"

#include <cstdint>

namespace engine::json::detail
{

// Needs at < text.size(), since the lead byte is read unchecked. A valid count below length means
// the sequence is broken or cut off: E2 82 at the end of the text gives {3, 2}, while a byte that
// cannot lead gives {0, 0}.
Utf8Prefix ScanUtf8Prefix(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {1, 1};
    // The second byte's range depends on the lead (that is what rules out overlong forms,
    // surrogates and values past U+10FFFF); every later byte is 80..BF.
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    else
        return {0, 0};
    std::size_t k = 1;
    for (; k < length && at + k < text.size(); ++k)
    {
        const auto c = static_cast<unsigned char>(text[at + k]);
        if (k == 1 ? (c < low || c > high) : (c & 0xC0) != 0x80)
            break;
    }
    return {length, k};
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t at)
{
    const Utf8Prefix prefix = ScanUtf8Prefix(text, at);
    // A bad lead's {0, 0} passes this comparison and still yields 0.
    return prefix.valid == prefix.length ? prefix.length : 0;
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
        // The length test comes first so that the loop below stays inside the text.
        bool valid = length != 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k)
        {
            if ((bytes[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // min rejects overlong forms: C0 AF decodes to 0x2F, which is below 0x80.
        valid = valid && code >= min && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid)
        {
            out.append(text.substr(i, length));
            i += length;
        }
        else
        {
            out.append("\xEF\xBF\xBD");
            // Skips one byte, not the whole sequence, so a good character right after a bad lead
            // is kept; ED A0 80 becomes three replacements.
            ++i;
        }
    }
    return out;
}

} // namespace engine::json::detail
