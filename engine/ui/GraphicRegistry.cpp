#include "engine/ui/GraphicRegistry.h"

#include "engine/core/StaticState.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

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
    const auto corners = rect.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners)
    {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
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
    const RectTransform* rect = graphic.GetRectTransform();
    if (!rect)
        return; // a graphic without a rectangle is never hit
    graphic._registrySlot = static_cast<int>(entries.size());
    entries.push_back({&graphic, rect, 0, false, {}});
}

void GraphicRegistry::Remove(Graphic& graphic)
{
    auto& entries = Entries();
    const int slot = graphic._registrySlot;
    graphic._registrySlot = -1;
    if (slot < 0 || slot >= static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(slot)].graphic != &graphic)
        return;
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
        const unsigned long long version = entry.rect->GeometryVersion();
        if (!entry.boundsValid || entry.geometryVersion != version)
        {
            entry.bounds = ScreenBounds(*entry.rect);
            // Read again: bringing a new rectangle into step with its parent may have moved it.
            entry.geometryVersion = entry.rect->GeometryVersion();
            entry.boundsValid = true;
        }
        if (InsideInclusive(entry.bounds, screenPoint))
            out.push_back(entry.graphic);
    }
}

std::size_t GraphicRegistry::Count() { return Entries().size(); }

// A graphic's slot is checked against its entry wherever it is read, so the graphics need not be
// told (they may be gone).
void GraphicRegistry::Clear() { Entries().clear(); }

VOR_REGISTER_STATICS("engine::ui::GraphicRegistry", engine::StaticState::Layer::Engine, &GraphicRegistry::Clear)

} // namespace engine::ui
