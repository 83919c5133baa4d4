/*
 * Binds the login form's buttons and describes the sign-in request. A click goes through Login,
 * which queues the task LoginCo gets from FormSubmission::Run; the shared submission code does the
 * rest, using the Payload function given to it.
 */
#include "framework/account/LoginController.h"

#include "framework/account/FormSubmission.h"
#include "framework/core/Controller.h"
#include "framework/records/AccountPayloads.h"

#include "engine/json/Record.h"
#include "engine/ui/Button.h"

namespace qor::Objects::Controllers::Registration
{

namespace
{
using Code = UserFlow::FieldCodeTypes;

// Reads the fields when called, not when the form is bound, and returns the address through
// `email`, so the caller holds the same one that went into the JSON.
std::string Payload(FormController& form, const std::string& trackingToken, std::string& email)
{
    Payloads::LoginPayload payload;
    payload.email = form.InputText(Code::Email);
    payload.password = form.InputText(Code::Password);
    payload.tracking_token = trackingToken;
    email = payload.email;
    return engine::json::ToJson(payload);
}
} // namespace

void LoginController::Init()
{
    BindContinueButton([this] { Login(); });
    if (engine::ui::Button* button = forgotPassword.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { ForgotPasswordBtnClick(); });
    }
}

void LoginController::Login()
{
    // When TryBeginSubmit refuses, no task is created and nothing joins the queue.
    if (TryBeginSubmit())
        Controller::AddToQueue(LoginCo(FormSubmission::MakeCurrent()));
}

engine::Task<void> LoginController::LoginCo(UserFlow::UserCallback makeCurrent)
{
    FormSubmission submission;
    submission.method = "POST";
    submission.path = "/v1/auth/login";
    // The function itself is handed over; no field is read here.
    submission.payload = Payload;
    submission.accountEvent = FormSubmission::AccountEvent::SignIn;
    submission.accountRules = true;
    submission.fullVariant = false;
    submission.playRegComplete = false;
    submission.trackSubscriptions = false;
    submission.userLoaded = false;
    return FormSubmission::Run(this, std::move(submission), std::move(makeCurrent));
}

} // namespace qor::Objects::Controllers::Registration
