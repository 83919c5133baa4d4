#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// The registration with e-mail, password and name, to POST "/v1/user/account". Its success
// marks the user as loaded by the flow, so closing the flow later reloads the user.
class MiniRegPlusController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues RegisterUser (one submission at a time).
    void Register();
    engine::Task<void> RegisterUser(UserFlow::UserCallback makeCurrent);
};

} // namespace qor::Objects::Controllers::Registration
