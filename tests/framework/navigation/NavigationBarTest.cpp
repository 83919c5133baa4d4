/*
 * Drives the navigation bar with button presses and simulated frames, then reads back its alphas,
 * tap flags, reader groups, open panel and raised events. Most tests start from a registered bar,
 * press a button, step past the slide or fade and compare the state that is left. The rows follow
 * the level of the signed-in user, so a user has to be in place before the interface step runs.
 * Panel events are logged in the order they are raised, while tracked taps are counted from the
 * tracker's queue.
 */
#include "tests/framework/navigation/NavigationBarFixture.h"

#include "framework/account/UserFlow.h"
#include "framework/navigation/UniNavUtilityButtonController.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/text/Label.h"

using qor::Qor;
using qor::Uninav;
using L = qor::Qor::UserRegLevels;

namespace
{

class NavigationBar : public NavigationBarFixture
{
protected:
    // Not the opposite of RowHidden: a row halfway through a fade, or one with mixed flags, fails
    // both checks.
    static bool RowShown(const engine::Handle<engine::ui::CanvasGroup>& row)
    {
        return row->Alpha() == 1.0f && row->Interactable() && row->BlocksRaycasts();
    }
    static bool RowHidden(const engine::Handle<engine::ui::CanvasGroup>& row)
    {
        return row->Alpha() == 0.0f && !row->Interactable() && !row->BlocksRaycasts();
    }

    // A registered bar with every panel closed.
    Uninav* RegisteredBar()
    {
        // The order matters: the interface step lays out a bar that already exists and picks its
        // row from the user SignIn has just set.
        MakeBar();
        SignIn(L::MINI_REG);
        Run(bar->LoadInterface(true));
        return bar;
    }

    void Count(engine::Event<>& event, const std::string& name)
    {
        // The name is copied into the handler, but the log is reached through the fixture, so the
        // fixture has to outlive any later raise of the event.
        event += [this, name] { events.push_back(name); };
    }

    // One log shared by all counted events, so a test can compare the order between different
    // events as well as their number.
    Calls events;
};

TEST_F(NavigationBar, EachLevelGetsItsRowAndRefreshesReplaceTheHandlers)
{
    MakeBar();
    EXPECT_EQ(bar->GetObject().Name(), "Uninav");
    ASSERT_NE(bar->GetObject().FindChild("TopNavLinks"), nullptr);
    ASSERT_NE(bar->GetObject().FindChild("Buttons/LoggedOutBtns"), nullptr);
    ASSERT_NE(bar->GetObject().FindChild("Buttons/LoggedInBtns"), nullptr);
    int signIns = 0;
    Qor::SignInButtonClickedEvent += [&] { ++signIns; };
    // Guest and FULL_REG_SILVER both get the logged-out row; MINI_REG comes last and switches to
    // the logged-in one, so the same bar goes through both layouts.
    for (L level : {L::Guest, L::FULL_REG_SILVER, L::MINI_REG})
    {
        SCOPED_TRACE(engine::EnumName(level));
        SignIn(level);
        // Refreshed twice per level on purpose: a refresh that added handlers instead of replacing
        // them would show in the listener counts below.
        Run(bar->LoadInterface(false));
        Run(bar->LoadInterface(false));
        const bool registered = level == L::MINI_REG;
        EXPECT_EQ(RowShown(bar->loggedInButtons), registered);
        EXPECT_EQ(RowHidden(bar->loggedOutButtons), registered);
        EXPECT_TRUE(RowHidden(bar->upgradeButtons));
        EXPECT_EQ(bar->loggedInAccessibleGroup->Enabled(), registered);
        EXPECT_EQ(bar->loggedOutAccessibleGroup->Enabled(), !registered);
        Press(bar->signInButton); // taps reach only the shown row
    }
    // Two refreshes of each layout: one handler per button.
    EXPECT_EQ(bar->signInButton->onClick.ListenerCount(), 1);
    EXPECT_EQ(bar->tokensButton->onClick.ListenerCount(), 1);
    EXPECT_EQ(bar->rewardsBtn->GetComponent<engine::ui::Button>()->onClick.ListenerCount(), 1);
    EXPECT_EQ(bar->dropdownBlockerButton->onClick.ListenerCount(), 1);
    // Three presses, two events: the press under MINI_REG hits a button in the hidden row and
    // raises nothing.
    EXPECT_EQ(signIns, 2);
}

TEST_F(NavigationBar, ShowAndHideFadeWithTheCallersTimeAndSwitchTapsAndReaderGroups)
{
    RegisteredBar();
    Step(0.5);
    auto* group = bar->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_EQ(group->Alpha(), 1.0f); // the first interface step faded it in

    // The fade lasts the second passed in, but taps and reader groups go off within the call.
    // Alpha is sampled at 0.5 s, still in between, and at 1.1 s, which leaves 0.1 s of margin past
    // the end.
    bar->HideUi(1.0f);
    EXPECT_FALSE(group->Interactable()); // at once
    EXPECT_FALSE(bar->accessibleUIGroupRoot->Enabled());
    EXPECT_FALSE(bar->navLinksAccessibleGroup->Enabled());
    EXPECT_FALSE(bar->loggedInAccessibleGroup->Enabled());
    Step(0.5);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Step(0.6);
    EXPECT_EQ(group->Alpha(), 0.0f);

    bar->ShowUi(0.0f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(bar->accessibleUIGroupRoot->Enabled());
    EXPECT_TRUE(bar->navLinksAccessibleGroup->Enabled());
    // The logged-in group is checked after this wait because the rebuilt layout, not ShowUi's own
    // return, is what the test relies on to turn it back on.
    ASSERT_TRUE(Settle()); // the queued interface step rebuilds the layout
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(bar->loggedInAccessibleGroup->Enabled());
}

TEST_F(NavigationBar, RewardsTwiceOpensThenClosesWithTheBlocker)
{
    RegisteredBar();
    Count(Qor::PrizeDropdownOpenedEvent, "opened");
    Count(Qor::PrizeDropdownClosedEvent, "closed");
    Count(Qor::PrizeButtonClickedEvent, "clicked");
    auto* prize = bar->prizeDropdown.Get();

    // The blocker takes taps from the press itself, before the slide has finished; 0.8 s is enough
    // for one slide.
    Press(bar->rewardsBtn);
    EXPECT_TRUE(Uninav::DropdownAnimating());
    EXPECT_TRUE(bar->dropdownBlocker->BlocksRaycasts());
    Step(0.8);
    EXPECT_EQ(bar->CurrentDropdown(), prize);
    EXPECT_TRUE(InOpenPlace(prize));
    EXPECT_EQ(bar->dropdownBlocker->Alpha(), 1.0f);
    EXPECT_TRUE(prize->accessibleUIGroupRoot->Enabled());

    Press(bar->rewardsBtn);
    Step(0.8);
    EXPECT_EQ(bar->CurrentDropdown(), nullptr);
    // A closed panel rests exactly its own height away from the open place at y = 0.
    EXPECT_EQ(prize->rectTransform->AnchoredPosition().y, prize->rectTransform->Height());
    EXPECT_EQ(bar->dropdownBlocker->Alpha(), 0.0f);
    EXPECT_FALSE(bar->dropdownBlocker->BlocksRaycasts());
    EXPECT_FALSE(prize->accessibleUIGroupRoot->Enabled());
    // Each press raises the click event before the panel event, and the closing press counts as a
    // click too.
    EXPECT_EQ(events, (Calls{"clicked", "opened", "clicked", "closed"}));
    EXPECT_EQ(Taps("Rewards"), 2);
}

TEST_F(NavigationBar, AnotherOpenerSwitchesPanelsAndTapsDuringASlideMoveNothing)
{
    RegisteredBar();
    Count(Qor::PrizeDropdownClosedEvent, "prize closed");
    Count(Qor::TokensDropdownOpenedEvent, "tokens opened");
    Press(bar->rewardsBtn);
    Step(0.8);

    // Tokens while the prize panel is open: prize closes, tokens opens, the blocker stays up.
    Press(bar->tokensButton);
    // Checked frame by frame, since a dip in the blocker between the two slides would be gone by
    // the end. 100 frames are about 1.67 s, enough for one panel to close and the next to open.
    bool blockerSteady = true;
    for (int frame = 0; frame < 100; ++frame)
    {
        Frames(1);
        blockerSteady = blockerSteady && bar->dropdownBlocker->Alpha() == 1.0f;
    }
    EXPECT_TRUE(blockerSteady);
    EXPECT_EQ(bar->CurrentDropdown(), bar->tokensDropdown.Get());
    EXPECT_EQ(events, (Calls{"prize closed", "tokens opened"}));

    // Tokens twice within the slide: the second tap is tracked but the panel just closes.
    Press(bar->tokensButton);
    // 0.3 s is still within the slide, so the next press arrives while the panel is moving.
    Step(0.3);
    Press(bar->tokensButton);
    Step(0.8);
    // One tap from the switch and two from this pair make three; the pair below brings it to five,
    // although each pair moves the panel once.
    EXPECT_EQ(Taps("Tokens"), 3);
    EXPECT_EQ(bar->CurrentDropdown(), nullptr);
    EXPECT_FALSE(Uninav::DropdownAnimating());
    // And from closed: the panel opens once.
    Press(bar->tokensButton);
    Step(0.3);
    Press(bar->tokensButton);
    Step(0.8);
    EXPECT_EQ(Taps("Tokens"), 5);
    EXPECT_EQ(bar->CurrentDropdown(), bar->tokensDropdown.Get());
    EXPECT_TRUE(InOpenPlace(bar->tokensDropdown.Get()));
}

// Calls UninavBtnClick directly, as a pop does. Of the last two flags, true then false makes an
// open call, false then true a close call.
TEST_F(NavigationBar, AutomaticCallsCloseOnlyTheirPanelAndOpenBySwitching)
{
    RegisteredBar();
    auto* welcome = bar->welcomeTokensDropdown.Get();
    Press(bar->rewardsBtn);
    Step(0.8);
    // A pop's close call finds the player's panel open: nothing moves.
    bar->UninavBtnClick(welcome, {}, nullptr, &Qor::WelcomeTokensDropdownOpenedEvent,
                        &Qor::WelcomeTokensDropdownClosedEvent, false, true);
    Step(0.8);
    EXPECT_EQ(bar->CurrentDropdown(), bar->prizeDropdown.Get());
    // A pop's open call switches to its panel; a second open call of the open panel does nothing.
    bar->UninavBtnClick(welcome, {}, nullptr, &Qor::WelcomeTokensDropdownOpenedEvent,
                        &Qor::WelcomeTokensDropdownClosedEvent, true, false);
    // Twice the usual wait: the prize panel has to slide away before the welcome panel slides in.
    Step(1.6);
    EXPECT_EQ(bar->CurrentDropdown(), welcome);
    bar->UninavBtnClick(welcome, {}, nullptr, nullptr, nullptr, true, false);
    Step(0.8);
    EXPECT_EQ(bar->CurrentDropdown(), welcome);
    // The automatic calls add no tap; the one counted is the player's own press at the start.
    EXPECT_EQ(Taps("Rewards"), 1);
}

TEST_F(NavigationBar, ClearBlockerAndUtilityCloseActOnTheOpenPanel)
{
    RegisteredBar();
    Count(Qor::PrizeDropdownClosedEvent, "closed");
    int utility = 0;
    bar->InitUtilityButton([&] { ++utility; }, nullptr, "Hints");
    bar->ShowUtilityButton();
    struct Case
    {
        // Labels failures and also selects the utility branch below by its text, so a renamed case
        // must be renamed there too.
        const char* what;
        std::function<void()> close;
        // Whether the blocker must stop taking taps within the call. False means the case is not
        // checked for it, not that taps must go on.
        bool tapsStopAtOnce;
    };
    const Case cases[] = {
        {"ClearDropdown", [this] { bar->ClearDropdown(); }, true},
        {"BlockerBtnClick", [this] { Press(bar->dropdownBlockerButton); }, false},
        {"utility close", [this] { Press(bar->loggedInUtilityButton->button); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The log is emptied per case, so every pass expects exactly one close.
        events.clear();
        Press(bar->rewardsBtn);
        Step(0.8);
        ASSERT_EQ(bar->CurrentDropdown(), bar->prizeDropdown.Get());
        c.close();
        EXPECT_TRUE(Uninav::DropdownAnimating());
        if (c.tapsStopAtOnce)
        {
            EXPECT_FALSE(bar->dropdownBlocker->BlocksRaycasts());
        }
        Step(0.8);
        EXPECT_EQ(bar->CurrentDropdown(), nullptr);
        EXPECT_EQ(events, Calls{"closed"});
        // The utility close leaves the blocker as it was.
        if (std::string(c.what) == "utility close")
        {
            EXPECT_EQ(bar->dropdownBlocker->Alpha(), 1.0f);
            // Brings the blocker down by hand, as this case's close does not; 0.3 s is enough for
            // its fade. The check after the branch then holds for all three cases.
            bar->ClearDropdown();
            Step(0.3);
        }
        EXPECT_EQ(bar->dropdownBlocker->Alpha(), 0.0f);
    }
    // One of the three cases presses the utility button, so its callback runs once.
    EXPECT_EQ(utility, 1);
}

TEST_F(NavigationBar, BlockerBackButtonAndAccountButtons)
{
    MakeBar();
    bar->ToggleBlocker(true, "Loading prizes");
    // An empty message keeps the text already shown.
    bar->ToggleBlocker(true, "");
    EXPECT_EQ(bar->frameworkBlockerText->Text(), "Loading prizes");
    // Unlike the dropdown blocker, this one starts taking taps after its fade, not at the call.
    EXPECT_FALSE(bar->frameworkBlocker->BlocksRaycasts());
    Step(0.3);
    EXPECT_EQ(bar->frameworkBlocker->Alpha(), 1.0f);
    EXPECT_TRUE(bar->frameworkBlocker->BlocksRaycasts());
    EXPECT_TRUE(bar->frameworkBlockerAccessibleGroup->Enabled());

    // The back button stands in for the hamburger until tapped; its callback stays.
    int back = 0;
    EXPECT_EQ(bar->backButtonGroup->Alpha(), 0.0f);
    bar->ShowBackBtn([&] { ++back; });
    EXPECT_EQ(bar->backButtonGroup->Alpha(), 1.0f);
    EXPECT_EQ(bar->hamburgerButtonGroup->Alpha(), 0.0f);
    EXPECT_FALSE(bar->hamburgerAccessibleButton->Enabled());
    Press(bar->backButton);
    EXPECT_EQ(back, 1);
    EXPECT_EQ(bar->backButtonGroup->Alpha(), 0.0f);
    EXPECT_FALSE(bar->backButtonGroup->BlocksRaycasts());
    EXPECT_EQ(bar->hamburgerButtonGroup->Alpha(), 1.0f);
    EXPECT_TRUE(bar->hamburgerAccessibleButton->Enabled());
    bar->HamburgerBackBtnClick();
    EXPECT_EQ(back, 2);

    // Account buttons raise their event always and act only once the account flow is up.
    struct Account
    {
        // A plain function pointer is enough because the click handlers are static and need no
        // bar.
        void (*click)();
        engine::Event<>* event;
    };
    const Account accounts[] = {{&Uninav::SignInBtnClick, &Qor::SignInButtonClickedEvent},
                                {&Uninav::SignOutBtnClick, &Qor::SignOutButtonClickedEvent},
                                {&Uninav::RegisterBtnClick, &Qor::RegisterButtonClickedEvent},
                                {&Uninav::CompleteRegisterBtnClick, &Qor::CompleteRegisterButtonClickedEvent},
                                {&Uninav::FullRegisterBtnClick, &Qor::FullRegisterButtonClickedEvent}};
    for (const Account& account : accounts)
    {
        // Lives for one pass while its handler holds a reference to it, so the event is emptied at
        // the end of the pass. Otherwise the sign-out raised further down would write to a
        // variable that is gone.
        int raised = 0;
        *account.event += [&raised] { ++raised; };
        account.click();
        EXPECT_EQ(raised, 1);
        *account.event = nullptr;
    }
    EXPECT_FALSE(Qor::UserLoading());
    SignIn(L::MINI_REG);
    int signOuts = 0;
    int loading = 0;
    Qor::SignOutButtonClickedEvent += [&] { ++signOuts; };
    Qor::UserLoadingEvent += [&] { ++loading; };
    // A signed-in user is not enough: with UserFlowInitialized unset, the click raises its event
    // and no loading starts. The same click after the flag is set does both.
    Uninav::SignOutBtnClick();
    EXPECT_EQ(signOuts, 1);
    EXPECT_EQ(loading, 0);
    qor::UserFlow::UserFlowInitialized = true;
    Uninav::SignOutBtnClick();
    EXPECT_EQ(signOuts, 2);
    EXPECT_EQ(loading, 1);
    // Runs queued work dry while the counters captured by reference above still exist.
    Settle();
}

} // namespace
