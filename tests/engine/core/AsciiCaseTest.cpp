#include "engine/core/AsciiCase.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

// Only A to Z fold: bytes of UTF-8 text and the characters around the letters stay as they are.
TEST(AsciiCaseTest, OnlyTheAsciiLettersFold)
{
    EXPECT_EQ(ToLowerAscii("HTTPS://Api.Host-1_[@Z`]"), "https://api.host-1_[@z`]");
    EXPECT_EQ(ToLowerAscii("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89"); // "ÉTÉ": only the T
    EXPECT_EQ(ToUpperAscii("https://api.host-1_[@z`{]"), "HTTPS://API.HOST-1_[@Z`{]");
    EXPECT_EQ(ToUpperAscii("\xC3\xA9t\xC3\xA9"), "\xC3\xA9T\xC3\xA9"); // "été": only the t

    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
        bool startsWith; // whether a starts with b
    };
    const Case cases[] = {
        {"Content-Type", "content-type", true, true},
        {"HTTPS://x", "https://", false, true},
        {"http", "https", false, false},
        {"", "", true, true},
        {"@", "`", false, false},               // the bytes just before A and a
        {"[", "{", false, false},               // and just after Z and z
        {"\xC3\x89", "\xC3\xA9", false, false}, // "É" and "é" are not ASCII
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.equal);
        EXPECT_EQ(EqualsIgnoringAsciiCase(c.b, c.a), c.equal);
        EXPECT_EQ(StartsWithIgnoringAsciiCase(c.a, c.b), c.startsWith);
    }
}

} // namespace
} // namespace engine
