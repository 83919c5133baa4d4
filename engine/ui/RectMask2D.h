#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui
{

// Clips the children of its object to its rectangle, without a graphic.
class RectMask2D : public Component
{
public:
    // Insets of the clipping rectangle: left, bottom, right, top.
    Vector4 Padding() const { return _padding; }
    void SetPadding(Vector4 padding) { _padding = padding; }
    bool IsRaycastLocationValid(Vector2 screenPoint) const;

private:
    Vector4 _padding;
};

} // namespace engine::ui
