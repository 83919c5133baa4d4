#pragma once

// Private to engine/json: byte-level checks shared by the parser and the text output.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json::detail
{

// Deeper texts are refused while parsing: copying, dumping and reading a tree recurse once per
// level, and a hostile text of a million brackets must not run the stack out.
inline constexpr std::size_t kMaxDepth = 256;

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

} // namespace engine::json::detail
