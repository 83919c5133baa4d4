#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// Takes a mini-plus account to full registration: PUT "/v1/user/account" with the auth ticket
// and the names the account already holds, whatever the form shows.
class MiniPlusToFullController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues MiniPlusToFullRegister (one submission at a time).
    void UpdateUser();
    engine::Task<void> MiniPlusToFullRegister(UserFlow::UserCallback makeCurrent);

protected:
    // The base start-up, then the option lists into the title, state and date dropdowns.
    void Start() override;
};

} // namespace qor::Objects::Controllers::Registration
