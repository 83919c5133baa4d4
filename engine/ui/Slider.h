/*
 * Declares a widget that holds one number and mirrors it in two optional rectangles. The value
 * setters funnel into the private Set, whose flag decides whether listeners hear of a change.
 * Setters for the range, rounding, direction and rectangles also refresh the visuals.
 */
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui
{

class RectTransform;

// A value between minValue and maxValue, set by dragging along the slider or from code. The fill
// rectangle's far anchor and the handle's anchors follow the normalised value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    // The first-named end is where the minimum lies: TopToBottom puts a normalised 0 at anchor 1,
    // the top.
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom
    };

    // Also fires when a new range or whole-number setting alters the stored value, not just on
    // drags.
    UiEvent<float> onValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    float MinValue() const { return _min; }
    void SetMinValue(float value);
    float MaxValue() const { return _max; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction d);

    RectTransform* FillRect() const { return _fill.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);

    float _min = 0;
    float _max = 1;
    // Changed only in Set, so after a change it holds the clamped and possibly rounded result, not
    // necessarily what the caller passed.
    float _value = 0;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
};

} // namespace engine::ui
