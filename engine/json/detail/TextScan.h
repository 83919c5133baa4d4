#pragma once

// Private to engine/json: checks on raw JSON text made before the library parses it.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::json::detail
{

// Deeper texts are refused before parsing: copying, dumping and reading a tree recurse once per
// level, and a hostile text of a million brackets must not run the stack out.
inline constexpr std::size_t kMaxDepth = 256;

struct Extent
{
    std::size_t end = 0;      // one past the first top-level value, when complete
    bool complete = false;    // the first value's brackets (or quotes) close
    std::size_t maxDepth = 0; // deepest bracket nesting seen
};

// Finds where the first top-level value ends without validating it (the parser does that); only
// brackets outside strings count.
Extent MeasureFirstValue(std::string_view text);

// Ill-formed sequences (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF,
// cut-off sequences) become U+FFFD, one per offending byte.
std::string ReplaceInvalidUtf8(std::string_view text);

bool IsJsonSpace(char c);

} // namespace engine::json::detail
