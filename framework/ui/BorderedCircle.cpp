#include "framework/ui/BorderedCircle.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace qor::Objects
{

namespace
{

void Recolour(engine::ui::Image* image, engine::Color color)
{
    if (!image)
        return;
    // A zero-length colour tween would only land in the next frame's step, and an older colour
    // tween of this image would still overwrite it: stop those and set the colour now.
    engine::Tweens::Kill(image);
    image->SetColor(color);
}

} // namespace

void BorderedCircle::SetColors(engine::Color newBg, engine::Color newBorder)
{
    Recolour(bg.Get(), newBg);
    Recolour(border.Get(), newBorder);
}

} // namespace qor::Objects
