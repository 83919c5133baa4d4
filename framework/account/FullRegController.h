#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace qor::Objects::Controllers::Registration
{

// The full registration (title, name, address, date of birth, e-mail, password, e-mail opt-ins)
// to POST "/v1/user/register".
class FullRegController final : public FormController
{
public:
    void Init() override;
    // The continue button's on state: queues FullRegister (one submission at a time).
    void FullReg();
    engine::Task<void> FullRegister(UserFlow::UserCallback makeCurrent);

protected:
    // The base start-up, then the option lists into the title, state and date dropdowns.
    void Start() override;
};

} // namespace qor::Objects::Controllers::Registration
