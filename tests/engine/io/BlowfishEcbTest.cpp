/*
 * Enciphers and deciphers with Blowfish in ECB mode and compares the bytes with known vectors.
 * Keys and blocks are written as hexadecimal text and turned into bytes by FromHex. Results
 * convert to bool and carry either bytes or an error text, so a test checks success before it
 * looks at the bytes.
 */
#include "engine/io/BlowfishEcb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::BlowfishEcb;
using Bytes = std::vector<std::uint8_t>;

// Takes two digits a byte, so "F0E1" gives F0, E1. A last unpaired digit is dropped, and std::stoi
// throws when a pair does not begin with a number.
Bytes FromHex(std::string_view hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// The published single-block vectors, among them the variable-key-length series at 21 bytes (the
// length of the link-login key), run as one multi-block message per key so that the blocks are
// shown to be enciphered independently.
TEST(BlowfishEcb, MatchesPublishedVectorsBlockByBlock)
{
    struct Case
    {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344", "FEDCBA9876543210", "E6F51ED79B9DB21F"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
    };
    for (const Case& c : cases)
    {
        const Bytes key = FromHex(c.key);
        const Bytes block = FromHex(c.plain);
        const Bytes expected = FromHex(c.cipher);
        Bytes twice = block;
        // The same block twice: without chaining both halves of the result must be equal, and the
        // second half running to the end also shows that no padding is added.
        twice.insert(twice.end(), block.begin(), block.end());

        const auto enciphered = BlowfishEcb::Encrypt(key, twice);
        ASSERT_TRUE(enciphered) << c.key << ": " << enciphered.error;
        EXPECT_EQ(Bytes(enciphered.bytes.begin(), enciphered.bytes.begin() + 8), expected) << c.key;
        EXPECT_EQ(Bytes(enciphered.bytes.begin() + 8, enciphered.bytes.end()), expected) << c.key;

        const auto deciphered = BlowfishEcb::Decrypt(key, enciphered.bytes);
        ASSERT_TRUE(deciphered) << deciphered.error;
        EXPECT_EQ(deciphered.bytes, twice) << c.key;
    }
}

TEST(BlowfishEcb, RefusesWhatItCannotDecipher)
{
    const Bytes key = FromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344");
    // Seven bytes are not a whole block, an empty key is refused, and 73 bytes exceed the 72-byte
    // key limit.
    EXPECT_FALSE(BlowfishEcb::Decrypt(key, Bytes(7, 0)));
    EXPECT_FALSE(BlowfishEcb::Decrypt({}, Bytes(8, 0)));
    EXPECT_FALSE(BlowfishEcb::Decrypt(Bytes(73, 1), Bytes(8, 0)));
    // No blocks is a valid message and gives an empty result, not an error.
    const auto empty = BlowfishEcb::Decrypt(key, {});
    EXPECT_TRUE(empty);
    EXPECT_TRUE(empty.bytes.empty());
}

} // namespace
