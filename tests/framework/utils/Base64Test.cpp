/*
 * Checks Base64 decoding into text and into raw bytes against fixed examples. Both decoders are
 * expected to refuse the same malformed inputs with an empty optional, but they differ on what
 * they return: the byte form keeps any value, while the text form repairs ill-formed UTF-8.
 */
#include "framework/core/Base64.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace qor::Utils
{
namespace
{

TEST(Base64Test, DecodesWithAndWithoutItsPadding)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"YWJj", "abc"}, {"YWJ", "ab"},      {"YWI=", "ab"},   {"YQ", "a"}, {"YQ==", "a"},
        {"", ""},        {"aGk/Pz4+", "hi?" "?>>"}, {"w6k", "\xC3\xA9"},
    };
    for (const Case& c : cases)
    {
        const std::optional<std::string> text = Base64::Base64Decode(c.input);
        // Stops the test here on a refusal, because the next line dereferences the optional. The
        // empty input must also hold a value, an empty string.
        ASSERT_TRUE(text.has_value()) << c.input;
        EXPECT_EQ(*text, c.expected) << c.input;
    }
}

TEST(Base64Test, BytesComeBackAsTheyWere)
{
    // The sextets 0, 15, 60 and 16 join into 00 FF 10, so a zero byte does not end the result.
    const std::optional<std::vector<std::uint8_t>> bytes = Base64::Base64DecodeBytes("AP8Q");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x10}));
}

TEST(Base64Test, TextDecodingReplacesIllFormedUtf8)
{
    // 0xFF is never valid in UTF-8.
    EXPECT_EQ(Base64::Base64Decode("/w"), "\xEF\xBF\xBD");
}

TEST(Base64Test, InvalidTextsGiveNothingAndAreLogged)
{
    for (const char* input : {"YW*j", "YW J", "YWJj\n", "Y", "Y===", "YQ=a", "=YWJ", "YWJj-_"})
    {
        // A new capture per input, made before the decoding, keeps messages from an earlier input
        // from satisfying the checks below.
        engine::LogCapture capture;
        EXPECT_FALSE(Base64::Base64Decode(input).has_value()) << input;
        EXPECT_FALSE(Base64::Base64DecodeBytes(input).has_value()) << input;
        EXPECT_TRUE(capture.Contains(engine::Log::Level::Info, "error base64 decoding string")) << input;
        EXPECT_TRUE(capture.Contains(engine::Log::Level::Error, "Base64")) << input;
    }
}

} // namespace
} // namespace qor::Utils
