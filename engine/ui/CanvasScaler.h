#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui
{

// Sets the scale factor of the root canvas on its object so that a layout designed for a reference
// resolution fits the screen. With ScaleWithScreenSize the factor blends the width ratio and the
// height ratio in log space by matchWidthOrHeight (0 = match width, 1 = match height).
class CanvasScaler : public Component
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize
    };

    ScaleMode UiScaleMode() const { return _mode; }
    void SetUiScaleMode(ScaleMode mode);
    Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);
    // The factor in ConstantPixelSize mode.
    float ConstantScaleFactor() const { return _constantScale; }
    void SetConstantScaleFactor(float factor);

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    // Pushes the factor into the canvas (also done whenever the screen or a setting changes).
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ScaleMode _mode = ScaleMode::ScaleWithScreenSize;
    Vector2 _referenceResolution{1080, 1920};
    float _match = 0.0f;
    float _constantScale = 1.0f;
};

} // namespace engine::ui
