/*
 * Checks Blowfish in CBC mode, with raw key bytes and an 8-byte starting vector, and in ECB mode,
 * with the key given as hexadecimal text. Known vectors fix the exact bytes, and further tests
 * change key, mode, direction and thread between calls to show that no call disturbs the next. Bad
 * keys, vectors and lengths must come back as a failed result with ok false. The last test covers
 * the random bytes and identifiers.
 */
#include "engine/io/Cipher.h"
#include "engine/io/CryptoRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

using engine::Cipher;
using Bytes = std::vector<std::uint8_t>;

// Two digits make one byte; an unpaired last digit is left out. The short key "F0" therefore gives
// a single byte.
Bytes FromHex(std::string_view hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// In CBC the first block is combined by exclusive or with the vector, so eight zero bytes leave it
// unchanged. That lets single-block ECB vectors be used to test CBC.
const Bytes kZeroIv(8, 0);

// Published Blowfish vectors: single blocks under keys of 8 bytes and of growing length (one CBC
// block under a zero vector is one ECB block), and the classic multi-block CBC vector.
TEST(Cipher, MatchesPublishedVectors)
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
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
        {"F0", "FEDCBA9876543210", "F9AD597C49DB005E"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E", "FEDCBA9876543210", "79D9373A714CA34F"}, // 15 bytes, not padded
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "FEDCBA9876543210", "93142887EE3BE15C"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
    };
    for (const Case& c : cases)
    {
        const auto encrypted = Cipher::Encrypt(FromHex(c.key), kZeroIv, FromHex(c.plain));
        ASSERT_TRUE(encrypted.ok) << c.key << ": " << encrypted.error;
        EXPECT_EQ(encrypted.bytes, FromHex(c.cipher)) << "key " << c.key;
        const auto decrypted = Cipher::Decrypt(FromHex(c.key), kZeroIv, encrypted.bytes);
        ASSERT_TRUE(decrypted.ok);
        EXPECT_EQ(decrypted.bytes, FromHex(c.plain)) << "key " << c.key;
    }

    std::string plain("7654321 Now is the time for ");
    // The sentence has 28 characters, and four zero bytes bring it to 32, four whole blocks. They
    // are appended by count because a zero inside a literal would end the string early.
    plain.append(4, '\0');
    const auto cbc = Cipher::Encrypt(FromHex("0123456789ABCDEFF0E1D2C3B4A59687"), FromHex("FEDCBA9876543210"),
                                     Cipher::Bytes(plain));
    ASSERT_TRUE(cbc.ok) << cbc.error;
    EXPECT_EQ(cbc.bytes, FromHex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC"));
}

TEST(Cipher, RoundTripsUnderAFifteenCharacterKeyAndAPathVector)
{
    const std::string key = "Ab3dE6gH9jK2mN5"; // 15 letters and digits
    const std::string path = "/data/LocalStoreZ11.dat";
    // The first eight characters of the path, "/data/Lo", serve as the vector, which must be
    // exactly 8 bytes long.
    const auto iv = Cipher::Bytes(std::string_view(path).substr(0, 8));
    std::string text = R"({"appId":"x","count":3})";
    // Rounds up to whole blocks with zero bytes: 23 characters become (23 / 8 + 1) * 8 = 24. A
    // length already divisible by 8 would gain a full extra block.
    text.resize((text.size() / 8 + 1) * 8, '\0');

    const auto encrypted = Cipher::Encrypt(Cipher::Bytes(key), iv, Cipher::Bytes(text));
    ASSERT_TRUE(encrypted.ok) << encrypted.error;
    EXPECT_EQ(encrypted.bytes.size(), text.size());
    EXPECT_NE(encrypted.bytes, Bytes(text.begin(), text.end()));

    const auto decrypted = Cipher::Decrypt(Cipher::Bytes(key), iv, encrypted.bytes);
    ASSERT_TRUE(decrypted.ok);
    EXPECT_EQ(std::string(decrypted.bytes.begin(), decrypted.bytes.end()), text);

    // A key padded to 16 bytes is another key; so is another vector.
    const std::string padded = key + '\0';
    EXPECT_NE(Cipher::Encrypt(Cipher::Bytes(padded), iv, Cipher::Bytes(text)).bytes, encrypted.bytes);
    const auto otherIv = Cipher::Decrypt(Cipher::Bytes(key), Cipher::Bytes("/data/Lo_"), encrypted.bytes);
    EXPECT_FALSE(otherIv.ok) << "a 9-byte vector is refused";
    // CBC carries no check of its own, so a wrong vector of the right length still deciphers with
    // ok true. Only the first 8 bytes come out different, because later blocks depend on the
    // ciphertext before them.
    const auto wrongIv = Cipher::Decrypt(Cipher::Bytes(key), Cipher::Bytes("/other/x"), encrypted.bytes);
    ASSERT_TRUE(wrongIv.ok);
    EXPECT_NE(wrongIv.bytes, decrypted.bytes);
}

// One key used over and over (as the local files are): every message starts from its own vector,
// whether the same key was just used to encipher, to decipher, in the other mode or on another thread.
TEST(Cipher, EachMessageUnderAKeptKeyStartsAfresh)
{
    const Bytes key = FromHex("0123456789ABCDEFF0E1D2C3B4A59687");
    const Bytes iv = FromHex("FEDCBA9876543210");
    std::string text("7654321 Now is the time for ");
    text.append(4, '\0');
    const Bytes plain(text.begin(), text.end());
    const Bytes expected = FromHex("6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");

    EXPECT_EQ(Cipher::Encrypt(key, iv, plain).bytes, expected);
    EXPECT_EQ(Cipher::Encrypt(key, iv, plain).bytes, expected) << "no chaining carried over";
    EXPECT_EQ(Cipher::Decrypt(key, iv, expected).bytes, plain);
    // For a single block, ECB and CBC with a zero vector must agree. The CBC call after it shows
    // that a change of mode leaves nothing behind under the same key.
    EXPECT_EQ(Cipher::EncryptEcb("0123456789ABCDEFF0E1D2C3B4A59687", FromHex("FEDCBA9876543210")).bytes,
              Cipher::Encrypt(key, kZeroIv, FromHex("FEDCBA9876543210")).bytes);
    EXPECT_EQ(Cipher::Encrypt(key, iv, plain).bytes, expected);

    Bytes onThread;
    // The join comes before onThread is read, so the main thread sees the finished result and the
    // captured references stay valid.
    std::thread([&] { onThread = Cipher::Encrypt(key, iv, plain).bytes; }).join();
    EXPECT_EQ(onThread, expected);
}

// Keys used in turns (the local-file key and a service's key; more keys than are kept): each
// message is enciphered under its own key, whichever handles were kept or replaced before it.
TEST(Cipher, KeysUsedInTurnsEachKeepTheirOwnSchedule)
{
    // All the keys begin with F0, and several are the start of longer ones, so a lookup that
    // compared leading bytes without the length would pick the wrong key and give the wrong
    // ciphertext.
    const std::pair<const char*, const char*> vectors[] = {
        {"F0", "F9AD597C49DB005E"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E", "79D9373A714CA34F"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F", "93142887EE3BE15C"},
        {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "05044B62FA52D080"},
        {"F0E1D2C3B4A59687", "E87A244E2CC85E82"},
        {"F0E1", "E91D21C1D961A6D6"},
    };
    const Bytes plain = FromHex("FEDCBA9876543210");
    // Two keys alternating, then all six in rounds, then back and forth across the table.
    const std::size_t order[] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 4, 5, 0,
                                 1, 2, 3, 4, 5, 5, 4, 3, 2, 1, 0, 3, 0};
    for (const std::size_t i : order)
    {
        const auto [key, cipher] = vectors[i];
        // The key text serves twice: as bytes through FromHex for CBC, and as it stands for ECB,
        // which takes hexadecimal. All three calls work on the same single block, so one expected
        // value covers both modes.
        EXPECT_EQ(Cipher::Encrypt(FromHex(key), kZeroIv, plain).bytes, FromHex(cipher)) << "key " << key;
        EXPECT_EQ(Cipher::Decrypt(FromHex(key), kZeroIv, FromHex(cipher)).bytes, plain) << "key " << key;
        EXPECT_EQ(Cipher::EncryptEcb(key, plain).bytes, FromHex(cipher)) << "key " << key;
    }
}

TEST(Cipher, RefusesBadSizesCleanly)
{
    const auto key = Cipher::Bytes("key");
    // Neither 7 nor 23 is a multiple of 8 (23 is two blocks and 7 bytes over), while 16 is valid,
    // so the later refusals can only come from the key or the vector.
    const Bytes seven(7, 1), twentyThree(23, 1), sixteen(16, 1);
    EXPECT_FALSE(Cipher::Decrypt(key, kZeroIv, seven).ok);
    const auto truncated = Cipher::Decrypt(key, kZeroIv, twentyThree);
    EXPECT_FALSE(truncated.ok);
    // A failed call returns no partial output, even though two whole blocks were present.
    EXPECT_TRUE(truncated.bytes.empty());
    EXPECT_NE(truncated.error.find("8-byte blocks"), std::string::npos) << truncated.error;
    EXPECT_FALSE(Cipher::Encrypt(key, kZeroIv, twentyThree).ok) << "nothing is padded on the caller's behalf";
    EXPECT_FALSE(Cipher::Encrypt({}, kZeroIv, sixteen).ok) << "empty key";
    EXPECT_FALSE(Cipher::Encrypt(Bytes(73, 1), kZeroIv, sixteen).ok) << "key longer than 72 bytes";
    // The longest key accepted is 72 bytes; together with the refusal of 73 this pins the limit
    // from both sides.
    EXPECT_TRUE(Cipher::Encrypt(Bytes(72, 1), kZeroIv, sixteen).ok);
    EXPECT_FALSE(Cipher::Encrypt(key, Bytes(7, 0), sixteen).ok) << "short vector";

    const auto empty = Cipher::Encrypt(key, kZeroIv, {});
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.bytes.empty());
}

// ECB under hexadecimal keys: the published single-block vectors side by side in one message (each
// block enciphered alone), keys of either case and of 21 bytes.
TEST(Cipher, EcbUnderAHexKeyMatchesPublishedVectorsBlockByBlock)
{
    const auto twoBlocks =
        Cipher::EncryptEcb("0123456789abcdef", FromHex("11111111111111111111111111111111"));
    ASSERT_TRUE(twoBlocks.ok) << twoBlocks.error;
    // Two equal plaintext blocks give two equal ciphertext blocks, which chaining would prevent.
    EXPECT_EQ(twoBlocks.bytes, FromHex("61F9C3802281B09661F9C3802281B096"));
    // Deciphers with the same key in upper case, so the case of the digits must not alter the key.
    const auto upper = Cipher::DecryptEcb("0123456789ABCDEF", twoBlocks.bytes);
    ASSERT_TRUE(upper.ok) << upper.error;
    EXPECT_EQ(upper.bytes, FromHex("11111111111111111111111111111111"));

    const auto vector = Cipher::EncryptEcb("7CA110454A1A6E57", FromHex("01A1D6D039776742"));
    EXPECT_EQ(vector.bytes, FromHex("59C68245EB05282B"));
    const auto longKey =
        Cipher::EncryptEcb("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", FromHex("FEDCBA9876543210"));
    EXPECT_EQ(longKey.bytes, FromHex("05044B62FA52D080"));

    const std::string key21 = "00112233445566778899aabbccddeeff0011223344"; // 42 digits, 21 bytes
    const Bytes plain = FromHex("0102030405060708090a0b0c0d0e0f10");
    const auto sealed = Cipher::EncryptEcb(key21, plain);
    ASSERT_TRUE(sealed.ok) << sealed.error;
    EXPECT_EQ(Cipher::DecryptEcb(key21, sealed.bytes).bytes, plain);
}

TEST(Cipher, EcbRefusesKeysThatAreNotHexAndBadSizes)
{
    const Bytes block(8, 1);
    // The bad keys are empty text, odd lengths, letters beyond f, a space, a 0x prefix, and 146
    // digits, which would make 73 bytes.
    for (const std::string& key : std::vector<std::string>{"", "0", "abc", "zz00112233445566", "0011 2233",
                                                           "0x11", "00112233445566g7", std::string(146, 'a')})
    {
        const auto result = Cipher::DecryptEcb(key, block);
        EXPECT_FALSE(result.ok) << "key \"" << key << "\"";
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(result.bytes.empty());
    }
    EXPECT_TRUE(Cipher::DecryptEcb(std::string(144, 'a'), block).ok) << "72 bytes";
    EXPECT_FALSE(Cipher::DecryptEcb("0011223344556677", Bytes(12, 1)).ok) << "not whole blocks";
    EXPECT_EQ(Cipher::HexBytes("0aFf"), Bytes({0x0a, 0xff}));
}

TEST(CryptoRandom, GivesFreshBytesAndWellFormedUuids)
{
    EXPECT_EQ(engine::CryptoRandom::Bytes(33).size(), 33u);
    EXPECT_EQ(engine::CryptoRandom::Bytes(100000).size(), 100000u) << "longer than one read of the generator";
    EXPECT_TRUE(engine::CryptoRandom::Bytes(0).empty());
    // Two equal draws of 16 bytes have a chance of 1 in 2^128, so equality here means the
    // generator repeats itself.
    EXPECT_NE(engine::CryptoRandom::Bytes(16), engine::CryptoRandom::Bytes(16));

    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i)
    {
        const std::string id = engine::CryptoRandom::UuidV4();
        // Text form of 32 hexadecimal digits and 4 hyphens. The size is asserted first because the
        // fixed positions below are read without a further check.
        ASSERT_EQ(id.size(), 36u);
        for (std::size_t k = 0; k < id.size(); ++k)
        {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                EXPECT_EQ(id[k], '-') << id;
            else
                EXPECT_NE(std::string("0123456789abcdef").find(id[k]), std::string::npos) << id;
        }
        // Position 14 holds the version digit, 4 for a random identifier. Position 19 holds the
        // variant, whose top two bits are fixed at binary 10, leaving the digits 8, 9, a and b.
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

} // namespace
