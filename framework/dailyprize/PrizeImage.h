#pragma once

#include <memory>
#include <string>

namespace engine
{
class Texture;
}

namespace qor
{

// The image of the current prize, as the daily prize shows it (its address and, once downloaded,
// the texture).
struct PrizeImage
{
    std::string url;
    std::shared_ptr<engine::Texture> texture;
};

} // namespace qor
