#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine::ui
{
class RectTransform;
}

namespace qor::Utils
{

// Shrinks a UI frame on screens wider than the design's aspect ratio, so a layout drawn for a tall
// phone still fits a wide one. Narrow screens (aspect below 0.56) are left as designed.
class ScalableObject : public engine::Component
{
public:
    // Screens whose width / height is below this keep the design scale.
    static constexpr float NarrowAspectLimit = 0.56f;

    float specificScale = 1.0f;
    bool overRideScale = false;
    bool adjustX = false;
    bool adjustY = false;

    // Tweens the frame's scale: back to 1 on a narrow screen, else to the screen scale times `scalar`
    // times the current scale (a zero scale counts as 1). Returns the tween; a null tween without a
    // frame.
    engine::Tween ScaleObject(float duration, float scalar, const std::optional<engine::Curve>& animationCurve = {});
    // 1 on a narrow screen, else the design aspect ratio over the screen's (overRideScale is ignored).
    float GetScalar() const;
    float GetDesignAspectRatio() const { return _designAR; }

    // The screen's width / height in single precision.
    static float ScreenAspectRatio();
    // True for a screen the design fits as it is. A screen without a usable ratio (zero height)
    // counts as narrow, so nothing is scaled by an infinite or undefined factor.
    static bool IsNarrow(float aspectRatio);

protected:
    void Start() override;

private:
    // specificScale when overridden, else the design ratio over the screen's.
    float ScreenScale(float aspectRatio) const;

    engine::Handle<engine::ui::RectTransform> _frame;
    float _designAR = 0.462f;
};

} // namespace qor::Utils
