// The scripted player's speed rounds: from the level game back to the lobby, a tap on the tile of
// each mode in turn, the round through the popup and the countdown, words dragged across the wheel,
// the result and the end screens.
#include "app/ScriptedPlayer.h"

#include "game/data/DailyChallengeData.h"
#include "game/data/GameEndInfo.h"
#include "game/level/DailyChallengeTimer.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/lobby/LobbyController.h"
#include "game/lobby/SpeedRoundFeature.h"
#include "game/lobby/SpeedRoundFeatureIcon.h"
#include "game/lobby/SpeedRoundsFeatureContainer.h"
#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/QorFrameworkController.h"
#include "game/speedrounds/CrosswordSpeedRound.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/speedrounds/MysteryWordsSpeedRound.h"
#include "game/speedrounds/SpeedRound.h"
#include "game/speedrounds/SpeedRoundLoadingPopup.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <cctype>

namespace App
{
namespace
{

using Controller::DailyChallengeController;
using Controller::LetterContainerController;
using Controller::VorbalinaScenes;
using PersistentData::GameEndInfo;

// Gives None while the framework host does not exist yet, so a comparison with Lobby or
// DailyChallenge is then simply false and callers need no null check.
VorbalinaScenes Scene()
{
    const auto* host = Controller::QorFrameworkController::GetFramework();
    return host ? host->CurrentScene : VorbalinaScenes::None;
}

// Works byte by byte. The cast to unsigned char matters because std::tolower is undefined for
// negative values, which a plain char can hold.
std::string LowerText(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Looks the tile up afresh on each call instead of keeping a pointer. A missing link on the way
// from the lobby to the icons, or no icon with exactly this mode string, gives null, which the
// caller treats as "not there yet" and tries again.
LobbyComponents::SpeedRoundFeatureIcon* TileOf(const std::string& mode)
{
    const auto* lobby = Controller::LobbyController::GetScene();
    const auto* feature = lobby ? lobby->speedRoundFeature.Get() : nullptr;
    const auto* container = feature ? feature->speedRoundFeatureContainer.Get() : nullptr;
    if (!container)
        return nullptr;
    for (LobbyComponents::SpeedRoundFeatureIcon* icon : container->Icons())
        if (icon->GetSpeedRoundData().mode == mode)
            return icon;
    return nullptr;
}

// For report lines only. A mode without a display name is shown by its raw string, so the line
// still says which round is meant.
std::string ModeName(const std::string& mode)
{
    const std::string name =
        LobbyComponents::SpeedRoundFeatureIcon::MakeModeString(DailyChallengeController::ReadSpeedRoundModeFromString(mode));
    return name.empty() ? mode : name;
}

} // namespace

// Takes one small step per call and relies on being called again: a tap on the header's lobby
// button, a tap on "yes", then the scene change. The scene is looked at before the timeout, so an
// arrival on the last allowed frame still counts.
void ScriptedPlayer::LeaveLevel()
{
    if (Scene() == VorbalinaScenes::Lobby)
    {
        Say("lobby: back from the level game");
        _confirmTapped = false;
        Enter(Step::SpeedRoundTile);
        return;
    }
    if (Waited())
    {
        Fail("the level game did not lead back to the lobby");
        return;
    }
    Controller::LevelController* level = Controller::LevelController::GetScene();
    if (!level || _framesSinceAction < 60)
        return;
    // The header's lobby button asks first; its "yes" leaves.
    if (level->backToLobbyScrn && level->backToLobbyScrn->BlocksRaycasts() && level->backToLobbyYesBtn)
    {
        if (TapIfHit(level->backToLobbyYesBtn->GetObject()))
            _confirmTapped = true;
        // Returns even when the tap could not be made: while the question is up, the header button
        // below must not be tried.
        return;
    }
    if (auto* header = level->headerInfoDisplay.Get(); header && header->levelLobbyBtn)
        TapIfHit(header->levelLobbyBtn->GetObject());
}

// Needs _speedRound to be a valid index into speedRoundModes; PlaySpeedRoundEndScreens comes back
// to this step only while modes are left. A tap does not end the step, only the scene change does,
// so a tap without effect is repeated once _framesSinceAction has reached 90 again.
void ScriptedPlayer::TapSpeedRoundTile()
{
    const std::string& mode = speedRoundModes[_speedRound];
    if (Scene() == VorbalinaScenes::DailyChallenge)
    {
        // Both flags belong to one round. A countdown flag left over from the round before would
        // let WatchSpeedRoundStart take a running timer for the start before this round's
        // countdown was seen.
        _popupSeen = false;
        _countdownSeen = false;
        Enter(Step::SpeedRoundStart);
        return;
    }
    if (Waited())
    {
        Fail("the " + ModeName(mode) + " tile did not start a round");
        return;
    }
    LobbyComponents::SpeedRoundFeatureIcon* tile = TileOf(mode);
    if (!tile || !tile->mainBtn || Scene() != VorbalinaScenes::Lobby || _framesSinceAction < 90)
        return;
    if (TapIfHit(tile->mainBtn->GetObject()))
        Say("lobby: tapped the " + ModeName(mode) + " tile (" +
            (tile->timeLabel ? tile->timeLabel->Text() : std::string()) + ")");
}

void ScriptedPlayer::WatchSpeedRoundStart()
{
    DailyChallengeController* scene = DailyChallengeController::GetScene();
    if (!scene)
    {
        Fail("no speed-round scene");
        return;
    }
    // The popup is only reported; the start does not depend on it, so a popup that is missed holds
    // nothing up.
    if (!_popupSeen && scene->loadingPopup && scene->loadingPopup->IsShowing())
    {
        Say("speed round: loading popup up");
        _popupSeen = true;
    }
    if (!_countdownSeen && scene->countdownFrame && scene->countdownFrame->BlocksRaycasts())
    {
        Say("speed round: countdown 3-2-1-GO");
        _countdownSeen = true;
    }
    auto* header = scene->headerInfoDisplay.Get();
    auto* timer = header ? header->dailyChallengeTimer.Get() : nullptr;
    // The countdown must have been seen, the clock must run and the round's kind must be chosen.
    // The last one matters for planning, since PlanSpeedRoundWords picks the goal words by the
    // type of SelectedKind.
    if (_countdownSeen && timer && !timer->IsPaused() && scene->SelectedKind())
    {
        const auto& data = scene->ChallengeData();
        Say("speed round: " + ModeName(speedRoundModes[_speedRound]) + " " + (data ? data->code : std::string()) +
            " started, " + GameObjects::DailyChallengeTimer::FormatTime(timer->GetTime()) + " on the clock, goal " +
            std::to_string(header->WordsTotal) + " words");
        PlanSpeedRoundWords();
        Enter(Step::SpeedRound);
        return;
    }
    if (Waited())
        Fail("the speed round did not start");
}

// Builds the words to drag, in order. With crossword slots CAT and DOG the plan is the wrong word,
// cat, dog; a mystery round with the same words gets cat, dog alone. Without challenge data the
// plan stays empty, and PlaySpeedRound then just waits for the clock.
void ScriptedPlayer::PlanSpeedRoundWords()
{
    _roundPlan.clear();
    _roundNext = 0;
    _tries = 0;
    const DailyChallengeController* scene = DailyChallengeController::GetScene();
    if (!scene || !scene->ChallengeData())
        return;
    const Objects::DailyChallengeData& data = *scene->ChallengeData();
    std::set<std::string> known(data.content.bonus_words.begin(), data.content.bonus_words.end());
    known.insert(data.content.theme_words.begin(), data.content.theme_words.end());
    const std::string wrong = WrongWord(data.content.letters, known);
    if (!wrong.empty())
        _roundPlan.push_back(wrong);
    // Stands before the choice by mode, so a round meant to time out keeps just the wrong word, in
    // Mystery Words too.
    if (letSpeedRoundsTimeOut)
        return;
    if (const auto* crossword = dynamic_cast<const SpeedRounds::CrosswordSpeedRound*>(scene->SelectedKind()))
    {
        // The crossword's slots, each by its own word.
        for (const Crossword::CrosswordWord& slot : crossword->GetCrossword().Words())
            _roundPlan.push_back(LowerText(slot.BaseWord));
        return;
    }
    if (const auto* mystery = dynamic_cast<const SpeedRounds::MysteryWordsSpeedRound*>(scene->SelectedKind()))
    {
        // One hidden word a sub-round, shortest first; the wheel holds only the current one's letters.
        _roundPlan.clear();
        for (const std::string& word : mystery->MysteryWords())
            _roundPlan.push_back(LowerText(word));
        return;
    }
    // Word Rush counts the round's whole word list.
    for (const std::string& word : data.content.bonus_words)
        _roundPlan.push_back(LowerText(word));
}

void ScriptedPlayer::PlaySpeedRound()
{
    DailyChallengeController* scene = DailyChallengeController::GetScene();
    auto* header = scene ? scene->headerInfoDisplay.Get() : nullptr;
    if (!scene || !header)
    {
        Fail("no speed-round scene");
        return;
    }
    if (scene->Finished())
    {
        Say(header->WordsFound >= header->WordsTotal ? "speed round: every goal word found" : "speed round: time up");
        Enter(Step::SpeedRoundResult);
        return;
    }
    LetterContainerController* wheel = scene->GetLetterContainer();
    if (_dragging)
    {
        const std::string& word = _roundPlan[_roundNext];
        // Compared with the count taken just before the drag: with 3 words found then, a 4 now
        // means this word was accepted.
        const bool found = header->WordsFound > _wordsFoundBefore;
        const bool notFound = wheel && wheel->wordDisplayHeader && wheel->wordDisplayHeader->Text() == "Word Not Found";
        if (found || notFound)
        {
            Say("speed round: dragged " + word + ": " + (found ? "word found" : "Word Not Found"));
            _wordsTried.push_back(word);
            _dragging = false;
            _tries = 0;
            ++_roundNext;
            // Restarts the step's wait, so patience is counted for each word and not for the whole
            // round.
            _framesInStep = 0;
            return;
        }
        if (_framesSinceAction < 240)
            return;
        _dragging = false;
        // A drag without an answer after 240 frames is made again with the same word, as
        // _roundNext has not moved. Five such drags are forgiven; the sixth ends the run.
        if (++_tries > 5)
        {
            Fail("the word " + word + " was not taken");
            return;
        }
    }
    // Also guards the indexing of _roundPlan below. The frames count from the last answered word,
    // so with the default patience of 3600 the clock gets 14400 frames to run out.
    if (_roundNext >= _roundPlan.size())
    {
        // Nothing more to spell: the clock ends the round. The whole round is the patience here.
        if (_framesInStep > patienceFrames * 4)
            Fail("the speed round did not end");
        return;
    }
    if (Waited())
    {
        Fail("the wheel did not take the word " + _roundPlan[_roundNext]);
        return;
    }
    // Only while the clock runs (Mystery Words stops it between its words).
    const auto* timer = header->dailyChallengeTimer.Get();
    if (!wheel || !WheelReady(*wheel) || _framesSinceAction < 20 || !timer || timer->IsPaused())
        return;
    // Must be read before the drag is queued, or a quickly accepted word would already be in the
    // count and look as if nothing had been found.
    _wordsFoundBefore = header->WordsFound;
    // When the drag cannot be queued, _dragging stays false and the same word is tried again on a
    // later call, until the wait runs out.
    if (QueueDrag(*wheel, _roundPlan[_roundNext]))
        _dragging = true;
}

void ScriptedPlayer::WatchSpeedRoundResult()
{
    DailyChallengeController* scene = DailyChallengeController::GetScene();
    if (!scene)
        return;
    // An animation alone is not enough: the payload and awards are reported only once the scene is
    // no longer completing.
    if (!scene->Completing() && scene->CurrentAnimation())
    {
        Say("speed round result posted: mode " + (scene->ChallengeData() ? scene->ChallengeData()->mode : std::string()) +
            ", code " + scene->Payload.code + ", words " + std::to_string(scene->Payload.words) + ", entries " +
            std::to_string(scene->Payload.entries) + ", tokens " + std::to_string(scene->Payload.tokens));
        Say("speed round awards: " + std::to_string(GameEndInfo::TokensAwarded) + " tokens, " +
            std::to_string(GameEndInfo::EntriesAwarded) + " entries; token balance " +
            std::to_string(GameEndInfo::TrueTokenBalance));
        _lastScreen = nullptr;
        Enter(Step::SpeedRoundEndScreens);
        return;
    }
    if (Waited())
        Fail("the speed round's result did not come");
}

void ScriptedPlayer::PlaySpeedRoundEndScreens()
{
    DailyChallengeController* scene = DailyChallengeController::GetScene();
    if (!scene)
        return;
    // The lobby is looked for only when no end screen is playing, so the round is not called over
    // while one still needs a tap.
    if (PlayEndScreen(*scene, "speed round end screen"))
        return;
    if (Scene() != VorbalinaScenes::Lobby)
    {
        if (Waited())
            Fail("the speed round's end screens did not lead back to the lobby");
        return;
    }
    Say("speed round: back in the lobby");
    // Moves on before comparing: with three modes the index goes 0, 1, 2, and at 3 the run is
    // finished.
    ++_speedRound;
    if (_speedRound < speedRoundModes.size())
    {
        Enter(Step::SpeedRoundTile);
        return;
    }
    Enter(Step::Done);
    _outcome = Outcome::Finished;
}

} // namespace App
