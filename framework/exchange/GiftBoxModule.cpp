/*
 * Turns the mystery gift's lock state into what the tab shows, and keeps its buttons, animator and
 * screen-reader groups in step. Opening or closing rebinds the button concerned to the opposite
 * step, so the class keeps no open flag of its own for the tab or the panel. LoadStatus sets
 * _moduleLocked, from which TurnOnGraphics picks the pictures. Start puts the button, the tab's
 * reader group and the panel into their closed state.
 */
#include "framework/exchange/GiftBoxModule.h"

#include "framework/records/MysteryGiftResponse.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <string>

namespace qor::Objects
{
namespace
{

void Show(const engine::Handle<engine::Object>& object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void Switch(const engine::Handle<engine::access::AccessibleGroupRoot>& group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

void Write(const engine::Handle<engine::text::Label>& label, std::string text)
{
    if (label)
        label->SetText(std::move(text));
}

} // namespace

void GiftBoxModule::Start()
{
    BindPullout(true);
    Switch(accessibleUIGroupRoot, false);
    HideInfo();
}

void GiftBoxModule::SetProperty(AnimatorProperties property, bool value)
{
    if (animator)
        animator->SetBool(PropertyName(property), value);
}

void GiftBoxModule::BindPullout(bool toSlideOut)
{
    // The handlers hold a handle, not the raw pointer, so a click after this component is gone
    // does nothing. SlideOut goes through StartTask because it waits; SlideBack finishes at once.
    const engine::Handle<GiftBoxModule> self(this);
    if (toSlideOut)
        Rebind(pulloutBtn,
               [self]
               {
                   if (self)
                       self->StartTask(self->SlideOut());
               });
    else
        Rebind(pulloutBtn,
               [self]
               {
                   if (self)
                       self->SlideBack();
               });
}

bool GiftBoxModule::IsHidden() const
{
    return !animator || !animator->GetBool(PropertyName(AnimatorProperties::UnHide));
}

engine::Task<void> GiftBoxModule::SlideOut()
{
    SetProperty(AnimatorProperties::Open, true);
    BindPullout(false);
    Switch(accessibleUIGroupRoot, true);
    // The task runs on this component, so it ends with it.
    co_await engine::WaitSeconds(SlideOutSeconds);
    if (accessibleStartElement)
        engine::access::ScreenReader::Instance().SelectElement(accessibleStartElement.Get());
    co_await engine::NextFrame{};
}

void GiftBoxModule::SlideBack()
{
    SetProperty(AnimatorProperties::Open, false);
    BindPullout(true);
    Switch(accessibleUIGroupRoot, false);
}

void GiftBoxModule::HideModule()
{
    // Sliding back first turns Open off and rebinds the button to slide out, so a later
    // UnHideModule brings the tab back pushed in.
    SlideBack();
    SetProperty(AnimatorProperties::UnHide, false);
}

void GiftBoxModule::UnHideModule()
{
    SetProperty(AnimatorProperties::UnHide, true);
}

void GiftBoxModule::HideInfo()
{
    const engine::Handle<GiftBoxModule> self(this);
    Rebind(infoBtn,
           [self]
           {
               if (self)
                   self->ShowInfo();
           });
    Show(infoBox, false);
    Switch(infoBlockGroupRoot, false);
    TurnOnGraphics();
}

void GiftBoxModule::ShowInfo()
{
    const engine::Handle<GiftBoxModule> self(this);
    const auto hide = [self]
    {
        if (self)
            self->HideInfo();
    };
    Rebind(infoBtn, hide);
    Rebind(infoOkBtn, hide);
    Show(infoBox, true);
    Switch(infoBlockGroupRoot, true);
    // The lock pictures go off while the panel is up. HideInfo picks the right pair again from
    // _moduleLocked, so nothing has to be remembered here.
    TurnOffGraphics();
}

void GiftBoxModule::TurnOnGraphics()
{
    Show(lockedBox, _moduleLocked);
    Show(reflection, _moduleLocked);
    Show(unlockedBox, !_moduleLocked);
    Show(swirlMask, !_moduleLocked);
}

void GiftBoxModule::TurnOffGraphics()
{
    for (const auto& picture : {lockedBox, reflection, unlockedBox, swirlMask})
        Show(picture, false);
}

void GiftBoxModule::LoadStatus(const Responses::MysteryGiftResponse& response)
{
    _moduleLocked = response.module.isLocked;
    TurnOnGraphics();
    if (const auto& messages = response.module.messages)
    {
        // The sprite number is put in front here, 0 for locked and 1 for unlocked; the built-in
        // headers below already carry theirs.
        Write(headerCopy, std::string("<sprite=") + (_moduleLocked ? "0" : "1") + ">" + messages->message1);
        Write(bodyCopy, messages->message2);
        Write(infoBody, messages->message3);
        return;
    }
    Write(headerCopy, _moduleLocked ? LockedHeaderCopy : UnlockedHeaderCopy);
    Write(bodyCopy, _moduleLocked ? LockedBodyCopy : UnlockedBodyCopy);
    Write(infoBody, InfoBodyCopy);
}

} // namespace qor::Objects
