/*
 * Stores both gradient colours before marking the graphic on the same object dirty, so that the
 * redraw finds the new values.
 */
#include "framework/ui/VerticalGradientEffect.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace qor::Utils
{

void VerticalGradientEffect::SetColors(engine::Color top, engine::Color bottom)
{
    _topColor = top;
    _bottomColor = bottom;
    Redraw();
}

void VerticalGradientEffect::Redraw()
{
    // Without a graphic the colours are still kept.
    if (auto* graphic = GetComponent<engine::ui::Graphic>())
        graphic->SetAllDirty();
}

} // namespace qor::Utils
