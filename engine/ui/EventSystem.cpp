/*
 * Turns presses, moves, releases and scrolls into handler calls on objects of the UI tree. Targets
 * come from a raycast that filters the graphics under a point, ranks them in drawing order and
 * returns the topmost first. ProcessPress creates the event data of a pointer id, ProcessMove and
 * ProcessRelease do nothing without it, and the release removes it. Press, drag and hover targets
 * live in that data, while the selection and the last click of each pointer outlive it. Handlers
 * can change this state while an event is being sent, so the order of updates and calls matters
 * throughout.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiService.h"

#include <algorithm>

namespace engine::ui
{

namespace
{

// Measured from one press to the next, not from the release; a gap of exactly this length no
// longer counts.
constexpr double DoubleTapSeconds = 0.3;

// The first enabled canvas on the object, and whether it has any canvas at all.
Canvas* EnabledCanvasOn(const engine::Object& o, bool* anyCanvas = nullptr)
{
    Canvas* enabled = nullptr;
    for (const auto& component : o.ComponentList())
    {
        if (!component->IsAlive())
            continue;
        if (Canvas* c = engine::detail::ComponentCast<Canvas>(component.get()))
        {
            // Only set, never cleared: the caller has to start it at false.
            if (anyCanvas)
                *anyCanvas = true;
            if (c->Enabled())
            {
                enabled = c;
                break;
            }
        }
    }
    return enabled;
}

// Masks and canvas groups between the graphic and its sorting canvas.
bool PassesFilters(const Graphic& graphic, Vector2 point)
{
    bool ignoreParentGroups = false;
    for (const engine::Object* o = &graphic.GetObject(); o; o = o->Parent())
    {
        for (const auto& component : o->ComponentList())
        {
            Component* c = component.get();
            if (!c->IsAlive())
                continue;
            if (Mask* m = engine::detail::ComponentCast<Mask>(c))
            {
                if (!m->IsRaycastLocationValid(point))
                    return false;
            }
            else if (RectMask2D* m = engine::detail::ComponentCast<RectMask2D>(c))
            {
                if (!m->IsRaycastLocationValid(point))
                    return false;
            }
            else if (CanvasGroup* g = engine::detail::ComponentCast<CanvasGroup>(c))
            {
                if (!g->Enabled() || ignoreParentGroups)
                    continue;
                // A group that ignores its parents still has its own say below; after it further
                // groups are skipped, but masks higher up go on filtering.
                if (g->IgnoreParentGroups())
                    ignoreParentGroups = true;
                if (!g->BlocksRaycasts())
                    return false;
            }
        }
        // Looked at after the object's own components, so a mask or group beside an overriding
        // canvas still applies and only those above it are left out.
        Canvas* c = EnabledCanvasOn(*o);
        if (c && c->OverrideSorting())
            break;
    }
    return true;
}

// Where a graphic draws: under which root canvas, placed by which canvas. Null canvases when the
// graphic is not drawn (under no enabled canvas, below a canvas that is switched off, or under a
// canvas whose raycaster is disabled).
struct Placement
{
    Canvas* root = nullptr;
    Canvas* sorting = nullptr;
};

Placement PlacementOf(const Graphic& graphic)
{
    Canvas* top = nullptr;
    Canvas* deepestOverride = nullptr;
    bool switchedOffBelow = false; // a switched-off canvas between the graphic and the canvas above
    for (const engine::Object* o = &graphic.GetObject(); o; o = o->Parent())
    {
        bool anyCanvas = false;
        Canvas* c = EnabledCanvasOn(*o, &anyCanvas);
        if (anyCanvas && !c)
        {
            // Only noted here; the next enabled canvas further up turns it into a rejection.
            switchedOffBelow = true;
            continue;
        }
        if (!c)
            continue;
        if (switchedOffBelow)
            return {};
        // A canvas without a raycaster component does not reject the graphic; only one that is
        // present and switched off does.
        if (GraphicRaycaster* raycaster = o->GetComponent<GraphicRaycaster>(); raycaster && !raycaster->Enabled())
            return {};
        top = c;
        // The first override met on the way up is the one nearest the graphic, so it is kept while
        // top goes on being replaced.
        if (!deepestOverride && c->OverrideSorting())
            deepestOverride = c;
    }
    if (!top)
        return {};
    return {top, deepestOverride ? deepestOverride : top};
}

// The chain from the root down to the object.
void PathTo(const engine::Object* o, std::vector<const engine::Object*>& path)
{
    // Cleared and refilled, so the sort can reuse the same two buffers for each comparison.
    path.clear();
    for (; o; o = o->Parent())
        path.push_back(o);
    std::reverse(path.begin(), path.end());
}

// Whether `a` comes before `b` in a depth-first walk of the tree they share (a parent before its
// children, earlier siblings before later ones).
bool EarlierInTree(const engine::Object* a, const engine::Object* b, std::vector<const engine::Object*>& pathA,
                   std::vector<const engine::Object*>& pathB)
{
    PathTo(a, pathA);
    PathTo(b, pathB);
    std::size_t i = 0;
    while (i < pathA.size() && i < pathB.size() && pathA[i] == pathB[i])
        ++i;
    if (i == pathA.size() || i == pathB.size())
        return pathA.size() < pathB.size(); // one holds the other
    if (i == 0)
        return false; // different roots: the caller orders those by canvas
    // The paths part at index i, so the order of two siblings decides: for root/A/X and root/B
    // that is A against B among root's children.
    const engine::Object* parent = pathA[i - 1];
    for (int k = 0; k < parent->ChildCount(); ++k)
    {
        const engine::Object* child = parent->GetChild(k);
        if (child == pathA[i])
            return true;
        if (child == pathB[i])
            return false;
    }
    return false;
}

int ComponentIndex(const Graphic& graphic)
{
    const auto& list = graphic.GetObject().ComponentList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &graphic)
            return static_cast<int>(i);
    return 0;
}

} // namespace

EventSystem& EventSystem::Current()
{
    static EventSystem system;
    // Runs on each call, not just when the instance is first created.
    UiService::EnsureInstalled();
    return system;
}

void EventSystem::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // The selection and the click history stay as they are.
    if (!enabled)
    {
        // Fingers that are down lose their targets without further events, as when the input
        // module goes away.
        _pointers.clear();
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    // Layout is brought up to date first, as the hit tests depend on where the rectangles are.
    UiService::Prepare();
    // A borrowed member buffer: the next raycast clears it, so whatever is needed longer is copied
    // into hits.
    std::vector<Graphic*>& candidates = _candidates;
    candidates.clear();
    GraphicRegistry::CollectUnder(screenPoint, candidates);

    struct Hit
    {
        Graphic* graphic;
        Placement placement;
    };
    std::vector<Hit> hits;
    for (Graphic* g : candidates)
    {
        if (!g->RaycastTarget() || !g->IsActiveAndEnabled())
            continue;
        const Placement placement = PlacementOf(*g);
        // A null root means the graphic is not drawn, and then neither its own hit test nor the
        // walk through masks and groups is run.
        if (!placement.root || !g->Raycast(screenPoint) || !PassesFilters(*g, screenPoint))
            continue;
        hits.push_back({g, placement});
    }
    if (hits.empty())
        return {};

    // Drawing order: root canvases in the order they were created, each one's tree depth first, the
    // graphics of one object in component order.
    std::vector<Canvas*> roots;
    for (const Hit& h : hits)
        if (std::find(roots.begin(), roots.end(), h.placement.root) == roots.end())
            roots.push_back(h.placement.root);
    std::vector<int> rootRank(roots.size(), 0);
    // With a single root its rank stays 0 and the walk over the canvases is spared.
    if (roots.size() > 1)
    {
        int rank = 0;
        Runtime::Current().ForEachObjectOfType<Canvas>([&](Canvas* canvas) {
            for (std::size_t i = 0; i < roots.size(); ++i)
                if (roots[i] == canvas)
                    rootRank[i] = rank;
            // Raised for each canvas visited, nested ones included, so ranks can have gaps; only
            // their order matters.
            ++rank;
        });
    }
    auto rankOf = [&](const Hit& h) {
        return rootRank[static_cast<std::size_t>(std::find(roots.begin(), roots.end(), h.placement.root) - roots.begin())];
    };
    std::vector<const engine::Object*> pathA;
    std::vector<const engine::Object*> pathB;
    std::sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        const int ra = rankOf(a);
        const int rb = rankOf(b);
        if (ra != rb)
            return ra < rb;
        const engine::Object* oa = &a.graphic->GetObject();
        const engine::Object* ob = &b.graphic->GetObject();
        if (oa != ob)
            return EarlierInTree(oa, ob, pathA, pathB);
        return ComponentIndex(*a.graphic) < ComponentIndex(*b.graphic);
    });

    std::vector<RaycastResult> results;
    results.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        const Hit& h = hits[i];
        RaycastResult r;
        r.object = &h.graphic->GetObject();
        r.graphic = h.graphic;
        // The sorting canvas supplies the order, while the tree position under the root canvas has
        // already fixed the depth.
        r.canvas = h.placement.sorting;
        r.screenPosition = screenPoint;
        r.sortingOrder = h.placement.sorting->SortingOrder();
        // The place in drawing order: a higher depth is drawn later and so lies on top.
        r.depth = static_cast<int>(i);
        results.push_back(std::move(r));
    }
    // Sorting order decides first, then depth: hits with (order, depth) of (5, 0), (5, 1) and (0,
    // 2) come out as (5, 1), (5, 0), (0, 2).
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
    // A negative id asks about all tracked pointers. Entries exist only between press and release,
    // so with no finger down the answer is false.
    for (const auto& [id, data] : _pointers)
        if ((pointerId < 0 || id == pointerId) && data->pointerEnter.Get())
            return true;
    return false;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const
{
    auto it = _pointers.find(pointerId);
    // The data belongs to the map entry and can be gone after the release, so callers should not
    // keep the pointer.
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
    // The data names the old object during OnDeselect and the new one during OnSelect; _selected
    // itself changes between the two calls.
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
    // This only clears: a press on another selectable object does not select it here, which is
    // left to that object's handlers.
    if (selectHandler != _selected.Get())
        SetSelectedObject(nullptr);
}

void EventSystem::HandleEnterExit(PointerEventData& data, engine::Object* newEnter)
{
    auto exit = [](IPointerExitHandler& h, PointerEventData& d) { h.OnPointerExit(d); };
    auto enter = [](IPointerEnterHandler& h, PointerEventData& d) { h.OnPointerEnter(d); };
    // Also taken when the entered object is gone or was never set: whatever is still in hovered
    // gets its exit before the new chain is entered.
    if (!newEnter || !data.pointerEnter.Get())
    {
        // Innermost first: the chain from the entered object up, then anything else still hovered.
        auto hovered = data.hovered;
        // Emptied before any handler runs, so exit handlers in this branch find no hovered objects
        // in the data.
        data.hovered.clear();
        std::vector<engine::Object*> order;
        for (engine::Object* t = data.pointerEnter.Get(); t; t = t->Parent())
            for (auto& h : hovered)
                if (h.Get() == t)
                {
                    order.push_back(t);
                    // Nulled so that the second loop adds only what the walk up the parents did
                    // not find.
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
    // Moving from Panel/A to Panel/B finds Panel, so A gets an exit, B an enter and Panel neither.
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
            // Handles whose object no longer exists are dropped along with this one.
            std::erase_if(data.hovered, [t](const Handle<engine::Object>& h) { return h.Get() == t || !h.Get(); });
        }
    // Set before the enter handlers run, so they already read the new target.
    data.pointerEnter = newEnter;
    for (engine::Object* t = newEnter; t && t != common; t = t->Parent())
    {
        // Enter also runs from the innermost object upwards, and each object is recorded as
        // hovered whether or not it has an enter handler, so that its exit can be sent later.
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
        // Out of the map first, while old keeps the data alive. The release then uses the object
        // last seen under the finger, not the one at the new position.
        _pointers.erase(it);
        Release(*old, old->pointerCurrentRaycast.object.Get());
    }
    // This local share keeps the data alive even if a handler empties the map during the press.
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

    // Comes before the down handlers, so that a selection made by one of them is not cleared by
    // the same press.
    DeselectIfSelectionChanged(over, data);
    HandleEnterExit(data, over);
    // Comparing the data and not just the id also catches a handler that pressed the same pointer
    // again.
    if (auto it = _pointers.find(pointerId); it == _pointers.end() || it->second != owned)
        return; // a handler reset the event system

    engine::Object* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, data, [](IPointerDownHandler& h, PointerEventData& d) { h.OnPointerDown(d); });
    // Without a down handler, the object that would take the click becomes the press target, so
    // components that handle only clicks still work.
    if (!pressed)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const double now = Runtime::Current().RealtimeSinceStart();
    LastClick& last = _lastClicks[pointerId];
    // A repeat needs a completed click on the same target within the window, which restarts each
    // time: presses at 0.0, 0.2 and 0.4 s that each end in a click count 1, 2 and 3.
    if (pressed && last.target.Get() == pressed && last.time >= 0 && now - last.time < DoubleTapSeconds)
        data.clickCount = last.count + 1;
    else
        data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = pressed;
    data.rawPointerPress = over;

    // Looked up apart from the press target, so one touch can press a child and drag its parent;
    // ProcessDrag settles which of them keeps the pointer.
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
    // Taken before position is overwritten, as it needs the previous one.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = Raycast(position);
    // Hover is settled first, so drag handlers read the current pointerEnter.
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
        // Measured from the press point, so slow movement adds up. At a threshold of 10 an offset
        // of (6, 7) gives 85 < 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (data.useDragThreshold && (data.pressPosition - data.position).SqrMagnitude() < threshold * threshold)
            return;
        ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(), data,
                                                  [](IBeginDragHandler& h, PointerEventData& d) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        data.dragging = true;
    }
    // A drag on one object takes over from a press on another, which gets its pointer up now and
    // loses its click. If one object holds both, it stays eligible and can still be clicked on
    // release. On later moves the branch finds no press target and sends nothing more.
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
    // From here on queries no longer find this pointer, while the local share keeps its data for
    // the handlers.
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
    // Read again after OnPointerUp, whose handler may have destroyed the pressed object.
    engine::Object* press = data.pointerPress.Get();
    // The click goes through only if the click handler now under the finger is the pressed object;
    // sliding off it and letting go elsewhere gives none.
    if (press && press == clickHandler && data.eligibleForClick)
    {
        ExecuteEvents::Execute<IPointerClickHandler>(press, data,
                                                     [](IPointerClickHandler& h, PointerEventData& d) { h.OnPointerClick(d); });
        // Only completed clicks are remembered, with the time of their press, for the count in
        // ProcessPress.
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
    // dragging and pointerDrag are reset only after this call, so OnEndDrag still sees them set. A
    // drop has already been sent by then.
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
    // Local data that never enters _pointers, so scrolling changes no hover, press or drag state.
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
    // Everything is dropped silently: no exit, pointer up, end of drag or deselect is sent.
    // ProcessPress notices the missing entry after its hover handlers and stops.
    _pointers.clear();
    _lastClicks.clear();
    _selected = nullptr;
    _selecting = false;
    _enabled = true;
    _dragThreshold = 10.0f;
}

} // namespace engine::ui
