/*
 * Checks the removal of rich-text markup and the decoding of backslash escapes from strings.
 * SanitizeText is tested as the combined step, and the helpers for valued tags, plain tags and
 * escapes are then tested alone, where their order of work and their handling of broken input show
 * more clearly. Text that merely resembles a tag or an escape has to come through unchanged.
 */
#include "framework/core/RichTextSanitizer.h"

#include <gtest/gtest.h>

namespace qor::Utils
{
namespace
{

TEST(RichTextSanitizerTest, StripsNestedTagsButLeavesUpperCaseNames)
{
    // Tag names match by exact case, so the upper-case version of the same markup is returned
    // whole.
    EXPECT_EQ(RichTextSanitizer::SanitizeText("<color=#FF0000><b>Hi</b></color>"), "Hi");
    EXPECT_EQ(RichTextSanitizer::SanitizeText("<COLOR=#FF0000><B>Hi</B></COLOR>"), "<COLOR=#FF0000><B>Hi</B></COLOR>");
}

TEST(RichTextSanitizerTest, SanitizesEveryListedTagKind)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    // Tags are removed with their values, but the text between them stays, even inside a
    // strikethrough. A name must match in full: "bold" is not taken for "b". Doubled backslashes
    // in these literals are single ones in the input, so the escape row shows that SanitizeText
    // decodes escapes too.
    const Case cases[] = {
        {"<size=120%>Big</size> <size=10>small</size>", "Big small"},
        {"<sprite index=3> coins <sprite name=\"gem\"><sprite=1>", " coins "},
        {"<line-height=50%>a</line-height><margin-left=1em>b</margin-left>", "ab"},
        {"<sup>2</sup><sub>x</sub><smallcaps>Caps</smallcaps><s>gone</s>", "2xCapsgone"},
        {"<link=\"Login\"><u>Sign in</u></link>", "Sign in"},
        {"a < b > c", "a < b > c"},
        {"<bold>not a tag</bold>", "<bold>not a tag</bold>"},
        {"Line\\nTwo\\tTab \\\\ \\u00e9", "Line\nTwo\tTab \\ \xC3\xA9"},
        {"<b><size=100>IMPORTANT:</size></b> \nYou MUST", "IMPORTANT: \nYou MUST"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextSanitizer::SanitizeText(c.input), c.expected) << c.input;
}

TEST(RichTextSanitizerTest, ACutOffValuedTagStopsTheRemoval)
{
    EXPECT_EQ(RichTextSanitizer::RemoveRichTextDynamicTags("<color=red>ok</color> then <color=bl", "color"),
              "ok then <color=bl");
    EXPECT_EQ(RichTextSanitizer::SanitizeText("Hi <color=#fff"), "Hi <color=#fff");
    // The removal stops at the cut-off tag, but closing tags still go; an opening tag reaches to the
    // next ">" wherever it is.
    EXPECT_EQ(RichTextSanitizer::RemoveRichTextDynamicTags("</font>a<font=x", "font"), "a<font=x");
    // Opening tags have to go before closing ones. Here the opening tag runs to the ">" of
    // "</font>" and takes both away, leaving "b"; removing "</font>" first would leave "<font=xb",
    // with no ">" to end the tag.
    EXPECT_EQ(RichTextSanitizer::RemoveRichTextDynamicTags("<font=x</font>b", "font"), "b");
}

TEST(RichTextSanitizerTest, PlainTagRemovalHonoursIsOpenTag)
{
    EXPECT_EQ(RichTextSanitizer::RemoveRichTextTags("<i>a</i><i>", "i", true), "a");
    // With false, the closing tag goes and both opening tags stay.
    EXPECT_EQ(RichTextSanitizer::RemoveRichTextTags("<i>a</i><i>", "i", false), "<i>a<i>");
    // Removing one tag can join the pieces of another; that one is not re-scanned.
    EXPECT_EQ(RichTextSanitizer::RemoveRichTextTags("<<b>b>x", "b", true), "<b>x");
}

TEST(RichTextSanitizerTest, EscapesFollowTheUnescapeRules)
{
    struct Case
    {
        const char* input;
        const char* expected;
    };
    // The pair D83D DE00 combines into U+1F600, four bytes in UTF-8, while a lone half becomes the
    // replacement character U+FFFD. Escaped punctuation loses its backslash, but unknown letters,
    // digits, incomplete hex and a final backslash are kept as written.
    const Case cases[] = {
        {"\\r\\f\\v\\a\\e", "\r\f\v\a\x1B"},
        {"\\x41\\u0042", "AB"},
        {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
        {"\\uD83D alone", "\xEF\xBF\xBD alone"},
        {"\\. \\< \\\"", ". < \""},
        {"\\w \\9 \\u12 \\xZ1", "\\w \\9 \\u12 \\xZ1"},
        {"trailing \\", "trailing \\"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextSanitizer::RemoveEscapeCharacters(c.input), c.expected) << c.input;
}

} // namespace
} // namespace qor::Utils
