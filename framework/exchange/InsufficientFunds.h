#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects
{

// The prize detail's not-enough-tokens panel: its copy, a button that fills in the largest count the
// balance pays for (its label shows that count) and a close button. The detail fills and moves it.
class InsufficientFunds final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> rectTransform;
    engine::Handle<engine::text::Label> copy;
    engine::Handle<engine::text::Label> btnCopy;
    engine::Handle<engine::ui::Button> btn;
    engine::Handle<engine::ui::Button> closeBtn;
};

} // namespace qor::Objects
