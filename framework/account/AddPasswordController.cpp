/*
 * Submits a new password for the current account. The continue button leads to AddPassword, which
 * queues a coroutine; that one fills in a FormSubmission and leaves the sending and the handling
 * of the answer to FormSubmission::Run.
 */
#include "framework/account/AddPasswordController.h"

#include "framework/account/FormSubmission.h"
#include "framework/core/Controller.h"
#include "framework/exchange/PromoManager.h"
#include "framework/records/AccountPayloads.h"

#include "engine/json/Record.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{

// Leaves the e-mail parameter untouched, since this request carries just the password and the
// tracking token.
std::string Payload(FormController& form, const std::string& trackingToken, std::string& /*email*/)
{
    Payloads::AddPasswordPayload payload;
    payload.password = form.InputText(UserFlow::FieldCodeTypes::Password);
    payload.tracking_token = trackingToken;
    return engine::json::ToJson(payload);
}

} // namespace

void AddPasswordController::Init()
{
    BindContinueButton([this] { AddPassword(); });
}

void AddPasswordController::AddPassword()
{
    // The completion callback is made after the submit is granted, so a refused tap queues
    // nothing.
    if (TryBeginSubmit())
        Controller::AddToQueue(AddPasswordCo(FormSubmission::MakeCurrent()));
}

engine::Task<void> AddPasswordController::AddPasswordCo(UserFlow::UserCallback completion)
{
    FormSubmission submission;
    submission.method = "PUT";
    submission.path = "/v1/user/password/add";
    submission.payload = Payload;
    submission.accountEvent = FormSubmission::AccountEvent::Upgrade;
    submission.regType = "AddPassword";
    submission.accountRules = false;
    submission.passwordVariant = true;
    submission.emailHubInstall = false;
    // Both the form and the promo manager may be absent by the time this runs, and then the promo
    // check is skipped.
    submission.afterSuccess = [](FormController* form) {
        // The promo check, owned by the form.
        if (form && PromoManager::Instance)
            form->StartTask(PromoManager::Instance->GetPromoResponse(std::nullopt));
    };
    return FormSubmission::Run(this, std::move(submission), std::move(completion));
}

} // namespace qor::Objects::Controllers::Registration
