#include "engine/text/FontAsset.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace engine::text;

namespace
{

using Overflow = TextLayoutSettings::OverflowMode;

// Default metrics at size 10: 5 px per ASCII character, 10 px per wide one, lines 12 px tall with
// the baseline 8 px under the line's top.
TextLayoutSettings At10(Rect rect = {0, 0, 100, 100})
{
    TextLayoutSettings s;
    s.fontSize = 10;
    s.rect = rect;
    return s;
}

TextInfo Lay(const std::string& text, const TextLayoutSettings& s) { return TextLayout::Build(RichTextParser::Parse(text), s); }

std::string VisibleText(const TextInfo& info)
{
    std::u32string out;
    for (const CharacterInfo& c : info.characterInfo)
        if (c.isVisible)
            out.push_back(c.character);
    return Utf8::Encode(out);
}

std::string LineText(const TextInfo& info, int line)
{
    std::u32string out;
    const LineInfo& l = info.lineInfo[static_cast<size_t>(line)];
    for (int i = l.firstCharacterIndex; i <= l.lastCharacterIndex; ++i)
        out.push_back(info.characterInfo[static_cast<size_t>(i)].character);
    return Utf8::Encode(out);
}

TEST(TextLayout, MeasureUsesTheDefaultMetricsExactly)
{
    struct Case
    {
        const char* text;
        float width, height;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"Hello", 25, 12},
        {"Hello\nWorld!", 30, 24},
        {"a\n", 5, 24},            // a trailing line break opens an empty line
        {"ab  ", 10, 12},          // trailing blanks do not count
        {"日本", 20, 12},          // wide characters are 1 em
        {"a<size=20>b</size>", 15, 24}, // the tallest element sets the line height
        {"<size=200%>a</size>\nb", 10, 36},
        {"\t|", 25, 12},
    };
    for (const Case& c : cases)
    {
        Vector2 size = TextLayout::Measure(RichTextParser::Parse(c.text), At10(), TextLayout::NoLimit);
        EXPECT_FLOAT_EQ(size.x, c.width) << c.text;
        EXPECT_FLOAT_EQ(size.y, c.height) << c.text;
    }
}

TEST(TextLayout, WrapsAtBlanksThenInsideWordsTooLongForALine)
{
    struct Case
    {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 30, {"aaa ", "bbb ", "ccc"}},
        {"aaa bbb ccc", 35, {"aaa bbb ", "ccc"}},
        {"abcdefgh", 20, {"abcd", "efgh"}},
        {"ab abcdefgh", 20, {"ab ", "abcd", "efgh"}},
        {"well-known", 30, {"well-", "known"}},
        {"日本語です", 30, {"日本語", "です"}},
        {"aa\n\nbb", 100, {"aa\n", "\n", "bb"}},
        {"a      b", 15, {"a      ", "b"}}, // blanks hang past the edge
    };
    for (const Case& c : cases)
    {
        TextInfo info = Lay(c.text, At10({0, 0, c.width, 100}));
        ASSERT_EQ(info.lineCount, static_cast<int>(c.lines.size())) << c.text;
        for (int k = 0; k < info.lineCount; ++k)
            EXPECT_EQ(LineText(info, k), c.lines[static_cast<size_t>(k)]) << c.text << " line " << k;
    }

    // Without word wrapping only line breaks end lines.
    TextLayoutSettings noWrap = At10({0, 0, 30, 100});
    noWrap.enableWordWrapping = false;
    EXPECT_EQ(Lay("aaa bbb ccc", noWrap).lineCount, 1);
    EXPECT_EQ(Lay("aaa\nbbb ccc", noWrap).lineCount, 2);
}

TEST(TextLayout, PlacesQuadsFromTheTopLeftOfTheTextArea)
{
    TextInfo info = Lay("ab\nc", At10({-50, -50, 100, 100}));
    ASSERT_EQ(info.characterCount, 4);
    const CharacterInfo& b = info.characterInfo[1];
    EXPECT_FLOAT_EQ(b.origin, -45);
    EXPECT_FLOAT_EQ(b.baseLine, 42);
    EXPECT_EQ(b.bottomLeft, Vector3(-45, 40, 0));
    EXPECT_EQ(b.topRight, Vector3(-40, 50, 0));
    EXPECT_EQ(b.topLeft, Vector3(-45, 50, 0));
    EXPECT_EQ(b.bottomRight, Vector3(-40, 40, 0));
    EXPECT_TRUE(b.isVisible);
    EXPECT_FALSE(info.characterInfo[2].isVisible); // the line break
    const CharacterInfo& c = info.characterInfo[3];
    EXPECT_EQ(c.lineNumber, 1);
    EXPECT_FLOAT_EQ(c.baseLine, 30);
    EXPECT_FLOAT_EQ(info.lineInfo[0].ascender, 50);
    EXPECT_FLOAT_EQ(info.lineInfo[0].descender, 40);
    EXPECT_FLOAT_EQ(info.lineInfo[1].ascender, 38);
    EXPECT_EQ(info.bounds, (Rect{-50, 28, 10, 22}));
    // Four vertices per drawn element, bottom-left first, clockwise.
    ASSERT_EQ(info.mesh.vertices.size(), 12u);
    EXPECT_EQ(b.vertexIndex, 4);
    EXPECT_EQ(info.mesh.vertices[4], b.bottomLeft);
    EXPECT_EQ(info.mesh.vertices[6], b.topRight);
}

TEST(TextLayout, AlignmentMarginsAndSpacing)
{
    using H = TextLayoutSettings::HorizontalAlignment;
    using V = TextLayoutSettings::VerticalAlignment;
    TextLayoutSettings s = At10();
    s.horizontalAlignment = H::Center;
    s.verticalAlignment = V::Middle;
    TextInfo centred = Lay("ab", s);
    EXPECT_FLOAT_EQ(centred.characterInfo[0].origin, 45);
    EXPECT_FLOAT_EQ(centred.lineInfo[0].ascender, 56);
    EXPECT_FLOAT_EQ(centred.characterInfo[0].baseLine, 48);

    s.horizontalAlignment = H::Right;
    s.verticalAlignment = V::Bottom;
    TextInfo right = Lay("ab\nabcd", s);
    EXPECT_FLOAT_EQ(right.characterInfo[0].origin, 90);
    EXPECT_FLOAT_EQ(right.characterInfo[3].origin, 80);
    EXPECT_FLOAT_EQ(right.lineInfo[1].baseline, 4); // 2 px descender + 2 px line gap above the bottom

    TextLayoutSettings m = At10();
    m.margins = Vector4{10, 5, 0, 0};
    EXPECT_FLOAT_EQ(Lay("a", m).characterInfo[0].origin, 10);
    EXPECT_FLOAT_EQ(Lay("a", m).characterInfo[0].baseLine, 87);

    TextLayoutSettings spaced = At10();
    spaced.characterSpacing = 10; // 0.1 em
    spaced.lineSpacing = 50;      // 0.5 em
    Vector2 size = TextLayout::Measure(RichTextParser::Parse("abc\nd"), spaced, TextLayout::NoLimit);
    EXPECT_FLOAT_EQ(size.x, 17);
    EXPECT_FLOAT_EQ(size.y, 29);
}

TEST(TextLayout, ColoursComeFromTagsTheBaseColourAndTheGradient)
{
    TextLayoutSettings s = At10();
    s.color = Color(0.5f, 0.5f, 0.5f, 0.5f);
    s.enableVertexGradient = true;
    s.colorGradient = ColorGradient(Color::White(), Color::White(), Color::Black(), Color(1, 1, 1, 0.5f));
    TextInfo info = Lay("a<color=#ff0000>b<alpha=#00>c</alpha><color=#0000ff80>d", s);
    EXPECT_EQ(info.characterInfo[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(info.characterInfo[1].color, Color(1, 0, 0, 0.5f)); // the label's alpha still applies
    EXPECT_EQ(info.characterInfo[2].color, Color(1, 0, 0, 0));
    EXPECT_EQ(info.characterInfo[3].color, Color(0, 0, 1, 0.5f * 128 / 255.0f));
    ASSERT_EQ(info.mesh.colors.size(), 16u);
    EXPECT_EQ(info.mesh.colors[4], Color(0, 0, 0, 0.5f));   // bottom-left of b
    EXPECT_EQ(info.mesh.colors[5], Color(1, 0, 0, 0.5f));   // top-left
    EXPECT_EQ(info.mesh.colors[7], Color(1, 0, 0, 0.25f));  // bottom-right
}

TEST(TextLayout, TruncateDropsLinesThatDoNotFit)
{
    TextLayoutSettings s = At10({0, 0, 30, 30});
    s.overflowMode = Overflow::Truncate;
    TextInfo info = Lay("aaa bbb ccc ddd", s);
    EXPECT_EQ(info.lineCount, 4);
    EXPECT_TRUE(info.isTruncated);
    EXPECT_EQ(VisibleText(info), "aaabbb");

    // The first line always stays, even in a rectangle too low for it.
    TextLayoutSettings low = At10({0, 0, 30, 5});
    low.overflowMode = Overflow::Truncate;
    EXPECT_EQ(VisibleText(Lay("aaa bbb", low)), "aaa");

    // Overflow keeps everything.
    s.overflowMode = Overflow::Overflow;
    EXPECT_EQ(VisibleText(Lay("aaa bbb ccc ddd", s)), "aaabbbcccddd");
    EXPECT_FALSE(Lay("aaa bbb ccc ddd", s).isTruncated);
}

TEST(TextLayout, EllipsisEndsTheLastKeptLine)
{
    // One long line without wrapping: keep what fits together with the ellipsis.
    TextLayoutSettings wide = At10({0, 0, 30, 100});
    wide.enableWordWrapping = false;
    wide.overflowMode = Overflow::Ellipsis;
    TextInfo cut = Lay("abcdefghij", wide);
    EXPECT_EQ(VisibleText(cut), "abcde…");
    EXPECT_EQ(cut.characterInfo[5].character, U'\u2026');
    EXPECT_FLOAT_EQ(cut.characterInfo[5].origin, 25);
    EXPECT_FLOAT_EQ(cut.lineInfo[0].width, 30);
    EXPECT_TRUE(cut.isTruncated);

    // Wrapped text in a one-line rectangle: the blank before the cut goes.
    TextLayoutSettings oneLine = At10({0, 0, 30, 12});
    oneLine.overflowMode = Overflow::Ellipsis;
    TextInfo words = Lay("aaa bbb ccc", oneLine);
    EXPECT_EQ(VisibleText(words), "aaa…");
    EXPECT_FLOAT_EQ(words.characterInfo[3].origin, 15);

    // A word cut inside: the ellipsis takes the next line's first slot.
    TextInfo word = Lay("abcdefghijkl", oneLine);
    EXPECT_EQ(VisibleText(word), "abcde…");
    EXPECT_EQ(word.characterInfo[5].lineNumber, 0);

    // Text that fits is untouched.
    TextInfo fits = Lay("abc", oneLine);
    EXPECT_EQ(VisibleText(fits), "abc");
    EXPECT_FALSE(fits.isTruncated);
}

TEST(TextLayout, AutoSizePicksTheLargestStepThatFits)
{
    ParsedText text = RichTextParser::Parse("abcdefghij"); // 5 em wide, 1.2 em tall
    TextLayoutSettings s = At10({0, 0, 100, 30});
    EXPECT_FLOAT_EQ(TextLayout::FindAutoSize(text, s, 5, 40), 20);
    EXPECT_FLOAT_EQ(TextLayout::FindAutoSize(text, s, 5, 20.5f), 19.5f); // steps count down from the maximum
    EXPECT_FLOAT_EQ(TextLayout::FindAutoSize(text, s, 5, 15), 15);       // the maximum already fits
    EXPECT_FLOAT_EQ(TextLayout::FindAutoSize(text, s, 25, 40), 25);      // nothing fits: the minimum
    EXPECT_FLOAT_EQ(TextLayout::FindAutoSize(text, s, 30, 10), 30);      // max below min reads as min

    // Two words may wrap: two lines of "abcde" need 2.4 em height and 2.5 em width.
    ParsedText words = RichTextParser::Parse("abcde abcde");
    TextLayoutSettings square = At10({0, 0, 50, 48});
    EXPECT_FLOAT_EQ(TextLayout::FindAutoSize(words, square, 1, 100), 20);

    // Absolute sizes shrink along: 10 px of a max of 40 is 5 px at size 20.
    TextLayoutSettings tall = At10({0, 0, 1000, 24});
    EXPECT_FLOAT_EQ(TextLayout::FindAutoSize(RichTextParser::Parse("a<size=40>b</size>"), tall, 1, 40), 20);
}

} // namespace
