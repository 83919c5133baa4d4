/*
 * Checks the profile panel: the texts and badges SetData writes, the next-level icon it loads, and
 * the popups that open over its blocker. SetData reads the current user and static members of
 * Uninav, so a test changes those first and then calls it again to see the effect. The next-level
 * texture has its own loading step, which looks up the user's level in the shared levels list. The
 * popups are judged by their canvas groups after enough time has been stepped for the fades.
 */
#include "tests/framework/navigation/NavigationBarFixture.h"

#include "framework/navigation/Profile.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/RewardsLevelDetailsResponse.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using qor::Objects::Controllers::HamburgerMenu::Profile;
using Level = qor::Qor::UserRegLevels;
using Endpoints = qor::testsupport::FakeNavigationEndpoints;

namespace
{

// Creates one started profile panel per test, without a bar; a test that needs the bar calls
// MakeBar itself.
class ProfileTest : public NavigationBarFixture
{
protected:
    void SetUp() override
    {
        NavigationBarFixture::SetUp();
        profile = Profile::DefaultTemplate().Instantiate(nullptr);
        Frames(1);
    }

    // For a handle to an Object this overload is chosen over the template, as C++ prefers a
    // non-template on an equal match. The template goes through a component to the object that
    // owns it.
    static bool Shown(const engine::Handle<engine::Object>& object) { return object->ActiveSelf(); }
    template <class T> static bool Shown(const engine::Handle<T>& part) { return part->GetObject().ActiveSelf(); }
    // Both Open and Closed compare the alpha exactly, so a group caught halfway through a fade is
    // neither of them.
    static bool Open(const engine::Handle<engine::ui::CanvasGroup>& group)
    {
        return group->Alpha() == 1.0f && group->BlocksRaycasts();
    }
    static bool Closed(const engine::Handle<engine::ui::CanvasGroup>& group)
    {
        return group->Alpha() == 0.0f && !group->BlocksRaycasts();
    }

    // Replaces the shared levels list. The thresholds rise by 1,500,000 per entry, so three names
    // get 0, 1,500,000 and 3,000,000.
    static void Levels(std::initializer_list<const char*> names)
    {
        qor::Uninav::QorUserLevelsList.clear();
        std::int32_t tokens = 0;
        for (const char* name : names)
        {
            qor::Responses::RewardsLevelDetailsResponse::LevelDetails level;
            level.name = name;
            level.min_tokens = tokens;
            tokens += 1'500'000;
            qor::Uninav::QorUserLevelsList.push_back(level);
        }
    }

    Profile* profile = nullptr;
};

} // namespace

TEST_F(ProfileTest, NamesAndCountsFollowTheRegistrationLevel)
{
    struct Case
    {
        Level level;
        const char* name;
    };
    // MINI_REG and FULL_REG_SILVER get the general name even though a first and last name are set.
    // The other two get the first name and an initial, so Ann Baker becomes "Ann B.".
    for (const Case& test : {Case{Level::MINI_REG, "QOR User"}, Case{Level::FULL_REG_SILVER, "QOR User"},
                             Case{Level::MINI_REG_PLUS, "Ann B."}, Case{Level::FULL_REG_GOLD, "Ann B."}})
    {
        auto user = SignIn(test.level);
        user->FirstName = "Ann";
        user->LastName = "Baker";
        user->AllTimeTokens = 1'000'001;
        user->TokenBalance = 2500;
        // Writes the labels from the user as it is now; the changes above do not show until this
        // runs.
        profile->SetData();
        EXPECT_EQ(profile->nameLabel->Text(), test.name);
    }
    EXPECT_EQ(profile->allTimeTokenAmount->Text(), "1,000,001");
    // The all-time popup is written when it opens.
    profile->ShowAllTimePopup();
    // These figures come from the last user of the loop: the all-time count on one label, the
    // spendable balance on the other.
    EXPECT_EQ(profile->tokenAllTime->Text(), "1,000,001\nTOKENS");
    EXPECT_EQ(profile->tokenBalance->Text(), "2,500\nTokens");
}

TEST_F(ProfileTest, TheNextLevelFallsBackToTheSmallerIconAndTheLastLevelHasNone)
{
    auto user = SignIn(Level::FULL_REG_GOLD);
    user->RewardsLevel = qor::Qor::UserRewardsLevels::sapphire;
    // The user's level is the first entry here, so the second one is next. Its threshold of
    // 1,500,000 is the figure looked for in the text below.
    Levels({"Sapphire", Endpoints::kFallbackOnlyLevel});
    ASSERT_TRUE(Run(profile->LoadNextLevelTexture()));
    ASSERT_TRUE(profile->nextLevelIcon->GetTexture());
    // The height shows which size was loaded in the end. The larger icon was requested exactly
    // once before the loader moved on to the smaller one.
    EXPECT_EQ(profile->nextLevelIcon->GetTexture()->height, Endpoints::kIcon162Height);
    EXPECT_EQ(fake.RequestsTo("GET", std::string(Endpoints::kLevelIconPrefix) + "192x192/ruby@2x.png").size(), 1u);
    EXPECT_NE(profile->nextLevelInfo->Text().find("1,500,000"), std::string::npos);
    EXPECT_NE(profile->nextLevelInfo->Text().find("ruby Level"), std::string::npos);

    // A level missing from the list counts as the first: the second entry is the next one.
    Levels({"Gold", Endpoints::kFallbackOnlyLevel, "Emerald"});
    ASSERT_TRUE(Run(profile->LoadNextLevelTexture()));
    EXPECT_TRUE(profile->nextLevelInfo->GetObject().ActiveSelf());
    EXPECT_NE(profile->nextLevelInfo->Text().find("ruby Level"), std::string::npos);

    // Also shows that case is ignored when matching. If "sapphire" did not match "Sapphire", it
    // would count as the first entry, the second would be next, and the label would stay visible.
    Levels({"Gold", "Sapphire"});
    // Having no next level is a normal result: the step still succeeds and hides both the icon and
    // the text.
    ASSERT_TRUE(Run(profile->LoadNextLevelTexture()));
    EXPECT_FALSE(profile->nextLevelIcon->GetObject().ActiveSelf());
    EXPECT_FALSE(profile->nextLevelInfo->GetObject().ActiveSelf());

    // A level name is one path segment of the icon's address.
    EXPECT_TRUE(Profile::LevelIconUrl("Red Diamond", "192x192").ends_with("/levels/192x192/red_diamond@2x.png"));
    // Slashes are escaped to %2F, so the name cannot add path segments. The space becomes an
    // underscore and the dots stay as they are.
    EXPECT_TRUE(Profile::LevelIconUrl("a/../b c", "162x162").ends_with("/levels/162x162/a%2F..%2Fb_c@2x.png"));
}

TEST_F(ProfileTest, TheBadgeAndTheLevelColourFollowTheBarsData)
{
    using Badge = qor::Responses::GetFeatureResponse::VipBadgeType;
    auto user = SignIn(Level::FULL_REG_GOLD);
    user->Initials = "AB";
    qor::Uninav::RewardHexColor = engine::Color{0.9f, 0.2f, 0.1f, 1};
    struct Case
    {
        Badge badge;
        const char* status;
        int shown; // 0 player, 1 star, 2 VIP, 3 VIP elite, -1 none
    };
    // A marker text, so that a badge which leaves the label alone can be told from one that writes
    // to it.
    profile->playerStatusLabel->SetText("before");
    // The order is part of the test. None comes first, while the marker is still there to be kept.
    // The unknown value 42 follows VIPElite, shows no icon, and has the same text as the case
    // before it.
    for (const Case& test : {Case{Badge::None, "before", -1}, Case{Badge::NonPlayer, "NON V.I.P.", 0},
                             Case{Badge::Player, "NON V.I.P.", 0}, Case{Badge::STAR, "STAR", 1},
                             Case{Badge::SUPERSTAR, "SUPERSTAR", 1}, Case{Badge::VIP, "V.I.P.", 2},
                             Case{Badge::VIPElite, "V.I.P. ELITE", 3}, Case{static_cast<Badge>(42), "V.I.P. ELITE", -1}})
    {
        // The bar stores the badge as a plain integer, so values outside the enum can reach
        // SetData.
        qor::Uninav::VipBadgeType = static_cast<std::int32_t>(test.badge);
        profile->SetData();
        EXPECT_EQ(profile->playerStatusLabel->Text(), test.status) << static_cast<int>(test.badge);
        const bool shown[] = {Shown(profile->playerIcon), Shown(profile->starIcon), Shown(profile->vipIcon),
                              Shown(profile->vipEliteIcon)};
        // Checks all four icons, so a leftover from the previous badge is noticed. With -1 no
        // index matches, and each of them has to be hidden.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(shown[i], i == test.shown) << static_cast<int>(test.badge) << " badge " << i;
    }
    // The level colour is applied to the label and to both the player and star images, including
    // those whose badge is hidden at the moment.
    EXPECT_EQ(profile->rewardLabel->GetColor(), qor::Uninav::RewardHexColor);
    EXPECT_EQ(profile->playerIconImage->GetColor(), qor::Uninav::RewardHexColor);
    EXPECT_EQ(profile->starIconImage->GetColor(), qor::Uninav::RewardHexColor);
    EXPECT_EQ(profile->playerLabel->Text(), "AB");
    EXPECT_EQ(profile->starLabel->Text(), "AB");
    EXPECT_TRUE(profile->rewardLabel->Text().ends_with(" Level"));
    EXPECT_EQ(profile->currentLevelName->Text(), profile->rewardLabel->Text());
    // The manage-account link is kept hidden.
    EXPECT_FALSE(Shown(profile->accountManagement));
}

TEST_F(ProfileTest, PopupsFadeOverTheBlockerAndTheBlockerClosesThem)
{
    auto user = SignIn(Level::FULL_REG_GOLD);
    user->AllTimeTokens = 12;
    profile->SetData();
    profile->ShowProfile();
    Step(0.3);
    EXPECT_TRUE(Open(profile->canvasGroup));
    EXPECT_TRUE(profile->uiGroupRoot->Enabled());

    Press(profile->allTimeTokenBtn);
    // Checked before any time is stepped: the blocker catches input and the popup's reader group
    // is on from the press, not from the end of the fade.
    EXPECT_TRUE(profile->blockerCanvasGroup->BlocksRaycasts());
    EXPECT_TRUE(profile->allTimePopupUIGroupRoot->Enabled());
    // The tapped count lies over the dimming.
    engine::Object& labels = *profile->allTimeTokenLabels;
    // Later siblings are drawn over earlier ones. The labels must be last, at the child count
    // minus one, with the blocker directly before them.
    EXPECT_EQ(labels.GetSiblingIndex(), labels.Parent()->ChildCount() - 1);
    EXPECT_EQ(profile->blockerCanvasGroup->GetObject().GetSiblingIndex(), labels.GetSiblingIndex() - 1);
    Step(0.3);
    EXPECT_TRUE(Open(profile->allTimePopupCanvasGroup));
    EXPECT_TRUE(Open(profile->blockerCanvasGroup));
    EXPECT_TRUE(Closed(profile->redeemPopupCanvasGroup));

    Press(profile->blockerCanvasBtn);
    // The popup has to be gone after 0.12 s, while the blocker is given 0.32 s in all to fade out.
    Step(0.12);
    EXPECT_TRUE(Closed(profile->allTimePopupCanvasGroup));
    EXPECT_FALSE(profile->allTimePopupUIGroupRoot->Enabled());
    EXPECT_TRUE(Closed(profile->redeemPopupCanvasGroup));
    Step(0.2);
    EXPECT_TRUE(Closed(profile->blockerCanvasGroup));

    // Repeated SetData leaves one action per button.
    profile->SetData();
    // The third call in this test. Each one wires the buttons again, so actions would pile up if
    // the old ones were not replaced.
    profile->SetData();
    Press(profile->availableTokenBtn);
    Step(0.3);
    EXPECT_TRUE(Open(profile->redeemPopupCanvasGroup));
    EXPECT_TRUE(Closed(profile->allTimePopupCanvasGroup));
    // The popup's own button closes it too, without a press on the blocker.
    Press(profile->redeemCloseBtn);
    Step(0.3);
    EXPECT_TRUE(Closed(profile->redeemPopupCanvasGroup));

    Press(profile->backBtn);
    Step(0.3);
    EXPECT_TRUE(Closed(profile->canvasGroup));
    // The reader group has to go off with the panel, or a screen reader could still move through
    // the hidden controls.
    EXPECT_FALSE(profile->uiGroupRoot->Enabled());
}

TEST_F(ProfileTest, TheRedeemButtonOpensTheTokenExchangeAndClosesThePanel)
{
    MakeBar();
    SignIn(Level::FULL_REG_GOLD);
    int opened = 0;
    qor::Qor::RedemptionCenterOpenedEvent += [&] { ++opened; };
    profile->SetData();
    profile->ShowProfile();
    Press(profile->availableTokenBtn);
    // Lets the redeem popup finish opening before its button is used.
    Step(0.3);
    Press(profile->redeemBtn);
    // The event is raised by the press itself, before the closing fades begin to run.
    EXPECT_EQ(opened, 1);
    Step(0.3);
    // One press closes three layers: the popup, the blocker and the panel below them, all within
    // 0.3 s.
    EXPECT_TRUE(Closed(profile->redeemPopupCanvasGroup));
    EXPECT_TRUE(Closed(profile->blockerCanvasGroup));
    EXPECT_TRUE(Closed(profile->canvasGroup));
}
