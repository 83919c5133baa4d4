/*
 * Checks the token-cap and complete-registration popups: what they show, how they fade, and where
 * their buttons lead. The token-cap popup gains a canvas and raycaster when Init opens it and
 * loses them when hidden, while the complete-registration popup stays in place and is switched
 * through its canvas group. Time moves only when a test calls Step or Frames, so checks placed
 * right after a press see the state before any animation has run. Buttons that lead to the account
 * flow depend on whether that flow has been started, which Flow does.
 */
#include "tests/framework/navigation/NavigationBarFixture.h"

#include "framework/account/UserFlow.h"
#include "framework/account/UserFlowScene.h"
#include "framework/consent/TransparencyPopup.h"
#include "framework/navigation/CompleteRegistration.h"
#include "framework/navigation/TokenCapPopupController.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/text/Label.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

#include <vector>

using qor::Objects::CompleteRegistration;
using qor::Objects::Controllers::UniNav::TokenCapPopupController;
using L = qor::Qor::UserRegLevels;

namespace
{

// Places the popups it makes under one framework canvas and offers small checks for input blocking
// and screen reader state.
class Popups : public NavigationBarFixture
{
protected:
    void SetUp() override
    {
        NavigationBarFixture::SetUp();
        frameworkCanvas = engine::Object::Create<engine::ui::RectTransform>("Framework Canvas");
        frameworkCanvas->AddComponent<engine::ui::Canvas>();
    }

    TokenCapPopupController* TokenCap()
    {
        auto* popup = TokenCapPopupController::DefaultTemplate().Instantiate(frameworkCanvas);
        // One frame lets the popup start. It comes up hidden, so a test still has to call Init to
        // open it.
        Frames(1);
        return popup;
    }

    CompleteRegistration* RegPopup()
    {
        auto* popup = CompleteRegistration::DefaultTemplate().Instantiate(frameworkCanvas);
        // As with the token-cap popup, the frame lets it start hidden; Show opens it.
        Frames(1);
        return popup;
    }

    // The account flow, started (the openers then reach it).
    qor::UserFlow* Flow()
    {
        auto* flow = qor::UserFlowScene::UserFlowTemplate().Instantiate(frameworkCanvas)->GetComponent<qor::UserFlow>();
        Frames(2);
        EXPECT_TRUE(qor::UserFlow::UserFlowInitialized);
        return flow;
    }

    static bool Blocks(const engine::ui::CanvasGroup& group) { return group.BlocksRaycasts(); }
    static bool ReaderOn(const engine::Component& popup)
    {
        // The component is used without a null check, so this works only for popups that carry an
        // AccessibleGroupRoot.
        return popup.GetComponent<engine::access::AccessibleGroupRoot>()->Enabled();
    }

    engine::Object* frameworkCanvas = nullptr;
};

// --- token-cap popup ------------------------------------------------------------------------------

TEST_F(Popups, TokenCapLayerGoesAboveEveryLayerOnScreenAndNeverBelowOne)
{
    auto* popup = TokenCap();
    ASSERT_FALSE(popup->Shown());
    struct Case
    {
        std::vector<int> others;
        int expected;
    };
    // The layer is one above the highest order found, but at least 1. With 3 and 12 that gives 13.
    // With -7 and -2 the sum would be -1, so the floor of 1 applies. With 0 both rules give 1.
    const Case cases[] = {{{3, 12}, 13}, {{-7, -2}, 1}, {{0}, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Every layer already on screen takes the lowest order of the case.
        for (auto* canvas : engine::Runtime::Current().FindObjectsOfType<engine::ui::Canvas>())
            canvas->SetSortingOrder(c.others.front());
        // Remembered so that the layers can be destroyed after the case and the next one starts
        // with only its own.
        std::vector<engine::Object*> made;
        for (int order : c.others)
        {
            made.push_back(engine::Object::Create<engine::ui::RectTransform>("Layer"));
            made.back()->AddComponent<engine::ui::Canvas>()->SetSortingOrder(order);
        }
        popup->Init();
        ASSERT_TRUE(popup->Shown());
        EXPECT_EQ(popup->Layer()->SortingOrder(), c.expected);
        EXPECT_TRUE(popup->Layer()->OverrideSorting());
        EXPECT_NE(popup->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
        // If its own layer were counted, the first case would climb from 13 to 14 on the second
        // opening.
        popup->Init(); // opened again while shown: its own layer does not count
        EXPECT_EQ(popup->Layer()->SortingOrder(), c.expected);
        popup->HideScreen();
        // Hiding removes both components from the object instead of merely disabling them.
        EXPECT_EQ(popup->GetComponent<engine::ui::Canvas>(), nullptr);
        EXPECT_EQ(popup->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
        for (engine::Object* object : made)
            object->Destroy();
    }
}

TEST_F(Popups, TheBarHoldsTheTokenCapPopupAndThePrePromptBothHidden)
{
    MakeBar();
    ASSERT_TRUE(bar->tokenCapPopup);
    ASSERT_TRUE(bar->transparencyPopup);
    Frames(1);
    EXPECT_FALSE(bar->tokenCapPopup->Shown());
    // The popups exist as soon as the bar does, so hidden has to mean fully transparent, with no
    // half-finished fade left over.
    EXPECT_EQ(bar->tokenCapPopup->mainCanvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(bar->transparencyPopup->canvas->Alpha(), 0.0f);
    EXPECT_FALSE(bar->transparencyPopup->canvas->BlocksRaycasts());

    bar->tokenCapPopup->Init();
    ASSERT_NE(bar->tokenCapPopup->Layer(), nullptr);
    EXPECT_TRUE(Blocks(*bar->tokenCapPopup->mainCanvasGroup));
    bar->tokenCapPopup->HideScreen();
    // HideScreen takes effect at once: no time is stepped between the call and this check.
    EXPECT_FALSE(bar->tokenCapPopup->Shown());
}

TEST_F(Popups, TokenCapShowsBalanceAndCopyAndWithoutUserOrConfigurationOpensWithDefaults)
{
    auto* popup = TokenCap();
    // Nothing loaded yet: a zero balance and the record's own copy.
    popup->Init();
    EXPECT_TRUE(popup->Shown());
    // With neither a user nor a configuration, opening must still work instead of reading through
    // a null pointer.
    EXPECT_EQ(popup->tokenBalance->Text(), "0");
    EXPECT_EQ(popup->message->Text(), qor::Responses::GetAppServicesConfigResponse::kDefaultTokenCapPopupCopy);
    popup->HideScreen();

    SignIn(L::Guest)->TokenBalance = 1234567;
    // The parameters are optional in the record, so they are created with emplace before the copy
    // can be set.
    auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
    config->app_params.emplace().tokenCapPopupCopy = "Sign in <b>today</b>";
    qor::Uninav::ConfigResponse = config;
    // The same popup is opened again, which shows that the texts are read at each Init. The markup
    // in the copy is passed on unchanged.
    popup->Init();
    EXPECT_EQ(popup->tokenBalance->Text(), "1,234,567");
    EXPECT_EQ(popup->message->Text(), "Sign in <b>today</b>");
    // Input blocking and the screen reader switch on with Init itself, before the fade has moved.
    // The card starts at scale zero.
    EXPECT_TRUE(Blocks(*popup->mainCanvasGroup));
    EXPECT_TRUE(ReaderOn(*popup));
    EXPECT_EQ(popup->popupRect->LocalScale().x, 0.0f);
    // Half of the 0.1 s fade, hence about 0.5. The further 0.25 s goes past the end of both
    // animations, which must stop at exactly 1.
    Step(0.05);
    EXPECT_NEAR(popup->mainCanvasGroup->Alpha(), 0.5f, 0.1f); // linear over 0.1 s
    Step(0.25);
    EXPECT_EQ(popup->mainCanvasGroup->Alpha(), 1.0f);
    EXPECT_EQ(popup->popupRect->LocalScale().x, 1.0f);
}

TEST_F(Popups, TokenCapNoAndCloseShrinkTheCardBeforeTheLayerGoes)
{
    auto* popup = TokenCap();
    for (auto* button : {popup->noBtn.Get(), popup->xBtn.Get()})
    {
        popup->Init();
        // Long enough for the opening to finish, so the shrinking starts from full scale.
        Step(0.3);
        button->Press();
        // After 0.15 of 0.25 s the card has lost 60 percent, leaving a scale of 0.4. The alpha is
        // still 1 because the card shrinks first. Another 0.15 s passes the end, and only then is
        // the layer gone.
        Step(0.15);
        EXPECT_TRUE(popup->Shown());
        EXPECT_NEAR(popup->popupRect->LocalScale().x, 0.4f, 0.05f); // linear over 0.25 s
        EXPECT_EQ(popup->mainCanvasGroup->Alpha(), 1.0f);
        Step(0.15);
        EXPECT_FALSE(popup->Shown());
        EXPECT_EQ(popup->mainCanvasGroup->Alpha(), 0.0f);
        EXPECT_FALSE(Blocks(*popup->mainCanvasGroup));
        EXPECT_FALSE(ReaderOn(*popup));
    }
}

TEST_F(Popups, TokenCapOffersOpenTheAccountFormsAndHideAtOnce)
{
    // Started before the presses, since the offers can reach the account forms only through a
    // running flow.
    qor::UserFlow* flow = Flow();
    SignIn(L::Guest);
    auto* popup = TokenCap();
    popup->Init();
    popup->signInBtn->Press();
    // No time is stepped after the press: these offers skip the shrinking that the No and close
    // buttons play.
    EXPECT_FALSE(popup->Shown());
    EXPECT_EQ(popup->mainCanvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(flow->CurrentForm(), qor::UserFlow::RegForms::Login);

    popup->Init();
    popup->registerBtn->Press();
    EXPECT_FALSE(popup->Shown());
    // Registering from here aims for MINI_REG_PLUS, whereas the complete-registration popup aims
    // for FULL_REG_GOLD.
    EXPECT_EQ(flow->DestinationLevel(), L::MINI_REG_PLUS);
}

// --- complete-registration popup ------------------------------------------------------------------

TEST_F(Popups, CompleteRegistrationContentFollowsTheLevelAtEachShow)
{
    // Switched on before the first show, because the test follows where the reader's focus goes.
    engine::access::ScreenReader::Instance().SetEnabled(true);
    auto* popup = RegPopup();
    EXPECT_FALSE(Blocks(*popup->canvas));
    struct Case
    {
        L level;
        bool guest;
    };
    // Guest comes round a second time to show that the parts hidden for registered users return.
    // The popup is not closed between rounds.
    for (const Case c : {Case{L::Guest, true}, Case{L::MINI_REG, false}, Case{L::FULL_REG_SILVER, false},
                         Case{L::Guest, true}})
    {
        SCOPED_TRACE(engine::EnumName(c.level));
        SignIn(c.level);
        popup->Show();
        EXPECT_EQ(popup->registerLabel->GetObject().ActiveSelf(), c.guest);
        EXPECT_EQ(popup->signInBtn->GetObject().ActiveSelf(), c.guest);
        EXPECT_EQ(popup->registrationBtn->GetObject().ActiveSelf(), c.guest);
        EXPECT_EQ(popup->completeRegisterLabel->GetObject().ActiveSelf(), !c.guest);
        EXPECT_EQ(popup->completeRegBtn->GetObject().ActiveSelf(), !c.guest);
        // Only one of the two headlines is visible at a time, and the focus has to land on that
        // one.
        const auto& headline = c.guest ? popup->registerLabel : popup->completeRegisterLabel;
        EXPECT_EQ(engine::access::ScreenReader::Instance().CurrentFocus(),
                  headline->GetObject().GetComponent<engine::access::AccessibleElement>());
        EXPECT_TRUE(Blocks(*popup->canvas));
        EXPECT_TRUE(ReaderOn(*popup));
        Step(0.3);
        EXPECT_EQ(popup->canvas->Alpha(), 1.0f);
    }
    // Rewired on each show, never added to.
    EXPECT_EQ(popup->closeBtn->onClick.ListenerCount(), 1);
    popup->closeBtn->Press();
    EXPECT_TRUE(Blocks(*popup->canvas)); // until the fade ends
    Step(0.3);
    EXPECT_EQ(popup->canvas->Alpha(), 0.0f);
    EXPECT_FALSE(Blocks(*popup->canvas));
    EXPECT_FALSE(ReaderOn(*popup));
}

TEST_F(Popups, CompleteRegWithoutTheAccountFlowHidesRaisesTheEventAndRunsTheBarsBackAction)
{
    MakeBar();
    // Without a started flow the button has nowhere to lead, which is the branch this test needs.
    ASSERT_FALSE(qor::UserFlow::UserFlowInitialized);
    SignIn(L::MINI_REG);
    Calls calls;
    qor::Qor::CompleteRegisterButtonClickedEvent += [&] { calls.push_back("event"); };
    bar->ShowBackBtn([&] { calls.push_back("back"); });
    auto* popup = RegPopup();
    popup->Show();
    Step(0.3);
    popup->completeRegBtn->Press();
    // Comparing the whole list fixes the order as well: the event is raised before the back action
    // runs. Both happen during the press, ahead of the fade.
    EXPECT_EQ(calls, (Calls{"event", "back"}));
    // Running the back action also brings the hamburger button back in place of the back button.
    EXPECT_EQ(bar->hamburgerButtonGroup->Alpha(), 1.0f);
    Step(0.3);
    EXPECT_EQ(popup->canvas->Alpha(), 0.0f);
    EXPECT_FALSE(Blocks(*popup->canvas));
}

TEST_F(Popups, CompleteRegistrationOffersReachTheAccountFlowWithoutTheBackAction)
{
    MakeBar();
    qor::UserFlow* flow = Flow();
    Calls calls;
    // Registered only to prove that it stays silent: a call would add "back" to the list compared
    // at the end.
    bar->ShowBackBtn([&] { calls.push_back("back"); });
    qor::Qor::SignInButtonClickedEvent += [&] { calls.push_back("sign in"); };
    qor::Qor::FullRegisterButtonClickedEvent += [&] { calls.push_back("register"); };
    auto* popup = RegPopup();

    SignIn(L::Guest);
    popup->Show();
    // The event is raised even though the flow is there to open the form itself.
    popup->signInBtn->Press();
    EXPECT_EQ(flow->CurrentForm(), qor::UserFlow::RegForms::Login);
    popup->Show();
    popup->registrationBtn->Press();
    EXPECT_EQ(flow->DestinationLevel(), L::FULL_REG_GOLD);
    EXPECT_EQ(calls, (Calls{"sign in", "register"}));
}

} // namespace
