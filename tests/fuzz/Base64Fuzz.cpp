#include "tests/fuzz/FuzzCheck.h"

#include "framework/core/Base64.h"

#include <string>
#include <vector>

namespace
{

// The standard encoding, written out here to check the decoder against.
std::string Encode(const std::uint8_t* data, std::size_t size, bool pad)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < size; i += 3)
    {
        const std::uint32_t n = (std::uint32_t{data[i]} << 16) | (i + 1 < size ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                (i + 2 < size ? data[i + 2] : 0);
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        if (i + 1 < size)
            out += kDigits[(n >> 6) & 63];
        else if (pad)
            out += '=';
        if (i + 2 < size)
            out += kDigits[n & 63];
        else if (pad)
            out += '=';
    }
    return out;
}

} // namespace

// Any text decodes or is refused without harm; the encoding of any bytes, padded or with its padding
// cut off as links do, decodes to those bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using qor::Utils::Base64;
    const std::string_view text = fuzz::Text(data, size);
    const auto bytes = Base64::Base64DecodeBytes(text);
    const auto decoded = Base64::Base64Decode(text);
    FUZZ_CHECK(bytes.has_value() == decoded.has_value(), "the text and byte decoders disagree");

    const std::vector<std::uint8_t> original(data, data + size);
    for (const bool pad : {true, false})
    {
        const auto back = Base64::Base64DecodeBytes(Encode(data, size, pad));
        FUZZ_CHECK(back && *back == original, pad ? "padded encoding" : "unpadded encoding");
    }
    return 0;
}
