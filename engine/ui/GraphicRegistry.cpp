#include "engine/ui/GraphicRegistry.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

namespace
{

// The screen bounds of a rectangle, grown by a little so that the exact test of the graphic (which
// goes through the inverse matrix) decides the points on the edge, never this pre-filter.
Rect ScreenBounds(const RectTransform& rect)
{
    const Rect exact = RectTransformUtility::ScreenRect(rect);
    const float minX = exact.Min().x, minY = exact.Min().y, maxX = exact.Max().x, maxY = exact.Max().y;
    const float magnitude = std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY), 1.0f});
    const float slack = magnitude * 1e-4f;
    return {minX - slack, minY - slack, maxX - minX + 2 * slack, maxY - minY + 2 * slack};
}

bool InsideInclusive(const Rect& r, Vector2 p)
{
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace

std::vector<GraphicRegistry::Entry>& GraphicRegistry::Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

void GraphicRegistry::Add(Graphic& graphic)
{
    auto& entries = Entries();
    const int slot = graphic._registrySlot;
    if (slot >= 0 && slot < static_cast<int>(entries.size()) && entries[static_cast<std::size_t>(slot)].graphic == &graphic)
        return;
    RectTransform* rect = graphic.GetRectTransform();
    if (!rect)
        return; // a graphic without a rectangle is never hit
    static const bool watching = (Transform::SetGeometryWatcher(&GraphicRegistry::GeometryChanged), true);
    (void)watching;
    rect->AddGeometryWatch();
    graphic._registrySlot = static_cast<int>(entries.size());
    entries.push_back({&graphic, rect, false, {}});
}

void GraphicRegistry::Remove(Graphic& graphic)
{
    auto& entries = Entries();
    const int slot = graphic._registrySlot;
    graphic._registrySlot = -1;
    if (slot < 0 || slot >= static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(slot)].graphic != &graphic)
        return;
    entries[static_cast<std::size_t>(slot)].rect->RemoveGeometryWatch();
    // The order of the entries means nothing: the last one fills the hole.
    if (static_cast<std::size_t>(slot) + 1 != entries.size())
    {
        entries[static_cast<std::size_t>(slot)] = entries.back();
        entries[static_cast<std::size_t>(slot)].graphic->_registrySlot = slot;
    }
    entries.pop_back();
}

void GraphicRegistry::CollectUnder(Vector2 screenPoint, std::vector<Graphic*>& out)
{
    for (Entry& entry : Entries())
    {
        if (!entry.boundsValid)
        {
            entry.bounds = ScreenBounds(*entry.rect);
            // Set after: bringing a new rectangle into step with its parent, on the way, may move it
            // (and the watcher clears the flag), and the bounds above already include that.
            entry.boundsValid = true;
        }
        if (InsideInclusive(entry.bounds, screenPoint))
            out.push_back(entry.graphic);
    }
}

void GraphicRegistry::GeometryChanged(Transform& transform)
{
    auto& entries = Entries();
    for (const auto& component : transform.GetObject().ComponentList())
        if (Graphic* g = engine::detail::ComponentCast<Graphic>(component.get()))
        {
            const int slot = g->_registrySlot;
            if (slot >= 0 && slot < static_cast<int>(entries.size()) && entries[static_cast<std::size_t>(slot)].graphic == g)
                entries[static_cast<std::size_t>(slot)].boundsValid = false;
        }
}

// A graphic's slot is checked against its entry wherever it is read, so the graphics need not be
// told (they may be gone).
void GraphicRegistry::Clear() { Entries().clear(); }

VOR_REGISTER_STATICS("engine::ui::GraphicRegistry", engine::StaticState::Layer::Engine, &GraphicRegistry::Clear)

} // namespace engine::ui
