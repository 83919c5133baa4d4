/*
 * Submits the registration forms against a fake server and checks the request bodies, the user
 * state, the tracked events and the form or popup that follows. A test scripts the answer with a
 * route or a server-side user, opens a form, types into its fields and taps continue. Submit then
 * waits until the answer has been handled. The end of a flow is recorded in a list that tells
 * whether the user was reloaded. One test often goes through several forms, so counts are compared
 * with their earlier values, and lists, routes and user levels are reset in between.
 */
#include "tests/framework/account/AccountFixture.h"
#include "tests/support/framework/FakeAppServices.h"
#include "tests/support/framework/LoginErrorBody.h"

#include "framework/account/ConfirmEmailController.h"
#include "framework/account/ContinueButtonController.h"
#include "framework/account/InvalidEmailPopup.h"
#include "framework/account/InvalidUserPopup.h"
#include "framework/account/ResetSentController.h"
#include "framework/account/SendConfirmEmailPrompt.h"
#include "framework/core/Communication.h"
#include "framework/exchange/PromoManager.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/json/Value.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

#include <string>

namespace
{

using qor::testsupport::FakeAppServices;
using qor::testsupport::LoginErrorBody;
using qor::Objects::Controllers::Registration::InvalidEmailPopup;
using qor::Objects::Controllers::Registration::InvalidUserPopup;

class SubmissionTest : public AccountFixture
{
protected:
    // The base fixture has to be set up first because the user and the hub event belong to it.
    // Every test starts as a guest with the server running.
    void SetUp() override
    {
        AccountFixture::SetUp();
        ASSERT_TRUE(fake.IsRunning()) << fake.Error();
        SetUser(Levels::Guest);
        // Each end of a flow adds one entry: true when it ended with the user reloaded, false when
        // it just closed.
        qor::Qor::UserFlowClosedEvent += [this](bool loaded) { closed.push_back(loaded); };
    }

    // The server's user record at a registration level ("Mini", "MiniPlus", "Full").
    void ServerUser(const std::string& regLevel)
    {
        // Starts from the default user and changes the level alone. This is what the server will
        // report after a successful request and is separate from SetUser, which sets the level on
        // the client's side.
        engine::json::Value user = FakeAppServices::DefaultUser();
        user.Set("reg_level", engine::json::Value(regLevel));
        fake.SetUser(std::move(user));
    }

    // Taps continue (twice: the second tap must start nothing) and waits until the answer has been
    // handled: the loader hidden, or the form replaced or closed.
    void Submit(const std::string& method, const std::string& path)
    {
        // A test may send to the same path more than once, so the wait looks for growth over this
        // count and not for a first request.
        const std::size_t before = fake.CountOf(method, path);
        // A successful answer can destroy the form during the wait. The handle then turns false
        // and the condition ends without touching the dead form.
        const engine::Handle<FormController> form(flow->Form());
        ASSERT_TRUE(ContinueOn());
        flow->Form()->continueBtn->continueBtnOn->Press();
        flow->Form()->continueBtn->continueBtnOn->Press();
        // The request being counted is not enough, as the answer may still be on its way. The form
        // must also be gone or have left its submitting state.
        ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] {
            return fake.CountOf(method, path) > before && (!form || !form->Submitting());
        }, 600));
        Frames(3);
        // Checked after three more frames, so that a second request started by the second tap
        // would have been counted.
        EXPECT_EQ(fake.CountOf(method, path), before + 1) << "one request per tap";
    }

    // With no request to that path the result is a default-made value.
    engine::json::Value LastBody(const std::string& method, const std::string& path) const
    {
        engine::json::Value body;
        if (auto request = fake.LastRequestTo(method, path))
            engine::json::Value::Parse(request->body, body);
        return body;
    }
    // Returns null when there is none, and one object out of possibly several otherwise. A popup
    // from an earlier step should be destroyed before the next one is looked for.
    template <class T> static T* Find()
    {
        const auto found = engine::Runtime::Current().FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.back();
    }

    void FillSignIn(const std::string& password = "secret1")
    {
        Type(Code::Email, "ann.lee@example.com");
        Type(Code::Password, password);
    }

    // The picks are list indices with the placeholder at 0, so month 1 and day 2 give "01/02" in
    // the request, state 14 gives "IL", and the year is whatever Years[30] holds for the current
    // clock. Pass false for a form that takes the names from the account instead of from fields.
    void FillAddress(bool names)
    {
        FillDropdowns();
        if (names)
        {
            Type(Code::FirstName, "Typed");
            Type(Code::LastName, "Names");
        }
        Type(Code::AddressLine1, "12 Main St");
        Type(Code::City, "Springfield");
        Type(Code::ZipCode, "62701");
        Pick(Code::Title, 2);  // "Mrs."
        Pick(Code::State, 14); // Illinois
        Pick(Code::Month, 1);
        Pick(Code::Day, 2);
        Pick(Code::Year, 30);
    }

    std::string FailureMessage(const std::string& event) const
    {
        const auto events = Tracked(event);
        return events.empty() ? std::string("<none>") : Property(events.back(), "Error");
    }

    FakeAppServices fake;
    std::vector<bool> closed;
};

TEST_F(SubmissionTest, SignInSendsTheRecordInOrderAndASuccessSignsTheUserIn)
{
    ServerUser("Full");
    Open(Forms::Login);
    FillSignIn();
    Submit("POST", "/v1/auth/login");
    auto request = fake.LastRequestTo("POST", "/v1/auth/login");
    ASSERT_TRUE(request);
    // The body is compared as a whole string, which fixes the order of the members and shows that
    // an absent campaign token is sent as an empty string.
    EXPECT_EQ(request->body, R"({"email":"ann.lee@example.com","password":"secret1","tracking_token":""})");
    ASSERT_EQ(Tracked("SignIn").size(), 1u);
    EXPECT_EQ(Property(Tracked("SignIn")[0], "Method"), "Modal");
    // A search from position 0 that returns 0 means the string starts with the prefix. The rest of
    // the ticket and the token is not compared.
    EXPECT_EQ(qor::QorUserService::AuthTicket.rfind(FakeAppServices::kTicketPrefix, 0), 0u);
    EXPECT_EQ(qor::Utils::Communication::AppServicesAccessToken.rfind(FakeAppServices::kTokenPrefix, 0), 0u);
    EXPECT_EQ(qor::QorUserService::User->RegLevel, Levels::FULL_REG_GOLD);
    EXPECT_TRUE(flow->AuthTicketValidated());
    // Not on the way to a level: the flow ends with the user reloaded.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 400));
    EXPECT_EQ(closed, std::vector<bool>{true});

    // With a campaign token the body carries it.
    qor::Tracker::emailHubCampaignInfo.TrackingToken = "campaign-7";
    Open(Forms::MiniReg);
    FillSignIn();
    Submit("POST", "/v1/user/account");
    EXPECT_EQ(fake.LastRequestTo("POST", "/v1/user/account")->body,
              R"({"email":"ann.lee@example.com","password":"secret1","tracking_token":"campaign-7"})");
    EXPECT_EQ(Tracked("Register_Account").size(), 1u);
}

TEST_F(SubmissionTest, AnAnswerThatSignsNobodyInIsAFailureAndKeepsTheForm)
{
    struct Case
    {
        const char* name;
        std::function<void()> script;
    };
    // Four different failures must all end the same way: refused connections, a success status
    // with an unreadable body, a success without a usable token, and an error status with a body
    // that is not JSON.
    const Case cases[] = {
        {"no connection", [&] { fake.RefuseConnections(true); }},
        {"success not JSON", [&] { fake.Route("POST", "/v1/auth/login", engine::testsupport::Reply::Json(200, "ok")); }},
        {"token missing",
         [&] { fake.Route("POST", "/v1/auth/login", engine::testsupport::Reply::Json(200, R"({"auth":{"token":""}})")); }},
        {"error body not JSON",
         [&] { fake.Route("POST", "/v1/auth/login", engine::testsupport::Reply::Text(500, "<html>")); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Undoes the first case. Without it the routed answers of the later cases would never be
        // reached.
        fake.RefuseConnections(false);
        c.script();
        Open(Forms::Login);
        FillSignIn();
        // The failures add up over the cases, so each case waits for one more than it started
        // with.
        const std::size_t failures = Tracked("Signin_Fail").size();
        // Pressed directly and not through Submit, which waits for the server to count a request.
        // Here the sign of an answer is the tracked failure.
        flow->Form()->continueBtn->continueBtnOn->Press();
        ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return Tracked("Signin_Fail").size() > failures; }, 2000));
        Frames(3);
        EXPECT_EQ(FailureMessage("Signin_Fail"), "No Response From AppServices");
        EXPECT_FALSE(flow->LoaderShown());
        EXPECT_EQ(flow->CurrentForm(), Forms::Login);
        // The typed address survives the failure, so the user can try again without filling in the
        // form once more.
        EXPECT_EQ(Field(Code::Email)->inputField->Text(), "ann.lee@example.com");
        EXPECT_FALSE(flow->Form()->Submitting());
        // No part of an unusable answer may leave the user half signed in, so the ticket has to
        // stay empty even when the status was 200.
        EXPECT_TRUE(qor::QorUserService::AuthTicket.empty());
        EXPECT_TRUE(Tracked("SignIn").empty());
    }
}

TEST_F(SubmissionTest, BlockedConfirmAndInvalidAddressAnswersOfTheRegistrationForms)
{
    // 1220 with pstsup: only the blocked-account popup, the flow closed, no failure tracked.
    fake.Route("POST", "/v1/user/account",
               LoginErrorBody().Code(1220).Pstsup("ref-1").Redirect("https://help.example.test", "On hold").Reply());
    Open(Forms::MiniReg);
    FillSignIn();
    Submit("POST", "/v1/user/account");
    Frames(60);
    auto* blocked = Find<InvalidUserPopup>();
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->redirectCopy->Text(), "On hold");
    // The popup is attached beside the flow and not under it, so it stays up although the flow has
    // been closed.
    EXPECT_EQ(blocked->GetObject().Parent(), flow->GetObject().Parent());
    // The flow closed without reloading a user, as nobody was signed in.
    EXPECT_EQ(closed, std::vector<bool>{false});
    EXPECT_TRUE(Tracked("Registration_Fail").empty());
    EXPECT_FALSE(flow->LoaderShown());
    // Removed by hand because its button is not pressed here and the steps below open further
    // forms.
    blocked->GetObject().Destroy();

    // pstsup: the confirmation form with the address sent; nothing tracked.
    fake.Route("POST", "/v1/user/account", LoginErrorBody().Pstsup("ref-2").Reply());
    Open(Forms::MiniReg);
    FillSignIn();
    Submit("POST", "/v1/user/account");
    // The confirmation form is opened from the answer, so the wait is for the form change. This
    // too counts as a handled answer, which is why no failure event is expected.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return flow->CurrentForm() == Forms::ConfirmEmail; }, 100));
    EXPECT_TRUE(Tracked("Registration_Fail").empty());

    // pstip: the invalid-address popup with the address sent.
    fake.Route("POST", "/v1/auth/login", LoginErrorBody().Pstip("1").Reply());
    Open(Forms::Login);
    FillSignIn();
    Submit("POST", "/v1/auth/login");
    Frames(30);
    auto* invalid = Find<InvalidEmailPopup>();
    ASSERT_TRUE(invalid);
    EXPECT_EQ(invalid->emailLabel->Text(), "ann.lee@example.com");
}

TEST_F(SubmissionTest, UpgradeFormsReadAccountMarkersAsValidationFailures)
{
    SetUser(Levels::MINI_REG);
    // The upgrade form does not act on these markers: no popup appears and the flow stays open on
    // the same form. Both answers end as an ordinary failure with the general message, since they
    // bring no field error that could be shown.
    const engine::testsupport::Reply replies[] = {LoginErrorBody().Code(1220).Redirect("https://x.test", "x").Reply(),
                                                  LoginErrorBody().Pstip("1").Reply()};
    for (const auto& reply : replies)
    {
        fake.Route("PUT", "/v1/user/name", reply);
        Open(Forms::MiniToMiniPlus);
        Type(Code::FirstName, "Ann");
        Type(Code::LastName, "Lee");
        Submit("PUT", "/v1/user/name");
        EXPECT_EQ(FailureMessage("Registration_Fail"), "No Response From AppServices");
        EXPECT_FALSE(Find<InvalidUserPopup>());
        EXPECT_FALSE(Find<InvalidEmailPopup>());
        EXPECT_EQ(flow->CurrentForm(), Forms::MiniToMiniPlus);
        // Nothing may have been added in either round, so the list is checked inside the loop.
        EXPECT_TRUE(closed.empty());
    }
    // Field errors of the plain variant go under their fields and the first message is tracked.
    fake.Route("PUT", "/v1/user/name", LoginErrorBody().FieldError(12, 5, "Name not allowed").Reply());
    Open(Forms::MiniToMiniPlus);
    Type(Code::FirstName, "Ann");
    Type(Code::LastName, "Lee");
    Submit("PUT", "/v1/user/name");
    // One field error gives three results: the text under the field, the same text in the failure
    // event, and the continue button switched off until the input changes.
    EXPECT_EQ(Field(Code::FirstName)->footerLabel->Text(), "Name not allowed");
    EXPECT_EQ(FailureMessage("Registration_Fail"), "Name not allowed");
    EXPECT_FALSE(ContinueOn());
}

TEST_F(SubmissionTest, FullVariantReadsFieldAndAddressStatusesTogether)
{
    // The suggestion differs from what FillAddress types in its first line ("12 Main Street" for
    // "12 Main St") and its zip code (62704 for 62701), so the text found below can only come from
    // the answer.
    qor::Responses::LoginErrorResponse::AddressData address;
    address.AddressLine1 = "12 Main Street";
    address.City = "Springfield";
    address.State = "IL";
    address.ZipCode = "62704";
    // This answer carries a status for the fields and another for the address. Here the address
    // part alone brings something to show, and it must be used although the field part reports
    // nothing.
    fake.Route("POST", "/v1/user/register",
               LoginErrorBody()
                   .FieldStatus(82)
                   .AddressStatus(84, {"Did you mean this address?"}, {14, 16})
                   .Suggestion(address)
                   .Reply());
    Open(Forms::FullReg);
    FillAddress(true);
    FillSignIn();
    Submit("POST", "/v1/user/register");
    // The suggestion is joined as first line, city, zip code and state. It is searched for within
    // the footer because other text may stand around it.
    EXPECT_NE(Field(Code::AddressLine1)->footerLabel->Text().find("12 Main Street, Springfield, 62704, IL"),
              std::string::npos);
    EXPECT_EQ(FailureMessage("Registration_Fail"), "Did you mean this address?");
    EXPECT_FALSE(flow->LoaderShown());

    // With 82 in both parts there is nothing to put under a field, so the button stays on. The
    // answer is still an error and signs nobody in, so a failure with the general message is
    // tracked.
    fake.Route("POST", "/v1/user/register", LoginErrorBody().FieldStatus(82).AddressStatus(82).Reply());
    Open(Forms::FullReg);
    FillAddress(true);
    FillSignIn();
    Submit("POST", "/v1/user/register");
    EXPECT_TRUE(flow->Form()->ServerErrors.empty());
    EXPECT_TRUE(ContinueOn());
    EXPECT_EQ(FailureMessage("Registration_Fail"), "No Response From AppServices");
}

TEST_F(SubmissionTest, ErrorBodiesWithUnknownFieldsOrStatusesShowOnlyWhatTheRulesPlace)
{
    SetUser(Levels::MINI_REG);
    struct Case
    {
        const char* name;
        engine::testsupport::Reply reply;
        const char* tracked;
    };
    // A message for an unknown field has no place on the form but is still tracked. An address
    // status without suggestions, a status without responses and a detail that is an array where
    // an object is expected leave no message at all, so the general one is used.
    const Case cases[] = {
        {"unknown field", LoginErrorBody().FieldError(999, 1, "Odd field").Reply(), "Odd field"},
        {"84 without suggestions or known fields", LoginErrorBody().FieldStatus(82).AddressStatus(84, {}, {999, -5}).Reply(),
         "No Response From AppServices"},
        {"status without responses", LoginErrorBody().FieldStatus(7).Reply(), "No Response From AppServices"},
        {"detail of the wrong kind", engine::testsupport::Reply::Json(400, R"({"code":3,"detail":[1,2]})"),
         "No Response From AppServices"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        fake.Route("PUT", "/v1/user/account", c.reply);
        Open(Forms::MiniToFull);
        FillAddress(true);
        Submit("PUT", "/v1/user/account");
        EXPECT_EQ(FailureMessage("Registration_Fail"), c.tracked);
        EXPECT_FALSE(flow->LoaderShown());
        EXPECT_EQ(flow->CurrentForm(), Forms::MiniToFull);
        // Whatever the body looks like, the form keeps its input and hides its loader, and the
        // address line gets no link to accept a suggestion.
        EXPECT_EQ(Field(Code::AddressLine1)->inputField->Text(), "12 Main St");
        EXPECT_EQ(Field(Code::AddressLine1)->footerLabel->Text().find("<link"), std::string::npos);
    }
}

TEST_F(SubmissionTest, FullRegistrationAndUpgradePayloads)
{
    ServerUser("Full");
    Open(Forms::FullReg);
    FillAddress(true);
    FillSignIn();
    Submit("POST", "/v1/user/register");
    // The year is taken from the list because it depends on the clock. Fields the form does not
    // fill, such as the second address line and the repeated e-mail and password, are sent as
    // empty strings and not left out.
    EXPECT_EQ(fake.LastRequestTo("POST", "/v1/user/register")->body,
              R"({"title":"Mrs.","first_name":"Typed","last_name":"Names","dob":"01/02/)" +
                  qor::Utils::RegistrationDropdowns::Years[30] +
                  R"(","address_line1":"12 Main St","address_line2":"","city":"Springfield","state":"IL",)"
                  R"("zip_code":"62701","country":"USA","email":"ann.lee@example.com","confirm_email":"",)"
                  R"("password":"secret1","confirm_password":"","subscription_codes":"","tracking_token":""})");
    EXPECT_EQ(Tracked("Register_Account").size(), 1u);
    // Both the hub's own event queue and the analytics service are searched, since an event could
    // reach either one.
    for (const auto& call : qor::Tracker::TrackingEventQueue())
        EXPECT_EQ(call.EventName.find("_emailoptin"), std::string::npos) << call.EventName;
    for (const auto& event : engine::sdk::LocalProductAnalytics::Instance().TrackedEvents())
        EXPECT_EQ(event.name.find("_emailoptin"), std::string::npos) << event.name;

    // The mini-plus upgrade sends the names the account holds and an empty ticket as it is.
    SetUser(Levels::MINI_REG_PLUS);
    // The held names differ from the "Typed" and "Names" used above, so the body shows which
    // source was used. FillAddress(false) leaves the name fields alone.
    qor::QorUserService::User->FirstName = "Held";
    qor::QorUserService::User->LastName = "Name";
    qor::QorUserService::AuthTicket.clear();
    Open(Forms::MiniPlusToFull);
    FillAddress(false);
    Submit("PUT", "/v1/user/account");
    // Only three members matter for this request, so the body is parsed instead of compared as a
    // string.
    const auto body = LastBody("PUT", "/v1/user/account");
    EXPECT_EQ(body.Get("auth_ticket").AsString(), "");
    EXPECT_EQ(body.Get("first_name").AsString(), "Held");
    EXPECT_EQ(body.Get("last_name").AsString(), "Name");
    ASSERT_EQ(Tracked("Upgrade_Account").size(), 1u);
    EXPECT_EQ(Property(Tracked("Upgrade_Account")[0], "RegType"), "FullReg");
}

TEST_F(SubmissionTest, AMiniPlusRegistrationThenBackReloadsTheUserAndAMiniRegistrationDoesNot)
{
    // Decides which form a guest gets first on the way to a full registration: here the mini-plus
    // form, in the second half the mini form.
    qor::QorSettings::Instance().defaultRegSignUp = Levels::MINI_REG_PLUS;
    ServerUser("MiniPlus");
    // The argument is the level to reach in the end. A guest therefore goes through two forms, the
    // registration first and then the upgrade to full, which opens by itself after the first one
    // succeeds.
    flow->LoadRegistrationForm(Levels::FULL_REG_GOLD);
    Frames(3);
    ASSERT_EQ(flow->CurrentForm(), Forms::MiniRegPlus);
    FillSignIn();
    Type(Code::FirstName, "Ann");
    Type(Code::LastName, "Lee");
    Submit("POST", "/v1/user/account");
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return flow->CurrentForm() == Forms::MiniPlusToFull; }, 100));
    // This flag is what the back button acts on: when set, leaving the upgrade form ends the flow
    // with a reload and gives true, otherwise the flow only closes and gives false.
    EXPECT_TRUE(flow->UserLoadedFromForm());
    flow->backBtn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 400));
    EXPECT_EQ(closed, std::vector<bool>{true});

    // Through the mini registration the upgrade that follows closes without a reload.
    closed.clear();
    qor::QorSettings::Instance().defaultRegSignUp = Levels::MINI_REG;
    // The first half left a registered user behind. The client goes back to guest and the server's
    // user to the mini level, or the flow would not start with a registration form.
    SetUser(Levels::Guest);
    ServerUser("Mini");
    flow->LoadRegistrationForm(Levels::FULL_REG_GOLD);
    Frames(3);
    ASSERT_EQ(flow->CurrentForm(), Forms::MiniReg);
    FillSignIn();
    Submit("POST", "/v1/user/account");
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return flow->CurrentForm() == Forms::MiniToFull; }, 100));
    EXPECT_FALSE(flow->UserLoadedFromForm());
    flow->backBtn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 400));
    EXPECT_EQ(closed, std::vector<bool>{false});
}

} // namespace

namespace
{

using qor::Objects::Controllers::Registration::SendConfirmEmailPrompt;

TEST_F(SubmissionTest, AddPasswordSignsInAndAShortPasswordKeepsTheButtonOff)
{
    // For a silver user on the way to gold the step still to be taken is adding a password, so the
    // flow opens that form directly.
    SetUser(Levels::FULL_REG_SILVER);
    ServerUser("Full");
    flow->LoadRegistrationForm(Levels::FULL_REG_GOLD);
    Frames(3);
    ASSERT_EQ(flow->CurrentForm(), Forms::AddPassword);
    // Five characters are too few and "abcdef" with six is accepted below. The message appears
    // when editing ends.
    Type(Code::Password, "abcde");
    EndEdit(Code::Password);
    EXPECT_FALSE(ContinueOn());
    const std::string message = Field(Code::Password)->footerLabel->Text();
    // The switched-off button can still be pressed. That must neither send a request nor change
    // the message already shown.
    flow->Form()->continueBtn->continueBtnOff->Press();
    EXPECT_EQ(Field(Code::Password)->footerLabel->Text(), message);
    EXPECT_EQ(fake.CountOf("PUT", "/v1/user/password/add"), 0u);

    // The promo check that follows the add reports through the hub.
    engine::Object::Create("Promo Manager")->AddComponent<qor::PromoManager>();
    std::vector<bool> promoChecks;
    qor::Qor::PromoProcessingDone += [&](bool found) { promoChecks.push_back(found); };
    Type(Code::Password, "abcdef");
    Submit("PUT", "/v1/user/password/add");
    EXPECT_EQ(fake.LastRequestTo("PUT", "/v1/user/password/add")->body, R"({"password":"abcdef","tracking_token":""})");
    ASSERT_EQ(Tracked("Upgrade_Account").size(), 1u);
    EXPECT_EQ(Property(Tracked("Upgrade_Account")[0], "RegType"), "AddPassword");
    // The end of the flow and the promo check are separate events, so the wait is for both and no
    // order between them is assumed.
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty() && !promoChecks.empty(); }, 400));
    EXPECT_EQ(closed, std::vector<bool>{true});
    // False means that the check ran and found no promotion.
    EXPECT_EQ(promoChecks, std::vector<bool>{false});
}

TEST_F(SubmissionTest, PasswordMailsShowTheirSentScreenOnlyAfterASuccessfulRequest)
{
    // Reset rejected with an e-mail error: under the field, nothing tracked.
    fake.Route("POST", "/v1/user/password/reset", LoginErrorBody().FieldError(20, 7, "No such account").Reply());
    flow->LoadResetPassword();
    Frames(3);
    Type(Code::Email, "ann.lee@example.com");
    Submit("POST", "/v1/user/password/reset");
    EXPECT_EQ(Field(Code::Email)->footerLabel->Text(), "No such account");
    EXPECT_FALSE(flow->LoaderShown());
    // An error that belongs to the e-mail field is fully shown there, so unlike the failure
    // without an answer below it is not tracked.
    EXPECT_TRUE(Tracked("Registration_Fail").empty());
    EXPECT_EQ(flow->CurrentForm(), Forms::ResetPassword);

    // Create without any answer: a failure, tracked, the form kept.
    fake.RefuseConnections(true);
    flow->LoadCreatePassword();
    Frames(3);
    Type(Code::Email, "ann.lee@example.com");
    // Pressed directly because the connection is refused and Submit waits for a counted request.
    flow->Form()->continueBtn->continueBtnOn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !Tracked("Registration_Fail").empty(); }, 2000));
    Frames(3);
    EXPECT_EQ(FailureMessage("Registration_Fail"), "No Response From AppServices");
    EXPECT_FALSE(flow->LoaderShown());
    EXPECT_EQ(flow->CurrentForm(), Forms::CreatePassword);
    // The form was kept with its address, so the same form can be submitted again without typing
    // once the server accepts connections.
    fake.RefuseConnections(false);

    // Create that succeeds: the sent screen with the typed address; its continue closes the flow.
    Submit("POST", "/v1/user/password/set");
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return flow->CurrentForm() == Forms::CreateSent; }, 100));
    Frames(3);
    EXPECT_EQ(fake.LastRequestTo("POST", "/v1/user/password/set")->body,
              R"({"email":"ann.lee@example.com","tracking_token":""})");
    // Access through at() makes a missing event fail the test with an exception instead of reading
    // past the end.
    EXPECT_EQ(Property(Tracked("Upgrade_Account").at(0), "RegType"), "AddPassword");
    // The cast is unchecked and holds only because the wait above has made sure that the sent
    // screen is the current form.
    auto* sent = static_cast<qor::Objects::Controllers::Registration::ResetSentController*>(flow->Form());
    EXPECT_EQ(sent->emailLabel->Text(), "ann.lee@example.com");
    EXPECT_TRUE(ContinueOn());
    flow->Form()->continueBtn->continueBtnOn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 100));
    // Asking for the mail signs nobody in, so there is no user to reload when the screen is
    // closed.
    EXPECT_EQ(closed, std::vector<bool>{false});
}

TEST_F(SubmissionTest, EmailConfirmationSendsTheReferenceAndResendsIt)
{
    // The reference travels from here over two forms into the request, where it appears as
    // "ref_code". The address is only shown.
    flow->LoadConfirmEmail("ref-9", {{Code::Email, "ann.lee@example.com"}});
    Frames(3);
    auto* confirm = static_cast<qor::Objects::Controllers::Registration::ConfirmEmailController*>(flow->Form());
    EXPECT_EQ(confirm->emailLabel->Text(), "ann.lee@example.com");
    EXPECT_FALSE(confirm->emailLabel->Interactable());
    ASSERT_TRUE(ContinueOn());
    flow->Form()->continueBtn->continueBtnOn->Press();
    Frames(3);
    ASSERT_EQ(flow->CurrentForm(), Forms::SendEmail);
    // This one form has two screens, verify and check, and is not replaced between them, so the
    // pointer stays good for the rest of the test.
    auto* prompt = static_cast<SendConfirmEmailPrompt*>(flow->Form());
    EXPECT_EQ(prompt->headerLabel->Text(), "Verify Email Address:");
    EXPECT_EQ(prompt->emailLabel->Text(), "ann.lee@example.com");
    EXPECT_FALSE(prompt->resendBtn->GetObject().ActiveSelf());

    // A failed send keeps the verify screen.
    fake.Fail("POST", "/v1/email/verify", FakeAppServices::Failure::ServerError, 1);
    Submit("POST", "/v1/email/verify");
    EXPECT_EQ(prompt->headerLabel->Text(), "Verify Email Address:");
    EXPECT_FALSE(flow->LoaderShown());

    Submit("POST", "/v1/email/verify");
    EXPECT_EQ(prompt->headerLabel->Text(), "Check Your Email:");
    EXPECT_TRUE(prompt->resendBtn->GetObject().ActiveSelf());
    // Two taps on resend again start a single request. Together with the failed and the successful
    // send that makes three.
    prompt->resendBtn->Press();
    prompt->resendBtn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !prompt->Submitting(); }, 600));
    const auto sends = fake.RequestsTo("POST", "/v1/email/verify");
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_EQ(sends[1].body, R"({"ref_code":"ref-9"})");
    // The resend repeats the same body, so the reference must be kept after the first success.
    EXPECT_EQ(sends[2].body, sends[1].body);

    // Continue on the check screen closes the flow without a request.
    flow->Form()->continueBtn->continueBtnOn->Press();
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !closed.empty(); }, 100));
    // Still three: on the check screen continue only closes, although the same button sent the
    // mail on the verify screen.
    EXPECT_EQ(fake.CountOf("POST", "/v1/email/verify"), 3u);
}

} // namespace
