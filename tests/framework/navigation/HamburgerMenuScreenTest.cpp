/*
 * Builds the hamburger menu and the debug overlay from their templates and checks that the layouts
 * connect the parts the code relies on. The fixture instantiates the menu under a canvas and runs
 * one frame, after which the menu must report itself initialised. Tests then drive it through its
 * buttons and through SetUserData(), which applies the signed-in user to the screen. The last test
 * builds the overlay separately and checks who gets its open button and which anchor that button
 * hangs from.
 */
#include "tests/framework/navigation/NavigationFixture.h"

#include "framework/navigation/DebugTools.h"
#include "framework/navigation/HamburgerItem.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/HamburgerMenuScreen.h"
#include "framework/navigation/Profile.h"
#include "framework/ui/DebugMenuGroup.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using qor::HamburgerMenu;
using qor::Qor;
using Level = qor::Qor::UserRegLevels;
using State = qor::Qor::HamburgerMenuItemUserState;

namespace
{

class HamburgerMenuScreenTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        engine::Object* canvas = engine::Object::Create<engine::ui::RectTransform>("Framework Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        menu = qor::HamburgerMenuScreen::Menu().Instantiate(canvas);
        Frames(1);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs against
        // a menu that did not initialise.
        ASSERT_TRUE(HamburgerMenu::IsInitialized);
    }

    static bool Active(const engine::Handle<engine::Transform>& part) { return part->GetObject().ActiveSelf(); }

    HamburgerMenu* menu = nullptr;
};

} // namespace

TEST_F(HamburgerMenuScreenTest, TheLayoutSetsEveryReferenceAndKeepsTheVersionRowLast)
{
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->hamburgerMenu && menu->hamburgerMenuUIGroupRoot && menu->menuContent && menu->nameLabel &&
                menu->guestNameLabel && menu->buildNoItem && menu->buildNoLabel && menu->buildNoBtn && menu->closeBtn &&
                menu->blockerBtn && menu->profile && menu->profileBtn && menu->createProfileBtn && menu->audioHolder &&
                menu->userData && menu->guestData && menu->tokenUpsellLabel && menu->tokenUpsellAccessibleLabel &&
                menu->accessibleScrollView);
    // The menu starts closed, which means both the panel at its parked position and the group root
    // disabled.
    EXPECT_EQ(menu->hamburgerMenu->AnchoredPosition().x, HamburgerMenu::kParkedX);
    EXPECT_FALSE(menu->hamburgerMenuUIGroupRoot->Enabled());

    qor::HamburgerItem* row = menu->AddItem("Support", true, [] {}, {}, State::All);
    ASSERT_NE(row, nullptr);
    engine::Object& version = menu->buildNoItem->GetObject();
    // A new row has to go in before the version row. With n children the last index is n - 1, so a
    // row appended at the end would push the version row to n - 2.
    EXPECT_EQ(version.GetSiblingIndex(), version.Parent()->ChildCount() - 1);
    EXPECT_EQ(row->GetObject().Parent(), version.Parent());
    // The scroll helper serves the new row's reader button.
    EXPECT_TRUE(static_cast<bool>(row->accessibleButton->onHighlighted));
}

TEST_F(HamburgerMenuScreenTest, HeaderBlocksAndUpsellFollowTheUser)
{
    auto user = SignIn(Level::Guest);
    // SetUserData() is what applies the user to the header blocks, so it runs again once the level
    // is changed below.
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_TRUE(Active(menu->guestData));
    EXPECT_FALSE(Active(menu->userData));

    menu->UpdateUpsellCopy("Create a profile to keep your tokens");
    EXPECT_EQ(menu->tokenUpsellLabel->Text(), "Create a profile to keep your tokens");
    EXPECT_TRUE(menu->tokenUpsellAccessibleLabel->Enabled());
    // Copy made only of white space counts as empty, so the reader label is switched off.
    menu->UpdateUpsellCopy(" \t");
    EXPECT_FALSE(menu->tokenUpsellAccessibleLabel->Enabled());

    int registerTaps = 0;
    Qor::RegisterButtonClickedEvent += [&] { ++registerTaps; };
    // Opened first, so that the closed state checked after the tap is the work of the button.
    menu->HamburgerBtnClick();
    menu->createProfileBtn->Press();
    EXPECT_EQ(registerTaps, 1);
    EXPECT_FALSE(menu->IsOpen());

    user->RegLevel = Level::FULL_REG_GOLD;
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_FALSE(Active(menu->guestData));
    EXPECT_TRUE(Active(menu->userData));
    menu->profileBtn->Press();
    // Gives the profile time to appear; full alpha and an enabled group are both expected within
    // 0.3 s.
    engine::Runtime::Current().RunFor(0.3);
    EXPECT_EQ(menu->profile->canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(menu->profile->uiGroupRoot->Enabled());
}

// --- the debug overlay's layout ---------------------------------------------------------------------

TEST_F(HamburgerMenuScreenTest, TheDebugOverlaysOpenButtonTogglesTheMenuAndMovesBetweenAnchors)
{
    // Prod is the strict case: here the open button depends on the user being a test user.
    Qor::Env = Qor::Environment::Prod;
    auto* tools = qor::DebugTools::DefaultTemplate().Instantiate(nullptr);
    Frames(1);
    ASSERT_TRUE(tools && tools->openButton && tools->menuCanvasGroup && tools->content && tools->closeBtn);
    EXPECT_FALSE(tools->openButton->GetObject().ActiveSelf());
    EXPECT_FALSE(tools->menuCanvasGroup->GetObject().ActiveSelf());
    // The framework's groups are built into the menu's content.
    ASSERT_EQ(tools->DebugGroups().size(), 3u);
    EXPECT_EQ(tools->DebugGroups()[0]->GetObject().Parent(), &tools->content->GetObject());

    // A non-test user in Prod never gets the button; a test user's toggle shows it, the next hides it.
    SignIn(Level::FULL_REG_GOLD);
    tools->ToggleOpenBtn();
    EXPECT_FALSE(tools->openButton->GetObject().ActiveSelf());
    SignIn(Level::FULL_REG_GOLD)->TestUser = true;
    tools->ToggleOpenBtn();
    EXPECT_TRUE(tools->openButton->GetObject().ActiveSelf());

    tools->openButton->Press();
    EXPECT_TRUE(tools->menuCanvasGroup->GetObject().ActiveSelf());
    tools->closeBtn->Press();
    EXPECT_FALSE(tools->menuCanvasGroup->GetObject().ActiveSelf());

    // The button keeps its local place under the new anchor.
    const engine::Vector2 local = tools->openButton->GetObject().TransformAs<engine::ui::RectTransform>().AnchoredPosition();
    // Only the parent changes. The position is read before the move and compared after it, so the
    // same offset now counts from the left anchor.
    ASSERT_TRUE(Qor::DebugAPI::MoveDebugBtn(qor::DebugTools::Anchor::Left));
    EXPECT_EQ(tools->openButton->GetObject().Parent(), &tools->leftAnchor->GetObject());
    EXPECT_EQ(tools->openButton->GetObject().TransformAs<engine::ui::RectTransform>().AnchoredPosition(), local);
    // A value that is not one of the anchors is refused with false, and the button stays under the
    // anchor it had.
    EXPECT_FALSE(Qor::DebugAPI::MoveDebugBtn(static_cast<qor::DebugTools::Anchor>(7)));
    EXPECT_EQ(tools->openButton->GetObject().Parent(), &tools->leftAnchor->GetObject());

    // The button is shown at this point, so this toggle hides it; the next one brings it back for
    // the log-out check.
    tools->ToggleOpenBtn();
    EXPECT_FALSE(tools->openButton->GetObject().ActiveSelf());
    // Logging out of the test account takes a shown button away on the next frame.
    tools->ToggleOpenBtn();
    SignIn(Level::Guest);
    Frames(1);
    EXPECT_FALSE(tools->openButton->GetObject().ActiveSelf());
}
