#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace engine::ui
{

class Graphic;
class RectTransform;

// The graphics that pointer rays may hit: every graphic on a rectangle transform that is enabled on
// an active object, kept up to date as graphics are enabled, disabled and destroyed, with each one's
// screen bounds cached until its transform or rectangle changes. A raycast asks for the graphics
// whose bounds hold the point instead of walking the object tree.
class GraphicRegistry
{
public:
    static void Add(Graphic& graphic);
    static void Remove(Graphic& graphic);

    // The registered graphics whose screen bounds hold the point, in no particular order (the
    // caller checks the exact shape, masks and canvases, and orders the hits).
    static void CollectUnder(Vector2 screenPoint, std::vector<Graphic*>& out);

    static std::size_t Count();
    static void Clear();

private:
    struct Entry
    {
        Graphic* graphic = nullptr;
        const RectTransform* rect = nullptr;
        unsigned long long geometryVersion = 0;
        bool boundsValid = false;
        Rect bounds;
    };
    static std::vector<Entry>& Entries();
};

} // namespace engine::ui
