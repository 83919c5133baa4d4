#pragma once

namespace engine::ui
{

class BaseEventData;
class PointerEventData;

// Interfaces that components implement to receive events from the event system. The event system
// sends an event to every enabled component of one object that implements the interface; for
// presses, clicks, drags and scrolls that object is the first one, from the hit object upwards,
// that has such a component.
class IEventSystemHandler
{
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// Sent at the press to the object that would receive drags (before any movement).
class IInitializePotentialDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Sent to the object under the finger when a drag ends over it.
class IDropHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

class IScrollHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

class ISelectHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

class IDeselectHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

} // namespace engine::ui
