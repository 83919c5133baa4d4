#pragma once

namespace engine::ui
{

class RectTransform;

// Reads the sizes that the layout elements of an object report (see ILayoutElement): the highest
// priority with an opinion wins, ties take the largest value, no opinion gives 0. The preferred
// size is never below the minimum size.
struct LayoutUtility
{
    // axis 0 = width, 1 = height.
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    static float GetMinWidth(const RectTransform& rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform& rect) { return GetPreferredSize(rect, 0); }
    static float GetFlexibleWidth(const RectTransform& rect) { return GetFlexibleSize(rect, 0); }
    static float GetMinHeight(const RectTransform& rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform& rect) { return GetPreferredSize(rect, 1); }
    static float GetFlexibleHeight(const RectTransform& rect) { return GetFlexibleSize(rect, 1); }
};

} // namespace engine::ui
