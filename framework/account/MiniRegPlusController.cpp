/*
 * Registers an account from e-mail, password and name. Register queues the task that RegisterUser
 * obtains from FormSubmission::Run, and Payload builds the JSON body from the form's fields.
 */
#include "framework/account/MiniRegPlusController.h"

#include "framework/account/FormSubmission.h"
#include "framework/core/Controller.h"
#include "framework/records/AccountPayloads.h"

#include "engine/json/Record.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{
using Code = UserFlow::FieldCodeTypes;

// Sets `email` to the address placed in the body, so the submission need not read the form a
// second time.
std::string Payload(FormController& form, const std::string& trackingToken, std::string& email)
{
    Payloads::MiniRegPlusPayload payload;
    payload.email = form.InputText(Code::Email);
    payload.password = form.InputText(Code::Password);
    payload.first_name = form.InputText(Code::FirstName);
    payload.last_name = form.InputText(Code::LastName);
    payload.tracking_token = trackingToken;
    email = payload.email;
    return engine::json::ToJson(payload);
}
} // namespace

void MiniRegPlusController::Init()
{
    BindContinueButton([this] { Register(); });
}

void MiniRegPlusController::Register()
{
    // The guard comes first: MakeCurrent and RegisterUser are evaluated only once the submit has
    // been accepted.
    if (TryBeginSubmit())
        Controller::AddToQueue(RegisterUser(FormSubmission::MakeCurrent()));
}

engine::Task<void> MiniRegPlusController::RegisterUser(UserFlow::UserCallback makeCurrent)
{
    FormSubmission submission;
    submission.method = "POST";
    submission.path = "/v1/user/account";
    submission.payload = Payload;
    submission.accountEvent = FormSubmission::AccountEvent::Register;
    submission.accountRules = true;
    submission.fullVariant = false;
    submission.playRegComplete = true;
    submission.trackSubscriptions = false;
    // Set here but not for LoginController, whose submission otherwise uses the same account
    // rules; keep the two apart when copying settings.
    submission.userLoaded = true;
    return FormSubmission::Run(this, std::move(submission), std::move(makeCurrent));
}

} // namespace qor::Objects::Controllers::Registration
