#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// The short registration: e-mail and password to POST "/v1/user/account".
class MiniRegController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues RegisterUser (one submission at a time).
    void Register();
    engine::Task<void> RegisterUser(UserFlow::UserCallback makeCurrent);
};

} // namespace qor::Objects::Controllers::Registration
