#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

// The game's scaler for wide screens: on a screen whose width / height is 0.6 or more it scales
// its rect by designAR / ratio (0.576 / ratio), or by specificScale when overRideScale. Narrower
// screens keep the design scale.
class ScalableObject final : public engine::Component
{
public:
    static constexpr float ThresholdRatio = 0.6f;

    float specificScale = 1.0f;
    bool overRideScale = false;
    // Also scale the anchored x / y by the same factor.
    bool adjustX = false;
    bool adjustY = false;

    // At once, multiplying the current scale.
    void ScaleObject();
    // A scale tween to the design scale (1, or the current scale when it is not zero) times the
    // screen factor times scalar; on narrow screens to scalar itself.
    void ScaleWithResolution(float duration, float scalar);
    engine::Sequence Scale(float val, float duration);

    // Width / height of the screen; 0 for a screen without height.
    static float ScreenRatio();
    // The factor ScaleObject applies on the current screen (1 on a narrow one).
    float ScreenFactor() const;

protected:
    void Start() override;

private:
    engine::Handle<engine::ui::RectTransform> _frame;
    float _designAR = 0.576f;
};

} // namespace GameObjects
