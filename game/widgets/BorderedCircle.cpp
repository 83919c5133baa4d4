/*
 * Recolours the fill and the border separately, so a circle with one image unset still takes the
 * other colour.
 */
#include "game/widgets/BorderedCircle.h"

#include "engine/ui/Image.h"

namespace GameObjects
{

void BorderedCircle::SetColors(engine::Color newBg, engine::Color newBorder)
{
    if (bg)
        bg->SetColor(newBg);
    if (border)
        border->SetColor(newBorder);
}

void BorderedCircle::SetDefaultColors()
{
    SetColors(defaultBgColor, defaultBorderColor);
}

} // namespace GameObjects
