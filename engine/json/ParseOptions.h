#pragma once

namespace engine::json
{

// How strictly a text is taken before it is parsed.
struct ParseOptions
{
    // Ignore whatever follows the first complete top-level value (for example the zero padding of an
    // enciphered file). Without it, anything but white space after the value is a parse error.
    bool ignoreTrailing = false;
    // Replace ill-formed UTF-8 with U+FFFD before parsing instead of failing on it.
    bool replaceInvalidUtf8 = false;
};

} // namespace engine::json
