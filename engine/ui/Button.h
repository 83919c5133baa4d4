#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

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

} // namespace engine::ui
