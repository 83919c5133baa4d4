#include "game/tutorials/RegistrationFtux.h"

#include "game/tutorials/FtuxDialogue.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Ftux
{

void RegistrationFtux::Start()
{
    auto bind = [](engine::ui::Button* button, std::function<void()> action) {
        if (!button)
            return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    bind(registerBtn.Get(), [this] { RegistrationStep(true); });
    bind(signInBtn.Get(), [this] { SignInStep(); });
    bind(skipBtn.Get(), [this] { SkipRegistrationStep(); });
    StartedEvent = engine::EventHandler<>([this] { _inProgress = true; });
    FinishedEvent = engine::EventHandler<>([this] { _inProgress = false; });
    ToggleButtons(false);
    BaseFtux::Start();
}

void RegistrationFtux::ToggleButtons(bool show)
{
    for (auto* button : {registerBtn.Get(), signInBtn.Get(), skipBtn.Get()})
        if (button)
            button->GetObject().SetActive(show);
}

void RegistrationFtux::ShowBubble(const char* text, bool tapLine)
{
    if (auto* root = groupRoot.Get())
        root->SetEnabled(true);
    auto* bubble = dialogue.Get();
    if (!bubble)
        return;
    bubble->GetObject().SetActive(true);
    bubble->SetBlockerActive(true);
    bubble->SetText(text);
    bubble->SetAvatarSprite(FtuxDialogue::AvatarImageName::Happy);
    bubble->SetCallToActionText(TapAnywhereText);
    bubble->SetCallToActionTextActive(tapLine);
    bubble->SetPopoutActive(false);
    bubble->SetArrowActive(false);
    bubble->ReaderEnableNextBtn(true);
    bubble->ReaderSelectMainText();
}

void RegistrationFtux::UpsellStep()
{
    ShowBubble(StartingDialogueText, false);
    if (auto* bubble = dialogue.Get())
        bubble->SetBlockerBtnAction([this] { SkipRegistrationStep(); });
    ToggleButtons(true);
}

void RegistrationFtux::RegistrationStep(bool loadRegForm)
{
    if (!_inProgress)
        StartFtux();
    if (!_keepPlayingSubscribed)
    {
        qor::Qor::UserLoadedEvent += engine::Bind(this, &RegistrationFtux::KeepPlayingStep);
        _keepPlayingSubscribed = true;
    }
    if (loadRegForm && qor::UserFlow::Instance)
        qor::UserFlow::Instance->LoadDefaultRegistrationForm();
    ToggleButtons(false);
    ShowBubble(RegistrationText, true);
    if (auto* bubble = dialogue.Get())
        bubble->SetBlockerBtnAction([this] {
            if (auto* b = dialogue.Get())
                b->GetObject().SetActive(false);
        });
}

void RegistrationFtux::SignInStep()
{
    if (!_keepPlayingSubscribed)
    {
        qor::Qor::UserLoadedEvent += engine::Bind(this, &RegistrationFtux::KeepPlayingStep);
        _keepPlayingSubscribed = true;
    }
    ToggleButtons(false);
    if (auto* bubble = dialogue.Get())
        bubble->GetObject().SetActive(false);
    qor::Qor::LoadLogin();
}

void RegistrationFtux::SkipRegistrationStep()
{
    ToggleButtons(false);
    ShowBubble(SkipRegistrationText, true);
    if (auto* bubble = dialogue.Get())
        bubble->SetBlockerBtnAction([this] {
            if (auto* b = dialogue.Get())
                b->GetObject().SetActive(false);
        });
    SkippedEvent.Invoke();
}

void RegistrationFtux::KeepPlayingStep(const qor::Objects::QorUser& /*user*/)
{
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &RegistrationFtux::KeepPlayingStep);
    _keepPlayingSubscribed = false;
    ShowBubble(KeepPlayingText, true);
    if (auto* bubble = dialogue.Get())
    {
        bubble->MoveAnchor(0, -FtuxDialogueOffset);
        bubble->SetAvatarSprite(FtuxDialogue::AvatarImageName::HandsRaised);
        bubble->SetBlockerBtnAction([this] { FinishFtux(); });
    }
}

void RegistrationFtux::FinishFtux()
{
    BaseFtux::FinishFtux();
    if (auto* bubble = dialogue.Get())
    {
        bubble->Clear();
        bubble->GetObject().SetActive(false);
    }
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    if (_keepPlayingSubscribed)
    {
        qor::Qor::UserLoadedEvent -= engine::Bind(this, &RegistrationFtux::KeepPlayingStep);
        _keepPlayingSubscribed = false;
    }
}

void RegistrationFtux::OnDestroy()
{
    if (_keepPlayingSubscribed)
        qor::Qor::UserLoadedEvent -= engine::Bind(this, &RegistrationFtux::KeepPlayingStep);
}

} // namespace Ftux
