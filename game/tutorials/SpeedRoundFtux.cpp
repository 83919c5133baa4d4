#include "game/tutorials/SpeedRoundFtux.h"

#include "game/data/UserSpeedRoundData.h"
#include "game/lobby/LobbyController.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/tutorials/FtuxDialogue.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Ftux
{

using Controller::DailyChallengeController;
using Controller::LobbyController;

void SpeedRoundFtux::Start()
{
    BaseFtux::Start();
    FinishedEvent = engine::EventHandler<>([] { InProgress = false; });
    LobbyController::SpeedRoundDataLoaded += engine::Bind(this, &SpeedRoundFtux::InitSpeedRoundTimes);
}

void SpeedRoundFtux::OnDestroy()
{
    LobbyController::SpeedRoundDataLoaded -= engine::Bind(this, &SpeedRoundFtux::InitSpeedRoundTimes);
}

void SpeedRoundFtux::OpenBubble(const std::string& text, int pose)
{
    if (auto* root = groupRoot.Get())
        root->SetEnabled(true);
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(1);
    auto* bubble = dialogue.Get();
    if (!bubble)
        return;
    bubble->GetObject().SetActive(true);
    bubble->SetBlockerActive(true);
    bubble->SetBlockerVisible(true, 0.25f);
    bubble->SetText(text);
    bubble->SetAvatarSprite(static_cast<FtuxDialogue::AvatarImageName>(pose));
    bubble->SetCallToActionText("TAP ANYWHERE TO CONTINUE");
    bubble->SetCallToActionTextActive(true);
    bubble->ReaderEnableNextBtn(true);
    bubble->ReaderSelectMainText();
}

void SpeedRoundFtux::StartFtux()
{
    BaseFtux::StartFtux();
    InProgress = true;
    StartingStep();
}

void SpeedRoundFtux::StartingStep()
{
    OpenBubble(STARTING_DIALOGUE_TEXT, static_cast<int>(FtuxDialogue::AvatarImageName::PointingDown));
    if (auto* bubble = dialogue.Get())
        bubble->SetCallToActionTextActive(false);
    if (LobbyController* lobby = LobbyController::GetScene())
        lobby->StartSpeedFtuxIntro();
}

void SpeedRoundFtux::StartFromMiddle()
{
    InProgress = true;
    GuessStep();
}

void SpeedRoundFtux::GuessStep()
{
    OpenBubble(GUESS_DIALOGUE_TEXT, static_cast<int>(FtuxDialogue::AvatarImageName::Excited));
    if (auto* bubble = dialogue.Get())
        bubble->SetBlockerBtnAction([this] { WordLengthStep(); });
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxGuessStep(this);
}

void SpeedRoundFtux::WordLengthStep()
{
    if (auto* bubble = dialogue.Get())
        bubble->SetBlockerBtnAction([this] { GetReadyStep(); });
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxWordLengthStep();
}

void SpeedRoundFtux::GetReadyStep()
{
    if (auto* bubble = dialogue.Get())
        bubble->ClearBlockerBtnAction();
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxGetReadyStep();
    if (auto* play = playBtn.Get())
    {
        play->GetObject().SetActive(true);
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([this] { StartGame(); });
    }
}

void SpeedRoundFtux::StartGame()
{
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxStartGame();
    if (auto* bubble = dialogue.Get())
    {
        bubble->Clear();
        bubble->GetObject().SetActive(false);
    }
    if (auto* play = playBtn.Get())
        play->GetObject().SetActive(false);
}

void SpeedRoundFtux::EndingStep(std::function<void()> callback)
{
    OpenBubble(ENDING_DIALOGUE_TEXT + _speedRoundTimesCopy, static_cast<int>(FtuxDialogue::AvatarImageName::Surprise));
    if (auto* bubble = dialogue.Get())
        bubble->SetBlockerBtnAction([this, callback] {
            if (callback)
                callback();
            FinishFtux();
        });
}

void SpeedRoundFtux::FinishFtux()
{
    BaseFtux::FinishFtux();
    if (auto* bubble = dialogue.Get())
    {
        bubble->Clear();
        bubble->GetObject().SetActive(false);
    }
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
    if (auto* root = groupRoot.Get())
        root->SetEnabled(false);
    LobbyController::SpeedRoundDataLoaded -= engine::Bind(this, &SpeedRoundFtux::InitSpeedRoundTimes);
}

std::string SpeedRoundFtux::MakeTimeString(const engine::DateTime& localTime)
{
    const int hour = localTime.Hour();
    if (hour == 0)
        return "12 AM";
    if (hour < 12)
        return std::to_string(hour) + " AM";
    if (hour == 12)
        return "12 PM";
    return std::to_string(hour - 12) + " PM";
}

void SpeedRoundFtux::InitSpeedRoundTimes(const std::vector<Objects::UserSpeedRoundData>& rounds)
{
    _speedRoundTimesCopy.clear();
    for (size_t i = 0; i < rounds.size(); ++i)
    {
        const engine::DateTime start = engine::DateTime::FromUnixSeconds(rounds[i].start_time).ToLocalTime();
        if (i + 1 == rounds.size())
            _speedRoundTimesCopy += "and " + MakeTimeString(start) + "!";
        else
            _speedRoundTimesCopy += MakeTimeString(start) + ", ";
    }
}

VOR_REGISTER_STATICS("Ftux::SpeedRoundFtux", engine::StaticState::Layer::Game, &SpeedRoundFtux::ResetStatics)

} // namespace Ftux
