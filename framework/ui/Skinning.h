#pragma once

#include "engine/core/Math.h"

namespace engine
{
namespace text
{
class Label;
}
namespace ui
{
class Image;
}
} // namespace engine

namespace qor::Skins
{
struct Gradient;
}

namespace qor::Utils
{

// Puts a skin's gradient onto an image or a text. Images take it through their
// VerticalGradientEffect (first key at the top); texts through their four-corner gradient (first key
// at the bottom). A gradient needs two colour keys: with fewer, or an image without the effect,
// nothing changes and a warning is logged.
class Skinning
{
public:
    Skinning() = delete;

    // Top colour from the first key, bottom from the second, red, green and blue only: the effect's
    // alpha values stay. The image's object is switched off and on around the change so that the
    // effect is redrawn (an object that was off stays off).
    static void ReskinImageGradient(engine::ui::Image* img, const Skins::Gradient& gradient);
    static void ReskinImageGradient(engine::ui::Image* img, engine::Color topColor, engine::Color bottomColor);
    // The second key (full RGBA) at the top corners, the first at the bottom ones; switches the
    // label's gradient on.
    static void ReskinTextGradient(engine::text::Label* label, const Skins::Gradient& gradient);
};

} // namespace qor::Utils
