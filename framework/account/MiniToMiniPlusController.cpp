/*
 * Sends the names typed by a signed-in mini account as an upgrade. UpdateName queues the task from
 * RegisterUser, which passes its settings and the Payload function to FormSubmission::Run.
 */
#include "framework/account/MiniToMiniPlusController.h"

#include "framework/account/FormSubmission.h"
#include "framework/core/Controller.h"
#include "framework/core/QorUserService.h"
#include "framework/records/AccountPayloads.h"

#include "engine/json/Record.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{
using Code = UserFlow::FieldCodeTypes;

// Leaves `email` as the caller set it, since this form sends no address; the parameter stays so
// that the function fits the submission's payload signature.
std::string Payload(FormController& form, const std::string& trackingToken, std::string& /*email*/)
{
    Payloads::MiniToMiniPlusPayload payload;
    // The ticket stands in for e-mail and password in this body, and is read when the body is
    // built, not when the form is bound.
    payload.auth_ticket = QorUserService::AuthTicket;
    payload.first_name = form.InputText(Code::FirstName);
    payload.last_name = form.InputText(Code::LastName);
    payload.tracking_token = trackingToken;
    return engine::json::ToJson(payload);
}
} // namespace

void MiniToMiniPlusController::Init()
{
    BindContinueButton([this] { UpdateName(); });
}

void MiniToMiniPlusController::UpdateName()
{
    if (TryBeginSubmit())
        Controller::AddToQueue(RegisterUser(FormSubmission::MakeCurrent()));
}

engine::Task<void> MiniToMiniPlusController::RegisterUser(UserFlow::UserCallback makeCurrent)
{
    FormSubmission submission;
    submission.method = "PUT";
    submission.path = "/v1/user/name";
    submission.payload = Payload;
    submission.accountEvent = FormSubmission::AccountEvent::Upgrade;
    submission.regType = "MiniReg+";
    // Off here, while the login and registration submissions that send an e-mail and password turn
    // it on.
    submission.accountRules = false;
    submission.fullVariant = false;
    submission.playRegComplete = true;
    submission.trackSubscriptions = false;
    submission.userLoaded = false;
    return FormSubmission::Run(this, std::move(submission), std::move(makeCurrent));
}

} // namespace qor::Objects::Controllers::Registration
