/*
 * Checks a text label from the outside: its preferred sizes, lazy layout, mesh building,
 * auto-sizing, link hit testing, tag handling and font materials. The fixture builds one label at
 * font size 10, where the expected numbers work out to 5 px per character and 12 px per line, so
 * each expectation can be redone by hand. A test changes a property, then reads a size or the text
 * info, which brings the layout up to date, or steps the runtime so that frame-end work runs.
 * Later tests put the label under stretched parents and compare preferred sizes with fresh
 * measurements.
 */
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/text/TextUtilities.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::text;

namespace
{

// A 200 x 50 label centred on (100, 50): its local rectangle is x -100..100, y -25..25, and screen
// (= world, no canvas scaling) points are local points plus (100, 50).
class LabelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before any object is created, so that each test builds its label in a
        // fresh runtime.
        Runtime::Reset();
        Object* object = Object::Create<ui::RectTransform>("label");
        rect = &object->TransformAs<ui::RectTransform>();
        rect->SetSizeDelta({200, 50});
        rect->SetAnchoredPosition({100, 50});
        label = object->AddComponent<Label>();
        // Size 10 is the base of the arithmetic below: a character advances 0.5 em, or 5 px, and a
        // line takes 1.2 em, or 12 px.
        label->SetFontSize(10);
    }

    // Assumes the label still stands at (100, 50). After a test moves it, the helper keeps
    // returning points around the old position.
    static Vector2 Screen(float localX, float localY) { return {localX + 100, localY + 50}; }

    // Both pointers are set in SetUp and never deleted by the fixture.
    ui::RectTransform* rect = nullptr;
    Label* label = nullptr;
};

TEST_F(LabelTest, PreferredSizesIncludeMarginsAndWrapAtTheRectangleWidth)
{
    // A 200 px line holds 40 characters. Eight words with their blanks take 39, so "iiii" goes to
    // the second line.
    label->SetText("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii"); // 44 characters, 220 px on one line
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 220);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 24); // wrapped at 200 px: two lines
    EXPECT_EQ(label->GetTextInfo().lineCount, 2);

    // Left 10 and right 5 widen the result from 220 to 235; top 3 and bottom 2 raise it from 24 to
    // 29. The margins also come off the wrapping width, leaving 185 px.
    label->SetMargins({10, 3, 5, 2});
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 235);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 29); // 185 px wide lines: still two

    // The width passed in includes the margins: 40 less 15 leaves 25 px, too little for the 35 px
    // of "abc def", so it breaks at the blank.
    Vector2 narrow = label->GetPreferredValues("abc def", 40, 0);
    EXPECT_FLOAT_EQ(narrow.x, 15 + 15); // lines of 15 px plus the margins
    EXPECT_FLOAT_EQ(narrow.y, 24 + 5);

    // On one line the height is 12 plus the vertical margins of 5, although the text is now wider
    // than the rectangle.
    label->SetEnableWordWrapping(false);
    EXPECT_EQ(label->GetTextInfo().lineCount, 1);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 17);
}

TEST_F(LabelTest, ATextChangeResizesAFittedRectangleAtTheNextLayoutPoint)
{
    auto* fitter = label->GetObject().AddComponent<ui::ContentSizeFitter>();
    fitter->SetHorizontalFit(ui::ContentSizeFitter::FitMode::PreferredSize);
    label->SetText("abcdef");
    // The fitter resizes the rectangle during the step, not inside SetText, so the width is read
    // only afterwards.
    Runtime::Current().Step(0.016f);
    EXPECT_FLOAT_EQ(rect->Width(), 30);
    label->SetText("abc");
    Runtime::Current().Step(0.016f);
    EXPECT_FLOAT_EQ(rect->Width(), 15);
    // The rectangle shrinks around its centre, so at 15 px wide its left edge, where the first
    // character starts, is at -7.5.
    EXPECT_FLOAT_EQ(label->GetTextInfo().characterInfo[0].origin, -7.5f);
}

TEST_F(LabelTest, RelaysOutLazilyOnChangesAndRectangleResizes)
{
    label->SetText("abc");
    const TextInfo& first = label->GetTextInfo();
    EXPECT_EQ(first.characterCount, 3);
    // The version counts layouts actually made. It is taken after the first read, so the layout of
    // "abc" is already included.
    auto version = label->LayoutVersion();
    label->GetTextInfo();
    label->SetText("abc"); // same value: no change
    EXPECT_EQ(label->LayoutVersion(), version);

    label->SetText("abcdefghij");
    EXPECT_EQ(label->LayoutVersion(), version); // nothing read yet
    EXPECT_EQ(label->GetTextInfo().characterCount, 10);
    // However many changes came before, the read lays the text out once and raises the version by
    // one.
    EXPECT_EQ(label->LayoutVersion(), version + 1);

    // 30 px holds six characters. The ten letters have no blank to break at, so the word itself is
    // split over two lines.
    rect->SetSizeDelta({30, 50});
    EXPECT_EQ(label->GetTextInfo().lineCount, 2);
    EXPECT_FLOAT_EQ(label->GetTextInfo().characterInfo[0].origin, -15);
}

TEST_F(LabelTest, PropertiesChangedUntilTheMeshIsBuiltAndMeshEditsLastUntilTheNextChange)
{
    label->SetText("ab");
    EXPECT_TRUE(label->HavePropertiesChanged());
    label->ForceMeshUpdate();
    EXPECT_FALSE(label->HavePropertiesChanged());

    // Vertex 0 starts at y 15, 10 px below the rectangle's top edge at 25. The edit goes straight
    // into the mesh, and UpdateVertexData must keep it rather than rebuild from the layout.
    label->GetTextInfo().mesh.vertices[0].y += 7;
    label->UpdateVertexData();
    EXPECT_FLOAT_EQ(label->GetTextInfo().mesh.vertices[0].y, 15 + 7);
    EXPECT_FALSE(label->HavePropertiesChanged());

    // Only the width changes, so the top edge stays at 25 and the rebuilt vertex returns to
    // exactly 15, without the added 7.
    rect->SetSizeDelta({100, 50});
    EXPECT_TRUE(label->HavePropertiesChanged());
    label->ForceMeshUpdate();
    EXPECT_FLOAT_EQ(label->GetTextInfo().mesh.vertices[0].y, 15); // rebuilt from the layout

    label->SetColor(Color::Red());
    EXPECT_TRUE(label->HavePropertiesChanged());
    EXPECT_EQ(label->GetTextInfo().mesh.colors[0], Color::Red());
    Runtime::Current().Step(0.016f); // the label builds its mesh at the end of the frame
    EXPECT_FALSE(label->HavePropertiesChanged());
}

TEST_F(LabelTest, AutoSizingPicksASizeWithinTheBounds)
{
    label->SetText("abcdefghij"); // 5 em on one line
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(8);
    label->SetFontSizeMax(100);
    // Ten characters are 5 em wide, so the width allows 200 / 5 = 40. One line at 40 is 48 px
    // tall, within the 50 available.
    EXPECT_FLOAT_EQ(label->CurrentFontSize(), 40); // 200 px wide; 48 px tall fits 50
    // The computed size is kept apart from the size that was set, which is why switching
    // auto-sizing off further down gives 10 again.
    EXPECT_FLOAT_EQ(label->FontSize(), 10);
    // At size 40 a character advances 20 px, so the second starts at -100 + 20.
    EXPECT_FLOAT_EQ(label->GetTextInfo().characterInfo[1].origin, -80);

    label->SetFontSizeMax(30);
    EXPECT_FLOAT_EQ(label->CurrentFontSize(), 30);

    // Even at size 8 this single word is 800 px long, four times the rectangle's width. The search
    // stops at the lower bound instead of shrinking further.
    label->SetText(std::string(200, 'x'));
    EXPECT_FLOAT_EQ(label->CurrentFontSize(), 8); // nothing fits: the minimum

    label->SetEnableAutoSizing(false);
    EXPECT_FLOAT_EQ(label->CurrentFontSize(), 10);
}

TEST_F(LabelTest, FindsTheLinkUnderAPointOnATwoLinkText)
{
    // "one" covers x -100..-85, "two" -80..-65; the line spans y 15..25.
    label->SetText("<link=\"first\">one</link> <link=\"https://x.test\">two</link> end");
    const TextInfo& info = label->GetTextInfo();
    ASSERT_EQ(info.linkCount, 2);
    EXPECT_EQ(info.linkInfo[1].GetLinkID(), "https://x.test");
    EXPECT_EQ(info.linkInfo[1].GetLinkText(), "two");
    // Tags take no character index: "one" is 0 to 2, the blank is 3, so "two" begins at 4.
    EXPECT_EQ(info.linkInfo[1].firstCharacterIndex, 4);

    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-92, 20)), 0);
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-66, 16)), 1);
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-82, 20)), -1); // the blank between
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-50, 20)), -1); // "end"
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-92, 0)), -1);  // below the line
    // x -92 is 8 px into the line, inside the second character, which covers -95 to -90.
    EXPECT_EQ(TextUtilities::FindIntersectingCharacter(*label, Screen(-92, 20)), 1);

    EXPECT_EQ(TextUtilities::FindNearestLink(*label, Screen(-82, 20)), 1); // 2 px from "two", 3 from "one"
    // The nearest search has no distance limit: this point is 35 px below the line and still gives
    // the link above it.
    EXPECT_EQ(TextUtilities::FindNearestLink(*label, Screen(-98, -20)), 0);

    // Moving the label moves the hit areas with it.
    rect->SetAnchoredPosition({300, 50});
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-92, 20)), -1);
    // With the label centred on x 300, screen (208, 70) is local (-92, 20), the same spot in "one"
    // that was hit before the move.
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, {208, 70}), 0);

    // Without links even the nearest search has nothing to return, so callers must handle -1 from
    // it too.
    label->SetText("no links");
    EXPECT_EQ(TextUtilities::FindNearestLink(*label, {208, 70}), -1);
}

TEST_F(LabelTest, ALinkWrappedOverTwoLinesIsHitOnBoth)
{
    // Eight characters fit in 40 px and the text has nine, so it breaks at the blank. The height
    // stays 50, which keeps the first line at y 15 to 25 and puts the second 12 px lower.
    rect->SetSizeDelta({40, 50}); // x -20..20
    label->SetText("<link=w>abcd efgh</link>");
    ASSERT_EQ(label->GetTextInfo().lineCount, 2);
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-18, 20)), 0);
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(-18, 8)), 0);
    // "abcd" ends at x 0, so a point at 5 is past the link's text even though it is inside the
    // rectangle.
    EXPECT_EQ(TextUtilities::FindIntersectingLink(*label, Screen(5, 20)), -1);
}

TEST_F(LabelTest, MaxVisibleCharactersHidesTheTailWithoutMovingAnything)
{
    label->SetText("abc def");
    float lastOrigin = label->GetTextInfo().characterInfo[6].origin;
    // The limit acts on visibility only. Hidden characters stay in the text info with their
    // positions, so indices into it remain valid.
    label->SetMaxVisibleCharacters(3);
    const TextInfo& info = label->GetTextInfo();
    EXPECT_EQ(info.characterCount, 7);
    EXPECT_TRUE(info.characterInfo[2].isVisible);
    EXPECT_FALSE(info.characterInfo[4].isVisible);
    EXPECT_FLOAT_EQ(info.characterInfo[6].origin, lastOrigin);
    // Four vertices for each of the three visible characters; hidden ones add none.
    EXPECT_EQ(info.mesh.vertices.size(), 12u);
    EXPECT_FLOAT_EQ(label->GetRenderedValues().x, 15);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 35); // preferred sizes ignore the limit

    // Zero is a real limit that hides everything, not a way of saying "no limit".
    label->SetMaxVisibleCharacters(0);
    EXPECT_TRUE(label->GetTextInfo().mesh.vertices.empty());
    EXPECT_EQ(label->Bounds(), Rect{});
}

TEST_F(LabelTest, RichTextOffShowsTagsAndSpritesResolveByName)
{
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->GetParsedText(), "x");
    label->SetRichText(false);
    EXPECT_EQ(label->GetParsedText(), "<b>x</b>");
    EXPECT_EQ(label->GetTextInfo().characterCount, 8);

    label->SetRichText(true);
    // The position in the name list is the sprite index, so "unlock" resolves to 1. The asset is
    // set before the text that refers to it.
    label->SetSpriteAsset(std::make_shared<SpriteAsset>("icons", std::vector<std::string>{"lock", "unlock"}));
    label->SetText("<sprite name=\"unlock\">UNLOCKED");
    const CharacterInfo& sprite = label->GetTextInfo().characterInfo[0];
    EXPECT_EQ(sprite.elementType, ParsedCharacter::ElementType::Sprite);
    EXPECT_EQ(sprite.spriteIndex, 1);
    EXPECT_TRUE(sprite.isVisible);
    EXPECT_FLOAT_EQ(label->GetTextInfo().characterInfo[1].origin, -90); // a sprite is 1 em wide
    EXPECT_EQ(label->GetTextInfo().spriteCount, 1);
}

TEST_F(LabelTest, FontsAndStylesReachTheLayout)
{
    EXPECT_EQ(label->Font(), FontAsset::Default());
    auto font = FontAsset::CreateDefault("Headline");
    label->SetFont(font);
    EXPECT_EQ(label->Font()->Name(), "Headline");
    label->SetFontStyle(FontStyles::Bold);
    label->SetText("a<i>b</i>");
    EXPECT_EQ(label->GetTextInfo().characterInfo[0].style, FontStyles::Bold);
    // The label's own style and the tag's style are combined, so the tag adds italic without
    // removing bold.
    EXPECT_EQ(label->GetTextInfo().characterInfo[1].style, FontStyles::Bold | FontStyles::Italic);
    label->SetFontSize(std::numeric_limits<float>::quiet_NaN()); // ignored
    EXPECT_FLOAT_EQ(label->FontSize(), 10);
}

} // namespace

namespace
{

TEST_F(LabelTest, AFontsSharedMaterialShowsOnEveryLabelUntilOneTakesItsOwnInstance)
{
    auto font = FontAsset::CreateDefault("Title");
    Label* other = Object::Create<ui::RectTransform>("other")->AddComponent<Label>();
    label->SetFont(font);
    other->SetFont(font);
    // These are the font's starting values. They are checked first so that the changes below are
    // known to come from the test.
    EXPECT_EQ(font->SharedMaterial()->GetFloat(FontAsset::kOutlineWidth), 0.0f);
    EXPECT_EQ(font->SharedMaterial()->GetColor(FontAsset::kOutlineColor), Color::Black());

    font->SharedMaterial()->SetFloat(FontAsset::kOutlineWidth, 0.2f);
    font->SharedMaterial()->SetColor(FontAsset::kGlowColor, Color::Yellow());
    EXPECT_EQ(label->FontSharedMaterial()->GetFloat(FontAsset::kOutlineWidth), 0.2f);
    EXPECT_EQ(other->FontSharedMaterial()->GetColor(FontAsset::kGlowColor), Color::Yellow());

    // The instance starts as a copy and changes alone; the font's shared material goes on for the rest.
    label->FontMaterial()->SetFloat(FontAsset::kFaceDilate, 0.5f);
    // Asking for FontMaterial is what creates the instance. From then on FontSharedMaterial on
    // this label returns the instance, as the 0.5 dilate shows, while the other label still sees
    // 0.
    EXPECT_TRUE(label->HasFontMaterialInstance());
    EXPECT_EQ(label->FontSharedMaterial()->GetFloat(FontAsset::kOutlineWidth), 0.2f);
    EXPECT_EQ(label->FontSharedMaterial()->GetFloat(FontAsset::kFaceDilate), 0.5f);
    EXPECT_EQ(other->FontSharedMaterial()->GetFloat(FontAsset::kFaceDilate), 0.0f);
    EXPECT_EQ(font->SharedMaterial()->GetFloat(FontAsset::kFaceDilate), 0.0f);
    font->SharedMaterial()->SetFloat(FontAsset::kOutlineWidth, 0.3f);
    // The copy was taken while the outline was 0.2, so raising the font's value to 0.3 does not
    // reach it.
    EXPECT_EQ(label->FontSharedMaterial()->GetFloat(FontAsset::kOutlineWidth), 0.2f);

    // Another font brings its own shared material.
    label->SetFont(FontAsset::CreateDefault("Body"));
    // Setting a font drops the instance, and the values changed on it no longer apply to the
    // label.
    EXPECT_FALSE(label->HasFontMaterialInstance());
    EXPECT_EQ(label->FontSharedMaterial()->Name(), "Body Material");
}

} // namespace

// A label stretched over its parent, which is stretched over its own: a resize two levels up, or a
// move to another parent, changes the label's rectangle, and the label notices it.
TEST_F(LabelTest, AStretchedLabelNoticesResizesAboveIt)
{
    Object* outer = Object::Create<ui::RectTransform>("outer");
    outer->TransformAs<ui::RectTransform>().SetSizeDelta({300, 100});
    Object* inner = Object::Create<ui::RectTransform>("inner", outer);
    // Anchors at opposite corners with a zero size delta give a child exactly its parent's size,
    // so both levels start at 300 x 100.
    inner->TransformAs<ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    inner->TransformAs<ui::RectTransform>().SetSizeDelta({0, 0});
    Object* text = Object::Create<ui::RectTransform>("text", inner);
    text->TransformAs<ui::RectTransform>().SetAnchors({0, 0}, {1, 1});
    text->TransformAs<ui::RectTransform>().SetSizeDelta({0, 0});
    auto* stretched = text->AddComponent<Label>();
    stretched->SetText("ab");
    stretched->ForceMeshUpdate();
    EXPECT_FALSE(stretched->HavePropertiesChanged());
    EXPECT_FALSE(stretched->HavePropertiesChanged()) << "asked twice, nothing changed";

    outer->TransformAs<ui::RectTransform>().SetSizeDelta({120, 100});
    EXPECT_TRUE(stretched->HavePropertiesChanged());
    stretched->ForceMeshUpdate();
    EXPECT_FALSE(stretched->HavePropertiesChanged());

    // Moving a parent shifts the text on screen but changes no width or height, so there is
    // nothing to lay out again.
    outer->GetTransform().SetLocalPosition({40, 0, 0});
    EXPECT_FALSE(stretched->HavePropertiesChanged()) << "a move keeps the rectangle";

    // The rectangle goes from 120 x 100 to 200 x 50 although no property of the label itself was
    // set.
    text->SetParent(&rect->GetObject(), false);
    EXPECT_TRUE(stretched->HavePropertiesChanged()) << "now stretched over the 200 x 50 label's rectangle";
}

TEST_F(LabelTest, PreferredSizesFollowWidthAndSizeChangesButNotColourOrAlignment)
{
    label->SetText("aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii");
    // Run after every change. The label's own answers are compared exactly with a new measurement,
    // so a value left over from earlier settings fails the test.
    auto expectFresh = [&] {
        // What a measurement from scratch gives for the label's current settings.
        const Vector2 unlimited = label->GetPreferredValues(label->Text(), INFINITY, 0);
        // The height depends on the rectangle's width, so it is measured wrapped at that width,
        // while the preferred width is measured without a limit.
        const Vector2 wrapped = label->GetPreferredValues(label->Text(), rect->Width(), 0);
        EXPECT_EQ(label->PreferredWidth(), unlimited.x);
        EXPECT_EQ(label->PreferredHeight(), wrapped.y);
    };
    expectFresh();
    EXPECT_FLOAT_EQ(label->PreferredHeight(), 24);

    label->SetColor(Color::Red());
    label->SetAlignment(Label::HorizontalAlignment::Center, Label::VerticalAlignment::Middle);
    expectFresh();

    // 100 px holds 20 characters, or four words a line, so the nine words need three lines and 36
    // px.
    rect->SetSizeDelta({100, 50}); // narrower: more lines
    expectFresh();
    EXPECT_GT(label->PreferredHeight(), 24);

    rect->SetSizeDelta({100, 80}); // taller only
    expectFresh();

    label->SetMargins({3, 1, 4, 1});
    expectFresh();

    // Auto-sizing squeezes the layout but the preferred sizes stay those at the largest size.
    label->SetFontSizeMax(14);
    // At size 14 the wrapped text needs five lines of 16.8 px, more than the 80 px rectangle
    // offers, so the layout size and the size used for measuring differ here.
    label->SetEnableAutoSizing(true);
    expectFresh();
    label->SetEnableWordWrapping(false);
    expectFresh();
}
