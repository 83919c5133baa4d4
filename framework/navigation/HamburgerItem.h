#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include <string>

namespace engine
{
class Transform;
namespace access
{
class AccessibleButton;
}
namespace text
{
class Label;
}
namespace ui
{
class Button;
class HorizontalLayoutGroup;
class Image;
class Toggle;
} // namespace ui
} // namespace engine

namespace qor
{

// One row of the hamburger menu: a plain row whose tap runs the guest or the registered action, a
// switch row whose every flip runs its action, a group row whose tap expands or collapses its child
// rows, or a child row under a group. Every tap is tracked as "Hamburger_Tap" with the row's label
// without blanks; the row's user state decides for whom it is shown.
class HamburgerItem final : public engine::Component
{
public:
    using UserStates = Qor::HamburgerMenuItemUserState;

    static constexpr float kChevronSeconds = 0.5f;
    static constexpr float kChildPadding = 185.0f;

    // (row, expanded)
    engine::Event<HamburgerItem*, bool> OnExpand;
    engine::Event<> OnLoggedOutClick;
    engine::Event<> OnLoggedInClick;
    bool closeMenuOnClick = false;
    std::string trackingName;
    engine::Handle<engine::ui::HorizontalLayoutGroup> content;
    engine::Handle<engine::text::Label> label;
    HamburgerItem* parentItem = nullptr;
    engine::Handle<engine::ui::Toggle> option;
    engine::Handle<engine::ui::Button> itemButton;
    engine::Handle<engine::Transform> chevron;
    engine::Handle<engine::text::Label> optionLabel;
    engine::Handle<engine::ui::Image> optionBg;
    engine::Handle<engine::ui::Image> optionHandle;
    // Local x positions of the knob (named y, but they are x positions).
    std::int32_t optionOnY = 40;
    engine::Color optionOnColor{0.2f, 0.75f, 0.35f, 1};
    std::int32_t optionOffY = -40;
    engine::Color optionOffColor{0.6f, 0.6f, 0.6f, 1};
    engine::Handle<engine::access::AccessibleButton> accessibleButton;
    float tweenTime = 0.25f;
    UserStates UserState = UserStates::All;

    // The row's visible copy ("" without a label).
    std::string Copy() const;

    // The click dispatch: tracked, the action of the current user's state, then the menu closed
    // when the row says so.
    void InvokeMethod();
    // A tap on a switch row: flips the switch.
    void Toggle();
    // A changed switch value: stored, "MenuClick", the look, then the action.
    void Toggle(bool toggleState);
    void UpdateToggle(bool toggleState);
    // Sets the switch without running the action or playing a sound.
    void SetDefaultToggle(bool toggleState);
    bool ToggleState() const { return _optionToggle; }
    // A group row expands and collapses on a tap instead of running an action.
    void SetGroup(bool toggle);
    bool IsGroup() const { return _group; }
    void ToggleGroup();
    bool IsOpened() const { return _opened; }
    // Shows or hides the row for the current user; `child` is whether its group is expanded.
    void SetVisibilty(bool child);
    void TrackClick();
    bool IsShown() const;

    // The row's look: a label, a switch with its knob and ON/OFF text, a chevron and a tap target.
    static engine::Template<HamburgerItem> DefaultTemplate();

private:
    void CollapseChevron();

    bool _group = false;
    bool _opened = false;
    bool _optionToggle = false;
};

} // namespace qor
