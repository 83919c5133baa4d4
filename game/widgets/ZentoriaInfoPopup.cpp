/*
 * Runs a popup from hidden to shown to destroyed. Prepare sets the hidden look and wires the
 * buttons; Init runs it again, fills in the text for both the visible and the screen reader label,
 * and then starts the transition through ShowScreen.
 */
#include "game/widgets/ZentoriaInfoPopup.h"

#include "game/lobby/LobbyController.h"
#include "game/widgets/PromptTransition.h"
#include "game/widgets/LayeredText.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void ZentoriaInfoPopup::Awake()
{
    Prepare();
}

void ZentoriaInfoPopup::Prepare()
{
    if (auto* ada = messageLabelAda.Get())
        engine::access::ScreenReader::Instance().SetStartItem(ada);
    if (auto* group = screenCanvasGroup.Get())
    {
        group->SetAlpha(0);
        // While invisible, the popup must not catch input meant for what lies below.
        group->SetBlocksRaycasts(false);
    }
    if (auto* f = frame.Get())
        f->SetLocalScale({0, 0, 0});
    if (auto* close = closeBtn.Get())
    {
        // Prepare runs from both Awake and Init; without the removal one click would act twice.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { DestroyPopup(); });
    }
    if (auto* play = playBtn.Get())
    {
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([this] {
            PlayGame();
            DestroyPopup();
        });
    }
}

void ZentoriaInfoPopup::Init(const std::string& messageText)
{
    Prepare();
    // An empty text keeps the current message, which is the default unless an earlier Init
    // replaced it.
    if (!messageText.empty())
        _messageText = messageText;
    if (auto* label = message.Get())
        label->Init(_messageText);
    if (auto* ada = messageLabelAda.Get())
        ada->SetText(_messageText);
    ShowScreen();
}

void ZentoriaInfoPopup::ShowScreen()
{
    PromptTransition(*this, screenCanvasGroup.Get(), frame.Get(), true);
}

void ZentoriaInfoPopup::DestroyPopup()
{
    GetObject().Destroy();
}

void ZentoriaInfoPopup::PlayGame()
{
    // Without a lobby scene nothing is started, though the play button still closes the popup.
    if (Controller::LobbyController* lobby = Controller::LobbyController::GetScene())
        lobby->PlayFirstLevel();
}

} // namespace GameObjects
