#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <functional>

namespace engine::ui
{

// A tap target: onClick runs when a press is released over the same button while it is
// interactable.
class Button : public Selectable, public IPointerClickHandler
{
public:
    UiEvent<> onClick;

    // What a tap does, from code: runs onClick when the button is active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

// Replaces every listener of the button's onClick with `action` (none when it is empty); nothing
// without a button.
void Rebind(const Handle<Button>& button, std::function<void()> action);

} // namespace engine::ui
