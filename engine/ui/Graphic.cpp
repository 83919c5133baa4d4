/*
 * Connects a graphic to the raycast registry, the layout system and the canvas above it. Enabling
 * and disabling add and remove its registry entry, while the colour and material setters raise one
 * shared version counter and then call a hook.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui
{

void Graphic::OnEnable() { GraphicRegistry::Add(*this); }

void Graphic::OnDisable() { GraphicRegistry::Remove(*this); }

void Graphic::SetColor(Color color)
{
    // Setting an equal colour leaves the version alone, so nothing looks changed to a renderer.
    if (_color == color)
        return;
    _color = color;
    ++_dirtyVersion;
    OnColorChanged();
}

void Graphic::SetMaterial(std::shared_ptr<Material> material)
{
    if (_material == material)
        return;
    _material = std::move(material);
    ++_dirtyVersion;
    OnMaterialChanged();
}

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(&GetTransform()); }

Canvas* Graphic::GetCanvas() const
{
    // The walk starts at the object itself and passes over disabled canvases, so an outer enabled
    // one can be returned.
    for (engine::Object* o = &GetObject(); o; o = o->Parent())
        for (const auto& component : o->ComponentList())
            if (Canvas* c = engine::detail::ComponentCast<Canvas>(component.get()); c && c->IsAlive() && c->Enabled())
                return c;
    return nullptr;
}

void Graphic::SetLayoutDirty()
{
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

bool Graphic::Raycast(Vector2 screenPoint) const
{
    const RectTransform* rect = GetRectTransform();
    return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint);
}

} // namespace engine::ui
