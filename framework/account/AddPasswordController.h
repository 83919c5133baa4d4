#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// The password asked of an account without one (registration level FULL_REG_SILVER) on its way
// up: PUT "/v1/user/password/add"; the answer signs the user in as a registration does, and the
// promo check follows.
class AddPasswordController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues AddPasswordCo (one submission at a time).
    void AddPassword();
    engine::Task<void> AddPasswordCo(UserFlow::UserCallback completion);
};

} // namespace qor::Objects::Controllers::Registration
