#include "tests/framework/navigation/NavigationFixture.h"

#include "framework/navigation/HamburgerItem.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/HamburgerMenuScreen.h"
#include "framework/navigation/Profile.h"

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
    EXPECT_EQ(menu->hamburgerMenu->AnchoredPosition().x, HamburgerMenu::kParkedX);
    EXPECT_FALSE(menu->hamburgerMenuUIGroupRoot->Enabled());

    qor::HamburgerItem* row = menu->AddItem("Support", true, [] {}, {}, State::All);
    ASSERT_NE(row, nullptr);
    engine::Object& version = menu->buildNoItem->GetObject();
    EXPECT_EQ(version.GetSiblingIndex(), version.Parent()->ChildCount() - 1);
    EXPECT_EQ(row->GetObject().Parent(), version.Parent());
    // The scroll helper serves the new row's reader button.
    EXPECT_TRUE(static_cast<bool>(row->accessibleButton->onHighlighted));
}

TEST_F(HamburgerMenuScreenTest, HeaderBlocksAndUpsellFollowTheUser)
{
    auto user = SignIn(Level::Guest);
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_TRUE(Active(menu->guestData));
    EXPECT_FALSE(Active(menu->userData));

    menu->UpdateUpsellCopy("Create a profile to keep your tokens");
    EXPECT_EQ(menu->tokenUpsellLabel->Text(), "Create a profile to keep your tokens");
    EXPECT_TRUE(menu->tokenUpsellAccessibleLabel->Enabled());
    menu->UpdateUpsellCopy(" \t");
    EXPECT_FALSE(menu->tokenUpsellAccessibleLabel->Enabled());

    int registerTaps = 0;
    Qor::RegisterButtonClickedEvent += [&] { ++registerTaps; };
    menu->HamburgerBtnClick();
    menu->createProfileBtn->Press();
    EXPECT_EQ(registerTaps, 1);
    EXPECT_FALSE(menu->IsOpen());

    user->RegLevel = Level::FULL_REG_GOLD;
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_FALSE(Active(menu->guestData));
    EXPECT_TRUE(Active(menu->userData));
    menu->profileBtn->Press();
    engine::Runtime::Current().RunFor(0.3);
    EXPECT_EQ(menu->profile->canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(menu->profile->uiGroupRoot->Enabled());
}
