#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine::ui
{
class Button;
}

namespace qor::Objects::Controllers::Registration
{

// Signs an existing account in (shown as Login and, before an upgrade, as Validate): e-mail and
// password to POST "/v1/auth/login".
class LoginController final : public FormController
{
public:
    // Optional: opens the reset-password form.
    engine::Handle<engine::ui::Button> forgotPassword;

    void Init() override;
    // The continue button's on state: queues LoginCo (one submission at a time).
    void Login();
    engine::Task<void> LoginCo(UserFlow::UserCallback makeCurrent);
};

} // namespace qor::Objects::Controllers::Registration
