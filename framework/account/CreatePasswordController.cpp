/*
 * Requests a set-password mail through the shared password-mail routine. The continue button
 * queues the request if no other submit is under way, and the callback leads to the sent screen.
 */
#include "framework/account/CreatePasswordController.h"

#include "framework/account/FormSubmission.h"
#include "framework/core/Controller.h"

namespace qor::Objects::Controllers::Registration
{

void CreatePasswordController::Init()
{
    BindContinueButton([this] { SetPassword(); });
}

void CreatePasswordController::SetPassword()
{
    if (TryBeginSubmit())
        Controller::AddToQueue(ResetPasswordCo());
}

engine::Task<void> CreatePasswordController::ResetPasswordCo()
{
    return FormSubmission::RunPasswordMail(this, "/v1/user/password/set", true, [](const std::string& email) {
        // Tracked before the screen change, and even when no UserFlow instance exists.
        UserFlow::TrackUserUpgrade("AddPassword");
        if (UserFlow::Instance)
            UserFlow::Instance->LoadCreateSent({{UserFlow::FieldCodeTypes::Email, email}});
    });
}

} // namespace qor::Objects::Controllers::Registration
