#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Material.h"

#include <memory>

namespace engine::ui
{

class Canvas;
class RectTransform;

// Base of everything the user interface draws (images, raw images, text). Holds the tint colour,
// whether the graphic catches pointer rays, and an optional material. Headless: nothing is drawn,
// but a renderer can walk the canvases and read what it needs from here.
//
// A graphic lives on an object created with a RectTransform; on any other object its rectangle is
// empty and it is never hit.
class Graphic : public Component
{
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float Alpha() const { return _color.a; }
    // Changes only the alpha channel of the colour.
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

    // Only raycast targets receive pointer events (the default: true).
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // Null when the graphic draws with the default material.
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material);

    // The rectangle transform of the object, or null when the object has a plain transform.
    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas among the object and its parents, or null.
    Canvas* GetCanvas() const;

    // Whether a screen point hits this graphic. The default tests the point against the graphic's
    // rectangle; derived graphics narrow it (transparent parts, link areas). Masks, canvas groups and
    // raycastTarget are checked by the caller, not here.
    virtual bool Raycast(Vector2 screenPoint) const;

    // Counts changes that a renderer would redraw for (colour, material, geometry).
    unsigned long long DirtyVersion() const { return _dirtyVersion; }
    void SetAllDirty() { ++_dirtyVersion; }
    // Tells the layout around this graphic that its preferred size changed (a label's new text).
    void SetLayoutDirty();

protected:
    // Graphics that derive from this one and override these call them: they keep the graphic among
    // those that pointer rays test.
    void OnEnable() override;
    void OnDisable() override;

    // Called after the colour changed (derived graphics keep per-vertex colours in step).
    virtual void OnColorChanged() {}
    // Called after the material changed.
    virtual void OnMaterialChanged() {}

private:
    friend class GraphicRegistry;

    Color _color = Color::White();
    bool _raycastTarget = true;
    std::shared_ptr<Material> _material;
    unsigned long long _dirtyVersion = 0;
    int _registrySlot = -1; // in GraphicRegistry while enabled on an active object
};

} // namespace engine::ui
