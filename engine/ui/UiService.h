#pragma once

namespace engine::ui
{

class RectTransform;

// The user interface's place in the frame loop (internal to the toolkit). Installed on first use:
//  BeforeUpdate: new rectangles are placed, root canvases follow the screen, dirty layouts are
//                rebuilt, then queued input is delivered;
//  Animation:    after tweens, new rectangles are placed and dirty layouts rebuilt again.
// Runtime::Reset clears input, selection, pending layouts and restores the default screen.
struct UiService
{
    static void EnsureInstalled();
    // Everything that must hold before positions are read: rectangles synced, root canvases sized,
    // dirty layouts rebuilt.
    static void Prepare();
    static void MarkLayoutDirty(RectTransform* rect);
    static void UpdateRootCanvases();
};

} // namespace engine::ui
