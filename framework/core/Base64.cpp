/*
 * Decodes standard Base64 to bytes or to text. Input is first padded with "=" to a multiple of
 * four, then decoded strictly through a lookup table built at compile time. Bad input is logged
 * and gives nullopt, while an empty string is valid and gives an empty result.
 */
#include "framework/core/Base64.h"

#include "engine/core/Log.h"
#include "engine/text/Utf8.h"

#include <array>

namespace qor::Utils
{

namespace
{

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Has an entry for each possible byte, so a lookup by unsigned char stays in range. Characters
// outside the alphabet, "=" among them, hold -1.
constexpr std::array<int, 256> MakeDecodeTable()
{
    std::array<int, 256> table{};
    for (int& entry : table)
        entry = -1;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}

constexpr std::array<int, 256> kDecode = MakeDecodeTable();

// An empty error means success. On failure the bytes are empty, so no partial result leaves the
// decoder.
struct DecodeOutcome
{
    std::vector<std::uint8_t> bytes;
    std::string error;
};

// Standard Base64 of a text whose length is a multiple of 4: "=" only as the last one or two
// characters, every other character from the standard alphabet.
DecodeOutcome DecodeStrict(std::string_view text)
{
    DecodeOutcome out;
    std::size_t padding = 0;
    // Stops at two, so a third "=" counts as data and is refused in the loop. That is how "A",
    // padded to "A===", fails.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    const std::size_t dataLength = text.size() - padding;
    // One data character in the last group carries only 6 bits: no byte can come of it.
    if (padding == 2 && dataLength % 4 != 2)
    {
        out.error = "invalid Base64 padding";
        return out;
    }
    out.bytes.reserve(dataLength / 4 * 3 + 2);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataLength; ++i)
    {
        const int value = kDecode[static_cast<unsigned char>(text[i])];
        if (value < 0)
        {
            out.bytes.clear();
            out.error = text[i] == '=' ? "invalid Base64 padding"
                                       : "invalid Base64 character at position " + std::to_string(i);
            return out;
        }
        // For "TWE=" the values are 19, 22 and 4. After 12 bits the top 8 give 77 and 4 remain;
        // after the third value 10 bits give 97. The 2 left over are dropped, so the result is
        // "Ma".
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            out.bytes.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

} // namespace

std::optional<std::vector<std::uint8_t>> Base64::Base64DecodeBytes(std::string_view str)
{
    std::string padded(str);
    // Lets callers omit the padding: "TWE" becomes "TWE=", and input that is already a multiple of
    // four is unchanged.
    while (padded.size() % 4 != 0)
        padded.push_back('=');
    DecodeOutcome outcome = DecodeStrict(padded);
    if (!outcome.error.empty())
    {
        engine::Log::Info("error base64 decoding string");
        engine::Log::Error(outcome.error);
        return std::nullopt;
    }
    return std::move(outcome.bytes);
}

std::optional<std::string> Base64::Base64Decode(std::string_view str)
{
    const std::optional<std::vector<std::uint8_t>> bytes = Base64DecodeBytes(str);
    if (!bytes)
        return std::nullopt;
    const std::string raw(bytes->begin(), bytes->end());
    // The text passes through a UTF-8 decode and encode, so callers that need the exact bytes
    // should use Base64DecodeBytes.
    return engine::text::Utf8::Encode(engine::text::Utf8::Decode(raw));
}

} // namespace qor::Utils
