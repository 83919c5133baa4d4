#pragma once

#include "framework/core/Qor.h"

#include <memory>

namespace engine
{
class Texture;
}

namespace qor
{

// The picture of the featured prize and its kind, as the daily prize last applied them.
struct PrizeImage
{
    Qor::PrizeType prizeType = Qor::PrizeType::Daily;
    std::shared_ptr<engine::Texture> prizeTexture;
};

} // namespace qor
