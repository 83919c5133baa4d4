#pragma once

#include "framework/account/FormController.h"

#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <string>

namespace engine
{
class Transform;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace qor::Objects::Controllers::Registration
{

// The send screen of an e-mail confirmation: "Verify Email Address:" until a verification mail has
// been sent for the server's reference code (POST "/v1/email/verify"), then "Check Your Email:",
// from which the player can resend or close the flow.
class SendConfirmEmailPrompt final : public FormController
{
public:
    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::Transform> frameRect;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> emailLabel;
    engine::Handle<engine::text::Label> messageLabel;
    engine::Handle<engine::ui::Button> resendBtn;

    void Init(const std::string& pstsup, const Defaults& defaults) override;
    void ToggleScreen(float alpha, bool raycasts);
    // Sends the mail; a tap while one is being sent starts nothing.
    void VerifyEmail();
    engine::Task<void> VerifyEmailCo();
    void SetupCheckEmailScreen();
    // The second screen shows.
    bool CheckEmailScreen() const { return _checkEmailScreen; }

    std::string _verifyHeader = "Verify Email Address:";
    std::string _verifyMessage = "Tap <b>\"CONTINUE\"</b> and we'll send you a verification email.";
    std::string _checkEmailHeader = "Check Your Email:";
    std::string _checkEmailMessage =
        "A link has been sent to the above email address. Use the link to verify your information.";

private:
    std::string _pstsup;
    bool _checkEmailScreen = false;
};

} // namespace qor::Objects::Controllers::Registration
