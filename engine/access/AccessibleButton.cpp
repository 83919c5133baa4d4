/*
 * Speaks a button's text with its role and state, and sends both clicks and reader activation
 * through one interactable check to onClick.
 */
#include "engine/access/AccessibleButton.h"

namespace engine::access
{

std::string AccessibleButton::SpokenText() const
{
    std::string text = Text();
    // Without text, only the role is spoken, with no leading comma.
    text += text.empty() ? "button" : ", button";
    if (!interactable)
        text += ", dimmed";
    return text;
}

void AccessibleButton::Click()
{
    Activate();
}

bool AccessibleButton::Activate()
{
    if (!interactable)
        return false;
    onClick.Invoke();
    return true;
}

} // namespace engine::access
