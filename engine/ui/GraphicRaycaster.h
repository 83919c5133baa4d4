#pragma once

#include "engine/core/Component.h"

namespace engine::ui
{

// Marks a canvas as taking part in pointer raycasts. Every canvas takes part by default, so this
// component is optional; a canvas whose raycaster is disabled is skipped (its graphics neither
// receive nor block pointer rays), and a raycaster with ignoreReversedGraphics skips graphics
// turned away from the screen.
class GraphicRaycaster : public Component
{
public:
    bool IgnoreReversedGraphics() const { return _ignoreReversed; }
    void SetIgnoreReversedGraphics(bool value) { _ignoreReversed = value; }

private:
    bool _ignoreReversed = true;
};

} // namespace engine::ui
