#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui
{
class Image;
}

namespace qor::Objects
{

// A two-colour circle: a background disc and its border ring.
class BorderedCircle : public engine::Component
{
public:
    engine::Handle<engine::ui::Image> bg;
    engine::Handle<engine::ui::Image> border;
    engine::Color defaultBgColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color defaultBorderColor{0.7f, 0.7f, 0.7f, 1.0f};

    // Both colours at once; an unset image is skipped.
    void SetColors(engine::Color newBg, engine::Color newBorder);
    void SetDefaultColors() { SetColors(defaultBgColor, defaultBorderColor); }
};

} // namespace qor::Objects
