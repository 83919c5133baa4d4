/*
 * Derives one side of a rectangle from the other, or both from the parent, whenever a setting
 * changes, the component is enabled, a frame updates or a layout pass reaches it. Each of these
 * paths ends in UpdateRect, which compares before it writes, so a rectangle already in shape is
 * left alone.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui
{

void AspectRatioFitter::SetAspectMode(AspectMode mode)
{
    _mode = mode;
    UpdateRect();
}

void AspectRatioFitter::SetAspectRatio(float ratio)
{
    // The floor keeps the divisions by _ratio finite; NaN fails the comparison and becomes 0.001
    // too.
    _ratio = ratio > 0.001f ? ratio : 0.001f;
    UpdateRect();
}

void AspectRatioFitter::OnEnable() { UpdateRect(); }

void AspectRatioFitter::Update() { UpdateRect(); }

void AspectRatioFitter::UpdateRect()
{
    if (!IsActiveAndEnabled())
        return;
    auto* rect = RectTransform::Of(&GetTransform());
    if (!rect)
        return;
    switch (_mode)
    {
    case AspectMode::None:
        return;
    case AspectMode::WidthControlsHeight:
        if (rect->Height() != rect->Width() / _ratio)
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, rect->Width() / _ratio);
        return;
    case AspectMode::HeightControlsWidth:
        if (rect->Width() != rect->Height() * _ratio)
            rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, rect->Height() * _ratio);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        const Vector2 parent = rect->ParentRect().Size();
        if (parent.x <= 0 || parent.y <= 0)
            return;
        // Start from the parent's full width and switch to its full height if that overflows (fit)
        // or falls short (envelope): in a 200 x 100 parent at ratio 1, 200 x 200 becomes 100 x 100
        // to fit and stays for envelope.
        Vector2 size{parent.x, parent.x / _ratio};
        const bool fit = _mode == AspectMode::FitInParent;
        if ((fit && size.y > parent.y) || (!fit && size.y < parent.y))
            size = {parent.y * _ratio, parent.y};
        const Vector2 sizeDelta = size - parent;
        if (rect->AnchorMin() != Vector2::Zero() || rect->AnchorMax() != Vector2::One())
            rect->SetAnchors(Vector2::Zero(), Vector2::One());
        if (rect->AnchoredPosition() != Vector2::Zero())
            rect->SetAnchoredPosition(Vector2::Zero());
        if (rect->SizeDelta() != sizeDelta)
            rect->SetSizeDelta(sizeDelta);
        return;
    }
    }
}

} // namespace engine::ui
