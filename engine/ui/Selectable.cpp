/*
 * Keeps a widget's pressed, hovered and selected flags in step with pointer and selection events,
 * and decides whether it may be used. Only a press is gated by IsInteractable; release, hover and
 * selection events are recorded regardless.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui
{

void Selectable::SetInteractable(bool value)
{
    if (_interactable == value)
        return;
    // Stored before deselecting, so callbacks run by the selection change already read the new
    // flag.
    _interactable = value;
    if (!value && EventSystem::Current().CurrentSelectedObject() == &GetObject())
        EventSystem::Current().SetSelectedObject(nullptr);
    OnInteractableChanged();
}

bool Selectable::IsInteractable() const
{
    return _interactable && IsAlive() && IsActiveAndEnabled() && CanvasGroup::InteractableFor(GetObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

void Selectable::Select()
{
    // A call made while a selection change is under way is dropped, not queued.
    if (EventSystem::Current().AlreadySelecting())
        return;
    EventSystem::Current().SetSelectedObject(&GetObject());
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    _pressed = true;
    Select();
}

// Unconditional, so a widget made non-interactable while held still loses its pressed state.
void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }

void Selectable::OnPointerEnter(PointerEventData&) { _hovered = true; }

void Selectable::OnPointerExit(PointerEventData&) { _hovered = false; }

void Selectable::OnSelect(BaseEventData&) { _selected = true; }

void Selectable::OnDeselect(BaseEventData&) { _selected = false; }

void Selectable::OnDisable()
{
    _pressed = false;
    _hovered = false;
}

} // namespace engine::ui
