#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <string>

namespace engine::ui
{

// A region of a texture drawn by an image: its name, its size in pixels (the rectangle inside the
// texture), its pivot and nine-slice border (left, bottom, right, top). Sprites are shared values:
// images hold them through shared_ptr and compare them by pointer.
struct Sprite
{
    std::string name;
    engine::Rect rect;  // inside the texture, in pixels
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;     // nine-slice insets in pixels
    float pixelsPerUnit = 100.0f;
    std::shared_ptr<Texture> texture;

    Vector2 Size() const { return rect.Size(); }

    // A sprite covering a whole texture.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture)
    {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        if (texture)
            s->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
        s->texture = std::move(texture);
        return s;
    }
    // A sprite of a given size without pixels (tests, placeholders).
    static std::shared_ptr<Sprite> Create(std::string name, Vector2 size)
    {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->rect = {0, 0, size.x, size.y};
        return s;
    }
};

} // namespace engine::ui
