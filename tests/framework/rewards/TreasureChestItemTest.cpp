/*
 * Drives one loot line of the treasure chest without a screen or a server. Init turns a prize
 * record into an icon, a name and one cell per character of the formatted amount; StartAnimation
 * then rolls those cells in over the frame clock; the flying icon and the gained-item banner copy
 * their content from the line. The fixture wires the line's parts by hand. The name of an entries
 * prize comes from the static Uninav configuration, so Featured has to run before Init. Time moves
 * only when a test steps the runtime, which also decides when destroyed cells leave their parent.
 */
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/rewards/AnimatedNumber.h"
#include "framework/rewards/TreasureChestItem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <map>

namespace qor::Objects::Controllers::TreasureChest
{
namespace
{

using engine::Object;
using engine::ui::RectTransform;

// A digit or comma cell: a canvas group and the cell on the root, a label and a 60-high blur strip
// below it.
engine::Template<AnimatedNumber> CellTemplate(std::string name, std::string text)
{
    // The builder receives the root of a new cell and wires its parts. It holds the text by value
    // because it may run long after this function has returned.
    return engine::Template<AnimatedNumber>::WithTransform<RectTransform>(name, [text](Object& root) {
        auto* cell = root.AddComponent<AnimatedNumber>();
        cell->numberCanvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
        Object* label = Object::Create<RectTransform>("Label", &root);
        cell->numberLabel = label->AddComponent<engine::text::Label>();
        cell->numberLabel->SetText(text);
        Object* strip = Object::Create<RectTransform>("Blur", &root);
        auto& stripRect = strip->TransformAs<RectTransform>();
        // The height matters to the roll test: a sweep of twice 60 ends at 120.
        stripRect.SetSizeDelta({40, 60});
        cell->blurStrip1 = &stripRect;
    });
}

std::shared_ptr<const engine::anim::AnimatorController> ControllerNamed(std::string name)
{
    auto controller = std::make_shared<engine::anim::AnimatorController>();
    controller->name = std::move(name);
    controller->states.push_back({});
    controller->states.back().name = "Idle";
    return controller;
}

std::shared_ptr<engine::ui::Sprite> SpriteNamed(std::string name)
{
    auto sprite = std::make_shared<engine::ui::Sprite>();
    sprite->name = std::move(name);
    return sprite;
}

class TreasureChestItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        Uninav::ResetStatics();
        Object* line = Object::Create<RectTransform>("tokens Item");
        // The parking positions come from this height of 200: half of it is the 100 of the first
        // line's offset, and 200 plus a gap of 100 is the step of 300 between lines.
        line->TransformAs<RectTransform>().SetSizeDelta({900, 200});
        item = line->AddComponent<TreasureChestItem>();
        item->rect = &line->TransformAs<RectTransform>();
        item->tokenIconImage = SpriteNamed("token");
        item->dailyPrizeIconImage = SpriteNamed("entry");
        item->zentoriaIconImage = SpriteNamed("zentoria");
        item->tokenController = ControllerNamed("TokenFlight");
        item->dailyPrizeController = ControllerNamed("EntryFlight");
        item->zentoriaController = ControllerNamed("ZentoriaFlight");
        // Both templates have to be in place before Init, which builds the amount from them. The
        // "0" gives way to the actual digit.
        item->animatedNumberObject = CellTemplate("Digit", "0");
        item->animatedCommaObject = CellTemplate("Comma", ",");
        Object* icon = Object::Create<RectTransform>("Icon", line);
        // An uneven size, so that the flying icon can be seen to take over both width and height
        // from the line.
        icon->TransformAs<RectTransform>().SetSizeDelta({96, 80});
        item->iconImage = icon->AddComponent<engine::ui::Image>();
        item->itemNameLabel = Object::Create<RectTransform>("Name", line)->AddComponent<engine::text::Label>();
        item->itemAmountLabel = Object::Create<RectTransform>("Amount", line)->AddComponent<engine::text::Label>();
        item->itemAmountContainer = &Object::Create<RectTransform>("Cells", line)->TransformAs<RectTransform>();
    }

    void TearDown() override
    {
        engine::Runtime::Reset();
        Uninav::ResetStatics();
    }

    // Replaces the static configuration as a whole. It affects later Init calls; a line already
    // filled keeps its name until then.
    static void Featured(std::string prize)
    {
        auto config = std::make_shared<Responses::GetAppServicesConfigResponse>();
        config->featured_prize = std::move(prize);
        Uninav::ConfigResponse = config;
    }

    static Responses::TreasureChestResponse::Prize Loot(std::string type, std::string value)
    {
        Responses::TreasureChestResponse::Prize loot;
        loot.type = std::move(type);
        loot.value = std::move(value);
        return loot;
    }

    // Joins the cells from left to right. A "?" stands for a cell that is gone, so a stale handle
    // fails the comparison and isn't followed.
    std::string Cells() const
    {
        std::string text;
        for (const auto& cell : item->AnimatedNumbers())
            text += cell ? cell->Character() : "?";
        return text;
    }

    static void Frames(int n) { engine::Runtime::Current().RunFrames(n); }

    TreasureChestItem* item = nullptr;
};

TEST_F(TreasureChestItemTest, InitPicksIconControllerAndNameByLootType)
{
    struct Case
    {
        const char* type;
        const char* featured;
        const char* sprite;
        const char* controller;
        const char* name;
    };
    // For entries the featured prize decides the name, while the other types ignore it. The hints
    // row comes after zentorias on purpose of the check: one line is reused throughout, so an icon
    // or controller left over from the row before would show up as a mismatch.
    const Case cases[] = {
        {"tokens", "monthlyprize", "token", "TokenFlight", "TOKENS"},
        {"entries", "dailyprize", "entry", "EntryFlight", "DAILY PRIZE ENTRIES"},
        {"entries", "weeklyprize", "entry", "EntryFlight", "WEEKLY PRIZE ENTRIES"},
        {"entries", "monthlyprize", "entry", "EntryFlight", "GRAND PRIZE ENTRIES"},
        {"zentorias", "dailyprize", "zentoria", "ZentoriaFlight", "ZENTORIA ENTRIES"},
        {"hints", "dailyprize", nullptr, nullptr, "HINTS"},
    };
    for (const Case& c : cases)
    {
        Featured(c.featured);
        item->Init(Loot(c.type, "7"), 0);
        EXPECT_EQ(item->itemNameLabel->Text(), c.name) << c.type;
        const auto& sprite = item->iconImage->GetSprite();
        EXPECT_EQ(sprite ? sprite->name : "", c.sprite ? c.sprite : "") << c.type;
        const auto& controller = item->currentAnimatorController;
        EXPECT_EQ(controller ? controller->name : "", c.controller ? c.controller : "") << c.type;
    }
    // Without a remote configuration the featured prize is the grand prize.
    Uninav::ConfigResponse.reset();
    item->Init(Loot("entries", "7"), 0);
    EXPECT_EQ(item->itemNameLabel->Text(), "GRAND PRIZE ENTRIES");
}

TEST_F(TreasureChestItemTest, AmountBecomesInvisibleCellsAndLinesParkOffScreen)
{
    // Five digits and one comma make six cells. They start at alpha 0 and stay invisible until
    // StartAnimation, while the plain label already has the whole text.
    item->Init(Loot("tokens", "12345"), 0);
    EXPECT_EQ(Cells(), "12,345");
    EXPECT_EQ(item->itemAmountLabel->Text(), "12,345");
    EXPECT_EQ(item->itemAmountContainer->GetObject().ChildCount(), 6);
    for (const auto& cell : item->AnimatedNumbers())
        EXPECT_EQ(cell->numberCanvasGroup->Alpha(), 0);

    // A new Init replaces the cells; an amount that is not a whole number shows 0.
    const std::map<std::string, std::string> amounts = {
        {"1500", "1,500"}, {"0", "0"}, {"", "0"}, {"12.5", "0"}, {"99999999999", "0"}, {"2147483647", "2,147,483,647"}};
    // "12.5" isn't cut down to 12, and "99999999999" is beyond a 32-bit int, so both show 0. The
    // largest int, 2147483647, still works and gives 13 cells: ten digits and three commas.
    for (const auto& [value, cells] : amounts)
    {
        engine::LogCapture log;
        item->Init(Loot("tokens", value), 0);
        EXPECT_EQ(Cells(), cells) << value;
        Frames(1); // destroyed cells leave at the end of the frame
        EXPECT_EQ(item->itemAmountContainer->GetObject().ChildCount(), static_cast<int>(cells.size())) << value;
    }

    // x = 1600 parks the line to the right of the screen. With a height of 200, index 2 sits at
    // -100 - 2 * 300 = -700.
    for (int index : {0, 1, 2})
    {
        item->Init(Loot("tokens", "5"), index);
        EXPECT_EQ(item->rect->AnchoredPosition(), engine::Vector2(1600, -100.0f - 300.0f * static_cast<float>(index)));
    }
}

TEST_F(TreasureChestItemTest, DigitsRollInFromTheRightAndCommasJoinTheDigitToTheirLeft)
{
    item->Init(Loot("tokens", "12345"), 0);
    item->StartAnimation();
    const auto cells = item->AnimatedNumbers();
    // -1 means not shown yet, so a cell's time is written once, at the first frame in which its
    // alpha reaches 1.
    std::vector<float> shownAt(cells.size(), -1);
    // Neighbouring digits start 42 ms apart, so 2 ms frames separate them clearly, and the
    // tolerance of two frames stays far below that gap. 600 frames cover 1.2 seconds.
    constexpr float dt = 0.002f;
    for (int frame = 1; frame <= 600; ++frame)
    {
        engine::Runtime::Current().Step(dt);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (shownAt[i] < 0 && cells[i]->numberCanvasGroup->Alpha() == 1)
                shownAt[i] = static_cast<float>(frame) * dt;
    }
    // Cells "1" "2" "," "3" "4" "5": starts relative to the "5".
    const float expected[] = {0.168f, 0.126f, 0.126f, 0.084f, 0.042f, 0};
    // The delay grows by 0.042 s per digit from the right: "5" at 0, "4" at 0.042, "3" at 0.084,
    // "2" at 0.126 and "1" at 0.168. The comma shares the 0.126 of the "2" and adds no step. This
    // assertion also stops the test if the last digit never appeared, as its time would still be
    // -1.
    ASSERT_GT(shownAt[5], 0.44f);
    for (std::size_t i = 0; i < cells.size(); ++i)
        EXPECT_NEAR(shownAt[i] - shownAt[5], expected[i], 2 * dt) << i;

    // The digit cells swept their blur strip down twice its height; every label is back in place.
    EXPECT_FLOAT_EQ(cells[0]->blurStrip1->LocalPosition().y, 120);
    EXPECT_FLOAT_EQ(cells[2]->blurStrip1->LocalPosition().y, 0); // the comma has no strip sweep
    for (const auto& cell : cells)
        EXPECT_FLOAT_EQ(cell->numberLabel->GetTransform().LocalPosition().y, 0);

    // A second start does nothing.
    item->StartAnimation();
    // Two frames give a restarted roll the time to push a label away from 0, which the check below
    // would catch.
    engine::Runtime::Current().Step(dt);
    engine::Runtime::Current().Step(dt);
    for (const auto& cell : cells)
        EXPECT_FLOAT_EQ(cell->numberLabel->GetTransform().LocalPosition().y, 0);
}

TEST_F(TreasureChestItemTest, FlyingIconAndBannerTakeTheLinesContent)
{
    Object* iconObject = Object::Create<RectTransform>("Flying icon");
    auto* icon = iconObject->AddComponent<TreasureChestItemIcon>();
    icon->rect = &iconObject->TransformAs<RectTransform>();
    icon->canvasGroup = iconObject->AddComponent<engine::ui::CanvasGroup>();
    icon->animator = iconObject->AddComponent<engine::anim::Animator>();
    icon->iconImage = iconObject->AddComponent<engine::ui::Image>();

    item->Init(Loot("entries", "3"), 0);
    // With a controller the animation supplies the picture, so the icon's own sprite stays empty.
    icon->UpdateContent(*item);
    ASSERT_NE(icon->animator->Controller(), nullptr);
    EXPECT_EQ(icon->animator->Controller()->name, "EntryFlight");
    EXPECT_EQ(icon->iconImage->GetSprite(), nullptr);
    EXPECT_EQ(icon->canvasGroup->Alpha(), 0);

    // The line copies its controller during Init, so Init runs again after the reset. Without one,
    // the flying icon falls back to the line's sprite and size.
    item->dailyPrizeController.reset();
    item->Init(Loot("entries", "3"), 0);
    // Made visible first, so that the alpha of 0 below proves UpdateContent hides the icon again
    // before its next flight.
    icon->canvasGroup->SetAlpha(1);
    icon->UpdateContent(*item);
    ASSERT_NE(icon->iconImage->GetSprite(), nullptr);
    EXPECT_EQ(icon->iconImage->GetSprite()->name, "entry");
    EXPECT_EQ(icon->rect->SizeDelta(), engine::Vector2(96, 80));
    EXPECT_EQ(icon->canvasGroup->Alpha(), 0);

    Object* bannerObject = Object::Create<RectTransform>("Gained item");
    auto* banner = bannerObject->AddComponent<TreasureGainedItem>();
    banner->rect = &bannerObject->TransformAs<RectTransform>();
    banner->iconImage = Object::Create<RectTransform>("Icon", bannerObject)->AddComponent<engine::ui::Image>();
    banner->itemNameLabel = Object::Create<RectTransform>("Name", bannerObject)->AddComponent<engine::text::Label>();
    // The banner moves itself to its parking place within its first frame.
    Frames(1);
    EXPECT_EQ(banner->rect->AnchoredPosition(), engine::Vector2(1600, 150));
    // Moved on screen to show that UpdateContent sends it back to the start of its slide along
    // with the new content.
    banner->rect->SetAnchoredPosition({0, 0});
    banner->UpdateContent(*item);
    EXPECT_EQ(banner->itemNameLabel->Text(), "GRAND PRIZE ENTRIES");
    EXPECT_EQ(banner->iconImage->GetSprite()->name, "entry");
    EXPECT_EQ(banner->rect->AnchoredPosition(), engine::Vector2(1600, 150));
}

} // namespace
} // namespace qor::Objects::Controllers::TreasureChest
