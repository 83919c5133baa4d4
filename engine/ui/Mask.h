#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui
{

// Clips the children of its object to the shape of the object's graphic (here: its rectangle).
// Pointer rays outside the mask do not reach the children.
class Mask : public Component
{
public:
    // Whether the masking graphic itself is drawn.
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }
    // Whether a screen point lies inside the mask (true while disabled).
    bool IsRaycastLocationValid(Vector2 screenPoint) const;

private:
    bool _showMaskGraphic = true;
};

} // namespace engine::ui
