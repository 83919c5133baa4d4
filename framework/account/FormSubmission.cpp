/*
 * Sends an account form to the server and turns the answer into the next step of the flow. Run
 * awaits the call and passes the answer to Succeed or Fail; Fail tries the account rules first and
 * then one of three ways to report field errors. RunPasswordMail follows the same course for the
 * password mails, with a callback in place of the sign-in. The form can be destroyed while a call
 * is pending, so both look it up again from its handle after the await, and the helpers accept a
 * null form.
 */
#include "framework/account/FormSubmission.h"

#include "framework/account/FormController.h"
#include "framework/account/InvalidEmailPopup.h"
#include "framework/account/InvalidUserPopup.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/records/AccountPayloads.h"
#include "framework/records/LoginErrorResponse.h"
#include "framework/records/LoginResponse.h"
#include "framework/records/QorUser.h"

#include "engine/core/Object.h"
#include "engine/json/Record.h"

#include <memory>

namespace qor::Objects::Controllers::Registration
{

namespace
{

using Record = Responses::LoginErrorResponse;

constexpr int BlockedAccountCode = 1220;
// FullVariant skips a part of the validation whose status has this code. Fields and address each
// have their own status, so one can fail while the other passes.
constexpr int PartPassedCode = 82;

// The animated hiding is a task that needs a form to run it; once the form is gone, the loader is
// hidden at once instead.
void HideLoader(FormController* form)
{
    if (!UserFlow::Instance)
        return;
    if (form)
        form->StartTask(UserFlow::Instance->HideLoader());
    else
        UserFlow::Instance->HideLoaderNow();
}

// Only SignIn has a branch of its own, so a failed upgrade is tracked as a registration failure.
void TrackFailure(const FormSubmission& submission, const std::string& message)
{
    if (submission.accountEvent == FormSubmission::AccountEvent::SignIn)
        UserFlow::TrackSignInFail(message);
    else
        UserFlow::TrackRegFail(message);
}

// The popups of the blocked account and the invalid address go beside the flow, which closes.
template <class TPopup> TPopup* PopupBesideTheFlow(const engine::Template<TPopup>& popupTemplate)
{
    // The parent is looked up before the flow closes, while the flow's object can still be found.
    // Without that object the popup is instantiated with a null parent.
    engine::Object* flowObject = engine::Object::Find("UserFlow");
    engine::Object* parent = flowObject ? flowObject->Parent() : nullptr;
    if (UserFlow::Instance)
        UserFlow::Instance->CloseUserFlow();
    if (!popupTemplate)
        return nullptr;
    TPopup* popup = popupTemplate.Instantiate(parent);
    if (popup)
        popup->GetTransform().SetLocalPosition({0, 0, 0});
    return popup;
}

// The result points into the record, so it must not outlive it. Null means that the detail or its
// validation part is missing.
const Record::ValidationResponses* Validation(const Record& record)
{
    return record.detail && record.detail->ValidationResponses ? &*record.detail->ValidationResponses : nullptr;
}

// Reports the field errors alone. A missing list and an empty one differ: the first is tracked as
// no response, the second ends without showing or tracking a thing.
void PlainVariant(FormController* form, const FormSubmission& submission, const Record& record)
{
    const Record::ValidationResponses* validation = Validation(record);
    // There are two levels of absence here: the pointer is null when an enclosing part is missing,
    // and the optional it points to is empty when only the list is. Both are tested before the
    // list is read.
    const auto* fields = validation && validation->FieldOrDatabaseValidationResponse
                             ? &validation->FieldOrDatabaseValidationResponse->Responses
                             : nullptr;
    if (!fields || !*fields)
    {
        TrackFailure(submission, FormSubmission::NoResponseMessage);
        return;
    }
    if ((*fields)->empty())
        return;
    if (form)
        form->HandleErrors(**fields);
    // Just the first error is tracked, though the form receives the whole list. A blank first
    // message is not tracked.
    if (!(*fields)->front().Message.empty())
        TrackFailure(submission, (*fields)->front().Message);
}

// Checks fields and address independently, so one answer can put errors under both, and then
// tracks a single failure. The first field message takes precedence over the first address
// message. With field status 82 and a different address status, only HandleAddressErrors runs and
// the address message is tracked.
void FullVariant(FormController* form, const FormSubmission& submission, const Record& record)
{
    std::string message;
    if (const Record::ValidationResponses* validation = Validation(record))
    {
        const auto& fields = validation->FieldOrDatabaseValidationResponse;
        if (fields && fields->StatusResponse && fields->StatusResponse->Code != PartPassedCode)
        {
            // A failed status without a list becomes an empty list; the form is still told, and
            // the message stays empty for the address part to fill.
            const std::vector<Record::FieldResponses> responses = fields->Responses.value_or(
                std::vector<Record::FieldResponses>{});
            if (form)
                form->HandleErrors(responses);
            if (!responses.empty())
                message = responses.front().Message;
        }
        const auto& address = validation->AddressValidationResponse;
        if (address && address->StatusResponse && address->StatusResponse->Code != PartPassedCode)
        {
            if (form)
                form->HandleAddressErrors(*address, validation->AddressSuggestions.value_or(
                                                        std::vector<Record::AddressSuggestions>{}));
            if (message.empty() && address->Responses && !address->Responses->empty())
                message = address->Responses->front().Message;
        }
    }
    TrackFailure(submission, message.empty() ? std::string(FormSubmission::NoResponseMessage) : message);
}

// Expects answer.auth to be present, as it is dereferenced without a test; Run checks it before
// calling.
void Succeed(FormController* form, const FormSubmission& submission, Responses::LoginResponse answer,
             const UserFlow::UserCallback& makeCurrent)
{
    if (submission.playRegComplete)
        UserFlow::PlaySoundEffectStatic("RegComplete");
    if (submission.trackSubscriptions && form)
        form->TrackSubscriptionCodes();
    switch (submission.accountEvent)
    {
    case FormSubmission::AccountEvent::SignIn: UserFlow::TrackUserSignIn("Modal"); break;
    case FormSubmission::AccountEvent::Register: UserFlow::TrackUserRegister(); break;
    case FormSubmission::AccountEvent::Upgrade: UserFlow::TrackUserUpgrade(submission.regType); break;
    }
    Utils::Communication::SetAuthTokenData(*answer.auth);
    // Without an rf part the ticket held so far stays in place. FullUpgradeSubmission sends this
    // ticket with an upgrade.
    if (answer.rf)
        QorUserService::AuthTicket = answer.rf->ticket;
    if (submission.emailHubInstall && Utils::QorDataManager::GetAppIdData().emailHubAppInstall && form)
        form->StartTask(Tracker::TrackEmailHubAppInstall());
    // The user passed to makeCurrent is built from QorDataManager::Ud, so saving has to come
    // first. A missing user part is saved as a default one.
    Utils::QorDataManager::SaveUserData(*answer.auth, answer.user.value_or(AppServicesUser{}), answer.rf);
    if (makeCurrent)
        makeCurrent(std::make_shared<QorUser>(Utils::QorDataManager::Ud));
    UserFlow::UpdateAuthTicket();
    if (submission.userLoaded)
        UserFlow::UserLoaded();
    if (UserFlow::Instance)
        UserFlow::Instance->LoadNextForm();
    if (submission.afterSuccess)
        submission.afterSuccess(form);
}

// The account rules are tried in a fixed order, and the first that matches ends the method:
// blocked code, then pstsup, then pstip. With accountRules off, the same answers go straight to
// the error reporting at the end.
void Fail(FormController* form, const FormSubmission& submission, const std::string& errorText,
          const std::string& email)
{
    // An empty or unreadable body (no connection, not JSON) is a record with nothing in it.
    Record record;
    if (errorText.empty() || !engine::json::FromJson(errorText, record))
        record = Record{};

    if (submission.accountRules)
    {
        if (record.code == BlockedAccountCode)
        {
            const auto popupTemplate = form ? form->invalidUser : engine::Template<InvalidUserPopup>{};
            if (InvalidUserPopup* popup = PopupBesideTheFlow(popupTemplate))
                popup->Init(record.redirect_url, record.redirect_copy);
            HideLoader(form);
            return;
        }
        if (!record.pstsup.empty())
        {
            HideLoader(form);
            // The address that was sent goes along as the Email value. It is empty if the payload
            // writer did not set it.
            if (UserFlow::Instance)
                UserFlow::Instance->LoadConfirmEmail(record.pstsup, {{UserFlow::FieldCodeTypes::Email, email}});
            return;
        }
        if (!record.pstip.empty())
        {
            const auto popupTemplate = form ? form->invalidEmail : engine::Template<InvalidEmailPopup>{};
            if (InvalidEmailPopup* popup = PopupBesideTheFlow(popupTemplate))
                popup->Init(email);
            HideLoader(form);
            return;
        }
    }
    // passwordVariant wins when fullVariant is set too.
    if (submission.passwordVariant)
        FormSubmission::ReportFieldErrors(form, record);
    else if (submission.fullVariant)
        FullVariant(form, submission, record);
    else
        PlainVariant(form, submission, record);
    HideLoader(form);
}

} // namespace

// An unreadable text and an answer without field errors both give an empty list, so the caller
// cannot tell them apart.
std::vector<Record::FieldResponses> FormSubmission::FieldErrors(const std::string& errorText)
{
    Record record;
    if (errorText.empty() || !engine::json::FromJson(errorText, record))
        return {};
    return FieldErrors(record);
}

std::vector<Record::FieldResponses> FormSubmission::FieldErrors(const Record& record)
{
    const Record::ValidationResponses* validation = Validation(record);
    if (!validation || !validation->FieldOrDatabaseValidationResponse)
        return {};
    return validation->FieldOrDatabaseValidationResponse->Responses.value_or(std::vector<Record::FieldResponses>{});
}

// A failed read is replaced by a blank record, so nothing half-read reaches the report and the
// failure is tracked as no response.
void FormSubmission::ReportFieldErrors(FormController* form, const std::string& errorText)
{
    Record record;
    if (errorText.empty() || !engine::json::FromJson(errorText, record))
        record = Record{};
    ReportFieldErrors(form, record);
}

// Tracking does not depend on the form: with a null form the errors are not shown, but the first
// message is still tracked.
void FormSubmission::ReportFieldErrors(FormController* form, const Record& record)
{
    const std::vector<Record::FieldResponses> errors = FieldErrors(record);
    if (errors.empty())
    {
        UserFlow::TrackRegFail(NoResponseMessage);
        return;
    }
    if (form)
        form->HandleErrors(errors);
    if (!errors.front().Message.empty())
        UserFlow::TrackRegFail(errors.front().Message);
}

UserFlow::UserCallback FormSubmission::MakeCurrent()
{
    // A null user leaves the current one as it is.
    return [](Qor::UserPtr user) {
        if (user)
            QorUserService::User = std::move(user);
    };
}

std::string FormSubmission::TrackingToken()
{
    return Tracker::EmailHubCampaignInfo::TextOf(Tracker::emailHubCampaignInfo.TrackingToken);
}

// The parameters are taken by value because the coroutine keeps them in its own frame across the
// await; references could dangle by the time it resumes.
engine::Task<void> FormSubmission::Run(engine::Handle<FormController> formHandle, FormSubmission submission,
                                       UserFlow::UserCallback makeCurrent)
{
    FormController* form = formHandle.Get();
    if (!form)
        co_return;
    if (UserFlow::Instance)
        UserFlow::Instance->ShowLoader(LoadingMessage);
    std::string email;
    // The payload writer also fills email, which Fail needs later for the popup or the
    // confirmation form. A submission without a writer sends an empty JSON object.
    const std::string json = submission.payload ? submission.payload(*form, TrackingToken(), email) : "{}";

    // The callbacks share ownership of these strings with the coroutine, so a copy of a callback
    // kept elsewhere still writes to live memory.
    auto success = std::make_shared<std::string>();
    auto error = std::make_shared<std::string>();
    Utils::Communication::ResponseCallback keepSuccess = [success](const std::string& text) { *success = text; };
    Utils::Communication::ResponseCallback keepError = [error](const std::string& text) { *error = text; };
    engine::Task<void> call =
        Utils::Communication::MakeServerCall(submission.method, Utils::Communication::AppServicesUrl(submission.path),
                                             json, true, true, std::move(keepSuccess), std::move(keepError));
    co_await call;

    // The pointer from before the await may dangle by now; the handle gives null if the form was
    // destroyed.
    form = formHandle.Get();
    // Only an answer that reads as a sign-in with an access token is a success: nothing else may
    // store a token, so any other success text counts as no answer at all.
    Responses::LoginResponse answer;
    // The order of the tests matters: auth is an optional and is checked before its token is read.
    // When a success text is rejected, Fail receives an empty string and not the text. A success
    // body of "{}" has no auth, so Fail works on a blank record and PlainVariant tracks
    // NoResponseMessage.
    if (!success->empty() && engine::json::FromJson(*success, answer) && answer.auth && !answer.auth->token.empty())
        Succeed(form, submission, std::move(answer), makeCurrent);
    else
        Fail(form, submission, success->empty() ? *error : std::string(), email);
    // Looked up once more, since handling the answer can close the flow or load another form, and
    // this one may be gone.
    if (FormController* still = formHandle.Get())
        still->EndSubmit();
}

// Only the failure path hides the loader here; after a success that is left to onSent.
engine::Task<void> FormSubmission::RunPasswordMail(engine::Handle<FormController> formHandle, std::string path,
                                                   bool trackFailures,
                                                   std::function<void(const std::string& email)> onSent)
{
    FormController* form = formHandle.Get();
    if (!form)
        co_return;
    if (UserFlow::Instance)
        UserFlow::Instance->ShowLoader(LoadingMessage);
    Payloads::ResetPasswordPayload payload;
    payload.email = form->InputText(UserFlow::FieldCodeTypes::Email);
    payload.tracking_token = TrackingToken();

    // A flag of its own is needed because an empty error text does not show whether the request
    // failed.
    auto failed = std::make_shared<bool>(false);
    auto error = std::make_shared<std::string>();
    Utils::Communication::ResponseCallback ignoreSuccess = [](const std::string&) {};
    Utils::Communication::ResponseCallback keepError = [failed, error](const std::string& text) {
        *failed = true;
        *error = text;
    };
    engine::Task<void> call =
        Utils::Communication::MakeServerCall("POST", Utils::Communication::AppServicesUrl(path),
                                             engine::json::ToJson(payload), true, true, std::move(ignoreSuccess),
                                             std::move(keepError));
    co_await call;

    form = formHandle.Get();
    // A request that failed without a body (no connection, time-out) failed all the same.
    if (*failed)
    {
        if (trackFailures)
            ReportFieldErrors(form, *error);
        else if (form)
        {
            // The untracked path: errors appear under their fields, and an empty list leaves the
            // form untouched.
            if (const auto errors = FieldErrors(*error); !errors.empty())
                form->HandleErrors(errors);
        }
        HideLoader(form);
    }
    else if (onSent)
        onSent(payload.email);
    if (FormController* still = formHandle.Get())
        still->EndSubmit();
}

} // namespace qor::Objects::Controllers::Registration
