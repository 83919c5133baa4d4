#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{

// A picture as the user interface holds it: a name, a size in pixels and, when loaded from data,
// its RGBA pixels (row by row from the top). Shared through shared_ptr by sprites and raw images.
struct Texture
{
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace engine::ui
