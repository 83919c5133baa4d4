/*
 * Turns pointer positions and values set from code into one stored number, and places the fill and
 * handle from it. A value change passes through Set, which clamps, stores, moves the visuals and
 * then notifies, so listeners see the slider already updated. Pointer input goes from screen point
 * to local point on the track, then to a fraction from 0 to 1, and joins that path through
 * SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine::ui
{

float Slider::ClampValue(float value) const
{
    // Ordering the bounds lets a reversed range work: with _min 10 and _max 0, an input of 12
    // gives 10.
    float v = Mathf::Clamp(value, std::min(_min, _max), std::max(_min, _max));
    if (_wholeNumbers)
        v = Mathf::Round(v);
    return v;
}

void Slider::Set(float value, bool notify)
{
    const float v = ClampValue(value);
    // Compared after clamping, so setting 12 on a 0 to 10 slider already at 10 does nothing and
    // listeners stay silent.
    if (v == _value)
        return;
    _value = v;
    UpdateVisuals();
    if (notify)
        onValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const
{
    // Equal bounds leave no span to divide by, so the position reads as 0.
    if (Mathf::Approximately(_min, _max))
        return 0;
    return Mathf::InverseLerp(_min, _max, _value);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(_min, _max, value)); }

void Slider::SetMinValue(float value)
{
    _min = value;
    Set(_value, true);
    // Set returns early when the value still fits, yet its fraction has changed: value 5 in 0 to
    // 10 sits at 0.5, but raising the minimum to 2 puts it at 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    _max = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    _wholeNumbers = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction d)
{
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    _fill = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    _handle = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float n = NormalizedValue();
    if (RectTransform* fill = _fill.Get())
    {
        Vector2 aMin = fill->AnchorMin(), aMax = fill->AnchorMax();
        float& lo = vertical ? aMin.y : aMin.x;
        float& hi = vertical ? aMax.y : aMax.x;
        // A reversed fill grows from the far end: at n = 0.25 it spans 0.75 to 1, against 0 to
        // 0.25 otherwise.
        if (reverse)
        {
            lo = 1 - n;
            hi = 1;
        }
        else
        {
            lo = 0;
            hi = n;
        }
        fill->SetAnchors(aMin, aMax);
    }
    if (RectTransform* handle = _handle.Get())
    {
        Vector2 aMin = handle->AnchorMin(), aMax = handle->AnchorMax();
        const float pos = reverse ? 1 - n : n;
        (vertical ? aMin.y : aMin.x) = pos;
        (vertical ? aMax.y : aMax.x) = pos;
        handle->SetAnchors(aMin, aMax);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& eventData)
{
    // The track is the handle's or fill's parent rectangle, or the slider's own.
    const RectTransform* track = nullptr;
    // The parent is measured because the handle's and fill's anchors are fractions of it, so the
    // two scales agree.
    if (RectTransform* h = _handle.Get())
        track = h->ParentRectTransform();
    if (!track)
        if (RectTransform* f = _fill.Get())
            track = f->ParentRectTransform();
    if (!track)
        track = RectTransform::Of(&GetTransform());
    if (!track)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position, local))
        return;
    const engine::Rect r = track->GetRect();
    const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    const bool reverse = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    const float size = vertical ? r.height : r.width;
    if (size <= 0)
        return;
    // With r.x = -100, width 200 and local.x = 50 this gives 0.75, or 0.25 once reversed. Points
    // beyond the ends clamp to 0 or 1, so a drag may run past the track.
    float n = Mathf::Clamp01(((vertical ? local.y - r.y : local.x - r.x)) / size);
    if (reverse)
        n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    // The base call applies its own interactable check to the press and selection, but reports
    // nothing back, so the value change needs the check below.
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
        UpdateFromPointer(eventData);
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (IsInteractable())
        UpdateFromPointer(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

} // namespace engine::ui
