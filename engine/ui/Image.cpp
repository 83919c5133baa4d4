/*
 * Holds what an image shows, reports the size it prefers and decides whether a pointer hits it.
 * Setters that change the look store the value and mark the graphic dirty. Sizing and hit testing
 * read OverrideSprite(), so an override changes them as well as the picture.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine::ui
{

void Image::SetSprite(std::shared_ptr<Sprite> sprite)
{
    if (_sprite == sprite)
        return;
    _sprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetOverrideSprite(std::shared_ptr<Sprite> sprite)
{
    _overrideSprite = std::move(sprite);
    SetAllDirty();
}

void Image::SetType(Type type)
{
    _type = type;
    SetAllDirty();
}

void Image::SetFillMethod(FillMethod method)
{
    _fillMethod = method;
    SetAllDirty();
}

void Image::SetFillAmount(float amount)
{
    _fillAmount = Mathf::Clamp01(amount);
    SetAllDirty();
}

void Image::SetFillOrigin(FillOrigin origin)
{
    _fillOrigin = origin;
    SetAllDirty();
}

void Image::SetFillClockwise(bool value)
{
    _fillClockwise = value;
    SetAllDirty();
}

void Image::SetPreserveAspect(bool value)
{
    _preserveAspect = value;
    SetAllDirty();
}

void Image::SetNativeSize()
{
    const auto& sprite = OverrideSprite();
    RectTransform* rect = GetRectTransform();
    if (!sprite || !rect)
        return;
    // Brings the anchors together first, so that the size delta alone gives the rectangle's size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(sprite->Size());
}

float Image::PreferredWidth() const
{
    const auto& sprite = OverrideSprite();
    // A sliced sprite needs room for its two borders only: x 10 and z 12 give 22. Tiled images and
    // images without a sprite prefer 0.
    if (!sprite || _type == Type::Sliced || _type == Type::Tiled)
        return _type == Type::Sliced && sprite ? sprite->border.x + sprite->border.z : 0;
    return sprite->Size().x;
}

float Image::PreferredHeight() const
{
    const auto& sprite = OverrideSprite();
    if (!sprite || _type == Type::Sliced || _type == Type::Tiled)
        return _type == Type::Sliced && sprite ? sprite->border.y + sprite->border.w : 0;
    return sprite->Size().y;
}

bool Image::Raycast(Vector2 screenPoint) const
{
    if (!Graphic::Raycast(screenPoint))
        return false;
    // Alpha hit testing needs readable pixels of a simple sprite; anything else hits its rectangle.
    const auto& sprite = OverrideSprite();
    if (_alphaHitThreshold <= 0 || !sprite || !sprite->texture || sprite->texture->rgba.empty())
        return true;
    const RectTransform* rect = GetRectTransform();
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local))
        return false;
    const engine::Rect r = rect->GetRect();
    // An empty rectangle would divide by zero below.
    if (r.width <= 0 || r.height <= 0)
        return false;
    // Position within the rectangle as a fraction, 0 at the left and bottom edges and 1 at the
    // right and top.
    const float u = (local.x - r.x) / r.width;
    const float v = (local.y - r.y) / r.height;
    const Texture& tex = *sprite->texture;
    // The fraction is taken within the sprite's part of the texture. At u = 1 a sprite filling a
    // 64 pixel wide texture gives 64, which the clamp brings back to 63.
    const int px = Mathf::Clamp(static_cast<int>(sprite->rect.x + u * sprite->rect.width), 0, tex.width - 1);
    const int pyFromBottom = Mathf::Clamp(static_cast<int>(sprite->rect.y + v * sprite->rect.height), 0, tex.height - 1);
    const int py = tex.height - 1 - pyFromBottom; // rows are stored from the top
    // Four bytes per pixel with alpha last: px 2, py 1 in a texture 8 wide is byte (8 + 2) * 4 + 3
    // = 43.
    const size_t index = (static_cast<size_t>(py) * static_cast<size_t>(tex.width) + static_cast<size_t>(px)) * 4 + 3;
    if (index >= tex.rgba.size())
        return true;
    return tex.rgba[index] / 255.0f >= _alphaHitThreshold;
}

} // namespace engine::ui
