/*
 * Runs one prompt through two states on the same labels and buttons. Init shows the verify texts
 * and points both buttons at VerifyEmail, whose coroutine shrinks the frame and posts the
 * reference code. Success rewrites the texts, shows the resend button and turns continue into a
 * close button. The frame grows back after either outcome, and EndSubmit then ends the submit that
 * TryBeginSubmit began.
 */
#include "framework/account/SendConfirmEmailPrompt.h"

#include "framework/account/ContinueButtonController.h"
#include "framework/core/Communication.h"
#include "framework/records/AccountPayloads.h"

#include "engine/core/Object.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <memory>

namespace qor::Objects::Controllers::Registration
{

namespace
{

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* copy = label.Get())
        copy->SetText(text);
}

} // namespace

void SendConfirmEmailPrompt::Init(const std::string& pstsup, const Defaults& defaults)
{
    // Hidden and closed to taps while the texts are filled in; ToggleScreen(1, true) below reveals
    // the finished prompt.
    ToggleScreen(0, false);
    BindContinueButton([this] { VerifyEmail(); });
    if (engine::ui::Button* resend = resendBtn.Get())
    {
        // Cleared first, so a repeated Init does not make one click send twice.
        resend->onClick.RemoveAllListeners();
        resend->onClick.AddListener([this] { VerifyEmail(); });
        resend->GetObject().SetActive(false);
    }
    _pstsup = pstsup;
    SetText(headerLabel, _verifyHeader);
    const auto email = defaults.find(FieldCodeTypes::Email);
    SetText(emailLabel, email != defaults.end() ? email->second : std::string());
    SetText(messageLabel, _verifyMessage);

    if (engine::Transform* frame = frameRect.Get())
    {
        frame->SetLocalScale({0, 0, 0});
        ToggleScreen(1, true);
        engine::Tweens::Scale(*frame, 1.0f, 0.2f).SetEase(engine::Ease::Linear);
    }
    else
        ToggleScreen(1, true);
}

void SendConfirmEmailPrompt::ToggleScreen(float alpha, bool raycasts)
{
    if (engine::ui::CanvasGroup* group = mainCanvasGroup.Get())
    {
        group->SetAlpha(alpha);
        group->SetBlocksRaycasts(raycasts);
    }
}

void SendConfirmEmailPrompt::VerifyEmail()
{
    if (TryBeginSubmit())
        StartTask(VerifyEmailCo());
}

engine::Task<void> SendConfirmEmailPrompt::VerifyEmailCo()
{
    if (engine::Transform* frame = frameRect.Get())
        engine::Tweens::Scale(*frame, 0.0f, 0.1f);
    if (UserFlow::Instance)
        UserFlow::Instance->ShowLoader("Sending Verification Email...");

    Payloads::VerifyEmailPayload payload;
    payload.ref_code = _pstsup;
    // Shared with the callback, which may outlive this frame's locals; it is read after the call
    // has ended.
    auto sent = std::make_shared<bool>(false);
    Utils::Communication::ResponseCallback onSent = [sent](const std::string&) { *sent = true; };
    Utils::Communication::ResponseCallback onFailed = [](const std::string&) {};
    engine::Task<void> call = Utils::Communication::MakeServerCall(
        "POST", Utils::Communication::AppServicesUrl("/v1/email/verify"), engine::json::ToJson(payload), true, true,
        std::move(onSent), std::move(onFailed));
    co_await call;

    // The check-your-e-mail screen only once a mail has gone out; after a failure the verify screen
    // stays for another try.
    if (*sent)
        SetupCheckEmailScreen();
    if (UserFlow::Instance)
        StartTask(UserFlow::Instance->HideLoader());
    // The delay matches the 0.1 s shrink, so even an immediate answer lets the shrink finish
    // before the frame grows.
    if (engine::Transform* frame = frameRect.Get())
        engine::Tweens::Scale(*frame, 1.0f, 0.2f).SetDelay(0.1f).SetEase(engine::Ease::Linear);
    EndSubmit();
}

void SendConfirmEmailPrompt::SetupCheckEmailScreen()
{
    _checkEmailScreen = true;
    SetText(headerLabel, _checkEmailHeader);
    SetText(messageLabel, _checkEmailMessage);
    if (ContinueButtonController* button = continueBtn.Get())
    {
        if (engine::ui::Button* on = button->continueBtnOn.Get())
        {
            // A successful resend runs this again, so the old listeners go first and close
            // handlers do not pile up.
            on->onClick.RemoveAllListeners();
            on->onClick.AddListener([] {
                if (UserFlow::Instance)
                    UserFlow::Instance->CloseUserFlow();
            });
        }
    }
    if (engine::ui::Button* resend = resendBtn.Get())
        resend->GetObject().SetActive(true);
}

} // namespace qor::Objects::Controllers::Registration
