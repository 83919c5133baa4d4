#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace qor::Utils
{

// A two-colour vertical gradient over the graphic of its object: the renderer tints the top edge
// with topColor and the bottom edge with bottomColor. Headless, it only holds the colours and marks
// the graphic for a redraw when they change or the effect is switched on.
class VerticalGradientEffect : public engine::Component
{
public:
    engine::Color TopColor() const { return _topColor; }
    engine::Color BottomColor() const { return _bottomColor; }
    void SetColors(engine::Color top, engine::Color bottom);

protected:
    void OnEnable() override { Redraw(); }

private:
    void Redraw();

    engine::Color _topColor = engine::Color::White();
    engine::Color _bottomColor = engine::Color::White();
};

} // namespace qor::Utils
