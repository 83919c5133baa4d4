/*
 * Shows the e-mail address from the form defaults in a locked field, and keeps the code and
 * defaults so that the continue button can pass both to the send screen.
 */
#include "framework/account/ConfirmEmailController.h"

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"

namespace qor::Objects::Controllers::Registration
{

void ConfirmEmailController::Init(const std::string& pstsup, const Defaults& defaults)
{
    _pstsup = pstsup;
    _defaults = defaults;
    BindContinueButton([this] { ShowSendPage(); });
    if (engine::ui::InputField* field = emailLabel.Get())
    {
        // Switched off during the changes, so the field comes back with text and lock in place.
        // Without an e-mail default the text is empty.
        field->GetObject().SetActive(false);
        const auto email = defaults.find(FieldCodeTypes::Email);
        field->SetText(email != defaults.end() ? email->second : std::string());
        field->SetInteractable(false);
        field->GetObject().SetActive(true);
    }
}

void ConfirmEmailController::ShowSendPage()
{
    if (UserFlow::Instance)
        UserFlow::Instance->LoadSendEmail(_pstsup, _defaults);
}

} // namespace qor::Objects::Controllers::Registration
