#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

#include <map>
#include <memory>
#include <vector>

namespace engine
{
class Object;
}

namespace engine::ui
{

class Graphic;

// Turns touches into user-interface events, as a touch screen delivers them:
//  - a press goes to the first object, from the topmost graphic under the finger upwards, with a
//    pointer-down handler (or, lacking one, a click handler); that object is the press target;
//  - the release goes to the press target wherever the finger is lifted, and a click follows only
//    when the finger is lifted over the same target;
//  - while the finger is down, enter and exit events follow it over objects (every object of the
//    chain from the hit object up to the common parent receives them); lifting sends exits;
//  - drags begin once the finger has moved pixelDragThreshold pixels from the press; when the
//    drag target differs from the press target, the press target gets its release at that moment
//    and no click follows.
// Raycasts look through every enabled canvas: higher effective sortingOrder first, then drawing
// order (later siblings on top). A graphic is hit when it is active and enabled, a raycast target,
// inside every mask above it, and no canvas group above it turns blocksRaycasts off. CanvasGroup
// interactable does not stop rays: widgets check it and ignore the event, so a non-interactable
// button still blocks what lies under it.
//
// Input::PointerDown/Move/Up queue touches; the queue is delivered in the BeforeUpdate phase of the
// next frame (Runtime::Step), or at once through Input::DeliverQueued().
class EventSystem
{
public:
    static EventSystem& Current();

    // A disabled event system sends no events (touches are still counted by Input).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    float PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float pixels) { _dragThreshold = pixels; }

    // The selected object (an input field being edited, the last pressed widget), or null.
    engine::Object* CurrentSelectedObject() const { return _selected.Get(); }
    // Deselects the current object (its deselect handlers run) and selects the new one.
    void SetSelectedObject(engine::Object* object);
    bool AlreadySelecting() const { return _selecting; }

    // Every graphic under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The topmost one, or an invalid result.
    RaycastResult Raycast(Vector2 screenPoint) const;
    // Whether a finger (any when -1) is currently over a user-interface object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The tracked state of a finger that is down, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    // Entry points of the input queue (Input calls them while delivering).
    void ProcessPress(int pointerId, Vector2 position);
    void ProcessMove(int pointerId, Vector2 position);
    void ProcessRelease(int pointerId, Vector2 position);
    void ProcessScroll(Vector2 position, Vector2 scrollDelta);
    // Drops every tracked pointer and the selection (Runtime reset).
    void Reset();

private:
    EventSystem() = default;
    void HandleEnterExit(PointerEventData& data, engine::Object* newEnter);
    void Release(PointerEventData& data, engine::Object* currentOver);
    void ProcessDrag(PointerEventData& data);
    void DeselectIfSelectionChanged(engine::Object* currentOver, BaseEventData& data);

    bool _enabled = true;
    float _dragThreshold = 10.0f;
    Handle<engine::Object> _selected;
    bool _selecting = false;
    // shared: a handler may reset the event system while its pointer's data is in use.
    std::map<int, std::shared_ptr<PointerEventData>> _pointers;
    // The last click per pointer id, for double taps.
    struct LastClick
    {
        Handle<engine::Object> target;
        double time = -1;
        int count = 0;
    };
    std::map<int, LastClick> _lastClicks;
    mutable std::vector<Graphic*> _candidates; // reused by raycasts
};

} // namespace engine::ui
