#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiService.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace engine::ui
{

namespace
{

constexpr double DoubleTapSeconds = 0.3;

Canvas* EnabledCanvasOn(const engine::Object& o)
{
    for (Canvas* c : o.GetComponents<Canvas>())
        if (c->Enabled())
            return c;
    return nullptr;
}

// Masks and canvas groups between the graphic and its sorting canvas.
bool PassesFilters(const Graphic& graphic, Vector2 point)
{
    bool ignoreParentGroups = false;
    for (const engine::Object* o = &graphic.GetObject(); o; o = o->Parent())
    {
        for (Mask* m : o->GetComponents<Mask>())
            if (!m->IsRaycastLocationValid(point))
                return false;
        for (RectMask2D* m : o->GetComponents<RectMask2D>())
            if (!m->IsRaycastLocationValid(point))
                return false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
        {
            if (!g->Enabled() || ignoreParentGroups)
                continue;
            if (g->IgnoreParentGroups())
                ignoreParentGroups = true;
            if (!g->BlocksRaycasts())
                return false;
        }
        Canvas* c = EnabledCanvasOn(*o);
        if (c && c->OverrideSorting())
            break;
    }
    return true;
}

// What the raycast walk needs to know of a component's class: found with dynamic_cast once per
// class, so that the walk over every object of the scene casts nothing. Keyed by the address of the
// class's type_info (a class seen under two addresses just has two equal entries).
struct UiKind
{
    bool canvas = false;
    bool raycaster = false;
    bool graphic = false;
};

std::unordered_map<const std::type_info*, UiKind> g_uiKinds;
void ResetUiKinds() { g_uiKinds.clear(); }
VOR_REGISTER_STATICS("engine::ui::EventSystem kinds", engine::StaticState::Layer::Engine, &ResetUiKinds)

const UiKind& KindOf(Component& c)
{
    const std::type_info* type = &typeid(c);
    auto it = g_uiKinds.find(type);
    if (it == g_uiKinds.end())
    {
        UiKind kind;
        kind.canvas = dynamic_cast<Canvas*>(&c) != nullptr;
        kind.raycaster = dynamic_cast<GraphicRaycaster*>(&c) != nullptr;
        kind.graphic = dynamic_cast<Graphic*>(&c) != nullptr;
        it = g_uiKinds.emplace(type, kind).first;
    }
    return it->second;
}

struct Collector
{
    Vector2 point;
    int depth = 0;
    std::vector<RaycastResult>* out;

    void Visit(engine::Object& o, Canvas* sorting)
    {
        if (!o.ActiveInHierarchy())
            return;
        const auto& components = o.ComponentList();
        bool anyCanvas = false;
        bool anyGraphic = false;
        Canvas* c = nullptr;
        GraphicRaycaster* raycaster = nullptr;
        for (const auto& component : components)
        {
            if (!component->IsAlive())
                continue;
            const UiKind& kind = KindOf(*component);
            if (kind.canvas)
            {
                anyCanvas = true;
                auto* canvas = static_cast<Canvas*>(component.get());
                if (!c && canvas->Enabled())
                    c = canvas;
            }
            if (kind.raycaster && !raycaster)
                raycaster = static_cast<GraphicRaycaster*>(component.get());
            anyGraphic = anyGraphic || kind.graphic;
        }
        if (anyCanvas && !c)
            return; // a switched-off canvas hides its whole subtree
        if (c)
        {
            if (raycaster && !raycaster->Enabled())
                return;
            if (c->OverrideSorting() || !sorting)
                sorting = c;
        }
        for (size_t i = 0; anyGraphic && i < components.size(); ++i)
        {
            Component* component = components[i].get();
            if (!component->IsAlive() || !KindOf(*component).graphic)
                continue;
            Graphic* g = static_cast<Graphic*>(component);
            if (!g->IsActiveAndEnabled())
                continue;
            const int d = depth++;
            if (!g->RaycastTarget() || !g->Raycast(point) || !PassesFilters(*g, point))
                continue;
            RaycastResult r;
            r.object = &o;
            r.graphic = g;
            r.canvas = sorting;
            r.screenPosition = point;
            r.sortingOrder = sorting ? sorting->SortingOrder() : 0;
            r.depth = d;
            out->push_back(r);
        }
        // The walk changes nothing, so the children are read in place rather than copied.
        for (int i = 0; i < o.ChildCount(); ++i)
            Visit(*o.GetChild(i), sorting);
    }
};

} // namespace

EventSystem& EventSystem::Current()
{
    static EventSystem system;
    UiService::EnsureInstalled();
    return system;
}

void EventSystem::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!enabled)
    {
        // Fingers that are down lose their targets without further events, as when the input
        // module goes away.
        _pointers.clear();
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    UiService::Prepare();
    std::vector<RaycastResult> results;
    Collector collector{screenPoint, 0, &results};
    for (Canvas* canvas : Runtime::Current().FindObjectsOfType<Canvas>())
        if (canvas->IsRootCanvas())
            collector.Visit(canvas->GetObject(), nullptr);
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return results;
}

RaycastResult EventSystem::Raycast(Vector2 screenPoint) const
{
    auto all = RaycastAll(screenPoint);
    return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    for (const auto& [id, data] : _pointers)
        if ((pointerId < 0 || id == pointerId) && data->pointerEnter.Get())
            return true;
    return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const
{
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.get();
}

void EventSystem::SetSelectedObject(engine::Object* object)
{
    if (_selecting)
        return; // a select handler selecting something else: ignored, as re-entry would recurse
    if (_selected.Get() == object)
        return;
    _selecting = true;
    BaseEventData data;
    data.selectedObject = _selected;
    ExecuteEvents::Execute<IDeselectHandler>(_selected.Get(), data,
                                             [](IDeselectHandler& h, BaseEventData& d) { h.OnDeselect(d); });
    _selected = object;
    data.selectedObject = _selected;
    ExecuteEvents::Execute<ISelectHandler>(object, data,
                                           [](ISelectHandler& h, BaseEventData& d) { h.OnSelect(d); });
    _selecting = false;
}

void EventSystem::DeselectIfSelectionChanged(engine::Object* currentOver, BaseEventData&)
{
    engine::Object* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOver);
    if (selectHandler != _selected.Get())
        SetSelectedObject(nullptr);
}

void EventSystem::HandleEnterExit(PointerEventData& data, engine::Object* newEnter)
{
    auto exit = [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); };
    auto enter = [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); };
    if (!newEnter || !data.pointerEnter.Get())
    {
        // Innermost first: the chain from the entered object up, then anything else still hovered.
        auto hovered = data.hovered;
        data.hovered.clear();
        std::vector<engine::Object*> order;
        for (engine::Object* t = data.pointerEnter.Get(); t; t = t->Parent())
            for (auto& h : hovered)
                if (h.Get() == t)
                {
                    order.push_back(t);
                    h = nullptr;
                }
        for (auto& h : hovered)
            if (engine::Object* o = h.Get())
                order.push_back(o);
        for (engine::Object* o : order)
            ExecuteEvents::Execute<IPointerExitHandler>(o, data, exit);
        if (!newEnter)
        {
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (data.pointerEnter.Get() == newEnter)
        return;

    // The deepest common ancestor keeps its hover: only the branches below it change.
    engine::Object* common = nullptr;
    if (engine::Object* old = data.pointerEnter.Get())
        for (engine::Object* a = old; a && !common; a = a->Parent())
            for (engine::Object* b = newEnter; b; b = b->Parent())
                if (a == b)
                {
                    common = a;
                    break;
                }

    if (engine::Object* old = data.pointerEnter.Get())
        for (engine::Object* t = old; t && t != common; t = t->Parent())
        {
            ExecuteEvents::Execute<IPointerExitHandler>(t, data, exit);
            std::erase_if(data.hovered, [t](const Handle<engine::Object>& h) { return h.Get() == t || !h.Get(); });
        }
    data.pointerEnter = newEnter;
    for (engine::Object* t = newEnter; t && t != common; t = t->Parent())
    {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, data, enter);
        data.hovered.emplace_back(t);
    }
}

void EventSystem::ProcessPress(int pointerId, Vector2 position)
{
    if (!_enabled)
        return;
    if (auto it = _pointers.find(pointerId); it != _pointers.end())
    {
        // A second press without a release: finish the first one where it is.
        std::shared_ptr<PointerEventData> old = it->second;
        _pointers.erase(it);
        Release(*old, old->pointerCurrentRaycast.object.Get());
    }
    auto owned = std::make_shared<PointerEventData>();
    _pointers[pointerId] = owned;
    PointerEventData& data = *owned;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = position;
    data.delta = {};
    data.eligibleForClick = true;
    data.useDragThreshold = true;
    data.pointerCurrentRaycast = Raycast(position);
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    engine::Object* over = data.pointerCurrentRaycast.object.Get();

    DeselectIfSelectionChanged(over, data);
    HandleEnterExit(data, over);
    if (auto it = _pointers.find(pointerId); it == _pointers.end() || it->second != owned)
        return; // a handler reset the event system

    engine::Object* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const double now = Runtime::Current().RealtimeSinceStart();
    LastClick& last = _lastClicks[pointerId];
    if (pressed && last.target.Get() == pressed && last.time >= 0 && now - last.time < DoubleTapSeconds)
        data.clickCount = last.count + 1;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;

    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (data.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            data.pointerDrag.Get(), data,
            [](IInitializePotentialDragHandler& h, PointerEventData& d) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::ProcessMove(int pointerId, Vector2 position)
{
    if (!_enabled)
        return;
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return; // touches only: no hover without a finger down
    std::shared_ptr<PointerEventData> owned = it->second;
    PointerEventData& data = *owned;
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = Raycast(position);
    HandleEnterExit(data, data.pointerCurrentRaycast.object.Get());
    ProcessDrag(data);
}

void EventSystem::ProcessDrag(PointerEventData& data)
{
    if (!data.IsPointerMoving() || !data.pointerDrag.Get())
        return;
    if (!data.dragging)
    {
        const float threshold = _dragThreshold;
        if (data.useDragThreshold && (data.pressPosition - data.position).SqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data,
                                                  [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        data.dragging = true;
    }
    if (data.pointerPress.Get() != data.pointerDrag.Get())
    {
        if (engine::Object* press = data.pointerPress.Get())
            ExecuteEvents::Execute<IPointerUpHandler>(press, data,
                                                      [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
        data.eligibleForClick = false;
        data.pointerPress = nullptr;
        data.rawPointerPress = nullptr;
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), data,
                                         [](IDragHandler& h, PointerEventData& d) { h.OnDrag(d); });
}

void EventSystem::ProcessRelease(int pointerId, Vector2 position)
{
    if (!_enabled)
        return;
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    std::shared_ptr<PointerEventData> owned = std::move(it->second);
    _pointers.erase(it);
    PointerEventData& data = *owned;
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = Raycast(position);
    Release(data, data.pointerCurrentRaycast.object.Get());
}

void EventSystem::Release(PointerEventData& data, engine::Object* over)
{
    if (engine::Object* press = data.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(press, data,
                                                  [](IPointerUpHandler& h, PointerEventData& d) { h.OnPointerUp(d); });
    engine::Object* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    engine::Object* press = data.pointerPress.Get();
    if (press && press == clickHandler && data.eligibleForClick)
    {
        ExecuteEvents::Execute<IPointerClickHandler>(press, data,
                                                     [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
        LastClick& last = _lastClicks[data.pointerId];
        last.target = press;
        last.time = data.clickTime;
        last.count = data.clickCount;
    }
    else if (data.pointerDrag.Get() && data.dragging)
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, data,
                                                      [](IDropHandler& h, PointerEventData& d) { h.OnDrop(d); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag.Get() && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), data,
                                                [](IEndDragHandler& h, PointerEventData& d) { h.OnEndDrag(d); });
    data.dragging = false;
    data.pointerDrag = nullptr;
    // The finger leaves the screen: everything it hovered gets its exit.
    HandleEnterExit(data, nullptr);
}

void EventSystem::ProcessScroll(Vector2 position, Vector2 scrollDelta)
{
    if (!_enabled)
        return;
    PointerEventData data;
    data.pointerId = -1;
    data.position = position;
    data.scrollDelta = scrollDelta;
    data.pointerCurrentRaycast = Raycast(position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.object.Get(), data,
                                                    [](IScrollHandler& h, PointerEventData& d) { h.OnScroll(d); });
}

void EventSystem::Reset()
{
    _pointers.clear();
    _lastClicks.clear();
    _selected = nullptr;
    _selecting = false;
    _enabled = true;
    _dragThreshold = 10.0f;
}

} // namespace engine::ui
