#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

#include <memory>

namespace engine::ui
{

// A graphic that draws a whole texture (downloaded pictures), optionally a part of it.
class RawImage : public Graphic
{
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The part of the texture drawn, in 0..1 texture coordinates.
    engine::Rect UvRect() const { return _uvRect; }
    void SetUvRect(engine::Rect rect);
    // Sizes the rectangle to the texture's pixel size (times the uv rectangle).
    void SetNativeSize();

private:
    std::shared_ptr<Texture> _texture;
    engine::Rect _uvRect{0, 0, 1, 1};
};

} // namespace engine::ui
