#pragma once

#include "engine/image/Texture.h"
#include "engine/ui/Texture.h"

#include <memory>

namespace engine::ui
{

// A decoded image as the user interface holds it: a copy of its name, size and pixels.
inline std::shared_ptr<Texture> ToUiTexture(const engine::Texture& image)
{
    auto ui = std::make_shared<Texture>();
    ui->name = image.Name();
    ui->width = image.Width();
    ui->height = image.Height();
    ui->rgba = image.Pixels();
    return ui;
}

// Null for no image.
inline std::shared_ptr<Texture> ToUiTexture(const std::shared_ptr<engine::Texture>& image)
{
    return image ? ToUiTexture(*image) : nullptr;
}

} // namespace engine::ui
