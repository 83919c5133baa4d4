/*
 * Drives the account flow object and checks which form it shows, how it fades, and what its
 * closing event reports. Most tests set a user level, ask the flow for a form, run frames and then
 * read the flow's state. Since nothing moves between frames, the frame counts are part of what is
 * checked. The sign-up setting, the user events and the ticket are reached through statics or a
 * singleton, so they must be set before the call that reads them. The ticket tests add a fake
 * service whose answer decides between the upgrade form and the sign-in form.
 */
#include "tests/framework/account/AccountFixture.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/LoginErrorBody.h"

#include "framework/account/UserFlowSprites.h"
#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/text/Label.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <optional>
#include <string>
#include <vector>

namespace
{

using qor::UserFlow;
using qor::testsupport::FakeAppServices;
using qor::testsupport::LoginErrorBody;

// Keeps the flag of each closing event in order, so one comparison checks both how often the flow
// closed and with what value: {true} is a single close after which the user was reloaded, {false}
// a single close without a reload.
class UserFlowTest : public AccountFixture
{
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        // The handler writes through the captured fixture, so it may run only while this test
        // object exists.
        qor::Qor::UserFlowClosedEvent += [this](bool loaded) { closed.push_back(loaded); };
    }
    // Routing takes just the current level and the destination as arguments; this setting is its
    // third input and has to be written before the call.
    void SignUp(Levels setting) { qor::QorSettings::Instance().defaultRegSignUp = setting; }

    std::vector<bool> closed;
};

// Walks the routing as a pure function: no form is loaded and no frame runs. The setting can put a
// mini step in front of full registration. A guest heading for FULL_REG_GOLD gets FullReg with the
// setting at Guest, but MiniReg with it at MINI_REG.
TEST_F(UserFlowTest, TheRoutingTableByLevelAndDestination)
{
    using NextForm = UserFlow::NextForm;
    struct Case
    {
        Levels signUp, current, destination;
        // Empty means that the pair leads to no form.
        std::optional<NextForm> next;
    };
    // The second NextForm value is true in exactly the rows whose current level is MINI_REG or
    // MINI_REG_PLUS. FULL_REG_SILVER leads to AddPassword for both destinations tried. The last
    // row passes the bare number 7 and expects no form.
    const Case cases[] = {
        {Levels::Guest, Levels::Guest, Levels::FULL_REG_GOLD, NextForm{Forms::FullReg}},
        {Levels::MINI_REG_PLUS, Levels::Guest, Levels::FULL_REG_GOLD, NextForm{Forms::MiniRegPlus}},
        {Levels::MINI_REG, Levels::Guest, Levels::FULL_REG_GOLD, NextForm{Forms::MiniReg}},
        {Levels::Guest, Levels::Guest, Levels::MINI_REG_PLUS, NextForm{Forms::MiniRegPlus}},
        {Levels::Guest, Levels::Guest, Levels::MINI_REG, NextForm{Forms::MiniReg}},
        {Levels::Guest, Levels::Guest, Levels::FULL_REG_SILVER, std::nullopt},
        {Levels::Guest, Levels::FULL_REG_SILVER, Levels::MINI_REG, NextForm{Forms::AddPassword}},
        {Levels::Guest, Levels::FULL_REG_SILVER, Levels::FULL_REG_GOLD, NextForm{Forms::AddPassword}},
        {Levels::Guest, Levels::MINI_REG, Levels::FULL_REG_GOLD, NextForm{Forms::MiniToFull, true}},
        {Levels::MINI_REG_PLUS, Levels::MINI_REG, Levels::FULL_REG_GOLD, NextForm{Forms::MiniToMiniPlus, true}},
        {Levels::Guest, Levels::MINI_REG, Levels::MINI_REG_PLUS, NextForm{Forms::MiniToMiniPlus, true}},
        {Levels::Guest, Levels::MINI_REG_PLUS, Levels::FULL_REG_GOLD, NextForm{Forms::MiniPlusToFull, true}},
        {Levels::Guest, Levels::Guest, static_cast<Levels>(7), std::nullopt},
    };
    for (const Case& c : cases)
    {
        SignUp(c.signUp);
        // The destination is printed as a number, which also works for the cast value 7.
        EXPECT_EQ(UserFlow::NextRegistrationForm(c.current, c.destination), c.next)
            << engine::EnumName(c.current) << " -> " << static_cast<int>(c.destination);
    }
}

// With no destination given, the setting chooses it: a mini level becomes the destination itself,
// while the three other settings all end in FULL_REG_GOLD.
TEST_F(UserFlowTest, TheDefaultFormLeadsTowardsFullRegistrationUnlessTheSettingIsAMiniLevel)
{
    for (Levels setting : {Levels::Guest, Levels::FULL_REG_SILVER, Levels::FULL_REG_GOLD})
    {
        SignUp(setting);
        SetUser(Levels::Guest);
        flow->LoadDefaultRegistrationForm();
        EXPECT_EQ(flow->DestinationLevel(), Levels::FULL_REG_GOLD);
        EXPECT_EQ(flow->CurrentForm(), Forms::FullReg);
    }
    // The user is still the Guest from the loop's last pass, so only the setting differs here.
    SignUp(Levels::MINI_REG_PLUS);
    flow->LoadDefaultRegistrationForm();
    EXPECT_EQ(flow->DestinationLevel(), Levels::MINI_REG_PLUS);
    EXPECT_EQ(flow->CurrentForm(), Forms::MiniRegPlus);
}

// When there is nothing left to register, the flow starts loading the user instead of showing a
// form, and later closes with true.
TEST_F(UserFlowTest, AUserAtTheDestinationGetsNoFormAndTheFlowEndsReloaded)
{
    SetUser(Levels::FULL_REG_GOLD);
    int loading = 0;
    // Subscribed before the load because the event is raised inside LoadRegistrationForm: the
    // count is already 1 before any frame has run.
    qor::Qor::UserLoadingEvent += [&] { ++loading; };
    flow->LoadRegistrationForm(Levels::FULL_REG_GOLD);
    EXPECT_FALSE(flow->CurrentForm().has_value());
    EXPECT_EQ(loading, 1);
    EXPECT_TRUE(qor::Qor::UserLoading());
    EXPECT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 200, {}));
    EXPECT_EQ(closed, (std::vector<bool>{true}));
}

// Guest to FULL_REG_SILVER has no form in the routing table. Unlike a user already at the
// destination, this case does not end the flow: no closing event arrives.
TEST_F(UserFlowTest, APairOutsideTheTableShowsNothingAndLeavesTheLoaderAsItIs)
{
    SetUser(Levels::Guest);
    // Shown first, so that the check below would notice if the failed lookup hid it.
    flow->ShowLoader("Loading...");
    flow->LoadRegistrationForm(Levels::FULL_REG_SILVER);
    Frames(5);
    EXPECT_FALSE(flow->CurrentForm().has_value());
    EXPECT_TRUE(flow->LoaderShown());
    EXPECT_TRUE(closed.empty());
}

TEST_F(UserFlowTest, FormsFadeInTakeTapsAtTheEndAndANewFormReplacesThePrevious)
{
    SetUser(Levels::Guest);
    flow->LoadLogin();
    FormController* first = flow->Form();
    ASSERT_NE(first, nullptr);
    // Two frames land inside the fade. Until it ends, taps and the accessibility group both stay
    // off, so a half-visible form cannot be used.
    Frames(2);
    EXPECT_GT(flow->canvasGroup->Alpha(), 0);
    EXPECT_LT(flow->canvasGroup->Alpha(), 1);
    EXPECT_FALSE(flow->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(flow->accessibleUIGroupRoot->Enabled());
    // At 60 frames a second 0.75 s is 45 frames, and the start frame makes 46.
    Frames(46); // 0.75 s and the start frame
    EXPECT_FLOAT_EQ(flow->canvasGroup->Alpha(), 1);
    EXPECT_TRUE(flow->canvasGroup->BlocksRaycasts());
    EXPECT_TRUE(flow->accessibleUIGroupRoot->Enabled());

    flow->LoadLogin();
    // The old pointer is compared only as an address; its form has been replaced and must not be
    // used any more. No frame runs before the child count, so the old form has to leave the frame
    // within LoadLogin itself.
    EXPECT_NE(flow->Form(), first);
    EXPECT_EQ(flow->formFrameRect->GetObject().ChildCount(), 1);
    EXPECT_TRUE(flow->Form()->ServerErrors.empty());
}

// Listeners hear of the close while the form is still mostly visible, not when the fade is done. A
// press takes one frame to start the close and a second one to raise the event.
TEST_F(UserFlowTest, ClosingRaisesTheEventOneFrameIntoTheFade)
{
    flow->LoadLogin();
    Frames(50);
    flow->backBtn->Press();
    Frames(1); // the queue starts the close
    EXPECT_TRUE(closed.empty());
    Frames(1);
    EXPECT_EQ(closed, (std::vector<bool>{false}));
    EXPECT_GT(flow->canvasGroup->Alpha(), 0.5f);
    Frames(50);
    EXPECT_FLOAT_EQ(flow->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(flow->canvasGroup->BlocksRaycasts());
}

// Closing reports true here because the user changed during the flow. The next test signs in
// without calling UserLoaded, and its close reports false.
TEST_F(UserFlowTest, BackAfterAMiniPlusRegistrationReloadsTheUser)
{
    SetUser(Levels::MINI_REG_PLUS);
    flow->LoadRegistrationForm(Levels::FULL_REG_GOLD);
    UserFlow::UpdateAuthTicket();
    UserFlow::UserLoaded();
    flow->CloseUserFlow();
    EXPECT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 200, {}));
    EXPECT_EQ(closed, (std::vector<bool>{true}));
}

// A mini user asking for full registration first meets the Validate form. Once UpdateAuthTicket
// has run, LoadNextForm goes on to the upgrade without another check.
TEST_F(UserFlowTest, AnUpgradeValidatedInThisFlowNeedsNoCheckAndNoTicketMeansSignInFirst)
{
    SetUser(Levels::MINI_REG);
    flow->LoadRegistrationForm(Levels::FULL_REG_GOLD);
    Frames(1);
    EXPECT_EQ(flow->CurrentForm(), Forms::Validate);

    // A sign-in on the Validate form validates the ticket; the next step shows the upgrade at once.
    UserFlow::UpdateAuthTicket();
    flow->LoadNextForm();
    Frames(1);
    EXPECT_EQ(flow->CurrentForm(), Forms::MiniToFull);
    // One view event for each of the two forms shown, Validate and then MiniToFull; back() is the
    // upgrade's.
    EXPECT_EQ(Events("View_RegistrationSIgnIn_Screen").size(), 2u);
    EXPECT_EQ(Property(*Events("View_RegistrationSIgnIn_Screen").back(), "ScreenType"), "MiniReg");
    EXPECT_EQ(Property(*Events("View_RegistrationSIgnIn_Screen").back(), "Source"), "HB");

    // Back after a sign-in on the Validate form: no reload.
    flow->CloseUserFlow();
    EXPECT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 200, {}));
    EXPECT_EQ(closed, (std::vector<bool>{false}));
}

// A null type marks a form that sends no view event, as ResetPassword does.
TEST_F(UserFlowTest, ViewEventsNameTheScreenType)
{
    const std::pair<Forms, const char*> cases[] = {
        {Forms::Login, "Sign-In"}, {Forms::MiniRegPlus, "MiniReg+"}, {Forms::FullReg, "FullReg"},
        {Forms::CreatePassword, "SetPassword"}, {Forms::AddPassword, "AddPassword"}, {Forms::ResetPassword, nullptr}};
    for (const auto& [form, type] : cases)
    {
        // Events pile up over the loop, so the silent form is checked by an unchanged count and
        // the others by the newest entry.
        const std::size_t before = Events("View_RegistrationSIgnIn_Screen").size();
        Open(form);
        const auto events = Events("View_RegistrationSIgnIn_Screen");
        if (!type)
            EXPECT_EQ(events.size(), before);
        else
            EXPECT_EQ(Property(*events.back(), "ScreenType"), type);
    }
}

// Starts without a flow, so the test can set the logo, the sprite and the clock before it creates
// one.
class UserFlowStartTest : public ::testing::Test
{
protected:
    qor::testsupport::FrameworkTestScope scope;
};

TEST_F(UserFlowStartTest, StartUpFitsTheLogoDatesTheFooterAndHidesTheOverlay)
{
    qor::QorSettings::Instance().userFlowLogo = "Wide Logo";
    qor::Objects::Controllers::Registration::UserFlowSprites::Register(
        engine::ui::Sprite::Create("Wide Logo", engine::Vector2{1200, 400}));
    scope.Clock().SetLocalNow(engine::DateTime(2026, 6, 1, 9, 0, 0));
    UserFlow* flow = qor::UserFlowScene::UserFlowTemplate().Instantiate()->GetComponent<UserFlow>();
    // The logo's template height draws this sprite 1200 wide.
    flow->logo->GetObject().TransformAs<engine::ui::RectTransform>().SetSizeDelta({1200, 400});
    // A second flow does not survive its creation.
    EXPECT_EQ(qor::UserFlowScene::UserFlowTemplate().Instantiate(), nullptr);
    // This first frame does the start-up work, so the logo size has to be set before it.
    engine::Runtime::Current().RunFrames(1, 1.0f / 60);
    EXPECT_EQ(UserFlow::Instance, flow);
    EXPECT_TRUE(UserFlow::UserFlowInitialized);
    EXPECT_EQ(flow->GetObject().Name(), "UserFlow");
    EXPECT_EQ(flow->formFooterLabel->Text(), "\xC2\xA9 2026 All rights reserved.");
    auto& logo = flow->logo->GetObject().TransformAs<engine::ui::RectTransform>();
    // The logo is 1200 by 400, wider than the 1115 allowed. The width is cut to 1115 and the ratio
    // of 3 to 1 is kept, which gives a height of about 371.67.
    EXPECT_FLOAT_EQ(logo.Width(), 1115);
    EXPECT_NEAR(logo.Height(), 1115.0f / 3, 0.01f);
    EXPECT_EQ(flow->logoAspectRatio->GetAspectMode(), engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
    EXPECT_FLOAT_EQ(flow->canvasGroup->Alpha(), 0);
    EXPECT_FALSE(flow->canvasGroup->BlocksRaycasts());
}

class TicketCheckTest : public AccountFixture
{
protected:
    void Answer(engine::testsupport::Reply reply) { fake.Route("POST", "/v1/auth/validateticket", std::move(reply)); }
    // Opens the upgrade and waits until the ticket check has been answered and a form shows.
    void StartUpgrade()
    {
        SetUser(Levels::MINI_REG_PLUS);
        qor::QorUserService::AuthTicket = "ticket-1";
        // Calls add up over the rounds, so the wait looks for one more than before.
        const std::size_t checks = fake.CountOf("POST", "/v1/auth/validateticket");
        // The form of the previous round stays until the answer has been handled.
        const engine::Handle<FormController> previous(flow->Form());
        flow->LoadRegistrationForm(Levels::FULL_REG_GOLD);
        qor::Qor::UserFlowClosedEvent = nullptr;
        // All four conditions are needed. Without the check on the previous form, the wait could
        // end on the last round's form, which is still up while the answer is pending.
        ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] {
            return fake.CountOf("POST", "/v1/auth/validateticket") > checks && !previous && flow->Form() &&
                   flow->Form()->Started();
        }, 400));
    }

    // Built with the test object, so it exists before SetUp runs.
    FakeAppServices fake;
};

// The first round uses the fake's own answer, which counts as valid; the later rounds replace it.
TEST_F(TicketCheckTest, AValidTicketShowsTheUpgradeAndEveryFailureTheSignIn)
{
    ASSERT_TRUE(fake.IsRunning()) << fake.Error();
    StartUpgrade();
    EXPECT_EQ(flow->CurrentForm(), Forms::MiniPlusToFull);
    EXPECT_TRUE(flow->AuthTicketValidated());
    EXPECT_EQ(fake.CountOf("POST", "/v1/auth/validateticket"), 1u);

    // One of the failures has status 200, so the status alone does not make a ticket valid.
    const engine::testsupport::Reply failures[] = {
        LoginErrorBody().Code(1501).Reply(401), LoginErrorBody().Code(500).Reply(500),
        engine::testsupport::Reply::Json(200, "")};
    for (const auto& reply : failures)
    {
        // The route must change before StartUpgrade, which sends the request. The earlier success
        // must not carry over either: the validated flag is false again after each failure.
        Answer(reply);
        StartUpgrade();
        EXPECT_EQ(flow->CurrentForm(), Forms::Validate);
        EXPECT_FALSE(flow->AuthTicketValidated());
    }
}

} // namespace
