#pragma once

namespace engine::ui
{

class RectTransform;

// Runs layout passes. A layout is rebuilt from its layout root: the topmost object of the unbroken
// chain of layout groups above the changed rectangle. Passes: every layout element computes its
// horizontal input (children first), every controller sets horizontal sizes (parents first), then
// the same vertically.
struct LayoutRebuilder
{
    // Lays out the subtree of `rect` now (and the groups above it that depend on it).
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Marks the layout that `rect` belongs to for rebuilding at the next layout point of the frame
    // (text labels call this when their text changes their preferred size).
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Rebuilds every marked layout (the frame loop calls this; so does Canvas::ForceUpdateCanvases).
    static void RebuildDirty();
    // Whether a layout pass is running (rectangle changes made by it mark nothing).
    static bool Rebuilding();
    static void Clear();
};

} // namespace engine::ui
