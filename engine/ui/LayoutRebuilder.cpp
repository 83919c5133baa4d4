#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine::ui
{

namespace
{

struct RebuildState
{
    std::vector<Handle<RectTransform>> dirty;
    std::vector<engine::Object*> objects; // the subtree of the outermost rebuild
    int depth = 0;
    // The object tree's structure when the groups were last asked whether their children changed.
    unsigned long long scannedVersion = 0;
    bool scanned = false;
};

RebuildState& State()
{
    static RebuildState state;
    return state;
}

template <class T>
bool HasEnabled(const engine::Object& o)
{
    for (const auto& c : o.ComponentList())
        if (c->IsAlive() && c->Enabled() && engine::detail::ComponentCast<T>(c.get()))
            return true;
    return false;
}

// The topmost rectangle of the unbroken chain of layout groups above `rect` (or `rect` itself).
RectTransform* LayoutRoot(RectTransform& rect)
{
    RectTransform* root = &rect;
    for (engine::Object* p = rect.GetObject().Parent(); p && HasEnabled<ILayoutGroup>(*p); p = p->Parent())
        if (auto* r = RectTransform::Of(&p->GetTransform()))
            root = r;
        else
            break;
    return root;
}

// Nothing runs while the subtree is collected, so the child lists are walked in place.
void Collect(engine::Object& o, std::vector<engine::Object*>& out)
{
    if (!o.ActiveInHierarchy())
        return;
    out.push_back(&o);
    for (const auto& child : o.ChildList())
        Collect(*child, out);
}

template <class T, class Fn>
void ForEachEnabled(engine::Object& o, Fn&& fn)
{
    // By index, up to the components there at the start: a layout callback may add components
    // (they wait for the next pass), and the list is not copied.
    const auto& components = o.ComponentList();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i)
    {
        Component* c = components[i].get();
        if (c->IsAlive() && c->Enabled() && o.ActiveInHierarchy())
            if (auto* t = engine::detail::ComponentCast<T>(c))
                fn(*t, c);
    }
}

void Rebuild(RectTransform& root)
{
    auto& s = State();
    ++s.depth;
    // Reused between passes; a nested rebuild (a callback forcing one) gets its own list.
    std::vector<engine::Object*> objects;
    if (s.depth == 1)
        objects.swap(s.objects);
    objects.clear();
    Collect(root.GetObject(), objects);
    // Inputs bottom-up (reverse pre-order visits children before parents), controllers top-down;
    // self controllers before the groups of the same object.
    auto pass = [&](bool horizontal) {
        for (size_t i = objects.size(); i-- > 0;)
            ForEachEnabled<ILayoutElement>(*objects[i], [&](ILayoutElement& e, Component*) {
                horizontal ? e.CalculateLayoutInputHorizontal() : e.CalculateLayoutInputVertical();
            });
        for (engine::Object* o : objects)
        {
            ForEachEnabled<ILayoutSelfController>(*o, [&](ILayoutSelfController& c, Component*) {
                horizontal ? c.SetLayoutHorizontal() : c.SetLayoutVertical();
            });
            ForEachEnabled<ILayoutController>(*o, [&](ILayoutController& c, Component* component) {
                if (!engine::detail::ComponentCast<ILayoutSelfController>(component))
                    horizontal ? c.SetLayoutHorizontal() : c.SetLayoutVertical();
            });
        }
    };
    pass(true);
    pass(false);
    if (s.depth == 1)
        objects.swap(s.objects);
    --s.depth;
}

} // namespace

bool LayoutRebuilder::Rebuilding() { return State().depth > 0; }

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    if (Rebuilding() || !rect.IsAlive())
        return;
    RectTransform* root = LayoutRoot(rect);
    if (root == &rect && !HasEnabled<ILayoutController>(rect.GetObject()))
        return; // not part of any layout
    auto& dirty = State().dirty;
    for (const auto& h : dirty)
        if (h.Get() == root)
            return;
    dirty.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    RectTransform::SyncCreated();
    Rebuild(*LayoutRoot(rect));
}

void LayoutRebuilder::RebuildDirty()
{
    if (Rebuilding())
        return;
    auto& s = State();
    // Children added, removed or switched on or off since the last pass (nothing of the kind can
    // have happened while the object tree's structure is the one seen last time).
    if (const auto version = engine::Object::StructureVersion(); version != s.scannedVersion || !s.scanned)
    {
        Runtime::Current().ForEachObjectOfType<LayoutGroup>([](LayoutGroup* group) {
            if (group->ChildrenChanged())
                group->SetDirty();
        });
        s.scannedVersion = version;
        s.scanned = true;
    }
    if (s.dirty.empty())
        return;
    std::vector<Handle<RectTransform>> batch;
    batch.swap(s.dirty);
    for (auto& h : batch)
        if (RectTransform* rect = h.Get(); rect && rect->GetObject().ActiveInHierarchy())
            Rebuild(*rect);
}

void LayoutRebuilder::Clear()
{
    State().dirty.clear();
    State().scanned = false;
}

} // namespace engine::ui
