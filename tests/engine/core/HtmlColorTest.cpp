/*
 * Checks the reading of HTML colour text. One table pairs hex forms and names with the colour
 * expected, and one list holds texts that must give no colour at all.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

TEST(HtmlColorTest, ReadsHexFormsAndNamesOfAnyCase)
{
    struct Case
    {
        const char* text;
        engine::Color expected;
    };
    // The short forms double each digit, so the last 8 of "#0F08" is an alpha of 0x88 = 136.
    const Case cases[] = {
        {"#f00", engine::Color::FromBytes(255, 0, 0)},
        {"#0F08", engine::Color::FromBytes(0, 255, 0, 136)},
        {"#1a2B3c", engine::Color::FromBytes(0x1a, 0x2b, 0x3c)},
        {"#1a2b3c80", engine::Color::FromBytes(0x1a, 0x2b, 0x3c, 0x80)},
        {"red", engine::Color::FromBytes(255, 0, 0)},
        {"DarkSlateGrey", engine::Color::FromBytes(0x2f, 0x4f, 0x4f)},
        {"darkblue", engine::Color::FromBytes(0, 0, 0x8b)},
        {"aliceblue", engine::Color::FromBytes(0xf0, 0xf8, 0xff)},
        {"YELLOWGREEN", engine::Color::FromBytes(0x9a, 0xcd, 0x32)},
        {"lightgoldenrodyellow", engine::Color::FromBytes(0xfa, 0xfa, 0xd2)},
        {"rebeccapurple", engine::Color::FromBytes(0x66, 0x33, 0x99)},
    };
    for (const Case& c : cases)
    {
        const std::optional<engine::Color> color = engine::Color::FromHtml(c.text);
        // Stops the test when there is no colour, since the next line reads the optional.
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(*color, c.expected) << c.text;
    }
}

TEST(HtmlColorTest, UnreadableColoursAreNone)
{
    // The wrong digit counts 2, 5, 7 and 9 lie around the accepted 3, 4, 6 and 8. The text with a
    // zero byte is built with its length, as it would otherwise end after "re".
    for (const std::string& text : std::vector<std::string>{
             "", "#", "#ff", "#fffff", "#fffffff", "#fffffffff", "#ggg", "ff0000", "reds", " red", "red ",
             "#f00 ", "notacolour", std::string("re\0d", 4), std::string(500, 'a')})
        EXPECT_FALSE(engine::Color::FromHtml(text).has_value()) << text;
}

} // namespace
