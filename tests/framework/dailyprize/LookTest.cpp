/*
 * Checks how the daily prize screen gets its look from data: colour texts and variant names become
 * a palette, and skin records dress the gift box and the reward badge. Parsing is tested on plain
 * values, while the gift box and badge are built as scene objects and read back. Skins, settings
 * and sprites have to be in place before a badge is made, because the badge dresses itself during
 * the frame that follows.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/dailyprize/DailyPrizeColorPalette.h"
#include "framework/dailyprize/MaxRewardContainer.h"
#include "framework/dailyprize/PrizeArt.h"

#include "engine/core/Log.h"
#include "engine/json/Record.h"
#include "engine/ui/Sprite.h"

namespace
{

using engine::Color;
using Palette = qor::Objects::DailyPrizeColorPalette;
using AppName = qor::GiftBox::AppName;

// Compares channel by channel with a tolerance, since the parsed values are float fractions of
// 255. One step of an 8-bit channel is about 0.0039, so a channel that is off by a single step
// still fails.
void ExpectColor(Color actual, Color expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

class LookTest : public DailyPrizeFixture
{
protected:
    // A badge with its eight texts; the label texts' foreground sits under the background copy.
    qor::MaxRewardContainer* MakeBadge(int skinIndex = 0)
    {
        // The skin index and the parts are set before the frame runs, and no test asks the badge
        // to dress itself. A change to the settings or resources after this call is therefore not
        // covered by what it returns.
        engine::Object* object = Node("Badge", nullptr);
        auto* badge = object->AddComponent<qor::MaxRewardContainer>();
        badge->skinIndex = skinIndex;
        badge->background = Picture("Background", object);
        badge->foreground = Picture("Foreground", object);
        badge->entriesValueBg = Text("Value Bg", object);
        badge->entriesValueFg = Text("Value Fg", object);
        badge->entriesLabelBg = Text("Label Bg", object);
        badge->entriesLabelFg = Text("Label Fg", &badge->entriesLabelBg->GetObject());
        badge->curvedEntriesValueBg = Text("Curved Value Bg", object);
        badge->curvedEntriesValueFg = Text("Curved Value Fg", object);
        badge->curvedEntriesLabelBg = Text("Curved Label Bg", object);
        badge->curvedEntriesLabelFg = Text("Curved Label Fg", object);
        Frames(1);
        return badge;
    }
    // Reads the object's own switch and not its parents'. For the straight label the tests ask the
    // background, because its foreground is a child and goes out of sight with it whatever its own
    // switch says.
    static bool On(const engine::Handle<engine::text::Label>& label) { return label->GetObject().ActiveSelf(); }
};

TEST_F(LookTest, ColourTextsReadAsHtmlColoursAndAnythingElseAsTransparentBlack)
{
    // The short forms double each digit, so "#abc" gives 0xaa, 0xbb and 0xcc, and a missing alpha
    // counts as 1. Five digits fit none of the accepted lengths, so "#12345" ends up transparent
    // black like any other unreadable text.
    const struct
    {
        const char* text;
        Color color;
    } cases[] = {{"#FF0000", {1, 0, 0, 1}},
                 {"#00FF0080", {0, 1, 0, 128.0f / 255}},
                 {"#abc", {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1}},
                 {"#abcd", {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 0xdd / 255.0f}},
                 {"red", {1, 0, 0, 1}},
                 {"", {0, 0, 0, 0}},
                 {"#12345", {0, 0, 0, 0}},
                 {"not a colour", {0, 0, 0, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ExpectColor(Palette::ParseColor(c.text), c.color);
    }
}

TEST_F(LookTest, APaletteFileFillsEveryGroupAndKeepsGoingPastBadTexts)
{
    qor::Objects::SerializableColorPalette texts;
    const char* json = R"({"mainUiColors":{"panelDivider_v2":"#FF0000","howItWorksBgGradientBottom_v2":"oops"},
        "footerColors":{"glowRing4Color_v2":"#00FF0080","giftBoxVariant_v2":"Vorbalina"},
        "fixedRewardColors":{"fixedRewardBottomGradient_v2":"#abc"}})";
    // This step only carries texts across; they turn into colours in CreateInstance. That is why
    // "oops" does not make the parse fail and costs only its own field, while the fields after it
    // are still filled.
    ASSERT_TRUE(engine::json::FromJson(json, texts));
    const auto palette = Palette::CreateInstance(texts);
    ExpectColor(palette->panelDivider_v2, {1, 0, 0, 1});
    ExpectColor(palette->howItWorksBgGradientBottom_v2, {0, 0, 0, 0});
    ExpectColor(palette->mainUICopyTopGradient_v2, {0, 0, 0, 0}); // absent
    ExpectColor(palette->glowRing4Color_v2, {0, 1, 0, 128.0f / 255});
    ExpectColor(palette->fixedRewardBottomGradient_v2, {0xaa / 255.0f, 0xbb / 255.0f, 0xcc / 255.0f, 1});
    EXPECT_EQ(palette->giftBoxVariant_v2, AppName::Vorbalina);
}

TEST_F(LookTest, TheGiftBoxVariantReadsAMemberNameOrNumberElseFenzo)
{
    // Names have to match in case, so "vorbalina" falls back to Fenzo. A number is taken as the
    // member's value, which makes "2" Brask, and a number without a member, such as "9", falls
    // back too.
    const struct
    {
        const char* text;
        AppName look;
    } cases[] = {{"Vorbalina", AppName::Vorbalina}, {"vorbalina", AppName::Fenzo}, {"2", AppName::Brask},
                 {"Tindelvane", AppName::Tindelvane}, {"9", AppName::Fenzo},         {"", AppName::Fenzo}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Palette::ParseGiftBoxVariant(c.text), c.look);
    }
}

TEST_F(LookTest, TheGiftBoxShowsEachLookAndRefusesAnUndefinedOne)
{
    BuildScreen();
    giftBox->tindelvaneGiftBox = engine::ui::Sprite::Create("TBox", engine::Vector2{2, 2});
    giftBox->tindelvanePlatform = engine::ui::Sprite::Create("TPlatform", engine::Vector2{2, 2});
    giftBox->tindelvaneGlowColor = Color(0.2f, 0.4f, 0.6f, 1);
    giftBox->braskGiftBox = engine::ui::Sprite::Create("BBox", engine::Vector2{2, 2});
    giftBox->Reskin(AppName::Tindelvane);
    EXPECT_EQ(giftBox->giftBoxImage->GetSprite(), giftBox->tindelvaneGiftBox);
    EXPECT_EQ(giftBox->platformImage->GetSprite(), giftBox->tindelvanePlatform);
    EXPECT_EQ(giftBox->glowPlatformImage->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));

    engine::LogCapture log;
    // The value 4 has no look of its own. The refusal has to come before anything is changed, so
    // the box and glow set by the Tindelvane call above must still be there.
    giftBox->Reskin(static_cast<AppName>(4));
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "GiftBox"));
    EXPECT_EQ(giftBox->giftBoxImage->GetSprite(), giftBox->tindelvaneGiftBox);
    EXPECT_EQ(giftBox->glowPlatformImage->GetColor(), Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(LookTest, TheViewGivesTheGiftBoxTheFooterSkinsLook)
{
    // The skin gives the look as a number here, and 2 is Brask, the same pairing the variant test
    // has for the text "2".
    resources["PrizeFooterDefaultSkin"] = R"({"type":"PrizeFooterData","giftBoxSkin":2})";
    auto brask = engine::ui::Sprite::Create("BBox", engine::Vector2{2, 2});
    DailyPrizeFixture::BuildScreen();
    // The sprite is assigned after the screen is built, so the view is reskinned by hand to put it
    // on the picture.
    giftBox->braskGiftBox = brask;
    view->Reskin();
    EXPECT_EQ(giftBox->giftBoxImage->GetSprite(), brask);
}

TEST_F(LookTest, TheBadgeShapesItsTextsAsItsSkinSays)
{
    // The position in this list is what a badge's skinIndex picks. Entry 0 asks for both slants at
    // once, entry 1 mixes the text shapes and has no foreground, and entry 2 sets no text switch.
    resources["Container"] = R"({"type":"DailyRewardsContainerData","maxRewardContainerSkins":[
        {"enableSlantedUpText":true,"enableSlantedDownText":true,"foreground":"Fg"},
        {"enableSlantedUpText":true,"enableStretchedEntryLabel":true,"enableCurvedEntryValue":true},
        {"background":"Bg"}]})";
    settings->dailyRewardsContainerSkin = "Container";
    auto fg = engine::ui::Sprite::Create("Fg", engine::Vector2{2, 2});
    auto bg = engine::ui::Sprite::Create("Bg", engine::Vector2{2, 2});
    // The skin records refer to sprites by name, so both are registered before the first badge
    // looks them up.
    qor::Objects::Controllers::DailyPrize::PrizeArt::RegisterSprite(fg);
    qor::Objects::Controllers::DailyPrize::PrizeArt::RegisterSprite(bg);

    // Both slants: slanted down.
    auto* down = MakeBadge(0);
    const engine::Quaternion slantDown = down->entriesLabelBg->GetTransform().LocalRotation();
    // The squares of x and w add up to about 0.964, not 1, so the slant turns about more than one
    // axis and is not a plain tilt.
    EXPECT_NEAR(slantDown.x, 0.21934421f, 1e-6f);
    EXPECT_NEAR(slantDown.w, 0.95718193f, 1e-6f);
    EXPECT_EQ(down->entriesValueBg->GetTransform().LocalScale(), engine::Vector3(1, 1.15f, 1));
    EXPECT_TRUE(down->foreground->Enabled());
    EXPECT_EQ(down->foreground->GetSprite(), fg);
    EXPECT_EQ(down->entriesLabelFg->Text(), "ENTRIES");

    // Slanted up, stretched label, curved value.
    auto* up = MakeBadge(1);
    // The upward slant turns the other way about x, hence the negative sign. Its size differs
    // slightly from the downward one, so neither can be had by negating the other.
    EXPECT_NEAR(up->entriesLabelBg->GetTransform().LocalRotation().x, -0.22726807f, 1e-6f);
    EXPECT_EQ(up->entriesLabelFg->Text(), qor::MaxRewardContainer::StretchedEntriesCopy);
    EXPECT_EQ(up->entriesLabelBg->Text(), qor::MaxRewardContainer::StretchedEntriesCopy);
    // Curving is switched separately for value and label: here the value uses its curved pair
    // while the label keeps its straight one.
    EXPECT_TRUE(On(up->curvedEntriesValueFg));
    EXPECT_FALSE(On(up->entriesValueFg));
    EXPECT_TRUE(On(up->entriesLabelBg));
    EXPECT_FALSE(On(up->curvedEntriesLabelBg));
    EXPECT_FALSE(up->foreground->Enabled()); // no foreground sprite

    // All switches off: straight "ENTRIES", no rotation, straight pairs on.
    auto* plain = MakeBadge(2);
    EXPECT_EQ(plain->background->GetSprite(), bg);
    EXPECT_EQ(plain->entriesLabelBg->GetTransform().LocalRotation().w, 1.0f);
    EXPECT_EQ(plain->entriesLabelBg->GetTransform().LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(plain->entriesLabelFg->Text(), "ENTRIES");
    EXPECT_TRUE(On(plain->entriesValueFg));
    EXPECT_FALSE(On(plain->curvedEntriesValueFg));

    plain->SetValue(250);
    // All four value texts get the figure, the hidden pair included, so either shape is right when
    // shown. The two bytes are the UTF-8 multiplication sign; the literal is split after them
    // because the digits of "250" would otherwise be read as part of the hex escape.
    for (const auto* text : {&plain->entriesValueFg, &plain->entriesValueBg, &plain->curvedEntriesValueFg,
                             &plain->curvedEntriesValueBg})
        EXPECT_EQ((*text)->Text(), "\xC3\x97" "250");
}

TEST_F(LookTest, ABadgeWithoutItsSkinEntryTakesTheBuiltInBadgeSkin)
{
    resources["MaxRewardContainerDefaultSkin"] = R"({"type":"MaxRewardContainerData","enableCurvedEntryLabel":true})";
    resources["Container"] = R"({"type":"DailyRewardsContainerData","maxRewardContainerSkins":[]})";
    settings->dailyRewardsContainerSkin = "Container";
    // Index 3 lies past the end of an empty list, so the built-in skin is used. That skin curves
    // the label, which makes the fallback visible.
    auto* badge = MakeBadge(3);
    EXPECT_TRUE(On(badge->curvedEntriesLabelFg));
    EXPECT_FALSE(On(badge->entriesLabelBg));

    // With no container skin named at all, even index 0 has to reach the same built-in skin.
    settings->dailyRewardsContainerSkin.clear();
    auto* another = MakeBadge(0);
    EXPECT_TRUE(On(another->curvedEntriesLabelBg));
}

} // namespace
