#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui
{

// Keeps its rectangle at an aspect ratio (width / height): one side follows the other, or the
// rectangle fits inside or covers its parent (centred, anchors stretched).
class AspectRatioFitter : public Component, public ILayoutSelfController
{
public:
    enum class AspectMode
    {
        None,
        WidthControlsHeight,
        HeightControlsWidth,
        FitInParent,
        EnvelopeParent
    };

    AspectMode GetAspectMode() const { return _mode; }
    void SetAspectMode(AspectMode mode);
    float AspectRatio() const { return _ratio; }
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override { UpdateRect(); }
    void SetLayoutVertical() override { UpdateRect(); }
    // Applies the ratio now (also done at every layout point while enabled).
    void UpdateRect();

protected:
    void OnEnable() override;
    void Update() override;

private:
    AspectMode _mode = AspectMode::None;
    float _ratio = 1.0f;
};

} // namespace engine::ui
