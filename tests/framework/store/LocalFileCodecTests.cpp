#include "StoreFixture.h"

#include "engine/io/Cipher.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Codec = qor::Utils::LocalFileCodec;

std::vector<std::uint8_t> Hex(const std::string& hex)
{
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

struct SmallRecord
{
    int a = 0;
    std::string b = "kept";
    template <class V> void Fields(V& v)
    {
        v("a", a);
        v("b", b);
    }
};

TEST(LocalFileCodec, PadsWithOneToEightZeroBytes)
{
    const struct
    {
        std::size_t length;
        std::size_t padded;
    } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 24}, {17, 24}, {23, 24}, {24, 32}};
    for (const auto& c : cases)
    {
        const std::string text(c.length, 'x');
        const auto bytes = Codec::Pad(text);
        ASSERT_EQ(bytes.size(), c.padded) << c.length;
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + c.length), text);
        for (std::size_t i = c.length; i < bytes.size(); ++i)
            EXPECT_EQ(bytes[i], 0) << c.length;
    }
}

// Published Blowfish-CBC vector (key 0123456789ABCDEFF0E1D2C3B4A59687, IV FEDCBA9876543210,
// "7654321 Now is the time for " with its zero fill): the IV comes from the path's first 8 bytes.
TEST(LocalFileCodec, MatchesThePublishedCbcVectorThroughTheFileEncoding)
{
    const std::string key = Text(Hex("0123456789ABCDEFF0E1D2C3B4A59687"));
    const std::string path = Text(Hex("FEDCBA9876543210")) + "/rest/of/the/path.dat";
    const std::string text = "7654321 Now is the time for "; // 28 bytes: padded to 32
    const auto encoded = Codec::Encode(text, key, path);
    ASSERT_TRUE(encoded) << encoded.error;
    EXPECT_EQ(encoded.bytes, Hex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC"));

    const auto decoded = Codec::Decode(encoded.bytes, key, path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Text(decoded.bytes), text + std::string(4, '\0'));
}

// Published variable-key vector for a 15-byte key (the length of the real one): a key of 15 bytes is
// not the same key padded to 16. A path of zero bytes makes the first CBC block a plain encipherment.
TEST(LocalFileCodec, UsesA15ByteKeyAsGiven)
{
    const std::string path(8, '\0');
    const std::string plain = Text(Hex("FEDCBA9876543210"));
    const auto key15 = Codec::Encode(plain, Text(Hex("F0E1D2C3B4A5968778695A4B3C2D1E")), path);
    ASSERT_TRUE(key15);
    ASSERT_EQ(key15.bytes.size(), 16u);
    EXPECT_EQ(std::vector<std::uint8_t>(key15.bytes.begin(), key15.bytes.begin() + 8),
              Hex("79D9373A714CA34F"));

    const auto key16 = Codec::Encode(plain, Text(Hex("F0E1D2C3B4A5968778695A4B3C2D1E0F")), path);
    ASSERT_TRUE(key16);
    EXPECT_EQ(std::vector<std::uint8_t>(key16.bytes.begin(), key16.bytes.begin() + 8),
              Hex("93142887EE3BE15C"));
}

TEST(LocalFileCodec, CompletesATrailingPartialBlockBeforeDeciphering)
{
    const std::string key = "k";
    const std::string path = "/some/file.dat";
    const auto encoded = Codec::Encode("{\"a\":1}", key, path);
    ASSERT_TRUE(encoded);
    auto longer = encoded.bytes;
    longer.push_back(0x42); // a stray byte: deciphered as a block of its own, then ignored
    const auto decoded = Codec::Decode(longer, key, path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.bytes.size(), 16u);
    EXPECT_EQ(Text(decoded.bytes).substr(0, 7), "{\"a\":1}");
}

TEST(LocalFileCodec, ParseIgnoresWhatFollowsTheObject)
{
    SmallRecord record;
    std::string text = "{\"a\":5,\"z\":[1]}";
    text += std::string(8, '\0');
    text += "\xff\xfe garbage \x01";
    ASSERT_TRUE(Codec::Parse(text, record).ok);
    EXPECT_EQ(record.a, 5);
    EXPECT_EQ(record.b, "kept");

    SmallRecord bad;
    EXPECT_FALSE(Codec::Parse(std::string("\x93\x11not json"), bad).ok);
}

} // namespace
