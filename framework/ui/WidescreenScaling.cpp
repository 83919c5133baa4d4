/*
 * Fits a panel's lower offset to the shape of its canvas. Start measures the canvas once and
 * BottomForRatio turns the ratio into an offset; later size changes are not followed.
 */
#include "framework/ui/WidescreenScaling.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

float WidescreenScaling::BottomForRatio(float ratio)
{
    // Ratio 0.78099755, halfway to 1, gives t = 0.5 and a bottom of -400 + 0.5 * -2100 = -1450.
    // The clamp holds narrower canvases at -400 and wider ones at -2500.
    const float t = engine::Mathf::Clamp((ratio - REFERENCE_RATIO) / (1.0f - REFERENCE_RATIO), 0.0f, 1.0f);
    return STARTING_BOTTOM + t * (FINAL_BOTTOM - STARTING_BOTTOM);
}

void WidescreenScaling::Start()
{
    _canvas = GetComponentInParent<engine::ui::Canvas>();
    _transform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (!_canvas || !_transform)
        return;
    // The negated height test below also turns away NaN, for which a plain "<= 0" would be false.
    const engine::Rect pixels = _canvas->PixelRect();
    // An empty canvas has no ratio; leave the panel where the scene put it.
    if (!(pixels.height > 0.0f) || !std::isfinite(pixels.width))
        return;
    // Only the y part is replaced; the left offset stays.
    const engine::Vector2 offsetMin = _transform->OffsetMin();
    _transform->SetOffsetMin({offsetMin.x, BottomForRatio(pixels.width / pixels.height)});
}
