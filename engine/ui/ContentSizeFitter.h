#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui
{

// Sizes its own rectangle to the minimum or preferred size that its object's layout elements
// report (a text's size, a layout group's content).
class ContentSizeFitter : public Component, public ILayoutSelfController
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize
    };

    FitMode HorizontalFit() const { return _horizontal; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return _vertical; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;

private:
    void Fit(int axis);

    FitMode _horizontal = FitMode::Unconstrained;
    FitMode _vertical = FitMode::Unconstrained;
};

} // namespace engine::ui
