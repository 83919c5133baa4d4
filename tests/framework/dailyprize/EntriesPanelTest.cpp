/*
 * Drives the daily prize entries panel and the max-entries popup on a built screen and checks what
 * the player would see. A test puts a user level or an entries flag into the static state of
 * qor::QorUserService and qor::DailyPrize, then calls Init, which reads it at that moment, so the
 * state has to be set first. Animations run on the fixture's clock: Advance moves it, and the
 * checks fall before, during or after a tween. Handlers added to the static qor::Qor events record
 * when an opening or closing is announced.
 */
#include "tests/framework/dailyprize/DailyPrizeFixture.h"

#include "framework/account/UserFlowScene.h"
#include "framework/dailyprize/PrizeArt.h"

#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Sprite.h"

namespace
{

using engine::Color;

class EntriesPanelTest : public DailyPrizeFixture
{
protected:
    // Replaces the shared user outright, so nothing carries over from the preceding case. nullopt
    // leaves no user at all, which is a different input from a user at Levels::Guest.
    static void SetUser(std::optional<Levels> level)
    {
        if (!level)
        {
            qor::QorUserService::User.reset();
            return;
        }
        auto user = std::make_shared<qor::Objects::QorUser>();
        user->RegLevel = *level;
        qor::QorUserService::User = user;
    }
    bool Active(const engine::Handle<engine::ui::Image>& image) const { return image->GetObject().ActiveSelf(); }
    bool RegisterShown() const { return panel->registerBtn->GetObject().ActiveSelf(); }
    // Counts the components instead of asking for one, so a second canvas added by a repeated
    // OpenModal would show up as 2.
    int FooterCanvases() const { return static_cast<int>(footerEntries->GetComponents<engine::ui::Canvas>().size()); }
    int FooterRaycasters() const
    {
        return static_cast<int>(footerEntries->GetComponents<engine::ui::GraphicRaycaster>().size());
    }
};

TEST_F(EntriesPanelTest, GuestsAndSilverUsersSeeTheirEntriesLockedOtherLevelsSeeMyEntries)
{
    BuildScreen();
    // The lock goes by particular levels and not by being registered: FULL_REG_SILVER is locked
    // while MINI_REG is not. A missing user is treated like a guest.
    const struct
    {
        std::optional<Levels> level;
        bool locked;
    } cases[] = {{std::nullopt, true},        {Levels::Guest, true},         {Levels::FULL_REG_SILVER, true},
                 {Levels::MINI_REG, false},   {Levels::MINI_REG_PLUS, false}, {Levels::FULL_REG_GOLD, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level ? engine::EnumName(*c.level) : "no user");
        SetUser(c.level);
        // One panel serves all the cases, so Init must also undo the one before: MINI_REG after
        // FULL_REG_SILVER has to hide the lock, restore white and move the boxes to the other
        // anchor.
        panel->Init(3);
        EXPECT_EQ(panel->entriesHeaderLabel->Text(), c.locked ? "Your Entries Are Locked!" : "My Entries");
        EXPECT_EQ(RegisterShown(), c.locked);
        EXPECT_EQ(Active(panel->guestLockImage), c.locked);
        EXPECT_FALSE(Active(panel->maxLockImage));
        EXPECT_EQ(panel->entryImage->GetColor(), c.locked ? panel->lockColor : Color::White());
        EXPECT_EQ(panel->entriesLayoutTransform->GetObject().Parent(),
                  &(c.locked ? panel->unregisteredEntriesAnchor : panel->registeredEntriesAnchor)->GetObject());
        // Until the opening animation the boxes wait at scale 0.
        EXPECT_EQ(panel->entriesLayoutTransform->LocalScale(), engine::Vector3(0, 0, 0));
    }
}

TEST_F(EntriesPanelTest, AGuestAtTheMaximumSeesTheMaxLockAndStillTheRegisterButton)
{
    BuildScreen();
    SetUser(Levels::Guest);
    // The bonus maximum alone brings the max lock, which takes the place of the guest lock. The
    // tint and the register button still follow the user's level.
    qor::DailyPrize::userEntriesInfo.UserMaxBonusEntries = true;
    panel->Init(40);
    EXPECT_TRUE(Active(panel->maxLockImage));
    EXPECT_FALSE(Active(panel->guestLockImage));
    EXPECT_TRUE(RegisterShown());
    EXPECT_EQ(panel->entryImage->GetColor(), panel->lockColor);

    SetUser(Levels::FULL_REG_GOLD);
    // Clearing the whole record drops UserMaxBonusEntries, so the max lock below can come only
    // from UserMaxEntries.
    qor::DailyPrize::userEntriesInfo = {};
    qor::DailyPrize::userEntriesInfo.UserMaxEntries = true;
    panel->Init(40);
    EXPECT_TRUE(Active(panel->maxLockImage));
    EXPECT_FALSE(RegisterShown());
}

TEST_F(EntriesPanelTest, EntriesAreGroupedInThePanelAndPlainInTheMaxPopup)
{
    BuildScreen();
    SetUser(Levels::FULL_REG_GOLD);
    // Init is handed its number and OpenModal takes none; the shared total is the same 12345, so
    // the two labels differ in formatting alone.
    qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal = 12345;
    panel->Init(12345);
    EXPECT_EQ(panel->entriesLabel->Text(), "12,345");
    maxPopup->OpenModal();
    EXPECT_EQ(maxPopup->entriesTotalLabel->Text(), "12345");

    // German groups thousands with a point. Both labels are written again after the switch, since
    // text already set keeps its old format.
    engine::Culture::SetCurrent(engine::Culture::Get("de-DE"));
    panel->Init(12345);
    EXPECT_EQ(panel->entriesLabel->Text(), "12.345");
    maxPopup->OpenModal();
    EXPECT_EQ(maxPopup->entriesTotalLabel->Text(), "12345");
}

TEST_F(EntriesPanelTest, TheOpeningBouncesTheBoxesToFullSize)
{
    BuildScreen();
    SetUser(Levels::MINI_REG);
    panel->Init(1);
    panel->OpenAnimation();
    // Init leaves the boxes at scale 0. By 0.6 seconds the bounce has ended, so the exact
    // comparison meets the final scale and not an overshoot.
    Advance(0.6);
    EXPECT_EQ(panel->entriesLayoutTransform->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(panel->raysTransform->LocalScale(), engine::Vector3(1, 1, 1));
}

TEST_F(EntriesPanelTest, TheSkinShowsTheDecorationOnlyWhenItNamesOne)
{
    auto deco = engine::ui::Sprite::Create("Deco", engine::Vector2{4, 4});
    // A skin names its sprite by string, so the sprite is registered under that name before any
    // skin asks for it.
    qor::Objects::Controllers::DailyPrize::PrizeArt::RegisterSprite(deco);
    resources["EntriesPanelDefaultSkin"] = R"({"type":"EntriesPanelData","decorationSprite":""})";
    resources["Decorated"] = R"({"type":"EntriesPanelData","decorationSprite":"Deco"})";
    BuildScreen();
    EXPECT_FALSE(Active(panel->decorationImage));

    settings->entriesPanelSkin = "Decorated";
    // Reskin applies the newly named skin to the panel that is already built.
    panel->Reskin();
    EXPECT_TRUE(Active(panel->decorationImage));
    EXPECT_EQ(panel->decorationImage->GetSprite(), deco);
}

TEST_F(EntriesPanelTest, ClosingTheMaxPopupRaisesClosedOncePerTapBeforeItShrinks)
{
    BuildScreen();
    std::vector<float> scaleAtClosed;
    int opened = 0;
    qor::Qor::MaxEntriesOpened += [&] { ++opened; };
    // Keeps the scale at the moment of the event: 1 means the closing was announced before the
    // popup began to shrink. The vector's size doubles as the number of events.
    qor::Qor::MaxEntriesClosed += [&] { scaleAtClosed.push_back(maxPopup->popupPanelContainerTransform->LocalScale().x); };

    maxPopup->OpenModal();
    EXPECT_EQ(opened, 1);
    Advance(1.0);
    EXPECT_FLOAT_EQ(maxPopup->BlurMaterial()->GetFloat("_BlurAmount"), MaxPopup::BlurAmount);
    EXPECT_TRUE(maxPopup->blurImage->GetObject().ActiveSelf());
    maxPopup->confirmBtn->Press();
    ASSERT_EQ(scaleAtClosed.size(), 1u);
    EXPECT_FLOAT_EQ(scaleAtClosed[0], 1.0f);
    Advance(1.0);
    // The end of the shrink must not raise the event again, so the size is still 1 after the
    // animation.
    EXPECT_EQ(scaleAtClosed.size(), 1u);
    EXPECT_EQ(maxPopup->popupPanelContainerTransform->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(maxPopup->BlurMaterial()->GetFloat("_BlurAmount"), 0.0f);
    EXPECT_FALSE(maxPopup->blurImage->GetObject().ActiveSelf());

    maxPopup->OpenModal();
    Advance(1.0);
    maxPopup->topCloseBtn->Press();
    EXPECT_EQ(scaleAtClosed.size(), 2u);
}

TEST_F(EntriesPanelTest, OpenedAgainWhileOpenOrClosingTheMaxPopupLiftsTheFooterEntriesOnce)
{
    BuildScreen();
    ASSERT_EQ(FooterCanvases(), 0);
    maxPopup->OpenModal();
    // 0.1 seconds falls inside the opening, so the second OpenModal meets a lift already in place
    // and must not add to it.
    Advance(0.1);
    maxPopup->OpenModal(); // while opening
    EXPECT_EQ(FooterCanvases(), 1);
    EXPECT_EQ(FooterRaycasters(), 1);
    auto* canvas = footerEntries->GetComponent<engine::ui::Canvas>();
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 999);

    Advance(1.0);
    maxPopup->CloseModal();
    Advance(0.1);
    maxPopup->OpenModal(); // while closing, before the lift is undone
    // Long enough for the interrupted close to have undone the lift, had the reopening not stopped
    // it: an undisturbed close has removed it within 0.3 seconds, as the end of this test shows.
    Advance(1.0);
    EXPECT_EQ(FooterCanvases(), 1);
    EXPECT_EQ(FooterRaycasters(), 1);

    maxPopup->CloseModal();
    Advance(0.3);
    EXPECT_EQ(FooterCanvases(), 0);
    EXPECT_EQ(FooterRaycasters(), 0);
}

TEST_F(EntriesPanelTest, TheRegisterButtonClosesTheSwivelThenOpensTheDefaultRegistrationForm)
{
    engine::Object* flowCanvas = Node("Flow Canvas", nullptr);
    flowCanvas->AddComponent<engine::ui::Canvas>();
    auto* flow = qor::UserFlowScene::UserFlowTemplate().Instantiate(flowCanvas)->GetComponent<qor::UserFlow>();
    BuildScreen();
    SetUser(Levels::Guest);
    prize->PopUi(false, false);
    Advance(1.0);
    ASSERT_TRUE(prize->IsPanelOpen());
    ASSERT_TRUE(RegisterShown());

    int closed = 0;
    qor::Qor::DailyPrizeSwivelClosed += [&] { ++closed; };
    panel->registerBtn->Press();
    // The panel counts as closed from the press on, but the event waits for the swivel to end,
    // between 0.4 and 0.6 seconds later. The form is checked at 1.1 seconds, well after it.
    EXPECT_FALSE(prize->IsPanelOpen());
    Advance(0.4);
    EXPECT_EQ(closed, 0);
    Advance(0.2);
    EXPECT_EQ(closed, 1);
    Advance(0.5);
    EXPECT_EQ(flow->CurrentForm(), qor::UserFlow::RegForms::FullReg);
}

} // namespace
