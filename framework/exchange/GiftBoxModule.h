#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <string_view>

namespace engine
{
class Object;
}
namespace engine::access
{
class AccessibleElement;
class AccessibleGroupRoot;
} // namespace engine::access
namespace engine::anim
{
class Animator;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
}

namespace qor::Responses
{
struct MysteryGiftResponse;
}

namespace qor::Objects
{

// The exchange's pull-out tab of the daily mystery gift: whether tomorrow's gift is locked or
// unlocked, with a header, a body and an information panel, in the server's words or built-in ones.
// The exchange hides the tab while its list is scrolled and while a prize's detail is open.
//
// Two bool parameters of the tab's animator drive it: "UnHide" (the tab is on screen) and, within
// that, "Open" (the tab is pulled out). The pull-out button always does the opposite of the slide.
class GiftBoxModule final : public engine::Component
{
public:
    enum class AnimatorProperties
    {
        Open = 0,
        UnHide = 1
    };
    static constexpr std::string_view PropertyName(AnimatorProperties property)
    {
        return property == AnimatorProperties::Open ? "Open" : "UnHide";
    }

    static constexpr const char* LockedHeaderCopy = "<sprite=0>LOCKED";
    static constexpr const char* LockedBodyCopy = "Enter Any Giveaway To Unlock Tomorrow's Mystery Gift!";
    static constexpr const char* UnlockedHeaderCopy = "<sprite=1>UNLOCKED\nGREAT JOB";
    static constexpr const char* UnlockedBodyCopy =
        "<size=-10>Return tomorrow by 11:59 PM ET to claim your reward!</size>";
    static constexpr const char* InfoBodyCopy =
        "Enter any giveaway in the RAVozozadi Token Exchange between 12 AM and 11:59 PM, ET to unlock the "
        "Daily Mystery Gift.  Once unlocked, you must come back to claim your Daily Mystery Gift the "
        "following "
        "day between 12 AM and 11:59 PM, ET or it will be forfeited.";
    // The reader moves to the tab's start element this long after it has been pulled out.
    static constexpr float SlideOutSeconds = 0.25f;

    engine::Handle<engine::ui::Button> pulloutBtn;
    engine::Handle<engine::ui::Button> infoBtn;
    engine::Handle<engine::ui::Button> infoOkBtn;
    engine::Handle<engine::anim::Animator> animator;
    engine::Handle<engine::Object> infoBox;
    engine::Handle<engine::access::AccessibleGroupRoot> infoBlockGroupRoot;
    // Shown while locked.
    engine::Handle<engine::Object> lockedBox;
    engine::Handle<engine::Object> reflection;
    // Shown while unlocked.
    engine::Handle<engine::Object> unlockedBox;
    engine::Handle<engine::Object> swirlMask;
    engine::Handle<engine::text::Label> headerCopy;
    engine::Handle<engine::text::Label> bodyCopy;
    engine::Handle<engine::text::Label> infoBody;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    engine::Handle<engine::access::AccessibleElement> accessibleStartElement;

    // The lock state and the texts of the answer's module part.
    void LoadStatus(const Responses::MysteryGiftResponse& response);
    // True while the animator's "UnHide" is off (also without an animator).
    bool IsHidden() const;
    // Pushes the tab back in, then takes it off screen.
    void HideModule();
    void UnHideModule();
    // Pulls the tab out; the reader then moves into it.
    engine::Task<void> SlideOut();
    void SlideBack();
    void ShowInfo();
    void HideInfo();
    // The pair of lock pictures of the current state on, the other pair off.
    void TurnOnGraphics();
    // All four lock pictures off.
    void TurnOffGraphics();

    bool ModuleLocked() const { return _moduleLocked; }

    // A plain tab at the right edge: its animator (off screen, on screen, pulled out), the two box
    // pictures with their effects, the texts and the information panel.
    static engine::Template<GiftBoxModule> DefaultTemplate();

protected:
    void Start() override;

private:
    void SetProperty(AnimatorProperties property, bool value);
    void BindPullout(bool toSlideOut);

    bool _moduleLocked = true;
};

} // namespace qor::Objects
