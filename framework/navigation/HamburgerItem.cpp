/*
 * Holds the behaviour of a single menu row. The tap listener on the row's button decides its kind:
 * a plain row goes straight to InvokeMethod, a switch row flips its toggle, whose change event
 * updates the look and then reaches InvokeMethod, and a group row raises OnExpand for the menu to
 * show or hide the children. Whether a row is visible depends on the current user first and on its
 * group second. The scene handles are checked before use, so a row may lack any of these parts.
 */
#include "framework/navigation/HamburgerItem.h"

#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleButton.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

namespace qor
{
namespace
{

// Reads through the pointer, so callers have to rule out a missing user first.
bool IsGuest(const Qor::UserPtr& user)
{
    return user->RegLevel == Qor::UserRegLevels::Guest;
}

} // namespace

std::string HamburgerItem::Copy() const
{
    return label ? label->Text() : std::string();
}

bool HamburgerItem::IsShown() const
{
    return GetObject().ActiveSelf();
}

void HamburgerItem::TrackClick()
{
    Qor::Track("Hamburger_Tap", {{"Option", trackingName}});
}

void HamburgerItem::InvokeMethod()
{
    // Tracked before the action, so the tap is recorded whatever the action goes on to do.
    TrackClick();
    const Qor::UserPtr user = QorUserService::User;
    // Only a loaded guest gets the logged-out action; with no user yet, the logged-in one runs.
    if (user && IsGuest(user))
        OnLoggedOutClick.Invoke();
    else
        OnLoggedInClick.Invoke();
    if (closeMenuOnClick)
        Qor::HamburgerMenuClose();
}

void HamburgerItem::Toggle()
{
    // Changes just the value; sound, look and action follow from the listener that
    // SetDefaultToggle attached.
    if (option)
        option->SetIsOn(!option->IsOn());
}

void HamburgerItem::Toggle(bool toggleState)
{
    // Stored before the action runs, so that the action can read the new value through
    // ToggleState.
    _optionToggle = toggleState;
    if (HamburgerMenu::Instance)
        HamburgerMenu::Instance->PlaySoundEffectStatic("MenuClick");
    UpdateToggle(toggleState);
    InvokeMethod();
}

void HamburgerItem::UpdateToggle(bool toggleState)
{
    _optionToggle = toggleState;
    if (optionBg)
        engine::ui::UiTweens::ColorTo(*optionBg, toggleState ? optionOnColor : optionOffColor, tweenTime);
    if (optionHandle)
        engine::Tweens::LocalMoveX(optionHandle->GetTransform(),
                                   static_cast<float>(toggleState ? optionOnY : optionOffY), tweenTime);
    if (optionLabel)
        optionLabel->SetText(toggleState ? "ON" : "OFF");
}

void HamburgerItem::SetDefaultToggle(bool toggleState)
{
    if (option)
    {
        // The listener is taken off, the value set silently and one listener put back at the end.
        // Repeated calls, such as those for "Skip Ads" on each reordering, therefore neither run
        // the action nor stack up listeners.
        option->onValueChanged.RemoveAllListeners();
        option->SetIsOnWithoutNotify(toggleState);
    }
    UpdateToggle(toggleState);
    if (option)
        option->onValueChanged.AddListener([this](bool value) { Toggle(value); });
}

void HamburgerItem::SetGroup(bool toggle)
{
    _group = toggle;
    if (toggle && itemButton)
    {
        // Replaces whatever the tap did before. Passing false does not restore it, so a caller
        // that wants a plain row has to attach its own listener afterwards, as AddItem does.
        itemButton->onClick.RemoveAllListeners();
        itemButton->onClick.AddListener([this] { ToggleGroup(); });
    }
    if (chevron)
        chevron->GetObject().SetActive(_group);
}

void HamburgerItem::ToggleGroup()
{
    if (HamburgerMenu::Instance)
        HamburgerMenu::Instance->PlaySoundEffectStatic("MenuClick");
    TrackClick();
    if (_opened)
    {
        CollapseChevron();
        // Raised before the stored state changes, so listeners should rely on the argument and not
        // on IsOpened.
        OnExpand.Invoke(this, false);
        _opened = false;
    }
    else
    {
        if (chevron)
            engine::Tweens::LocalRotate(*chevron, {0, 0, -180}, kChevronSeconds);
        OnExpand.Invoke(this, true);
        _opened = true;
    }
}

void HamburgerItem::CollapseChevron()
{
    if (chevron)
        engine::Tweens::LocalRotate(*chevron, {0, 0, 0}, kChevronSeconds);
}

// Checks run from strongest to weakest. The user state comes first, so a LoggedInOnly child stays
// hidden from a guest even when its group is expanded; then a child row follows its group, and a
// top-level row is shown.
void HamburgerItem::SetVisibilty(bool child)
{
    const Qor::UserPtr user = QorUserService::User;
    if (!user)
    {
        GetObject().SetActive(true);
        return;
    }
    const bool guest = IsGuest(user);
    if ((UserState == UserStates::LoggedInOnly && guest) || (UserState == UserStates::LoggedOutOnly && !guest) ||
        (UserState == UserStates::TestUserOnly && !QorUserService::IsTestUser()))
    {
        GetObject().SetActive(false);
        return;
    }
    if (parentItem)
    {
        GetObject().SetActive(child);
        return;
    }
    GetObject().SetActive(true);
    // A refreshed group returns to collapsed, matching ReOrderItems, which hides the child rows in
    // the same pass. OnExpand is not raised here.
    if (_group)
    {
        CollapseChevron();
        _opened = false;
    }
}

// Builds the parts for all kinds of row at once; the switch and the chevron start inactive, and
// AddItem and SetGroup turn on what a row needs.
engine::Template<HamburgerItem> HamburgerItem::DefaultTemplate()
{
    using engine::Object;
    using engine::ui::RectTransform;
    return engine::Template<HamburgerItem>::WithTransform<RectTransform>(
        "HamburgerItem",
        [](Object& root)
        {
            root.TransformAs<RectTransform>().SetSizeDelta({900, 140});
            auto* item = root.AddComponent<HamburgerItem>();
            auto* background = root.AddComponent<engine::ui::Image>();
            item->itemButton = root.AddComponent<engine::ui::Button>();
            item->itemButton->SetTargetGraphic(background);
            item->accessibleButton = root.AddComponent<engine::access::AccessibleButton>();
            // Captured as a handle, so that a press arriving after the button is gone is dropped.
            // The press runs the same listeners as a tap.
            engine::Handle<engine::ui::Button> pressed = item->itemButton;
            item->accessibleButton->onClick += [pressed]
            {
                if (pressed)
                    pressed->Press();
            };
            auto child = [](const char* name, Object& parent, engine::Vector2 size, engine::Vector2 at)
            {
                Object* object = Object::Create<RectTransform>(name, &parent);
                auto& rect = object->TransformAs<RectTransform>();
                rect.SetSizeDelta(size);
                rect.SetAnchoredPosition(at);
                return object;
            };
            Object* content = child("Content", root, {900, 140}, {0, 0});
            item->content = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
            item->label = child("Label", *content, {600, 140}, {0, 0})->AddComponent<engine::text::Label>();

            Object* toggle = child("Option", root, {160, 80}, {340, 0});
            item->optionBg = toggle->AddComponent<engine::ui::Image>();
            item->option = toggle->AddComponent<engine::ui::Toggle>();
            item->option->SetTargetGraphic(item->optionBg.Get());
            // The knob starts at x -40, the default off position, in line with the stored value
            // false.
            Object* knob = child("Handle", *toggle, {70, 70}, {-40, 0});
            item->optionHandle = knob->AddComponent<engine::ui::Image>();
            // The knob lies over the switch and must let taps through to it.
            item->optionHandle->SetRaycastTarget(false);
            item->optionLabel = child("OptionLabel", *toggle, {160, 80}, {0, -60})->AddComponent<engine::text::Label>();
            toggle->SetActive(false);

            Object* chevron = child("Chevron", root, {60, 60}, {400, 0});
            chevron->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
            item->chevron = &chevron->GetTransform();
            chevron->SetActive(false);
        });
}

} // namespace qor
