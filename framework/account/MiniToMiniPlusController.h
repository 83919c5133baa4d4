#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// Adds first and last name to a mini account: PUT "/v1/user/name" with the auth ticket.
class MiniToMiniPlusController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues RegisterUser (one submission at a time).
    void UpdateName();
    engine::Task<void> RegisterUser(UserFlow::UserCallback makeCurrent);
};

} // namespace qor::Objects::Controllers::Registration
