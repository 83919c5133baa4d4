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

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    Press();
}

} // namespace engine::ui
