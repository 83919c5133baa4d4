/*
 * Sends left clicks and calls from code through one interactable check before onClick runs, and
 * lets code swap the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine::ui
{

void Button::Press()
{
    if (!IsInteractable())
        return;
    onClick.Invoke();
}

void Rebind(const Handle<Button>& button, std::function<void()> action)
{
    Button* target = button.Get();
    if (!target)
        return;
    target->onClick.RemoveAllListeners();
    if (action)
        target->onClick.AddListener(std::move(action));
}

void Button::OnPointerClick(PointerEventData& eventData)
{
    // Filtered here because Press knows nothing of the pointer.
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    Press();
}

} // namespace engine::ui
