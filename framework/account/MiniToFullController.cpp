/*
 * Binds the mini account's upgrade form to a queued submission and fills its dropdowns once the
 * base start-up is done.
 */
#include "framework/account/MiniToFullController.h"

#include "framework/account/FormSubmission.h"
#include "framework/account/FullUpgrade.h"
#include "framework/core/Controller.h"

namespace qor::Objects::Controllers::Registration
{

void MiniToFullController::Init()
{
    BindContinueButton([this] { UpdateUser(); });
}

void MiniToFullController::UpdateUser()
{
    if (TryBeginSubmit())
        Controller::AddToQueue(MiniPlusToFullRegister(FormSubmission::MakeCurrent()));
}

engine::Task<void> MiniToFullController::MiniPlusToFullRegister(UserFlow::UserCallback makeCurrent)
{
    // Passing false selects the mini-account form of the shared upgrade request;
    // MiniPlusToFullController passes true and is otherwise wired the same way.
    return FormSubmission::Run(this, FullUpgradeSubmission(false), std::move(makeCurrent));
}

void MiniToFullController::Start()
{
    FormController::Start();
    FillRegistrationDropdowns();
}

} // namespace qor::Objects::Controllers::Registration
