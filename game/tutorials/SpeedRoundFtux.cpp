/*
 * Walks the player through the speed round as a chain of steps, each setting up the input that
 * leads to the next. StartFtux goes only as far as StartingStep, which hands control to the
 * lobby's intro; StartFromMiddle enters the chain again at GuessStep. Blocker taps then lead to
 * WordLengthStep and GetReadyStep, and the play button leads to StartGame. Nothing in the chain
 * calls EndingStep, so the round's owner has to, and its tap finishes the tutorial. The times in
 * its text come from an earlier lobby data event.
 */
#include "game/tutorials/SpeedRoundFtux.h"

#include "game/data/UserSpeedRoundData.h"
#include "game/lobby/LobbyController.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/tutorials/FtuxDialogue.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"

namespace Ftux
{

using Controller::DailyChallengeController;
using Controller::LobbyController;

void SpeedRoundFtux::Start()
{
    BaseFtux::Start();
    // The handler captures nothing, since InProgress is static, so it does not depend on this
    // object's lifetime.
    FinishedEvent = engine::EventHandler<>([] { InProgress = false; });
    LobbyController::SpeedRoundDataLoaded += engine::Bind(this, &SpeedRoundFtux::InitSpeedRoundTimes);
}

// The event is static and can outlive this object; a handler left behind would be called on a
// destroyed component. Bind with the same object and method identifies the one added in Start.
void SpeedRoundFtux::OnDestroy()
{
    LobbyController::SpeedRoundDataLoaded -= engine::Bind(this, &SpeedRoundFtux::InitSpeedRoundTimes);
}

void SpeedRoundFtux::SetGroup(bool on)
{
    if (auto* root = groupRoot.Get())
        root->SetEnabled(on);
}

void SpeedRoundFtux::ShowBubble(bool shown)
{
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
        bubble->GetObject().SetActive(shown);
}

void SpeedRoundFtux::SetActive(engine::Component* component, bool active)
{
    if (component)
        component->GetObject().SetActive(active);
}

void SpeedRoundFtux::BlockerOn()
{
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
    {
        bubble->SetBlockerActive(true);
        bubble->SetBlockerVisible(true, 0.25f);
    }
}

// Leaves the blocker and its tap action to the caller, so a step must set its own action to lead
// anywhere. The pose travels as an int because the header only forward-declares FtuxDialogue and
// cannot name its nested enum.
void SpeedRoundFtux::TapStep(const std::string& text, int pose, bool focus)
{
    FtuxDialogue* bubble = ftuxDialogue.Get();
    if (!bubble)
        return;
    bubble->SetAvatarSprite(static_cast<FtuxDialogue::AvatarImageName>(pose));
    bubble->SetText(text);
    bubble->SetCallToActionText("TAP ANYWHERE TO CONTINUE");
    bubble->SetCallToActionTextActive(true);
    bubble->ReaderEnableNextBtn(true);
    if (focus)
        bubble->ReaderSelectMainText();
}

void SpeedRoundFtux::StartFtux()
{
    InProgress = true;
    BaseFtux::StartFtux();
    SetActive(playBtn.Get(), false);
    SetActive(accessiblePlayBtn.Get(), false);
    if (engine::Object* text = wordLengthTextObj.Get())
        text->SetActive(false);
    StartingStep();
}

// Sets no tap action: the lobby's intro takes over from here.
void SpeedRoundFtux::StartingStep()
{
    SetGroup(true);
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
    {
        bubble->SetText(STARTING_DIALOGUE_TEXT);
        bubble->SetAvatarSprite(FtuxDialogue::AvatarImageName::PointingDown);
    }
    BlockerOn();
    if (LobbyController* lobby = LobbyController::GetScene())
        lobby->StartSpeedFtuxIntro();
}

// Skips BaseFtux::StartFtux and StartingStep, so the flag, the group and the blocker are turned on
// here before the first step.
void SpeedRoundFtux::StartFromMiddle()
{
    InProgress = true;
    SetGroup(true);
    BlockerOn();
    GuessStep();
}

void SpeedRoundFtux::GuessStep()
{
    SetActive(accessiblePlayBtn.Get(), false);
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
    {
        bubble->MoveAnchor(0, -ANCHOR_OFFSET_GUESS);
        bubble->SetBlockerBtnAction([this] { WordLengthStep(); });
    }
    TapStep(GUESS_DIALOGUE_TEXT, static_cast<int>(FtuxDialogue::AvatarImageName::PointingUp), false);
    // The scene receives this tutorial here; the later step calls pass nothing.
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxGuessStep(this);
}

void SpeedRoundFtux::WordLengthStep()
{
    if (engine::Object* text = wordLengthTextObj.Get())
        text->SetActive(true);
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
    {
        bubble->MoveAnchor(0, ANCHOR_OFFSET_WORD_LENGTH);
        bubble->SetBlockerBtnAction([this] { GetReadyStep(); });
    }
    TapStep(WORD_LENGTH_DIALOGUE_TEXT, static_cast<int>(FtuxDialogue::AvatarImageName::Excited), true);
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxWordLengthStep();
}

void SpeedRoundFtux::GetReadyStep()
{
    if (engine::Object* text = wordLengthTextObj.Get())
        text->SetActive(false);
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
    {
        bubble->MoveAnchor(0, -ANCHOR_OFFSET_GET_READY);
        bubble->SetAvatarSprite(FtuxDialogue::AvatarImageName::PointingDown);
        bubble->SetText(GET_READY_DIALOGUE_TEXT);
        bubble->SetCallToActionText("TAP PLAY NOW TO CONTINUE");
        bubble->SetCallToActionTextActive(true);
        // Without this a blocker tap would still run GetReadyStep again. From here only the play
        // button leads on, which is why the reader's next button goes off too.
        bubble->ClearBlockerBtnAction();
        bubble->ReaderEnableNextBtn(false);
        bubble->ReaderSelectMainText();
    }
    if (auto* play = playBtn.Get())
    {
        play->GetObject().SetActive(true);
        // Keeps a repeated step from stacking listeners, which would start the game more than once
        // per press.
        play->onClick.RemoveAllListeners();
        play->onClick.AddListener([this] { StartGame(); });
    }
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxGetReadyStep();
}

// Hides the tutorial for the real round without finishing it: InProgress stays true, and
// EndingStep shows the same bubble again.
void SpeedRoundFtux::StartGame()
{
    SetGroup(false);
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->FtuxStartGame();
    ShowBubble(false);
    if (auto* play = playBtn.Get())
    {
        play->onClick.RemoveAllListeners();
        play->GetObject().SetActive(false);
    }
}

// The callback is copied into the tap action, so it may be empty and need not outlive this call.
// It runs before FinishFtux, while the tutorial still counts as in progress.
void SpeedRoundFtux::EndingStep(std::function<void()> callback)
{
    ShowBubble(true);
    SetGroup(true);
    TapStep(ENDING_DIALOGUE_TEXT + _speedRoundTimesCopy,
            static_cast<int>(FtuxDialogue::AvatarImageName::Surprise), false);
    BlockerOn();
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
    {
        bubble->ReaderSelectMainText();
        bubble->SetBlockerBtnAction([this, callback] {
            if (callback)
                callback();
            FinishFtux();
        });
    }
}

void SpeedRoundFtux::FinishFtux()
{
    BaseFtux::FinishFtux();
    if (FtuxDialogue* bubble = ftuxDialogue.Get())
        bubble->Clear();
    ShowBubble(false);
    SetGroup(false);
    // Round data that arrives after the end no longer rebuilds the copy. OnDestroy removes the
    // handler again for a tutorial that never got this far.
    LobbyController::SpeedRoundDataLoaded -= engine::Bind(this, &SpeedRoundFtux::InitSpeedRoundTimes);
}

// Minutes are dropped: 17:30 gives 17 - 12 = "5 PM". Hours 0 and 12 need their own cases, as the
// arithmetic would print 0 for them.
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

// Builds the tail of the ending sentence in the order the rounds arrive, without sorting. Rounds
// at 9:00, 12:00 and 17:00 local time give "9 AM, 12 PM, and 5 PM!". Clearing first keeps a second
// load from appending to the first, and an empty list leaves the copy empty.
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

// Lets a reset of the game layer's static state clear InProgress, which would otherwise survive
// it.
VOR_REGISTER_STATICS("Ftux::SpeedRoundFtux", engine::StaticState::Layer::Game, &SpeedRoundFtux::ResetStatics)

} // namespace Ftux
