/*
 * Switches between two objects, one per button state, so that one is active while the other is
 * not. The state is not stored separately: IsOn reads it back from the on object.
 */
#include "framework/account/ContinueButtonController.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"

namespace qor::Objects::Controllers::Registration
{

void ContinueButtonController::Awake()
{
    Show(false);
}

void ContinueButtonController::Show(bool on)
{
    if (engine::Object* off = continueBtnOffRect.Get())
        off->SetActive(!on);
    if (engine::Object* onState = continueBtnOnRect.Get())
        onState->SetActive(on);
}

void ContinueButtonController::TurnOnContinueButton()
{
    Show(true);
}

void ContinueButtonController::TurnOffContinueButton()
{
    Show(false);
}

bool ContinueButtonController::IsOn() const
{
    engine::Object* onState = continueBtnOnRect.Get();
    // Without an on object the button counts as off.
    return onState && onState->ActiveSelf();
}

void ContinueButtonController::UpdateLabel(const std::string& text)
{
    // Both labels change, so the text stays the same when the state flips.
    if (engine::text::Label* label = contineBtnOnLabel.Get())
        label->SetText(text);
    if (engine::text::Label* label = contineBtnOffLabel.Get())
        label->SetText(text);
}

} // namespace qor::Objects::Controllers::Registration
