/*
 * Resizes a rectangle to its content on each axis that is not left unconstrained. Changing a mode
 * or enabling only marks the layout for rebuild; the size is written later, when the layout pass
 * calls Fit with axis 0 (horizontal) or 1 (vertical).
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    _horizontal = mode;
    OnEnable();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    _vertical = mode;
    OnEnable();
}

void ContentSizeFitter::OnEnable()
{
    if (auto* rect = RectTransform::Of(&GetTransform()))
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::Fit(int axis)
{
    auto* rect = RectTransform::Of(&GetTransform());
    const FitMode mode = axis == 0 ? _horizontal : _vertical;
    if (!rect || mode == FitMode::Unconstrained)
        return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    const auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    // An equal size is not written again, so a settled rectangle stays untouched.
    if ((axis == 0 ? rect->Width() : rect->Height()) != size)
        rect->SetSizeWithCurrentAnchors(a, size);
}

} // namespace engine::ui
