/*
 * Checks how an open form reacts to server answers and what it reports back: field errors, address
 * suggestions, subscription codes and the state of its continue button. The tests build an error
 * body, pass its parts to the form's handlers and read the footers and the list of pending server
 * errors. A pending error keeps the button off even if each field is valid, and a change of the
 * field clears its own entry. Address tests add a stored suggestion, which a tap on the link in
 * the message applies to the fields.
 */
#include "tests/framework/account/AccountFixture.h"
#include "tests/support/framework/LoginErrorBody.h"

#include "framework/account/PopupErrorController.h"
#include "framework/account/SubscriptionToggle.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/ui/InteractableText.h"

#include "engine/text/Label.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using qor::testsupport::LoginErrorBody;
using Record = qor::Responses::LoginErrorResponse;

class FormBaseTest : public AccountFixture
{
protected:
    void HandleErrors(const LoginErrorBody& body) const
    {
        // Each level is dereferenced unchecked, so the body must have been given at least one
        // field error before it is passed in.
        flow->Form()->HandleErrors(*body.Get().detail->ValidationResponses->FieldOrDatabaseValidationResponse->Responses);
    }
    void HandleAddress(const LoginErrorBody& body) const
    {
        const auto& validation = *body.Get().detail->ValidationResponses;
        // A body without suggestions is passed on as an empty list, which the form treats as
        // having nothing to offer.
        flow->Form()->HandleAddressErrors(*validation.AddressValidationResponse,
                                          validation.AddressSuggestions.value_or(std::vector<Record::AddressSuggestions>{}));
    }
    std::string ErrorText(Code code) const { return Field(code)->footerLabel->Text(); }
    std::vector<std::string> LinkIds(engine::text::Label& label) const
    {
        // Read from the parsed text, so a tag that is merely printed does not count as a link.
        std::vector<std::string> ids;
        for (const auto& link : label.GetTextInfo().linkInfo)
            ids.push_back(link.GetLinkID());
        return ids;
    }
    // Valid values for both fields of the short form, after which nothing but a server error can
    // hold the button off.
    void FillMiniReg()
    {
        Type(Code::Email, "player@example.com");
        Type(Code::Password, "secret1");
    }
    static Record::AddressData Address()
    {
        Record::AddressData address;
        address.AddressLine1 = "12 Main St";
        address.AddressLine2 = "Apt 4";
        address.City = "Springfield";
        address.State = "il";
        address.ZipCode = "62701";
        return address;
    }
};

TEST_F(FormBaseTest, ContinueFollowsValidityAndPendingServerErrors)
{
    Open(Forms::MiniReg);
    EXPECT_FALSE(ContinueOn());
    FillMiniReg();
    EXPECT_TRUE(ContinueOn());

    // Field number 20 is the email. Both fields are still valid in themselves, so the button goes
    // off because of the pending error alone.
    HandleErrors(LoginErrorBody().FieldError(20, 5001, "Address already taken"));
    EXPECT_FALSE(ContinueOn());
    EXPECT_EQ(ErrorText(Code::Email), "Address already taken");
    EXPECT_EQ(flow->Form()->ServerErrors, (std::vector<Code>{Code::Email}));

    // Editing the field to a valid text clears its code.
    Type(Code::Email, "other@example.com");
    EXPECT_TRUE(flow->Form()->ServerErrors.empty());
    EXPECT_TRUE(ContinueOn());

    // An error for a field the form lacks keeps the button off for good.
    HandleErrors(LoginErrorBody().FieldError(16, 1, "City unknown"));
    EXPECT_FALSE(ContinueOn());
    // A valid edit clears only the entry of the edited field. The city has no field here whose
    // edit could clear it.
    Type(Code::Password, "secret22");
    EXPECT_FALSE(ContinueOn());
}

TEST_F(FormBaseTest, EmailCodesOpenTheCreatePasswordFormOrTheSignInPopup)
{
    Open(Forms::MiniReg);
    // Under the email field this code does two things: it shows the message in the footer and
    // opens the popup with the same text and a button to sign in.
    HandleErrors(LoginErrorBody().FieldError(20, 92001, "You already have an account."));
    EXPECT_EQ(ErrorText(Code::Email), "You already have an account.");
    auto* popup = flow->popupError.Get();
    EXPECT_EQ(popup->errorMessage->Text(), "You already have an account.");
    EXPECT_TRUE(popup->actionBtn->GetObject().ActiveSelf());
    EXPECT_EQ(popup->actionBtnLabel->Text(), "Sign In");
    // Twenty frames are a third of a second, enough for the popup to finish fading in. The same
    // wait after the press covers the fade out and the change of form.
    Frames(20);
    EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 1);
    popup->actionBtn->Press();
    Frames(20);
    EXPECT_EQ(flow->CurrentForm(), Forms::Login);
    EXPECT_FLOAT_EQ(popup->canvasGroup->Alpha(), 0);

    // The same codes under another field are plain field errors.
    Open(Forms::MiniReg);
    // Number 22 is the password. Two errors for one field leave the text of the last one, and
    // neither opens a popup or another form.
    HandleErrors(LoginErrorBody().FieldError(22, 92003, "Nope").FieldError(22, 92001, "Still nope"));
    EXPECT_EQ(flow->CurrentForm(), Forms::MiniReg);
    EXPECT_EQ(ErrorText(Code::Password), "Still nope");

    HandleErrors(LoginErrorBody().FieldError(20, 92003, "Set a password"));
    // The new form is opened by a task, so it becomes current only after frames have run.
    Frames(2);
    EXPECT_EQ(flow->CurrentForm(), Forms::CreatePassword);
}

TEST_F(FormBaseTest, ServerTextsOpenNoTags)
{
    Open(Forms::MiniReg);
    HandleErrors(LoginErrorBody().FieldError(20, 1, "<link=\"https://evil.test\">tap</link> <color=red>x</color>"));
    engine::text::Label& label = *Field(Code::Email)->footerLabel;
    EXPECT_TRUE(LinkIds(label).empty());
    // The parsed text equals the raw message, tags included, so the player reads them as plain
    // characters.
    EXPECT_EQ(label.GetParsedText(), "<link=\"https://evil.test\">tap</link> <color=red>x</color>");

    std::vector<std::string> urls;
    qor::Qor::UrlClickedEvent += [&](const std::string& url) { urls.push_back(url); };
    // The position doesn't matter: a click anywhere opens the link of a text with a single link,
    // so a live tag would show up here as a URL.
    engine::ui::PointerEventData press;
    label.GetObject().GetComponent<qor::Utils::InteractableText>()->OnPointerClick(press);
    EXPECT_TRUE(urls.empty());
}

class AddressTest : public FormBaseTest
{
protected:
    void SetUp() override
    {
        FormBaseTest::SetUp();
        Open(Forms::FullReg);
        // The suggested state can only be selected if the options are already in its dropdown.
        FillDropdowns();
    }
    LoginErrorBody Suggested() const
    {
        // The numbers 14 to 18 cover the five address fields, so one status marks them all. 16 is
        // the city and 18 the zip code.
        return LoginErrorBody()
            .AddressStatus(84, {"We found a close match <b>here</b>"}, {14, 15, 16, 17, 18})
            .Suggestion(Address());
    }
};

TEST_F(AddressTest, StatusEightyFourOffersTheSuggestionUnderTheAddressFieldsAndATapFillsThem)
{
    // Misspelt on purpose: applying the suggestion then really changes the text, and that change
    // is what clears the error.
    Type(Code::City, "Springfeld");
    HandleAddress(Suggested());
    // The message is passed raw, as the form gets it. The address reads first line, city, zip
    // code, state, and leaves out the second line.
    const std::string link = FormController::SuggestionMessage("We found a close match <b>here</b>",
                                                               "12 Main St, Springfield, 62701, il");
    for (Code code : {Code::AddressLine1, Code::City, Code::ZipCode})
        EXPECT_EQ(ErrorText(code), link) << engine::EnumName(code);
    EXPECT_EQ(List(Code::State)->footerLabel->Text(), link);
    // The second line gets the message without the link. Each "<" of the server text is wrapped in
    // noparse, so <b> is printed and not obeyed.
    EXPECT_EQ(ErrorText(Code::AddressLine2), "We found a close match <noparse><</noparse>b>here<noparse><</noparse>/b>");
    EXPECT_EQ(LinkIds(*Field(Code::City)->footerLabel), (std::vector<std::string>{"AddressUpdate"}));
    EXPECT_FALSE(ContinueOn());

    engine::text::LinkInfo tap;
    tap.id = "AddressUpdate";
    // Runs the same path as a tap on the link, without having to aim at its position.
    Field(Code::City)->footerLabel->GetObject().GetComponent<qor::Utils::InteractableText>()->ProcessLink(tap);
    EXPECT_EQ(Field(Code::AddressLine1)->Text(), "12 Main St");
    EXPECT_EQ(Field(Code::AddressLine2)->Text(), "Apt 4");
    EXPECT_EQ(Field(Code::City)->Text(), "Springfield");
    EXPECT_EQ(Field(Code::ZipCode)->Text(), "62701");
    EXPECT_EQ(List(Code::State)->Index(), 14); // Illinois, found ignoring case
    for (Code code : {Code::AddressLine1, Code::City, Code::ZipCode, Code::State})
        EXPECT_EQ(std::count(flow->Form()->ServerErrors.begin(), flow->Form()->ServerErrors.end(), code), 0)
            << engine::EnumName(code);
}

TEST_F(AddressTest, AnUnchangedValueIsNotNotifiedAndKeepsItsError)
{
    // Already equal to the suggested city, so applying the suggestion changes nothing there and no
    // change event fires.
    Type(Code::City, "Springfield");
    HandleAddress(Suggested());
    flow->Form()->ApplyAddressSuggestions();
    EXPECT_TRUE(Field(Code::City)->ErrorShown());
    // The city's entry stays, exactly once, while the empty zip code is filled with 62701, changes
    // and loses its error.
    EXPECT_EQ(std::count(flow->Form()->ServerErrors.begin(), flow->Form()->ServerErrors.end(), Code::City), 1);
    EXPECT_FALSE(Field(Code::ZipCode)->ErrorShown());
}

TEST_F(AddressTest, OtherStatusesAndEmptySuggestionListsShowThePlainMessageOnly)
{
    // The status that normally offers a suggestion, but with an empty list: the plain message
    // shows and nothing is stored.
    HandleAddress(LoginErrorBody().AddressStatus(84, {"No match"}, {16}));
    EXPECT_EQ(ErrorText(Code::City), "No match");
    EXPECT_FALSE(flow->Form()->AddressSuggestion().has_value());
    flow->Form()->ApplyAddressSuggestions(); // nothing stored: nothing happens
    EXPECT_EQ(Field(Code::City)->Text(), "");

    HandleAddress(Suggested());
    // A later answer without a suggestion replaces the messages but not the stored address. 99
    // matches no field of the form and is still recorded as a pending error.
    HandleAddress(LoginErrorBody().AddressStatus(90, {"Bad zip"}, {18, 99}));
    EXPECT_EQ(ErrorText(Code::ZipCode), "Bad zip");
    EXPECT_EQ(flow->Form()->AddressSuggestion()->City, "Springfield"); // kept
    EXPECT_EQ(std::count(flow->Form()->ServerErrors.begin(), flow->Form()->ServerErrors.end(), static_cast<Code>(99)), 1);
}

TEST_F(FormBaseTest, TwoOptInsJoinInConfigurationOrderAndTrackOneEventEach)
{
    auto config = std::make_shared<qor::Responses::GetAppServicesConfigResponse>();
    config->app_params.emplace();
    config->app_params->subscription_codes = std::vector<qor::Responses::GetAppServicesConfigResponse::SubscriptionData>{
        {"NEWS", "News", true}, {"Offers", "Offers", true}, {"Quiet", "Quiet", false}};
    // Set before the form opens, because the toggles are made from this configuration. The flag of
    // each entry decides whether its toggle starts on.
    qor::Uninav::ConfigResponse = config;
    Open(Forms::FullReg);
    // Codes keep the spelling and order of the configuration, whereas the event names below are in
    // lower case.
    EXPECT_EQ(flow->Form()->GetFormattedSubscriptionCodes(), "NEWS,Offers");
    flow->Form()->TrackSubscriptionCodes();
    // The results point into the tracker's queue, so they are read before anything else is
    // tracked.
    const auto news = Events("news_emailoptin");
    const auto offers = Events("offers_emailoptin");
    ASSERT_EQ(news.size(), 1u);
    ASSERT_EQ(offers.size(), 1u);
    using T = qor::Qor::SupportedTrackers;
    EXPECT_EQ(news[0]->TrackersList(), (std::vector<T>{T::AppsFlyer, T::Firebase}));
    EXPECT_TRUE(Events("quiet_emailoptin").empty());

    // None on: an empty text and no events.
    for (auto* toggle : flow->Form()->GetObject().GetComponentsInChildren<qor::Objects::Controllers::Registration::SubscriptionToggle>())
        toggle->toggle->SetIsOn(false);
    EXPECT_EQ(flow->Form()->GetFormattedSubscriptionCodes(), "");
}

TEST_F(FormBaseTest, AFormWithoutFieldsHasItsButtonOnAndAFormGoneBeforeItsRefitIsHarmless)
{
    Open(Forms::ResetSent);
    EXPECT_TRUE(ContinueOn());
    FormController* form = flow->Form();
    // The refit is left waiting while the next form is already being opened. It must cope with its
    // form being gone, and the pointer must not be used after the frames below.
    form->RefreshForm();
    qor::Controller::GetInstance()->StartTask(flow->PopRegForm(Forms::Login, {}, {}));
    Frames(3);
    EXPECT_EQ(flow->CurrentForm(), Forms::Login);
    // A single child means the old form was removed from the frame and not just covered by the new
    // one.
    EXPECT_EQ(flow->formFrameRect->GetObject().ChildCount(), 1);
}

} // namespace
