#pragma once

#include "tests/support/framework/FrameworkTestScope.h"

#include "engine/core/Component.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace gameboot::testing
{

// A finger tap at the middle of a widget's rectangle on screen, delivered through the engine's input
// over two frames (down, then up).
inline void Tap(const engine::Component& widget)
{
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&widget.GetObject().GetTransform());
    if (!rect)
        return;
    const engine::Rect area = engine::ui::RectTransformUtility::ScreenRect(*rect);
    const engine::Vector2 point{area.x + area.width / 2, area.y + area.height / 2};
    engine::ui::Input::PointerDown(0, point);
    qor::testsupport::RunFrames(1);
    engine::ui::Input::PointerUp(0, point);
    qor::testsupport::RunFrames(1);
}

} // namespace gameboot::testing
