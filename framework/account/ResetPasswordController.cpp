/*
 * Wires the continue button to a queued password-mail request whose callback hands the address to
 * the flow, which then swaps in the sent screen.
 */
#include "framework/account/ResetPasswordController.h"

#include "framework/account/FormSubmission.h"
#include "framework/core/Controller.h"

namespace qor::Objects::Controllers::Registration
{

void ResetPasswordController::Init()
{
    BindContinueButton([this] { ResetPassword(); });
}

void ResetPasswordController::ResetPassword()
{
    if (TryBeginSubmit())
        Controller::AddToQueue(ResetPasswordCo());
}

engine::Task<void> ResetPasswordController::ResetPasswordCo()
{
    return FormSubmission::RunPasswordMail(this, "/v1/user/password/reset", false, [](const std::string& email) {
        // The flow can be destroyed while the request is running, so Instance is checked first.
        if (UserFlow::Instance)
            UserFlow::Instance->LoadResetSent({{UserFlow::FieldCodeTypes::Email, email}});
    });
}

} // namespace qor::Objects::Controllers::Registration
