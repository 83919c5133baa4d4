#pragma once

// Private to engine/json: byte-level checks shared by the parser and the text output.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::json::detail
{

// Deeper texts are refused while parsing: copying, dumping and reading a tree recurse once per
// level, and a hostile text of a million brackets must not run the stack out.
inline constexpr std::size_t kMaxDepth = 256;

// The bytes at text[at] as the start of a UTF-8 sequence: the length its lead byte announces (1 to
// 4; 0 for a byte that cannot lead one) and how many of its bytes, the lead first, are acceptable
// before it breaks or the text ends (equal to the length when the sequence is well formed).
struct Utf8Prefix
{
    std::size_t length = 0;
    std::size_t valid = 0;
};
Utf8Prefix ScanUtf8Prefix(std::string_view text, std::size_t at);

// The length of the well-formed UTF-8 sequence that starts at text[at] (1 to 4), or 0 when the
// bytes there are not one (a stray continuation byte, an overlong form, a surrogate, a value past
// U+10FFFF, a sequence cut off by the end).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

// Ill-formed sequences (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF,
// cut-off sequences) become U+FFFD, one per offending byte.
std::string ReplaceInvalidUtf8(std::string_view text);

inline bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes that a JSON string holds as they are: not a control character, quote or backslash, and
// ASCII (anything else needs a UTF-8 check).
inline constexpr auto kPlainStringBytes = []
{
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x80; ++b)
        plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
    return plain;
}();

inline bool IsPlainStringByte(char c)
{
    return kPlainStringBytes[static_cast<unsigned char>(c)];
}

// The first index at or after `at` whose byte is not plain (or the end). Eight bytes are tested at
// a time: each byte below 0x20, quote, backslash or byte with its high bit set raises a flag.
inline std::size_t SkipPlainStringBytes(std::string_view text, std::size_t at)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    while (text.size() - at >= 8)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        const std::uint64_t quote = word ^ (kOnes * '"');
        const std::uint64_t backslash = word ^ (kOnes * '\\');
        const std::uint64_t control = (word - kOnes * 0x20) & ~word;
        const std::uint64_t quoteZero = (quote - kOnes) & ~quote;
        const std::uint64_t backslashZero = (backslash - kOnes) & ~backslash;
        if (const std::uint64_t special = (control | quoteZero | backslashZero | word) & kHighs)
        {
            // Borrows only run upwards from a byte that matches, so the lowest flag is exact.
            if constexpr (std::endian::native == std::endian::little)
                return at + static_cast<std::size_t>(std::countr_zero(special)) / 8;
            else
                break;
        }
        at += sizeof word;
    }
    while (at < text.size() && IsPlainStringByte(text[at]))
        ++at;
    return at;
}

} // namespace engine::json::detail
