/*
 * Checks how tagged text becomes a list of styled elements, with the plain text, links and style
 * runs beside it. A table of inputs first fixes which tags are removed and which stay as literal
 * text. The tests after it look at one kind of tag each: style flags, sizes, colours, links and
 * sprites. The last ones cover UTF-8 decoding, source offsets and the grouping into runs. Element
 * indices count decoded characters and sprites, while source offsets count bytes of the input.
 */
#include "engine/text/RichTextParser.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::text;

namespace
{

// One row of the table: the tagged input and the text expected to remain once valid tags are gone.
struct PlainCase
{
    const char* input;
    const char* plain;
};

class PlainTextTable : public testing::TestWithParam<PlainCase>
{
};

// Each row goes through both the full parse and the text-only call, so the two cannot drift apart
// in what they accept as a tag.
TEST_P(PlainTextTable, StripsValidTagsAndKeepsTheRestLiteral)
{
    const PlainCase& c = GetParam();
    ParsedText parsed = RichTextParser::Parse(c.input);
    EXPECT_EQ(parsed.plainText, c.plain) << "input: " << c.input;
    EXPECT_EQ(RichTextParser::GetParsedText(c.input), c.plain);
}

// A tag that is unknown or has a bad value stays in the text whole. Opening and closing tags are
// judged separately: in the "#zzzzzz" row the opening stays but its closing tag is still removed,
// and a stray closing bold tag vanishes. Inside noparse everything is literal, even up to the end
// of the input if it is never closed. A line break tag turns into a newline, and a sprite adds
// nothing to the plain text. A quoted value may contain a closing bracket, but an unclosed quote
// makes the tag literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainTextTable,
    testing::Values(PlainCase{"plain text", "plain text"}, PlainCase{"<b>bold</b> x", "bold x"},
                    PlainCase{"<B>upper</B>", "upper"}, PlainCase{"<b><i>a</b>b</i>c", "abc"},
                    PlainCase{"<foo>x</foo>", "<foo>x</foo>"}, PlainCase{"<b>unclosed", "unclosed"},
                    PlainCase{"</b>stray", "stray"}, PlainCase{"<color=#12>x", "<color=#12>x"},
                    PlainCase{"<color=#zzzzzz>x</color>", "<color=#zzzzzz>x"}, PlainCase{"<color=>x", "<color=>x"},
                    PlainCase{"<color=nocolour>x", "<color=nocolour>x"}, PlainCase{"a < b > c", "a < b > c"},
                    PlainCase{"a<b", "a<b"}, PlainCase{"<<b>x", "<x"}, PlainCase{"<size=abc>x", "<size=abc>x"},
                    PlainCase{"<size=+10%>x", "<size=+10%>x"}, PlainCase{"<size=>x", "<size=>x"},
                    PlainCase{"<b=1>x", "<b=1>x"}, PlainCase{"< b>x", "< b>x"}, PlainCase{"<>x", "<>x"},
                    PlainCase{"</>x", "</>x"}, PlainCase{"</sprite>x", "</sprite>x"},
                    PlainCase{"<noparse><b>x</b></noparse>y", "<b>x</b>y"}, PlainCase{"<noparse>a<br>", "a<br>"},
                    PlainCase{"one<br>two<br/>three", "one\ntwo\nthree"},
                    PlainCase{"<sprite=0>LOCKED", "LOCKED"}, PlainCase{"<sprite name=\"star\">!", "!"},
                    PlainCase{"<sprite>x", "<sprite>x"}, PlainCase{"<sprite=abc>x", "<sprite=abc>x"},
                    PlainCase{"<link=\"id\">x</link>", "x"}, PlainCase{"<link=\"a>b\">x</link>", "x"},
                    PlainCase{"<link=\"open>x", "<link=\"open>x"}, PlainCase{"<alpha=#80>x</alpha>", "x"},
                    PlainCase{"<alpha=80>x", "<alpha=80>x"}, PlainCase{"<#ff0000>red</color>", "red"},
                    PlainCase{"<b>IMPORTANT:</b> \nYou", "IMPORTANT: \nYou"},
                    PlainCase{"E<size=+8>N</size><size=+15>T</size>S", "ENTS"}));

// Bold, italic and the like are counted one by one, not kept on a common stack, so tags may close
// in a different order from the one they opened in.
TEST(RichTextParser, NestedStyleFlagsCountOpeningsAndClosings)
{
    ParsedText p = RichTextParser::Parse("<b><i>a</b>b</i>c<b><b>d</b>e</b>f");
    ASSERT_EQ(p.characters.size(), 6u);
    auto style = [&](size_t i) { return p.characters[i].style.fontStyle; };
    EXPECT_EQ(style(0), FontStyles::Bold | FontStyles::Italic);
    EXPECT_EQ(style(1), FontStyles::Italic);
    EXPECT_EQ(style(2), FontStyles::Normal);
    EXPECT_EQ(style(3), FontStyles::Bold);
    // Two openings less one closing leaves a count of one, so the style remains until the second
    // closing.
    EXPECT_EQ(style(4), FontStyles::Bold); // still inside the outer <b>
    EXPECT_EQ(style(5), FontStyles::Normal);

    ParsedText us = RichTextParser::Parse("<u>a<s>b</u>c");
    EXPECT_EQ(us.characters[0].style.fontStyle, FontStyles::Underline);
    // Closing the underline while strikethrough is open removes only the underline, leaving "c"
    // struck through.
    EXPECT_EQ(us.characters[1].style.fontStyle, FontStyles::Underline | FontStyles::Strikethrough);
    EXPECT_EQ(us.characters[2].style.fontStyle, FontStyles::Strikethrough);
}

TEST(RichTextParser, SizeTagsKeepTheirUnitAndNestAsAStack)
{
    // Each opening pushes a size and each closing restores the one before. After "e" one closing
    // brings back +10, and three more pop +10, 1.5em and 50% to reach 40 for "g".
    ParsedText p = RichTextParser::Parse("<size=40>a<size=50%>b<size=1.5em>c<size=+10>d<size=-20>e</size>f</size></size>"
                                         "</size>g</size>h<size=12px>i");
    ASSERT_EQ(p.plainText, "abcdefghi");
    auto size = [&](size_t i) { return p.characters[i].style.size; };
    EXPECT_EQ(size(0), (TextSize{TextSize::Unit::Pixels, 40}));
    EXPECT_EQ(size(1), (TextSize{TextSize::Unit::Percent, 50}));
    EXPECT_EQ(size(2), (TextSize{TextSize::Unit::Em, 1.5f}));
    EXPECT_EQ(size(3), (TextSize{TextSize::Unit::Relative, 10}));
    EXPECT_EQ(size(4), (TextSize{TextSize::Unit::Relative, -20}));
    EXPECT_EQ(size(5), (TextSize{TextSize::Unit::Relative, 10}));
    EXPECT_EQ(size(6), (TextSize{TextSize::Unit::Pixels, 40}));
    // With the stack empty the size is the default value, which resolves to the base unchanged.
    EXPECT_EQ(size(7), TextSize{});
    EXPECT_EQ(size(8), (TextSize{TextSize::Unit::Pixels, 12}));

    // Resolution against a base of 36 (and auto-size scaling of absolute values).
    EXPECT_FLOAT_EQ(size(0).Resolve(36), 40);
    // The second argument scales an absolute size: 40 at a scale of 0.5 gives 20.
    EXPECT_FLOAT_EQ(size(0).Resolve(36, 0.5f), 20);
    EXPECT_FLOAT_EQ(size(1).Resolve(36), 18);
    // Em is taken from the base passed in, not from the enclosing tag: 1.5 x 36 is 54 although the
    // tag sits inside one of 50%.
    EXPECT_FLOAT_EQ(size(2).Resolve(36), 54);
    EXPECT_FLOAT_EQ(size(3).Resolve(36), 46);
    // 10 - 20 would be -10, and the result is held at 0.
    EXPECT_FLOAT_EQ(size(4).Resolve(10), 0); // never negative
    EXPECT_FLOAT_EQ(size(7).Resolve(36), 36);
}

TEST(RichTextParser, ColoursFromHexFormsAndNames)
{
    struct Case
    {
        const char* value;
        Color expected;
    };
    // In the short forms each digit is doubled, so the final 8 of "#F008" becomes 0x88, or 136.
    // Forms without alpha digits come out opaque, and names match in either case.
    const Case cases[] = {
        {"#f00", Color::FromBytes(255, 0, 0)},
        {"#F008", Color::FromBytes(255, 0, 0, 136)},
        {"#e49523", Color::FromBytes(0xe4, 0x95, 0x23)},
        {"#6c6", Color::FromBytes(0x66, 0xcc, 0x66)},
        {"#11223344", Color::FromBytes(0x11, 0x22, 0x33, 0x44)},
        {"blue", Color::Blue()},
        {"RED", Color::Red()},
    };
    for (const Case& c : cases)
    {
        auto color = RichTextParser::ParseColor(c.value);
        ASSERT_TRUE(color.has_value()) << c.value;
        EXPECT_EQ(*color, c.expected) << c.value;
    }
    // Only 3, 4, 6 or 8 hex digits after the hash are accepted. Without the hash the value must be
    // a known name in full, so "f00" and "bluish" both fail.
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#gggggg", "f00", "bluish", "#123456789"})
        EXPECT_FALSE(RichTextParser::ParseColor(bad).has_value()) << bad;
}

TEST(RichTextParser, ColourAndAlphaTagsApplyUntilClosed)
{
    ParsedText p = RichTextParser::Parse("a<color=#ef970b>b<color=\"blue\">c</color>d<alpha=#80>e</alpha></color>f");
    ASSERT_EQ(p.plainText, "abcdef");
    EXPECT_FALSE(p.characters[0].style.color.has_value());
    EXPECT_EQ(p.characters[1].style.color, Color::FromBytes(0xef, 0x97, 0x0b));
    EXPECT_EQ(p.characters[2].style.color, Color::Blue());
    // Closing the inner colour brings back the outer one, so colours nest as sizes do.
    EXPECT_EQ(p.characters[3].style.color, Color::FromBytes(0xef, 0x97, 0x0b));
    ASSERT_TRUE(p.characters[4].style.alpha.has_value());
    // Alpha is recorded apart from the colour: 0x80 is 128 of 255. Its own closing tag ends it.
    EXPECT_FLOAT_EQ(*p.characters[4].style.alpha, 128.0f / 255.0f);
    EXPECT_FALSE(p.characters[5].style.color.has_value());
    EXPECT_FALSE(p.characters[5].style.alpha.has_value());
}

TEST(RichTextParser, LinksRecordIdTextAndCharacterSpan)
{
    // The address-suggestion message shape: sized text, a line break, then a styled link.
    ParsedText p = RichTextParser::Parse("<size=55>Bad</size>\n<link=\"AddressUpdate\"><color=blue><u><size=70> 1 Main "
                                         "St</size></u></color></link> and <link=Login>log in</link>");
    ASSERT_EQ(p.links.size(), 2u);
    EXPECT_EQ(p.links[0].id, "AddressUpdate");
    EXPECT_EQ(p.links[0].text, " 1 Main St");
    // "Bad" takes 0 to 2 and the newline 3, so the link starts at 4. Its ten characters end at 13,
    // " and " fills 14 to 18, and the second link starts at 19.
    EXPECT_EQ(p.links[0].firstCharacterIndex, 4);
    EXPECT_EQ(p.links[0].length, 10);
    EXPECT_EQ(p.links[1].id, "Login");
    EXPECT_EQ(p.links[1].text, "log in");
    EXPECT_EQ(p.links[1].firstCharacterIndex, 19);
    EXPECT_EQ(p.links[1].length, 6);
    EXPECT_EQ(p.characters[3].style.linkIndex, -1);
    EXPECT_EQ(p.characters[4].style.linkIndex, 0);
    // Tags inside a link style its characters but do not split it: text and length run across
    // them, leading blank included.
    EXPECT_EQ(p.characters[4].style.fontStyle, FontStyles::Underline);
    EXPECT_EQ(p.characters[14].style.linkIndex, -1);
    EXPECT_EQ(p.characters[19].style.linkIndex, 1);

    // A second link closes the first (links never nest); an unclosed link runs to the end.
    ParsedText q = RichTextParser::Parse("<link=a>x<link='b'>y</link>z<link>w");
    // A link tag without a value still opens a link, so there are three entries. Single quotes
    // around an id are dropped like double ones.
    ASSERT_EQ(q.links.size(), 3u);
    EXPECT_EQ(q.links[0].length, 1);
    EXPECT_EQ(q.links[1].id, "b");
    EXPECT_EQ(q.links[1].length, 1);
    EXPECT_EQ(q.characters[2].style.linkIndex, -1);
    EXPECT_EQ(q.links[2].id, "");
    EXPECT_EQ(q.links[2].length, 1);
}

TEST(RichTextParser, SpritesBecomeElementsWithIndexOrName)
{
    ParsedText p = RichTextParser::Parse("<sprite=1>UN<sprite index=3><sprite name=\"star\"><sprite=\"icons\" index=2>");
    // Four sprites and the letters U and N. A sprite occupies an element index but leaves no mark
    // in the plain text, so the two lengths differ here.
    ASSERT_EQ(p.characters.size(), 6u);
    EXPECT_EQ(p.plainText, "UN");
    EXPECT_EQ(p.characters[0].elementType, ParsedCharacter::ElementType::Sprite);
    EXPECT_EQ(p.characters[0].spriteIndex, 1);
    EXPECT_EQ(p.characters[0].sourceIndex, 0);
    // A sprite's source span is its whole tag: "<sprite=1>" is ten bytes.
    EXPECT_EQ(p.characters[0].sourceLength, 10);
    EXPECT_EQ(p.characters[1].elementType, ParsedCharacter::ElementType::Character);
    EXPECT_EQ(p.characters[3].spriteIndex, 3);
    // The parser has no sprite list, so a sprite given by name keeps index -1 and carries the name
    // for later lookup.
    EXPECT_EQ(p.characters[4].spriteIndex, -1);
    EXPECT_EQ(p.characters[4].spriteName, "star");
    // An explicit index is used even when the tag also has a quoted value of its own.
    EXPECT_EQ(p.characters[5].spriteIndex, 2);
}

TEST(RichTextParser, DecodesUtf8AndKeepsSourceOffsets)
{
    ParsedText p = RichTextParser::Parse("<b>×</b>日\xff!");
    ASSERT_EQ(p.characters.size(), 4u);
    EXPECT_EQ(p.characters[0].codePoint, U'×');
    // Offsets are bytes into the tagged input. The opening tag takes 0 to 2, the two-byte sign 3
    // and 4, the closing tag 5 to 8, so the next character begins at 9.
    EXPECT_EQ(p.characters[0].sourceIndex, 3);
    EXPECT_EQ(p.characters[0].sourceLength, 2);
    EXPECT_EQ(p.characters[1].codePoint, U'日');
    EXPECT_EQ(p.characters[1].sourceIndex, 9);
    EXPECT_EQ(p.characters[2].codePoint, Utf8::ReplacementCharacter); // the stray 0xFF byte
    EXPECT_EQ(p.characters[3].codePoint, U'!');
    // The replaced byte is written to the plain text as the three-byte encoding of U+FFFD, so the
    // output is valid UTF-8 although the input was not.
    EXPECT_EQ(p.plainText, "×日\xEF\xBF\xBD!");
}

TEST(RichTextParser, RunsGroupConsecutiveElementsOfOneStyle)
{
    ParsedText p = RichTextParser::Parse("ab<b>cd</b><b>e</b>f");
    // Runs are formed by comparing styles, not by counting tags, so "cd" and "e" share one run
    // although they come from separate tags.
    ASSERT_EQ(p.runs.size(), 3u);
    EXPECT_EQ(p.runs[0].firstCharacterIndex, 0);
    EXPECT_EQ(p.runs[0].length, 2);
    EXPECT_EQ(p.runs[1].firstCharacterIndex, 2);
    EXPECT_EQ(p.runs[1].length, 3); // the two bold tags join
    EXPECT_EQ(p.runs[1].style.fontStyle, FontStyles::Bold);
    EXPECT_EQ(p.runs[2].length, 1);
}

TEST(RichTextParser, PlainParsingKeepsTagsAsText)
{
    ParsedText p = RichTextParser::ParsePlain("<b>x</b>");
    EXPECT_EQ(p.plainText, "<b>x</b>");
    // All eight characters of the input become elements, brackets included.
    EXPECT_EQ(p.characters.size(), 8u);
    EXPECT_TRUE(p.links.empty());
}

TEST(Utf8, MalformedSequencesBecomeOneReplacementPerByte)
{
    // Overlong '/', a surrogate, a cut-off sequence.
    std::u32string decoded = Utf8::Decode("\xC0\xAF|\xED\xA0\x80|\xE6\x97");
    // Decoding resumes at the byte after a bad one, so the groups give two, three and two
    // replacements and the separators between them survive.
    EXPECT_EQ(decoded, U"\uFFFD\uFFFD|\uFFFD\uFFFD\uFFFD|\uFFFD\uFFFD");
    EXPECT_EQ(Utf8::Encode(U"a×日😀"), "a×日😀");
}

} // namespace

// An empty pair of tags must leave no trace in the elements, the plain text or the runs. The
// accented letters make sure this also holds where bytes and characters differ in number.
TEST(RichTextParser, TextWithoutTagsParsesLikeTextWhoseTagsEncloseNothing)
{
    const ParsedText plain = RichTextParser::Parse("h\xC3\xA9llo w\xC3\xB6rld");
    const ParsedText tagged = RichTextParser::Parse("h\xC3\xA9llo<b></b> w\xC3\xB6rld");
    ASSERT_EQ(plain.characters.size(), 11u);
    ASSERT_EQ(tagged.characters.size(), plain.characters.size());
    // Source offsets are left out of the comparison on purpose: the seven bytes of the tag pair
    // shift those after "o" in the tagged input.
    for (size_t i = 0; i < plain.characters.size(); ++i)
    {
        EXPECT_EQ(plain.characters[i].codePoint, tagged.characters[i].codePoint);
        EXPECT_EQ(plain.characters[i].style, tagged.characters[i].style);
        EXPECT_EQ(plain.characters[i].elementType, tagged.characters[i].elementType);
        EXPECT_EQ(plain.characters[i].spriteIndex, tagged.characters[i].spriteIndex);
    }
    EXPECT_EQ(plain.characters[2].sourceIndex, 3); // after the two bytes of the accented letter
    EXPECT_EQ(plain.characters[1].sourceLength, 2);
    EXPECT_EQ(plain.plainText, tagged.plainText);
    ASSERT_EQ(plain.runs.size(), 1u);
    // The bold tags enclose no character, so the styles on both sides are equal and the run is not
    // cut.
    ASSERT_EQ(tagged.runs.size(), 1u);
    EXPECT_EQ(plain.runs[0].length, 11);
    EXPECT_EQ(plain.runs[0].style, tagged.runs[0].style);
    // Empty input gives no runs at all, rather than one of length zero, so code reading the first
    // run must check for that.
    EXPECT_TRUE(RichTextParser::Parse("").runs.empty());
}
