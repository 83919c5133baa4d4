#pragma once

// Lenient Base64 decoding for link parameters: a text whose "=" padding was cut off (as links often
// do) is padded back before it is decoded.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

class Base64 final
{
public:
    Base64() = delete;

    // The decoded bytes read as UTF-8 (ill-formed sequences become U+FFFD); nothing when the text is
    // not Base64.
    static std::optional<std::string> Base64Decode(std::string_view str);
    // The decoded bytes; nothing when the text is not Base64. Failures are logged.
    static std::optional<std::vector<std::uint8_t>> Base64DecodeBytes(std::string_view str);
};

} // namespace qor::Utils
