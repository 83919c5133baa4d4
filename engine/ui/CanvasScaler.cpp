/*
 * Turns the screen size and the scaler's settings into a scale factor for the canvas on the same
 * object. Setters and enabling call Apply, which asks the canvas to place itself; the canvas then
 * calls back into ComputeScaleFactor.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <cmath>

namespace engine::ui
{

void CanvasScaler::SetUiScaleMode(ScaleMode mode)
{
    _mode = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    _referenceResolution = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match)
{
    _match = Mathf::Clamp01(match);
    Apply();
}

void CanvasScaler::SetConstantScaleFactor(float factor)
{
    _constantScale = factor > 0 ? factor : 1.0f;
    Apply();
}

float CanvasScaler::ComputeScaleFactor() const
{
    if (_mode == ScaleMode::ConstantPixelSize)
        return _constantScale;
    if (_referenceResolution.x <= 0 || _referenceResolution.y <= 0)
        return 1.0f;
    // Blending the logarithms keeps the factor symmetric: a screen twice as wide and half as tall
    // as the reference gives 1 at match 0.5.
    const float logWidth = std::log2(static_cast<float>(Screen::Width()) / _referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(Screen::Height()) / _referenceResolution.y);
    // A 2160 x 1920 screen against 1080 x 1920 has logarithms 1 and 0: match 0 gives 2, match 1
    // gives 1.
    return std::pow(2.0f, Mathf::LerpUnclamped(logWidth, logHeight, _match));
}

void CanvasScaler::Apply()
{
    if (!IsAlive())
        return;
    if (auto* canvas = GetObject().GetComponent<Canvas>())
        canvas->UpdateRootRect();
}

void CanvasScaler::OnEnable() { Apply(); }

void CanvasScaler::OnDisable()
{
    // The canvas would otherwise keep the last computed factor, since UpdateRootRect replaces it
    // only for an enabled scaler.
    if (auto* canvas = GetObject().GetComponent<Canvas>())
        canvas->SetScaleFactor(1.0f);
}

} // namespace engine::ui
