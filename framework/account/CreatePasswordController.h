#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// Asks the server to mail the set-password link to the typed address (POST
// "/v1/user/password/set"); the sent screen follows a successful request.
class CreatePasswordController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues ResetPasswordCo (one request at a time).
    void SetPassword();
    engine::Task<void> ResetPasswordCo();
};

} // namespace qor::Objects::Controllers::Registration
