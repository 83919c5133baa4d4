#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::access
{
class AccessibleButton;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class HorizontalLayoutGroup;
class Toggle;
} // namespace engine::ui

namespace qor
{

// One entry of an exchange footer menu: a label, optionally with a toggle (the prize finder's
// entries). A tap on the label of a toggled entry flips the toggle like a tap on the toggle.
class PrizeFooterItem final : public engine::Component
{
public:
    engine::Handle<engine::ui::HorizontalLayoutGroup> layoutGroup;
    engine::Handle<engine::ui::Button> contentButton;
    engine::Handle<engine::text::Label> contentLabel;
    engine::Handle<engine::ui::Toggle> contentToggle;
    engine::Handle<engine::access::AccessibleButton> accessibleButton;

    // Flips the toggle (its change event runs).
    void ToggleUpdate();

protected:
    void Start() override;
};

} // namespace qor
