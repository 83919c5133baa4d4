#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui
{
class Image;
}

namespace GameObjects
{

// A two-colour circle (a fill and its border): the progress dots of the how-it-works overlay.
class BorderedCircle final : public engine::Component
{
public:
    engine::Handle<engine::ui::Image> bg;
    engine::Handle<engine::ui::Image> border;
    engine::Color defaultBgColor{1, 1, 1, 1};
    engine::Color defaultBorderColor{0.33f, 0.22f, 0.56f, 1};

    // Both colours at once.
    void SetColors(engine::Color newBg, engine::Color newBorder);
    void SetDefaultColors();
};

} // namespace GameObjects
