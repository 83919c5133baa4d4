#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

namespace engine::access
{
class AccessibleElement;
class AccessibleGroupRoot;
} // namespace engine::access
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace qor::Objects
{

// The prompt the token exchange shows to users below full registration: guests are offered sign-in
// and registration, registered users completing their registration. Each offer closes the prompt
// and then acts as the navigation bar's button of that role.
class CompleteRegistration final : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.25f;

    engine::Handle<engine::ui::CanvasGroup> canvas;
    engine::Handle<engine::access::AccessibleGroupRoot> _accessibleUIGroupRoot;
    // Focused by the reader when the prompt opens.
    engine::Handle<engine::access::AccessibleElement> startElement;
    engine::Handle<engine::ui::Button> completeRegBtn;
    engine::Handle<engine::ui::Button> signInBtn;
    engine::Handle<engine::ui::Button> registrationBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::text::Label> completeRegisterLabel;
    engine::Handle<engine::text::Label> registerLabel;

    // Rewires the buttons, picks the content for the current registration level and fades in.
    void Show();
    // Fades out; input and the reader group stop when the fade ends.
    void Hide();
    void SignIn();
    void Register();
    void CompleteReg();

    // A plain prompt: a full-screen group with the two headlines and four buttons.
    static engine::Template<CompleteRegistration> DefaultTemplate();

protected:
    void Start() override;

private:
    // After an offer: without the account flow the bar's button only raised its event, so the
    // prompt also leaves through the bar's back button.
    static void BackWithoutAccountFlow();
};

} // namespace qor::Objects
