#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui
{
class Canvas;
class RectTransform;
} // namespace engine::ui

// Lowers a panel's bottom edge as the canvas gets wider: from STARTING_BOTTOM at the reference
// (tall phone) ratio down to FINAL_BOTTOM at a square canvas. Applied once, on the first frame.
class WidescreenScaling : public engine::Component
{
public:
    static constexpr float REFERENCE_RATIO = 0.5619951f;
    static constexpr float STARTING_BOTTOM = -400.0f;
    static constexpr float FINAL_BOTTOM = -2500.0f;

    // The lower offset for a canvas of that width / height ratio.
    static float BottomForRatio(float ratio);

protected:
    void Start() override;

private:
    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Handle<engine::ui::RectTransform> _transform;
};
