/*
 * Binds the upgrade form's continue button to a queued submission that FullUpgradeSubmission
 * describes, and fills the dropdowns at start.
 */
#include "framework/account/MiniPlusToFullController.h"

#include "framework/account/FormSubmission.h"
#include "framework/account/FullUpgrade.h"
#include "framework/core/Controller.h"

namespace qor::Objects::Controllers::Registration
{

void MiniPlusToFullController::Init()
{
    BindContinueButton([this] { UpdateUser(); });
}

void MiniPlusToFullController::UpdateUser()
{
    if (TryBeginSubmit())
        Controller::AddToQueue(MiniPlusToFullRegister(FormSubmission::MakeCurrent()));
}

engine::Task<void> MiniPlusToFullController::MiniPlusToFullRegister(UserFlow::UserCallback makeCurrent)
{
    // Passing true is what sets this request apart from MiniToFullController, which passes false;
    // a change inside FullUpgradeSubmission reaches both forms.
    return FormSubmission::Run(this, FullUpgradeSubmission(true), std::move(makeCurrent));
}

void MiniPlusToFullController::Start()
{
    FormController::Start();
    FillRegistrationDropdowns();
}

} // namespace qor::Objects::Controllers::Registration
