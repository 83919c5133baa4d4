/*
 * Shows the address found in the defaults and makes the continue button close the whole flow.
 */
#include "framework/account/ResetSentController.h"

#include "engine/text/Label.h"

namespace qor::Objects::Controllers::Registration
{

void ResetSentController::Init(const Defaults& defaults)
{
    BindContinueButton([] {
        if (UserFlow::Instance)
            UserFlow::Instance->CloseUserFlow();
    });
    if (engine::text::Label* label = emailLabel.Get())
    {
        // Defaults without an Email entry blank the label instead of leaving the text of the
        // template.
        const auto email = defaults.find(FieldCodeTypes::Email);
        label->SetText(email != defaults.end() ? email->second : std::string());
    }
    CheckFormStatus();
}

} // namespace qor::Objects::Controllers::Registration
