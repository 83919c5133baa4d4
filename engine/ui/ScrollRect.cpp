/*
 * Moves a content rectangle behind a view in response to drags, wheel input, inertia and an
 * elastic spring. The handlers and LateUpdate share bounds cached in the view's local space, so
 * UpdateBounds has to run before CalculateOffset or any size is read. Input proposes an anchored
 * position, CalculateOffset tells how far that would leave the view uncovered, and
 * SetContentAnchoredPosition applies the result. LateUpdate then glides or springs the content,
 * measures drag velocity and notifies listeners of changes.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiService.h"

#include <cmath>
#include <limits>

namespace engine::ui
{

namespace
{

float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content dragged `overStretching` beyond the edge actually moves: less and less.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0)
        return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Close to 0.55 of the pull while it is small, and approaching viewSize without reaching it: a
    // pull of 100 on a view of 1000 moves about 52.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// Critically damped spring towards `target` (the usual game-maths smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // The floor keeps omega finite when the elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that would pass the target lands on it instead, and the velocity becomes zero, so the
    // spring does not oscillate.
    if ((target - current > 0.0f) == (output > target))
    {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

} // namespace

void ScrollRect::SetContent(RectTransform* content) { _content = content; }

void ScrollRect::SetViewport(RectTransform* viewport) { _viewport = viewport; }

// Without a viewport the object's own rectangle is the view; the result is null when that is a
// plain transform, so callers check it.
RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* v = _viewport.Get())
        return v;
    return RectTransform::Of(&GetTransform());
}

void ScrollRect::UpdateBounds()
{
    RectTransform* view = ViewRect();
    RectTransform* content = _content.Get();
    if (!view)
        return;
    const engine::Rect vr = view->GetRect();
    _viewBounds = {vr.Min(), vr.Max()};
    if (!content)
    {
        // With equal bounds there is nothing hidden and no edge to correct.
        _contentBounds = _viewBounds;
        return;
    }
    // Content corners in the view's local space.
    const auto corners = content->GetWorldCorners();
    const Matrix4x4 toView = view->WorldToLocalMatrix(); // inverted once for the four corners
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The lowest float is -max(); numeric_limits min() is the smallest positive one and would
    // spoil negative corners.
    Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (const auto& c : corners)
    {
        const Vector2 p = toView.MultiplyPoint(c).XY();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view behaves as if it were view-sized, anchored at its pivot.
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float viewSize = Axis(_viewBounds.Size(), axis);
        const float size = Axis(mx, axis) - Axis(mn, axis);
        const float excess = viewSize - size;
        if (excess > 0)
        {
            // The missing size is added around the pivot. View 0..400, content 300..400 with pivot
            // 1: excess 300, center 350 - 150 = 200, so the bounds become 0..400 and the top edge
            // stays put.
            const float center = (Axis(mn, axis) + Axis(mx, axis)) * 0.5f - excess * (Axis(pivot, axis) - 0.5f);
            Axis(mn, axis) = center - viewSize * 0.5f;
            Axis(mx, axis) = center + viewSize * 0.5f;
        }
    }
    _contentBounds = {mn, mx};
}

// Returns the correction to add after moving the content by `delta`, which has not been applied
// yet. View 0..400, content -600..400, delta -50: the maximum lands on 350, so the offset is +50.
// UpdateBounds makes the content at least view-sized, so at most one edge per axis can be exposed.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (_movementType == MovementType::Unrestricted)
        return offset;
    const Vector2 mn = _contentBounds.min + delta;
    const Vector2 mx = _contentBounds.max + delta;
    for (int axis = 0; axis < 2; ++axis)
    {
        if ((axis == 0 && !_horizontal) || (axis == 1 && !_vertical))
            continue;
        if (Axis(mn, axis) > Axis(_viewBounds.min, axis))
            Axis(offset, axis) = Axis(_viewBounds.min, axis) - Axis(mn, axis);
        else if (Axis(mx, axis) < Axis(_viewBounds.max, axis))
            Axis(offset, axis) = Axis(_viewBounds.max, axis) - Axis(mx, axis);
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    // A switched-off axis keeps its current value, whatever the caller worked out for it.
    const Vector2 current = content->AnchoredPosition();
    if (!_horizontal)
        position.x = current.x;
    if (!_vertical)
        position.y = current.y;
    if (position != current)
    {
        content->SetAnchoredPosition(position);
        // The cached bounds describe the old place until this runs, and callers go on to use them.
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition()
{
    UiService::Prepare();
    UpdateBounds();
    Vector2 out;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float contentSize = Axis(_contentBounds.Size(), axis);
        const float viewSize = Axis(_viewBounds.Size(), axis);
        const float viewMin = Axis(_viewBounds.min, axis);
        const float contentMin = Axis(_contentBounds.min, axis);
        // Nothing is hidden here, and the division below could be by zero, so the answer is just
        // one end or the other.
        if (contentSize <= viewSize)
            Axis(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
        else
            Axis(out, axis) = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    SetNormalizedPositionOnAxis(value.x, 0);
    SetNormalizedPositionOnAxis(value.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis)
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    UiService::Prepare();
    UpdateBounds();
    const float hidden = Axis(_contentBounds.Size(), axis) - Axis(_viewBounds.Size(), axis);
    const float contentMinTarget = Axis(_viewBounds.min, axis) - value * hidden;
    Vector2 position = content->AnchoredPosition();
    // Shifts the anchored position by the distance the minimum edge has to travel. View 0..400,
    // content -150..850, value 1: the target is -600, so the content moves by -450 and its maximum
    // edge meets the view's at 400.
    const float next = Axis(position, axis) + contentMinTarget - Axis(_contentBounds.min, axis);
    if (std::fabs(Axis(position, axis) - next) > 0.01f)
    {
        Axis(position, axis) = next;
        content->SetAnchoredPosition(position);
        // Leftover speed would carry the content away from the requested place in the next
        // LateUpdate.
        Axis(_velocity, axis) = 0;
        UpdateBounds();
    }
}

// Stops content that is still gliding before a drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    RectTransform* view = ViewRect();
    RectTransform* content = _content.Get();
    if (!view || !content || eventData.button != PointerEventData::InputButton::Left)
        return;
    UpdateBounds();
    // Stays zero if the conversion below fails, as it does for an edge-on view.
    _pointerStartLocal = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, _pointerStartLocal);
    _contentStartPosition = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    RectTransform* view = ViewRect();
    RectTransform* content = _content.Get();
    if (!_dragging || !view || !content)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so the elastic resistance
    // applied below does not pile up from event to event.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The bounds belong to the content's present place, so the offset needs the move from there,
    // not from the drag's start.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic)
    {
        // The offset has just put the content back on the edge; subtracting the damped pull lets
        // it out again by less. An offset of -100 on a view of 1000 leaves it about 52 past the
        // edge.
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, _viewBounds.Size().x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, _viewBounds.Size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    RectTransform* content = _content.Get();
    if (!content || !IsActiveAndEnabled())
        return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Stays set until the end of the next LateUpdate, where it makes the elastic spring three
    // times slower.
    _scrolling = true;
    delta.y *= -1; // wheel up moves the content down
    if (_vertical && !_horizontal)
    {
        // With one axis enabled the stronger wheel direction drives it, so a sideways wheel can
        // scroll a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (_horizontal && !_vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * _scrollSensitivity;
    // Only clamped content is corrected here; elastic content may overshoot and is drawn back by
    // LateUpdate.
    if (_movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    const float dt = Time::UnscaledDeltaTime();
    UpdateBounds();
    const Vector2 offset = CalculateOffset({});
    // A held drag owns the position, so spring and inertia wait until it ends.
    if (!_dragging && (offset != Vector2::Zero() || _velocity != Vector2::Zero()) && dt > 0)
    {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (_movementType == MovementType::Elastic && Axis(offset, axis) != 0)
            {
                float speed = Axis(_velocity, axis);
                const float smooth = _scrolling ? _elasticity * 3.0f : _elasticity;
                const float from = Axis(content->AnchoredPosition(), axis);
                Axis(position, axis) = SmoothDamp(from, from + Axis(offset, axis), speed, smooth, dt);
                // Speeds under one unit per second count as rest, so the motion ends instead of
                // fading forever.
                if (std::fabs(speed) < 1)
                    speed = 0;
                Axis(_velocity, axis) = speed;
            }
            else if (_inertia)
            {
                // The rate is the share of speed kept after one second, whatever the frame rate:
                // at 0.25, two frames of half a second each keep 0.5, together 0.25.
                Axis(_velocity, axis) *= std::pow(_decelerationRate, dt);
                if (std::fabs(Axis(_velocity, axis)) < 1)
                    Axis(_velocity, axis) = 0;
                Axis(position, axis) += Axis(_velocity, axis) * dt;
            }
            else
                Axis(_velocity, axis) = 0;
        }
        if (_movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Has to run before NotifyIfChanged, which overwrites _prevPosition. The blend smooths uneven
    // pointer movement: at dt = 0.02 the fresh speed weighs 0.2. This is the speed inertia
    // continues with after release.
    if (_dragging && _inertia && dt > 0 && _hasPrev)
    {
        const Vector2 fresh = (content->AnchoredPosition() - _prevPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10);
    }
    NotifyIfChanged();
    _scrolling = false;
}

void ScrollRect::NotifyIfChanged()
{
    RectTransform* content = _content.Get();
    if (!content)
        return;
    auto same = [](const Bounds& a, const Bounds& b) { return a.min == b.min && a.max == b.max; };
    const Vector2 position = content->AnchoredPosition();
    // The first pass notifies even if nothing moved, because there is no earlier state to compare
    // with.
    if (!_hasPrev || !same(_viewBounds, _prevViewBounds) || !same(_contentBounds, _prevContentBounds) ||
        position != _prevPosition)
    {
        // NormalizedPosition refreshes the bounds saved below, while `position` was read before
        // the call, so content moved by a listener differs from _prevPosition and is reported by
        // the next LateUpdate.
        onValueChanged.Invoke(NormalizedPosition());
        _prevViewBounds = _viewBounds;
        _prevContentBounds = _contentBounds;
        _prevPosition = position;
        _hasPrev = true;
    }
}

void ScrollRect::OnDisable()
{
    // OnDrag does nothing from here until another OnBeginDrag, so an interrupted drag does not
    // resume.
    _dragging = false;
    _scrolling = false;
    _velocity = {};
}

} // namespace engine::ui
