#include "game/sequences/DailyChallengeGameEnd.h"

#include "game/lobby/LobbyController.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/tutorials/SpeedRoundFtux.h"

#include "engine/access/ScreenReader.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace AnimationSequences
{

using Controller::DailyChallengeController;

void DailyChallengeGameEnd::InitializeWordCounter(const std::string& wordsFoundString)
{
    _wordsFoundString = wordsFoundString;
    if (auto* label = wordsCountLabel.Get())
        label->SetText(_wordsFoundString);
}

void DailyChallengeGameEnd::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    engine::access::ScreenReader::Instance().Pause();
    ToggleScreen(1, true);
    if (!_played)
    {
        // Tally: the reader comes back once the collect button is offered.
        _played = true;
        HandleFtux();
        engine::access::ScreenReader::Instance().Resume();
    }
    else
    {
        // Confirmation: the reader stays paused until the next screen.
        _played = false;
    }
    BindButton(continueBtn.Get(), [this] { PreEndSequence(); });
}

void DailyChallengeGameEnd::PreEndSequence()
{
    if (auto* b = continueBtn.Get())
        b->onClick.RemoveAllListeners();
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

void DailyChallengeGameEnd::HandleFtux()
{
    if (DailyChallengeController* scene = DailyChallengeController::GetScene(); scene && Ftux::SpeedRoundFtux::InProgress)
        scene->FtuxEndingStep([this] { EndFtux(); });
}

void DailyChallengeGameEnd::Update()
{
    auto* main = mainCanvasGroup.Get();
    if (!main || !main->BlocksRaycasts())
        return;
    if (Controller::LobbyController* lobby = Controller::LobbyController::GetScene())
        lobby->SetAdaStatus(false);
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->SetAdaStatus(false);
}

} // namespace AnimationSequences
