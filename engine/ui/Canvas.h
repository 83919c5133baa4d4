#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui
{

class RectTransform;

// The root of a drawn user-interface tree. Only screen-space overlay is modelled: a root canvas
// covers the screen, its rectangle is the screen size divided by the scale factor and its world
// space is screen pixels (origin lower-left). A canvas below another canvas draws as part of it
// unless it overrides sorting, in which case its own sortingOrder places it. A disabled canvas hides
// its subtree: nothing below it is drawn or hit by pointer rays.
class Canvas : public Component
{
public:
    enum class RenderMode
    {
        ScreenSpaceOverlay,
        ScreenSpaceCamera,
        WorldSpace
    };

    RenderMode GetRenderMode() const { return _renderMode; }
    // Camera and world modes are stored but laid out like overlay canvases (headless).
    void SetRenderMode(RenderMode mode);

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    // Pixels per canvas unit of a root canvas (set by a CanvasScaler, else 1).
    float ScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    // The topmost enabled canvas above (or this one).
    Canvas* RootCanvas();
    // The canvas whose sortingOrder places this one: itself when root or overriding, else the
    // sorting canvas of the canvas above.
    Canvas* SortingCanvas();
    // The order that the raycaster and a renderer use for this canvas.
    int EffectiveSortingOrder() { return SortingCanvas()->_sortingOrder; }

    // The canvas's area in screen pixels.
    engine::Rect PixelRect();

    // Lays out every root canvas, then rebuilds every layout marked dirty.
    static void ForceUpdateCanvases();

    // Places a root canvas over the screen (size, position, scale); nothing for nested canvases.
    void UpdateRootRect();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
};


} // namespace engine::ui
