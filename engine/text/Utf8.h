#pragma once

#include <string>
#include <string_view>

namespace engine::text
{

// UTF-8 <-> code points for the text layer. Decoding never fails: every byte that does not start a
// well-formed sequence (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF,
// cut-off sequences) becomes one U+FFFD, so that bad input still lays out and indices stay in step.
class Utf8
{
public:
    static constexpr char32_t ReplacementCharacter = U'\uFFFD';

    // Decodes the code point starting at byte `offset`; stores its length in bytes (at least 1) in `length`.
    static char32_t DecodeAt(std::string_view text, size_t offset, size_t& length);
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& out, char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);
};

} // namespace engine::text
