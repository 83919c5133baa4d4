/*
 * Fills the label before opening the popup; Start runs the base start-up, then leaves ClosePopup
 * as the close button's one handler, so starting again cannot stack handlers.
 */
#include "framework/account/InvalidEmailPopup.h"

#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace qor::Objects::Controllers::Registration
{

void InvalidEmailPopup::Init(const std::string& email)
{
    if (engine::text::Label* text = emailLabel.Get())
        text->SetText(email);
    Open();
}

void InvalidEmailPopup::Start()
{
    FormPopup::Start();
    if (engine::ui::Button* button = closeBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { ClosePopup(); });
    }
}

} // namespace qor::Objects::Controllers::Registration
