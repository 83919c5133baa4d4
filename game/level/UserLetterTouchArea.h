#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace GameObjects
{

class UserLetter;

// The touch target of one wheel letter (a raycast graphic on the same object). Forwards the
// finger's enter, down and up to its letter, except when the screen reader was on as it started:
// then the letter's own button takes taps.
class UserLetterTouchArea final : public engine::Component,
                                  public engine::ui::IPointerDownHandler,
                                  public engine::ui::IPointerEnterHandler,
                                  public engine::ui::IPointerUpHandler
{
public:
    UserLetter* parentLetter = nullptr;

    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;

protected:
    // Read again at Start; Awake covers touches delivered before the first Start.
    void Awake() override;
    void Start() override;

private:
    bool _disablePointerFunctions = false;
};

} // namespace GameObjects
