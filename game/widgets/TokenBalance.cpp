/*
 * Refits the frame to its number once per frame: a number drawn 210 wide gives a container 400
 * wide.
 */
#include "game/widgets/TokenBalance.h"

#include "engine/text/Label.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void TokenBalance::LateUpdate()
{
    // Written as a negation so a NaN height returns too.
    if (!containerRect || !label || !(containerRect->Height() > 0))
        return;
    containerRect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                             label->GetRenderedValues().x + FramePadding);
}

} // namespace GameObjects
