#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// The forgotten-password form: asks the server to mail a password reset to the typed address
// (POST "/v1/user/password/reset"); the sent screen follows a successful request.
class ResetPasswordController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues ResetPasswordCo (one request at a time).
    void ResetPassword();
    engine::Task<void> ResetPasswordCo();
};

} // namespace qor::Objects::Controllers::Registration
