/*
 * Stores the texture and uv part to draw, marks the graphic dirty when they are set, and can size
 * the rectangle to the pixels shown.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui
{

void RawImage::SetTexture(std::shared_ptr<Texture> texture)
{
    if (_texture == texture)
        return;
    _texture = std::move(texture);
    SetAllDirty();
}

void RawImage::SetUvRect(engine::Rect rect)
{
    _uvRect = rect;
    SetAllDirty();
}

void RawImage::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (!_texture || !rect)
        return;
    // Equal anchors make sizeDelta the plain size, with no share of the parent's.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta({_texture->width * _uvRect.width, _texture->height * _uvRect.height});
}

} // namespace engine::ui
