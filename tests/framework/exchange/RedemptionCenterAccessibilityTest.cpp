/*
 * Checks which accessibility groups are switched on as the exchange moves between its views. The
 * fixture builds a bare object tree with one group for each view, hands the groups to the
 * component and runs one frame. The tests then call the view methods and read all eight groups
 * back as one string of digits, so a group left on by mistake shows up as clearly as one left off.
 * The runtime and the screen reader are shared by the whole process, so both are set up again
 * before each test.
 */
#include "framework/exchange/RedemptionCenterAccessibility.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>

using engine::Object;
using engine::Runtime;
using engine::access::AccessibleGroupRoot;
using qor::RedemptionCenterAccessibility;

namespace
{

class RedemptionCenterAccessibilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Runtime::Reset();
        engine::access::ScreenReader::Instance().SetEnabled(true);
        Object* root = Object::Create("Exchange");
        access = root->AddComponent<RedemptionCenterAccessibility>();
        access->mainGroupRoot = Group(root, "Main");
        access->footerGroupRoot = Group(root, "Footer");
        access->giftBoxGroupRoot = Group(root, "GiftTab");
        access->prizeListGroupRoot = Group(root, "List");
        access->detailViewGroupRoot = Group(root, "Detail");
        access->giftBoxFanfareGroupRoot = Group(root, "Lightbox");
        access->confirmationViewGroupRoot = Group(root, "Confirmation");
        access->insufficientFundsGroupRoot = Group(root, "NotEnoughTokens");
        Object* panel = &access->insufficientFundsGroupRoot->GetObject();
        access->insufficientFundsBodyLabel =
            Object::Create("Body", panel)->AddComponent<engine::access::AccessibleLabel>();
        access->insufficientFundsStartElement =
            Object::Create("Ok", panel)->AddComponent<engine::access::AccessibleButton>();
        // The groups have to be assigned before this frame, because the component's start runs in
        // it and switches them. The first test reads the outcome with no other call in between.
        Runtime::Current().Step(1.0f / 60.0f);
    }

    static AccessibleGroupRoot* Group(Object* parent, const std::string& name)
    {
        return Object::Create(name, parent)->AddComponent<AccessibleGroupRoot>();
    }

    // Which groups are on, in the order main, footer, gift tab, list, detail, lightbox,
    // confirmation, not-enough-tokens ("1" on, "0" off).
    std::string On() const
    {
        // For example, "11110001" means that main, footer, gift tab and list are on, and so is the
        // not-enough-tokens panel. The order of the list below fixes the meaning of each digit, so
        // a change to it changes the expected texts in all the tests.
        std::string out;
        for (auto* group :
             {access->mainGroupRoot.Get(), access->footerGroupRoot.Get(), access->giftBoxGroupRoot.Get(),
              access->prizeListGroupRoot.Get(), access->detailViewGroupRoot.Get(),
              access->giftBoxFanfareGroupRoot.Get(), access->confirmationViewGroupRoot.Get(),
              access->insufficientFundsGroupRoot.Get()})
            out += group->IsOn() ? '1' : '0';
        return out;
    }

    RedemptionCenterAccessibility* access = nullptr;
};

TEST_F(RedemptionCenterAccessibilityTest, StartSwitchesTheViewsOffAndEachViewThenStandsAlone)
{
    // The not-enough-tokens panel is the detail's own: starting and view changes leave it on.
    EXPECT_EQ(On(), "00000001");

    access->OpenMainView();
    EXPECT_EQ(On(), "11110001");
    access->OpenFanfareView();
    EXPECT_EQ(On(), "00000101");
    access->OpenMainView();
    EXPECT_EQ(On(), "11110001");
    access->OpenConfirmationView();
    EXPECT_EQ(On(), "00000011");
    access->OpenDetailView();
    EXPECT_EQ(On(), "00001001");
}

TEST_F(RedemptionCenterAccessibilityTest, DetailAndConfirmationLeaveTheLightboxAsItIs)
{
    // The lightbox is opened first so that its digit is already 1. The two calls that follow may
    // then move the 1 between the detail and the confirmation digit, and the sixth digit has to
    // stay.
    access->OpenFanfareView();
    access->OpenDetailView();
    EXPECT_EQ(On(), "00001101");
    access->OpenConfirmationView();
    EXPECT_EQ(On(), "00000111");
}

TEST_F(RedemptionCenterAccessibilityTest, TheNotEnoughTokensPanelIsSwitchedOnlyByItsOwnCalls)
{
    // The panel is on from the start, so it is closed first. Otherwise the later opening would
    // change nothing that the test could see.
    access->OpenDetailView();
    access->CloseInsufficientFunds();
    EXPECT_EQ(On(), "00001000");

    // The body text is filled before the panel opens. The 3 ends up in the sentence checked below,
    // and opening moves the screen reader's focus to the Ok button.
    access->SetInsufficientFundsBodyLabel(3);
    access->OpenInsufficientFunds();
    EXPECT_EQ(On(), "00001001");
    EXPECT_EQ(access->insufficientFundsBodyLabel->Text(), "You can get up to 3 entries for this prize.");
    EXPECT_EQ(engine::access::ScreenReader::Instance().CurrentFocus(),
              access->insufficientFundsStartElement.Get());

    // Closing the exchange with the panel open leaves it as it was.
    access->CloseAll();
    EXPECT_EQ(On(), "00000001");
}

} // namespace
