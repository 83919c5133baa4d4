/*
 * Exercises the menu's rows and panel on a hand-built object: who sees which row, what a tap runs
 * and tracks, how the panel slides, and which rows are added at run time. As() signs a user in,
 * SetUserData() or ReOrderItems() brings the rows in line with that user, and Shown(), Row() and
 * Taps() read the result from the static item lists and the tracking queue. The slide and the taps
 * on the version row depend on simulated time, so their tests advance the clock themselves.
 */
#include "tests/framework/navigation/NavigationFixture.h"

#include "framework/navigation/DebugTools.h"
#include "framework/navigation/HamburgerItem.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/ui/AudioHolder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

using qor::HamburgerItem;
using qor::HamburgerMenu;
using qor::Qor;
using Level = qor::Qor::UserRegLevels;
using State = qor::Qor::HamburgerMenuItemUserState;

namespace
{

class HamburgerMenuTest : public NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        settings->adPreferencesHost = "prefs.example";
        Qor::Env = Qor::Environment::Qa;
        engine::Object* root = engine::Object::Create<engine::ui::RectTransform>("Framework Canvas");
        engine::Object* object = engine::Object::Create<engine::ui::RectTransform>("Hamburger Menu", root);
        // The parts the tests need are attached before Frames(1), by whose end the menu has
        // initialised itself. Its other references stay unset here, and the menu has to work
        // without them.
        menu = object->AddComponent<HamburgerMenu>();
        panel = &engine::Object::Create<engine::ui::RectTransform>("Panel", object)->TransformAs<engine::ui::RectTransform>();
        menu->hamburgerMenu = panel;
        menu->nameLabel = engine::Object::Create<engine::ui::RectTransform>("Name", object)->AddComponent<engine::text::Label>();
        menu->buildNoBtn = engine::Object::Create<engine::ui::RectTransform>("Version", object)->AddComponent<engine::ui::Button>();
        auto* audio = object->AddComponent<qor::Objects::Controllers::AudioHolder>();
        audio->audioClips = {engine::audio::AudioClip::Create("MenuClick", 0.2f)};
        menu->audioHolder = audio;
        Qor::SetAudio(Qor::AudioChannels::SoundFx, true);
        Frames(1);
        ASSERT_TRUE(HamburgerMenu::IsInitialized);
    }

    // Signs in a user with a first and last name, so a label showing anything else was chosen by
    // level. The rows are not refreshed here: a test that checks which rows show runs
    // SetUserData() or ReOrderItems() afterwards.
    static qor::Objects::QorUser& As(Level level, bool testUser = false)
    {
        auto user = SignIn(level);
        user->TestUser = testUser;
        user->FirstName = "Ann";
        user->LastName = "Baker";
        return *user;
    }

    // The labels of the rows shown, in display order.
    static std::vector<std::string> Shown()
    {
        std::vector<std::string> out;
        for (const auto* list : {&HamburgerMenu::HeaderItems, &HamburgerMenu::AppItems, &HamburgerMenu::FooterItems})
            for (const HamburgerItem* item : *list)
                if (item->IsShown())
                    out.push_back(item->Copy());
        return out;
    }

    static HamburgerItem* Row(const std::string& copy)
    {
        // Finds hidden rows too, compares the whole current label and returns the first match;
        // null means that no row has that label.
        for (HamburgerItem* item : HamburgerMenu::MenuItems)
            if (item->Copy() == copy)
                return item;
        return nullptr;
    }

    static std::vector<std::string> Taps()
    {
        std::vector<std::string> out;
        // The queue is only read, so a later call returns the earlier taps as well, in the order
        // they were tracked.
        for (const auto& call : qor::Tracker::TrackingEventQueue())
            if (call.EventName == "Hamburger_Tap" && call.Parameters)
                out.push_back(engine::sdk::PropertiesText(*call.Parameters));
        return out;
    }

    // Whether "MenuClick" sounded since the last call.
    bool Clicked()
    {
        auto* source = qor::Controller::GetInstance()->GetObject().GetComponent<engine::audio::AudioSource>();
        const bool playing = source && source->IsPlaying();
        if (source)
            source->Stop();
        return playing;
    }

    // Taps the version row `count` times, `gap` seconds apart.
    void TapVersion(int count, double gap)
    {
        for (int i = 0; i < count; ++i)
        {
            // The wait comes before each tap, the first included, so the gap also separates this
            // call from the taps of the previous one.
            engine::Runtime::Current().RunFor(gap);
            menu->buildNoBtn->Press();
        }
    }

    HamburgerMenu* menu = nullptr;
    engine::ui::RectTransform* panel = nullptr;
};

} // namespace

TEST_F(HamburgerMenuTest, RowsTrackTheirTapAndRunTheActionOfTheUsersState)
{
    As(Level::Guest);
    std::vector<std::string> calls;
    // The first action is for signed-in users and the second, empty here, for guests. A guest's
    // tap therefore runs nothing, but it still closes the menu and is tracked.
    HamburgerItem* help = menu->AddItem("Get Help Now", true, [&] { calls.push_back("in"); }, {}, State::All);
    ASSERT_NE(help, nullptr);
    bool closed = false;
    Qor::HamburgerButtonClosedEvent += [&] { closed = true; };
    help->itemButton->Press();
    EXPECT_TRUE(calls.empty()) << "a guest has no action here";
    EXPECT_TRUE(closed);
    Row("Ad Preferences")->InvokeMethod();
    // The tracked option is the label without its spaces, and InvokeMethod() tracks the row just
    // as a press on its button does.
    EXPECT_EQ(Taps(), (std::vector<std::string>{"{Option: GetHelpNow}", "{Option: AdPreferences}"}));
}

TEST_F(HamburgerMenuTest, ASwitchRunsOnEveryFlipAndSetDefaultToggleIsSilent)
{
    As(Level::FULL_REG_GOLD);
    int runs = 0;
    // The last two arguments make the row a switch that starts off, so two taps take it from off
    // to on and back to off.
    HamburgerItem* music = menu->AddItem("Music", false, [&] { ++runs; }, {}, State::All, nullptr, true, false);
    ASSERT_TRUE(music->option->GetObject().ActiveSelf());
    Clicked();
    for (int tap = 0; tap < 2; ++tap)
    {
        music->itemButton->Press();
        EXPECT_TRUE(Clicked()) << tap;
    }
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(music->ToggleState());
    EXPECT_FALSE(music->option->IsOn());
    EXPECT_EQ(Taps().size(), 2u);

    music->SetDefaultToggle(true);
    EXPECT_TRUE(music->option->IsOn());
    EXPECT_EQ(music->optionLabel->Text(), "ON");
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(Taps().size(), 2u);
    EXPECT_FALSE(Clicked());
}

TEST_F(HamburgerMenuTest, VisibilityFollowsTheUserStateAndTheGroups)
{
    HamburgerItem* group = menu->AddItem("Extras", false, {}, {}, State::All);
    // A row in a group needs two things to show: a user who matches its state and an expanded
    // group. This one fails the first even while the group is open.
    HamburgerItem* tester = menu->AddItem("Tester Row", false, [] {}, {}, State::TestUserOnly, group);
    HamburgerItem* anyone = menu->AddItem("Anyone Row", false, [] {}, {}, State::All, group);
    HamburgerItem* guestOnly = menu->AddItem("Guest Row", false, {}, [] {}, State::LoggedOutOnly);
    As(Level::FULL_REG_GOLD);
    menu->ReOrderItems();
    EXPECT_FALSE(anyone->IsShown());
    group->itemButton->Press(); // expands
    EXPECT_TRUE(anyone->IsShown());
    EXPECT_FALSE(tester->IsShown()) << "not a test user";
    group->itemButton->Press();
    EXPECT_FALSE(anyone->IsShown());
    EXPECT_EQ(Taps(), (std::vector<std::string>{"{Option: Extras}", "{Option: Extras}"}));

    // Each of these levels counts as signed in, mini registrations too, so a row for logged-out
    // users stays hidden.
    for (Level level : {Level::FULL_REG_SILVER, Level::MINI_REG, Level::MINI_REG_PLUS, Level::FULL_REG_GOLD})
    {
        As(level);
        menu->ReOrderItems();
        EXPECT_FALSE(guestOnly->IsShown()) << engine::EnumName(level);
    }
}

TEST_F(HamburgerMenuTest, EachKindOfUserSeesItsRows)
{
    HamburgerItem* game = menu->AddItem("Support", true, [] {}, {}, State::All);
    ASSERT_NE(game, nullptr);
    As(Level::Guest);
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Log In", "Redeem Tokens", "Accessibility", "Support", "Ad Preferences"}));
    EXPECT_EQ(menu->nameLabel->Text(), "Guest User");

    As(Level::FULL_REG_GOLD);
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Redeem Tokens", "Accessibility", "Support", "Ad Preferences", "Log Out"}));
    EXPECT_EQ(menu->nameLabel->Text(), "Ann Baker");
    As(Level::MINI_REG);
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_EQ(menu->nameLabel->Text(), "Mini Reg User");

    // Two test groups make one test block, from the first.
    qor::AdManager::AdGroup first;
    first.name = "TestAds";
    first.interstitialCachedAds.push_back({});
    first.interstitialCachedAds.back().networks = {{"AppLovinMAX", "max", "p-1"}};
    // The second group is a copy with a rewarded ad added. As the test block already exists by
    // then, that ad gives no row.
    qor::AdManager::AdGroup second = first;
    second.rewardedCachedAds.push_back({});
    menu->AddTestAds(first);
    menu->AddTestAds(second);
    As(Level::FULL_REG_GOLD, true);
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Toggle Debug Tools Button", "Redeem Tokens", "Accessibility",
                                                 "Support", "Ad Preferences", "Log Out", "Ad Network Tests"}));
    Row("Ad Network Tests")->itemButton->Press();
    // Seven rows were shown with the group closed, and opening it adds its three. The label below
    // is built from the network's second field and then its first.
    EXPECT_EQ(Shown().size(), 7u + 3u);
    EXPECT_NE(Row("Interstitial - max - AppLovinMAX"), nullptr);
    EXPECT_EQ(Row("Rewarded - "), nullptr);

    // Without a token the rows keep their last state.
    Qor::IsConnected = false;
    As(Level::Guest);
    // Cleared again after As(), so SetUserData() sees no connection whatever signing in did to the
    // flag. The name then stays that of the former user instead of turning into the guest label.
    Qor::IsConnected = false;
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_EQ(menu->nameLabel->Text(), "Ann Baker");
}

TEST_F(HamburgerMenuTest, OpeningAndClosingSlideOverThreeQuartersOfASecond)
{
    As(Level::Guest);
    int opened = 0;
    Qor::HamburgerButtonClickedEvent += [&] { ++opened; };
    menu->HamburgerBtnClick();
    EXPECT_EQ(opened, 1);
    // After 0.5 s of the 0.75 s slide the panel must be between the parked position and 0. Another
    // 0.3 s makes 0.8 s, past the end, where it must be exactly 0.
    engine::Runtime::Current().RunFor(0.5);
    EXPECT_LT(panel->AnchoredPosition().x, 0.0f);
    EXPECT_GT(panel->AnchoredPosition().x, HamburgerMenu::kParkedX);
    engine::Runtime::Current().RunFor(0.3);
    EXPECT_EQ(panel->AnchoredPosition().x, 0.0f);
    EXPECT_TRUE(menu->IsOpen());
    menu->HamburgerMenuClose();
    engine::Runtime::Current().RunFor(0.8);
    EXPECT_EQ(panel->AnchoredPosition().x, HamburgerMenu::kParkedX);
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(HamburgerMenuTest, TenQuickTapsOnTheVersionRevealTheTesterRowsOnceOutsideProd)
{
    As(Level::Guest);
    ASSERT_TRUE(Run(menu->SetUserData()));
    TapVersion(9, 0.5);
    EXPECT_EQ(Row("Skip Ads"), nullptr);
    TapVersion(1, 1.5); // too late: a new series starts
    // The late tap counts as 1 in the new series, these eight bring it to 9, and the next one
    // makes 10.
    TapVersion(8, 0.95);
    EXPECT_EQ(Row("Skip Ads"), nullptr);
    TapVersion(1, 0.95); // the tenth, within 1.0 s of the ninth
    ASSERT_NE(Row("Skip Ads"), nullptr);
    TapVersion(20, 0.2);
    // Two rows stood in the footer before and the reveal adds two. The 20 further taps hold two
    // more series of ten, which would make 8 rows if each added them again.
    EXPECT_EQ(HamburgerMenu::FooterItems.size(), 4u) << "added once";
    EXPECT_EQ(Shown().back(), "Toggle Debug Tools Button");

    // The switch flips the stored flag.
    const bool before = Store::Ud.SkipAds;
    Row("Skip Ads")->itemButton->Press();
    EXPECT_EQ(Store::Ud.SkipAds, !before);

    // A registered user does not see them.
    As(Level::FULL_REG_GOLD);
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_FALSE(Row("Skip Ads")->IsShown());
}

TEST_F(HamburgerMenuTest, InProdTheTapsOnlyCountAndTheDebugButtonIsForTestUsers)
{
    // Changed only after the menu has initialised, so the environment has to be read when the taps
    // come in, not stored at start-up.
    Qor::Env = Qor::Environment::Prod;
    As(Level::Guest);
    TapVersion(12, 0.1);
    EXPECT_EQ(Row("Skip Ads"), nullptr);
    EXPECT_EQ(HamburgerMenu::FooterItems.size(), 2u);

    auto* tools = MakeService<qor::DebugTools>("Debug Tools");
    As(Level::FULL_REG_GOLD);
    // The call is ignored for a user who is not a test user, so the test user's first toggle below
    // shows the button instead of hiding it.
    Qor::DebugAPI::ToggleToolsBtn();
    EXPECT_FALSE(tools->OpenButtonShown());
    As(Level::FULL_REG_GOLD, true);
    Row("Toggle Debug Tools Button")->InvokeMethod();
    EXPECT_TRUE(tools->OpenButtonShown());
    Row("Toggle Debug Tools Button")->InvokeMethod();
    EXPECT_FALSE(tools->OpenButtonShown());
}

TEST_F(HamburgerMenuTest, TheAdPreferencesAddressCarriesTheEncodedAdvertisingId)
{
    Qor::DeviceId = "";
    EXPECT_EQ(HamburgerMenu::GetPreferencesUrl(), "https://prefs.example/mobile/preferences/pub/sol?pid=ags20&gaid=");
    // The space, & and = become %20, %26 and %3D. Left raw, the & would end the gaid value after
    // "a b" and start another parameter.
    Qor::DeviceId = "a b&c=d";
    EXPECT_EQ(HamburgerMenu::GetPreferencesUrl(),
              "https://prefs.example/mobile/preferences/pub/sol?pid=ags20&gaid=a%20b%26c%3Dd");
    std::vector<std::string> opened;
    Qor::UrlClickedEvent += [&](const std::string& url) { opened.push_back(url); };
    As(Level::Guest);
    // The id was set after the row was created, so the address has to be built when the row runs.
    Row("Ad Preferences")->InvokeMethod();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].ends_with("gaid=a%20b%26c%3Dd"));
}

TEST_F(HamburgerMenuTest, PermissionToTrackRowsAreForTestUsersAndAddedOnce)
{
    using Variant = qor::Responses::GetAppServicesConfigResponse::AppTransparencyPopup;
    menu->AddPttTests(std::nullopt);
    EXPECT_EQ(Row("Permission to Track"), nullptr);

    Variant first;
    first.name = "1a";
    Variant second;
    second.name = "2a";
    menu->AddPttTests(std::vector<Variant>{first, second});
    // A second call adds nothing: 2 footer rows from the start plus the group and its two variants
    // make 5.
    menu->AddPttTests(std::vector<Variant>{first});
    EXPECT_EQ(HamburgerMenu::FooterItems.size(), 2u + 3u);
    As(Level::FULL_REG_GOLD);
    ASSERT_TRUE(Run(menu->SetUserData()));
    EXPECT_FALSE(Row("Permission to Track")->IsShown());

    As(Level::FULL_REG_GOLD, true);
    ASSERT_TRUE(Run(menu->SetUserData()));
    HamburgerItem* group = Row("Permission to Track");
    ASSERT_TRUE(group->IsShown());
    EXPECT_FALSE(Row("1a")->IsShown());
    group->itemButton->Press();
    EXPECT_TRUE(Row("1a")->IsShown());
    EXPECT_TRUE(Row("2a")->IsShown());
    EXPECT_EQ(Row("2a")->parentItem, group);

    // A variant row asks for its pre-prompt (nothing on this platform) and closes the menu.
    menu->HamburgerBtnClick();
    Row("2a")->itemButton->Press();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_EQ(Taps().back(), "{Option: 2a}");
}

TEST_F(HamburgerMenuTest, UpdateFooterItemRelabelsTheFirstMatchingFooterRowOnly)
{
    menu->AddItem("Log Out Now", true, [] {}, {}, State::All); // a game row: not a footer row
    // Part of a label is enough for a match, here "Log" in "Log Out". The tracking name keeps its
    // old value, so taps on the renamed row are still reported under the same option.
    menu->UpdateFooterItem("Log", "Sign Out");
    EXPECT_EQ(HamburgerMenu::FooterItems[1]->Copy(), "Sign Out");
    EXPECT_EQ(HamburgerMenu::FooterItems[1]->trackingName, "LogOut");
    EXPECT_NE(Row("Log Out Now"), nullptr);
    EXPECT_NE(Row("Log In"), nullptr) << "header rows keep their label";
    menu->UpdateFooterItem("log", "x"); // case-sensitive: no match
    EXPECT_EQ(HamburgerMenu::FooterItems[0]->Copy(), "Ad Preferences");
    EXPECT_EQ(HamburgerMenu::FooterItems[1]->Copy(), "Sign Out");
}
