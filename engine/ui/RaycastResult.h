#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine
{
class Object;
}

namespace engine::ui
{

class Canvas;
class Graphic;

// One graphic under a screen point, as the raycaster reports it.
struct RaycastResult
{
    Handle<engine::Object> object;
    Handle<Graphic> graphic;
    Handle<Canvas> canvas;      // the canvas whose sorting placed the graphic
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;              // drawing order over all canvases: larger is on top
    bool IsValid() const { return object.Get() != nullptr; }
};

} // namespace engine::ui
