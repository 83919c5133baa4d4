/*
 * Declares a scrolling viewport's settings, event entry points and motion state. Pointer input
 * comes in through the drag and scroll handlers, while code can set a normalised position or a
 * velocity. The small inline setters merely store their value, so a new setting has its effect
 * only when later code reads it. Content and viewport are held through handles, so their accessors
 * can return null and callers must test the result.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui
{

class RectTransform;

// A viewport over a larger content rectangle (the content is normally a child of the viewport),
// scrolled by dragging, with inertia after release and, when elastic, a spring back from beyond
// the edges. Normalised positions are 0 at the left/bottom and 1 at the right/top. Movement is
// advanced in LateUpdate on unscaled time.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped
    };

    UiEvent<Vector2> onValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The visible area; the scroll rect's own rectangle when unset.
    RectTransform* Viewport() const { return _viewport.Get(); }
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool value) { _horizontal = value; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool value) { _vertical = value; }
    MovementType GetMovementType() const { return _movementType; }
    void SetMovementType(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float value) { _elasticity = value; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool value) { _inertia = value; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float value) { _decelerationRate = value; }
    float ScrollSensitivity() const { return _scrollSensitivity; }
    void SetScrollSensitivity(float value) { _scrollSensitivity = value; }

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    // Clears the velocity alone: the content stays where it is, and a drag in progress is not
    // ended because _dragging is left as it was.
    void StopMovement() { _velocity = {}; }
    bool Dragging() const { return _dragging; }

    // Not const, unlike the plain accessors, so it cannot be called through a const ScrollRect.
    // The two single-axis getters call it and keep one component.
    Vector2 NormalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    // Axis 0 is x and axis 1, used by the vertical setter, is y. Either can be set without
    // supplying a value for the other.
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // An axis-aligned box held as two corners. Size is a plain subtraction, so min must not exceed
    // max on either axis: min (10, 20) and max (110, 320) give (100, 300).
    struct Bounds
    {
        Vector2 min, max;
        Vector2 Size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    void NotifyIfChanged();

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    float _scrollSensitivity = 1.0f;

    Vector2 _velocity;
    bool _dragging = false;
    bool _scrolling = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Bounds _viewBounds;
    Bounds _contentBounds;
    Bounds _prevViewBounds;
    Bounds _prevContentBounds;
    Vector2 _prevPosition;
    // Starts false because the _prev fields above hold only their initial values until a first
    // state has been recorded.
    bool _hasPrev = false;
};

} // namespace engine::ui
