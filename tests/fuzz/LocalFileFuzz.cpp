/*
 * Drives the local file codec with arbitrary bytes twice: first as ciphertext to decode, where a
 * refusal is acceptable, then as text to encode and decode back, where a refusal is a failure. One
 * fixed key and path serve all calls, as both directions must be given the same pair.
 */
#include "tests/fuzz/FuzzCheck.h"

#include "framework/core/LocalFileCodec.h"

#include <cstring>
#include <string>

namespace
{

constexpr std::string_view kKey = "fuzzKey0123456x";
constexpr std::string_view kPath = "/data/folder/LocalQorUserDataZ11.dat";

} // namespace

// Any file content deciphers without harm; any text enciphers into whole blocks and deciphers to the
// text followed by its zero fill.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Codec = qor::Utils::LocalFileCodec;
    const auto plain = Codec::Decode({data, size}, kKey, kPath);
    if (plain)
        FUZZ_CHECK(plain.bytes.size() >= size && plain.bytes.size() % 8 == 0, "deciphered size");

    const std::string_view text = fuzz::Text(data, size);
    const auto cipher = Codec::Encode(text, kKey, kPath);
    FUZZ_CHECK(cipher, "encoding failed: " + cipher.error);
    // Strictly larger, so even a text of exactly 8 bytes needs at least 16 enciphered bytes.
    FUZZ_CHECK(cipher.bytes.size() % 8 == 0 && cipher.bytes.size() > size, "enciphered size");
    const auto back = Codec::Decode(cipher.bytes, kKey, kPath);
    FUZZ_CHECK(back && back.bytes.size() == cipher.bytes.size(), "deciphering failed");
    // An empty input may come with a null pointer, which memcmp must not receive.
    FUZZ_CHECK(size == 0 || std::memcmp(back.bytes.data(), data, size) == 0, "the text does not come back");
    for (std::size_t i = size; i < back.bytes.size(); ++i)
        FUZZ_CHECK(back.bytes[i] == 0, "the fill is not zeros");
    return 0;
}
