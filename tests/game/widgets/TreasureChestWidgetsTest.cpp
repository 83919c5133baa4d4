/*
 * Checks the chest's check-mark rows and its loot lines, with widgets built from templates made in
 * code. For the rows, Init creates the marks and PopMark then animates one by index; for a loot
 * line, Init sets the icon, name and amount cells and StartAnimation reveals them, so Init comes
 * first in both. The animation tests advance time in small fixed steps and note the first step at
 * which a scale or alpha passes a limit, which turns tween timing into numbers to compare. Entry
 * names also depend on a static app config that the loot fixture resets.
 */
#include "WidgetFixture.h"

#include "game/widgets/TreasureCheckMark.h"
#include "game/widgets/TreasureChestLootContainer.h"
#include "game/widgets/TreasureChestStatus.h"

#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/rewards/AnimatedNumber.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace
{

using engine::Color;
using engine::Object;
using engine::ui::RectTransform;
using GameObjects::TreasureCheckMark;
using AnimatedNumber = qor::Objects::Controllers::TreasureChest::AnimatedNumber;

// Colours reached by a tween can be off by rounding, so each channel may differ by just under
// 0.0001.
bool SameColor(Color a, Color b)
{
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

engine::Template<TreasureCheckMark> MarkTemplate()
{
    return engine::Template<TreasureCheckMark>::WithTransform<RectTransform>("Check", [](Object& root) {
        auto* mark = root.AddComponent<TreasureCheckMark>();
        // The frame is the mark's own root, so scaling it also scales the ring and the disc under
        // it.
        mark->frame = &root.TransformAs<RectTransform>();
        mark->bgBorder = Object::Create<RectTransform>("Ring", &root)->AddComponent<engine::ui::Image>();
        mark->bg = Object::Create<RectTransform>("Disc", &root)->AddComponent<engine::ui::Image>();
    });
}

class TreasureChestStatusTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        status = root->AddComponent<GameObjects::TreasureChestStatus>();
        status->checkMarkTemplate = MarkTemplate();
        status->row1 = &MakeRect("Row1");
        status->row2 = &MakeRect("Row2");
    }

    // Whether the mark shows (or is turning to) the earned colours once its tweens have ended.
    static bool Earned(const TreasureCheckMark& mark)
    {
        return SameColor(mark.bg->GetColor(), TreasureCheckMark::kActiveBg) &&
               SameColor(mark.bgBorder->GetColor(), TreasureCheckMark::kActiveBorder);
    }
    // Not the opposite of Earned: a mark whose tween is still between the two colour sets matches
    // neither.
    static bool NotEarned(const TreasureCheckMark& mark)
    {
        return SameColor(mark.bg->GetColor(), TreasureCheckMark::kInactiveBg) &&
               SameColor(mark.bgBorder->GetColor(), TreasureCheckMark::kInactiveBorder);
    }

    GameObjects::TreasureChestStatus* status = nullptr;
};

TEST_F(TreasureChestStatusTest, RowsSplitTheMarksAndTheFirstOnesAreEarned)
{
    // Half the total, rounded down, goes to the first row: 5 gives 2 and 3, and 1 gives 0 and 1.
    // The earned count runs across both rows in index order, so mark 2 is earned though it sits in
    // the second row.
    status->Init(5, 3);
    Steps(10, 0.05f);
    EXPECT_EQ(status->row1->GetObject().ChildCount(), 2);
    EXPECT_EQ(status->row2->GetObject().ChildCount(), 3);
    const auto& marks = status->CheckMarks();
    ASSERT_EQ(marks.size(), 5u);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(&marks[i]->GetTransform().Parent()->GetObject(),
                  i < 2 ? &status->row1->GetObject() : &status->row2->GetObject());
        EXPECT_TRUE(i < 3 ? Earned(*marks[i]) : NotEarned(*marks[i])) << i;
    }

    // A new Init rebuilds the rows; a single mark goes to the second row.
    status->Init(1, 0);
    // One frame passes before the children are counted, so the marks of the earlier Init have time
    // to leave their rows.
    Frames(1);
    EXPECT_EQ(status->row1->GetObject().ChildCount(), 0);
    EXPECT_EQ(status->row2->GetObject().ChildCount(), 1);
    ASSERT_EQ(status->CheckMarks().size(), 1u);
    EXPECT_TRUE(NotEarned(*status->CheckMarks()[0]));

    // Counts out of range are bounded.
    status->Init(-3, 2);
    EXPECT_TRUE(status->CheckMarks().empty());
    status->Init(1'000'000, 0);
    EXPECT_EQ(status->CheckMarks().size(), static_cast<std::size_t>(GameObjects::TreasureChestStatus::kMaxCheckMarks));
}

TEST_F(TreasureChestStatusTest, PopOfAMarkJumpsAtAQuarterSecondAndSpringsBackOnItsOwnCanvas)
{
    // Marks 0 and 1 start earned, so index 2 is the next one and must turn to the earned colours
    // through the pop.
    status->Init(5, 2);
    Frames(1);
    TreasureCheckMark& mark = *status->CheckMarks()[2];
    status->PopMark(2);
    ASSERT_TRUE(mark.HasCanvas());
    EXPECT_EQ(mark.PopCanvas()->SortingOrder(), 20);
    EXPECT_TRUE(mark.PopCanvas()->OverrideSorting());
    // Find the jump, then sample halfway through the out-back shrink.
    int frames = 0;
    while (mark.frame->LocalScale().x < 2.99f && frames++ < 100)
        Steps(1, 0.01f);
    ASSERT_LT(frames, 100);
    EXPECT_EQ(mark.frame->LocalScale(), engine::Vector3(3, 3, 0));
    Steps(25, 0.01f);
    // The shrink from 3 to 1 lasts 0.5 s, and out-back is at 1.087697 halfway, past its target: 3
    // - 2 * 1.087697 is about 0.82, below the final scale of 1.
    EXPECT_NEAR(mark.frame->LocalScale().x, 3 - 2 * 1.087697f, 0.05f);
    Steps(30, 0.01f);
    // The pop writes a z scale of 0, which is how a popped mark can be told from the untouched
    // neighbour, still at (1, 1, 1).
    EXPECT_EQ(mark.frame->LocalScale(), engine::Vector3(1, 1, 0));
    EXPECT_FALSE(mark.HasCanvas());
    EXPECT_TRUE(Earned(mark));
    // Nothing else moved.
    EXPECT_EQ(status->CheckMarks()[1]->frame->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(TreasureChestStatusTest, LastMarkBouncesAndStartsTheCollapseWave)
{
    status->Init(5, 4);
    Frames(1);
    const auto marks = status->CheckMarks();
    status->PopMark(4);
    // -1 means not seen yet; the checks in the loop store only the first frame that meets each
    // condition. The 500 steps cover 2.5 s, past the last squeeze at about 1.17 s.
    std::vector<float> squeezedAt(5, -1);
    float jumpAt = -1;
    float halfway = -1;
    constexpr float dt = 0.005f;
    for (int frame = 1; frame <= 500; ++frame)
    {
        Steps(1, dt);
        const float now = static_cast<float>(frame) * dt;
        if (jumpAt < 0 && marks[4]->frame->LocalScale().x > 2.99f)
            jumpAt = now;
        if (jumpAt > 0 && halfway < 0 && now >= jumpAt + 0.25f - 1e-4f)
            halfway = marks[4]->frame->LocalScale().x;
        for (int i = 0; i < 5; ++i)
        {
            // A collapse squeezes below 0.9; the pop's own shrink never goes below 1.
            if (squeezedAt[i] < 0 && marks[i]->frame->LocalScale().x < 0.9f)
                squeezedAt[i] = now;
        }
    }
    ASSERT_GT(jumpAt, 0);
    EXPECT_NEAR(halfway, 3 - 2 * 0.765625f, 0.05f); // out-bounce, not out-back
    // The jump comes 0.25 s into the pop and the shrink takes 0.5 s, so the wave begins at 0.75 s,
    // when the shrink ends. Each squeeze goes from 1 to 0.1 and starts 0.1 s after the one before
    // it, so mark 0 passes 0.9 at about 0.767 s and mark 4 at about 1.167 s.
    const float start = jumpAt - 0.25f;
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_GT(squeezedAt[i], 0) << i;
        // 0.9 is reached 0.1 / 0.9 of the way through the 0.15 s squeeze.
        EXPECT_NEAR(squeezedAt[i] - start, 0.75f + 0.1f * static_cast<float>(i) + 0.15f / 9, 2 * dt) << i;
    }
    for (const auto& mark : marks)
        EXPECT_NEAR(mark->frame->LocalScale().x, 1, 1e-3f);
}

TEST_F(TreasureChestStatusTest, StatusCanvasIsAddedOnceAndRemoved)
{
    status->AddCanvas();
    status->AddCanvas();
    // A second add must not stack another canvas, and a second destroy must accept that none is
    // left.
    auto canvases = root->GetComponents<engine::ui::Canvas>();
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0]->SortingOrder(), 11);
    status->DestroyCanvas();
    status->DestroyCanvas();
    EXPECT_TRUE(root->GetComponents<engine::ui::Canvas>().empty());
}

// --- loot lines ----------------------------------------------------------------------------------

engine::Template<AnimatedNumber> CellTemplate(std::string name, std::string text)
{
    // text is captured by value because the template runs this lambda when a cell is made, after
    // this function has returned.
    return engine::Template<AnimatedNumber>::WithTransform<RectTransform>(name, [text](Object& root) {
        auto* cell = root.AddComponent<AnimatedNumber>();
        cell->numberCanvasGroup = root.AddComponent<engine::ui::CanvasGroup>();
        Object* label = Object::Create<RectTransform>("Label", &root);
        cell->numberLabel = label->AddComponent<engine::text::Label>();
        cell->numberLabel->SetText(text);
        auto& strip = Object::Create<RectTransform>("Blur", &root)->TransformAs<RectTransform>();
        strip.SetSizeDelta({40, 50});
        cell->blurStrip1 = &strip;
    });
}

class TreasureChestLootTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // The app config is static, so it is cleared here and again in TearDown to keep one test's
        // featured prize from reaching another.
        qor::Uninav::ResetStatics();
        auto& line = MakeRect("tokens Item");
        line.SetSizeDelta({700, 150});
        loot = line.GetObject().AddComponent<GameObjects::TreasureChestLootContainer>();
        loot->rect = &line;
        loot->animatedNumberObject = CellTemplate("Digit", "0");
        loot->animatedCommaObject = CellTemplate("Comma", ",");
        loot->itemNameLabel = &MakeLabel("Name", "", &line.GetObject());
        loot->itemAmountLabel = &MakeLabel("Amount", "", &line.GetObject());
        loot->itemAmountContainer = &MakeRect("Cells", &line.GetObject());
        loot->iconBgRect = &MakeRect("IconBg", &line.GetObject());
        loot->iconBgRect->SetSizeDelta({120, 120});
        for (auto* icon : {&loot->tokenIcon, &loot->hintIcon, &loot->shuffleIcon, &loot->entryIcon})
        {
            // The layout shows no icon until a line is filled.
            *icon = MakeRect("Icon", &line.GetObject()).GetObject().AddComponent<engine::ui::Image>();
            (*icon)->GetObject().SetActive(false);
        }
    }

    void TearDown() override
    {
        qor::Uninav::ResetStatics();
        WidgetFixture::TearDown();
    }

    static void Featured(std::string prize)
    {
        auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
        config->featured_prize = std::move(prize);
        qor::Uninav::ConfigResponse = config;
    }

    static qor::Responses::TreasureChestResponse::Prize Loot(std::string type, std::string value)
    {
        qor::Responses::TreasureChestResponse::Prize prize;
        prize.type = std::move(type);
        prize.value = std::move(value);
        return prize;
    }

    std::vector<engine::ui::Image*> Shown() const
    {
        std::vector<engine::ui::Image*> shown;
        for (auto* icon : {&loot->tokenIcon, &loot->hintIcon, &loot->shuffleIcon, &loot->entryIcon})
            if ((*icon)->GetObject().ActiveSelf())
                shown.push_back(icon->Get());
        return shown;
    }

    GameObjects::TreasureChestLootContainer* loot = nullptr;
};

TEST_F(TreasureChestLootTest, TypePicksOneIconAndTheName)
{
    struct Case
    {
        const char* type;
        const char* featured;
        // Names the icon field to expect, so one table serves every case; null stands for a type
        // that shows no icon.
        engine::Handle<engine::ui::Image> GameObjects::TreasureChestLootContainer::*icon;
        const char* name;
    };
    using L = GameObjects::TreasureChestLootContainer;
    const Case cases[] = {
        {"tokens", "dailyprize", &L::tokenIcon, "TOKENS"},
        {"hints", "dailyprize", &L::hintIcon, "HINTS"},
        {"shuffles", "dailyprize", &L::shuffleIcon, "SHUFFLES"},
        {"entries", "dailyprize", &L::entryIcon, "DAILY PRIZE ENTRIES"},
        {"entries", "weeklyprize", &L::entryIcon, "WEEKLY PRIZE ENTRIES"},
        {"entries", "monthlyprize", &L::entryIcon, "GRAND PRIZE ENTRIES"},
        {"zentorias", "dailyprize", nullptr, "ZENTORIAS"},
    };
    for (const Case& c : cases)
    {
        Featured(c.featured);
        // The same line is filled again for every case, so Init must also hide the icon the case
        // before left on. For entries the name depends on the featured prize too, which has to be
        // set before Init reads it.
        loot->Init(Loot(c.type, "1"), 0);
        EXPECT_EQ(loot->itemNameLabel->Text(), c.name) << c.type;
        engine::ui::Image* expected = c.icon ? (loot->*c.icon).Get() : nullptr;
        EXPECT_EQ(loot->GetIcon(), expected) << c.type;
        if (expected)
            EXPECT_EQ(Shown(), std::vector<engine::ui::Image*>{expected}) << c.type;
        else
            EXPECT_TRUE(Shown().empty()) << c.type;
    }
}

TEST_F(TreasureChestLootTest, AmountCellsRevealRightToLeftAndLinesParkRightOfTheView)
{
    loot->Init(Loot("tokens", "1500"), 0);
    const auto cells = loot->AnimatedNumbers();
    std::string text;
    for (const auto& cell : cells)
    {
        text += cell->Character();
        EXPECT_EQ(cell->numberCanvasGroup->Alpha(), 0);
    }
    EXPECT_EQ(text, "1,500");
    EXPECT_EQ(loot->itemAmountLabel->Text(), "1,500");

    loot->StartAnimation();
    loot->StartAnimation(); // once only
    std::vector<float> shownAt(cells.size(), -1);
    constexpr float dt = 0.002f;
    for (int frame = 1; frame <= 400; ++frame)
    {
        Steps(1, dt);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (shownAt[i] < 0 && cells[i]->numberCanvasGroup->Alpha() == 1)
                shownAt[i] = static_cast<float>(frame) * dt;
    }
    // Times count from the rightmost cell, one step of 0.042 s per digit going left. The comma
    // takes no step of its own and appears with the digit on its left: 0, 0 and 5 come at 0, 0.042
    // and 0.084 s, then the comma and 1 together at 0.126 s.
    const float expected[] = {0.126f, 0.126f, 0.084f, 0.042f, 0};
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        ASSERT_GT(shownAt[i], 0) << i;
        EXPECT_NEAR(shownAt[i] - shownAt[4], expected[i], 2 * dt) << i;
    }

    // Absent or unreadable amounts show 0.
    loot->Init(Loot("tokens", ""), 0);
    ASSERT_EQ(loot->AnimatedNumbers().size(), 1u);
    EXPECT_EQ(loot->AnimatedNumbers()[0]->Character(), "0");

    for (int index : {0, 1, 2})
    {
        // Lines start at x 2300 and sit 220 apart going down: index 0 is at -60, 1 at -280 and 2
        // at -500.
        loot->Init(Loot("tokens", "5"), index);
        EXPECT_EQ(loot->rect->AnchoredPosition(), engine::Vector2(2300, -60.0f - 220.0f * static_cast<float>(index)));
    }
    EXPECT_EQ(loot->rect->AnchoredPosition().y, -500);
}

} // namespace
