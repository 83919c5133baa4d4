/*
 * Teaches the player to spell words on the wheel, then explains the shuffle and hint buttons and
 * moves on to the level or the lobby. StartCoaching runs InitBoard, which resets the run and fills
 * grid and wheel. CheckActiveSelection then moves the arrow along the target word, and
 * CheckUserSelection moves on to the next word. When the grid is complete, taps on the bubble lead
 * from PreHintShuffleStep through ShuffleStep, HintStep and FinalStep to LetsPlay. A loaded user
 * can end the run early, so _handedOver lets each run leave only once.
 */
#include "game/level/UserCoachingController.h"

#include "game/data/LevelInfo.h"
#include "game/level/CoachingArrowController.h"
#include "game/level/LetterContainerController.h"
#include "game/level/WordGridController.h"
#include "game/shell/AudioController.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/tutorials/FtuxDialogue.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace Controller
{

using PersistentData::LevelInfo;
using Avatar = Ftux::FtuxDialogue::AvatarImageName;

namespace
{

// What a screen reader should say for a rich-text heading: the text without its markup tags.
std::string WithoutTags(const std::string& text)
{
    // "<b>Well done</b>!" becomes "Well done!". A '>' outside a tag is kept, while a '<' that is
    // never closed drops the rest of the text.
    std::string out;
    bool inTag = false;
    for (char c : text)
    {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag)
            inTag = false;
        else if (!inTag)
            out.push_back(c);
    }
    return out;
}

void SetGroup(engine::access::AccessibleGroupRoot* group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

void SetLabel(engine::text::Label* label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace

// --- life cycle --------------------------------------------------------------------------------------

void UserCoachingController::Start()
{
    BaseGameController::Start();
    // Only a root object is kept across scene loads; a board placed under a parent shares that
    // parent's life.
    if (!GetObject().Parent())
        engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
    _userCoachingController = this;
    // The engine draws headless without cameras: the board's canvas stays an overlay, so there is no
    // rendering camera to hand to visualsCanvas.
}

void UserCoachingController::OnDestroy()
{
    Unsubscribe();
    StopAutomaticMoveOn();
    // A newer board may have taken the static pointer already, and it must not be cleared from
    // under it.
    if (_userCoachingController == this)
    {
        _userCoachingController = nullptr;
    }
    BaseGameController::OnDestroy();
}

void UserCoachingController::Subscribe()
{
    // InitBoard subscribes on each run; without the flag a restarted run would bind the handler
    // twice.
    if (_subscribed)
        return;
    _subscribed = true;
    qor::Qor::UserLoadedEvent += engine::Bind(this, &UserCoachingController::LoadLobby);
}

void UserCoachingController::Unsubscribe()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    qor::Qor::UserLoadedEvent -= engine::Bind(this, &UserCoachingController::LoadLobby);
}

LetterContainerController* UserCoachingController::Wheel() const
{
    engine::Object* container = letterContainer.Get();
    return container ? container->GetComponent<LetterContainerController>() : nullptr;
}

// --- the board ---------------------------------------------------------------------------------------

void UserCoachingController::StartCoaching()
{
    // A new run may hand over again.
    _handedOver = false;
    // A restart during the set-up's one-frame wait would otherwise let the old task finish over
    // the new board.
    if (_initBoard.IsRunning())
        _initBoard.Stop();
    _initBoard = StartTask(InitBoard());
}

engine::Task<void> UserCoachingController::InitBoard()
{
    qor::Qor::Track(StartEvent, {});
    Subscribe();
    if (QorFrameworkController* host = QorFrameworkController::GetFramework())
        host->SetCurrentScene(VorbalinaScenes::Coaching);

    if (auto* canvas = shuffleCanvas.Get())
        canvas->SetEnabled(false);
    if (auto* canvas = hintCanvas.Get())
    {
        canvas->SetOverrideSorting(true);
        canvas->SetEnabled(false);
    }

    if (auto* pointer = arrow.Get())
        pointer->AssignParent(this);
    // SetInstructions reads this and then raises it, so 1 selects the first word's text and the
    // next call the second's.
    _currentStep = 1;
    _wordData.clear();
    _targetWordIndex = 0;
    _targetWord.clear();
    _partialWord.clear();

    // Left-overs of an earlier run: the pre-step's wait and the bubble's shuffle-step offset.
    StopAutomaticMoveOn();
    if (auto* dialogue = ftuxDialogue.Get())
    {
        // The bubble is moved by an offset, not to a fixed place, so it is put back only if the
        // shuffle step really moved it.
        if (_dialogueMoved)
            dialogue->MoveAnchor(0, DialogueOffset);
        _dialogueMoved = false;
        dialogue->Clear(); // the blocker lets the drags through to the wheel
    }

    // Three is the upper limit: longer coaching words leave it at 3, and a two-letter word would
    // lower it to 2.
    int minimumLength = 3;
    for (std::size_t i = 0; i < _coachingWords.size(); ++i)
    {
        const std::string& word = _coachingWords[i];
        minimumLength = std::min(minimumLength, static_cast<int>(word.size()));
        _wordData.emplace_back(word, static_cast<std::int32_t>(i), 0);
    }
    if (auto* grid = wordGrid.Get())
        grid->Init(_wordData, {});
    if (auto* wheel = Wheel())
        wheel->Init(this, _coachingLetters, minimumLength, false);

    // Needs at least one coaching word; front() of an empty list is undefined.
    _targetWord = _coachingWords.front();
    SetInstructions();

    // The wheel was filled in this frame; the arrow reads its letter positions in the next, and
    // the loader covers the board until then.
    co_await engine::NextFrame{};
    PointArrow(0);
    if (LoaderController* loader = LoaderController::GetLoader())
        loader->HideLoader();
    LoadScene();
}

void UserCoachingController::SetInstructions()
{
    const bool first = _currentStep <= 1;
    const std::string heading = first ? std::string() : std::string(SecondWordHeading);
    const std::string text = first ? FirstWordText : SecondWordText;

    SetLabel(instructionsHeaderBg.Get(), heading);
    SetLabel(instructionsHeader.Get(), heading);
    SetLabel(instructions.Get(), text);
    if (auto* ada = instructionsHeaderAda.Get())
    {
        // The reader gets the heading without its tags, and the label is switched off for the
        // first word, which has no heading.
        ada->SetText(WithoutTags(heading));
        ada->SetEnabled(!first);
    }
    if (auto* ada = instructionsLabelAda.Get())
    {
        ada->SetText(text);
        ada->SetEnabled(true);
    }
    if (auto* dialogue = ftuxDialogue.Get())
    {
        dialogue->SetAvatarSprite(first ? Avatar::Happy : Avatar::PointingDown);
        dialogue->SetText(text);
        dialogue->SetCallToActionTextActive(false);
        dialogue->ReaderSelectMainText();
    }
    _currentStep += 1;
}

void UserCoachingController::PointArrow(std::size_t from)
{
    auto* pointer = arrow.Get();
    auto* wheel = Wheel();
    // The arrow needs a letter to start from and one to end at. In a three-letter word 0 and 1 are
    // valid starts; from 2 there is no next letter and the arrow stays as it was.
    if (!pointer || !wheel || from + 1 >= _targetWord.size())
        return;
    pointer->SetArrow(wheel->GetLetterPos(_targetWord.substr(from, 1)), wheel->GetLetterPos(_targetWord.substr(from + 1, 1)));
}

void UserCoachingController::CheckActiveSelection(const std::string& partialWord)
{
    // A selection as long as the word is left for CheckUserSelection to judge.
    if (partialWord.size() >= _targetWord.size())
        return;
    _partialWord = partialWord;
    // The arrow moves on only while the selection is a correct beginning. For the target CAT, "CA"
    // points from A to T, while "CO" leaves the arrow where it was.
    if (partialWord.empty() || _targetWord.compare(0, partialWord.size(), partialWord) != 0)
        return;
    PointArrow(partialWord.size() - 1);
}

void UserCoachingController::CheckUserSelection(const std::string& userWord)
{
    auto* wheel = Wheel();
    auto* grid = wordGrid.Get();
    // Once the grid is complete the explanation steps run; a late submission (the screen reader's
    // submit button) must not start them over.
    if (grid && !_wordData.empty() && grid->CheckGridStatus())
    {
        if (wheel)
            wheel->ClearBoard();
        return;
    }

    if (userWord == _targetWord)
    {
        if (grid)
            grid->ShowWord(userWord);
        // Without a grid the first correct word counts as completion, so the run still reaches the
        // explanation steps.
        if (!grid || grid->CheckGridStatus())
        {
            if (wheel)
                wheel->PlaySoundEffect(AudioController::LetterContainerSounds::WordFoundWon);
            PreHintShuffleStep();
        }
        else
        {
            _targetWordIndex += 1;
            // Past the last word the target stays as it is, so the list is never read out of
            // range.
            if (_targetWordIndex < static_cast<std::int32_t>(_coachingWords.size()))
                _targetWord = _coachingWords[static_cast<std::size_t>(_targetWordIndex)];
            _partialWord.clear();
            SetInstructions();
            PointArrow(0);
        }
        if (wheel)
            wheel->ClearBoard();
        return;
    }

    // After a wrong word the arrow goes back to the first pair of letters, and the wheel shows the
    // error.
    PointArrow(0);
    if (wheel)
        wheel->UserWordNotValidError(userWord);
}

// --- explanation steps -------------------------------------------------------------------------------

void UserCoachingController::ShowStep(const std::string& text, void (UserCoachingController::*next)())
{
    // With no bubble there is nothing to tap, so the run doesn't move on from here; only the first
    // explanation step has a timer as well.
    auto* dialogue = ftuxDialogue.Get();
    if (!dialogue)
        return;
    dialogue->SetText(text);
    dialogue->SetCallToActionText(CallToAction);
    dialogue->SetCallToActionTextActive(true);
    // The bubble may keep the action longer than this board lives, so the action holds a handle
    // and does nothing once the board is gone.
    engine::Handle<UserCoachingController> self(this);
    dialogue->SetBlockerBtnAction([self, next] {
        if (auto* board = self.Get())
            (board->*next)();
    });
    dialogue->ReaderSelectMainText();
}

void UserCoachingController::PreHintShuffleStep()
{
    if (auto* dialogue = ftuxDialogue.Get())
    {
        // InitBoard cleared the bubble to let drags through; from here on the blocker has to catch
        // taps, as they drive the steps.
        dialogue->SetBlockerActive(true);
        dialogue->ReaderEnableNextBtn(true);
        dialogue->SetAvatarSprite(Avatar::Surprise);
    }
    DisableAllButDialogue();
    StopAutomaticMoveOn();
    engine::Handle<UserCoachingController> self(this);
    // The step moves on by tap or by time, whichever comes first. ShuffleStep stops the wait, so
    // an early tap doesn't bring the same step up a second time.
    _automaticMoveOn = StartTask(ExecuteAfter(AutomaticMoveOnSeconds, [self] {
        if (auto* board = self.Get())
            board->ShuffleStep();
    }));
    ShowStep(PreHintShuffleText, &UserCoachingController::ShuffleStep);
}

void UserCoachingController::ShuffleStep()
{
    // Stopping the wait from inside its own callback is safe: the scheduler frees it afterwards.
    StopAutomaticMoveOn();
    if (auto* dialogue = ftuxDialogue.Get())
    {
        // The offset adds up, so a repeated call must not move the bubble again; the flag also
        // tells the next run to undo it.
        if (!_dialogueMoved)
        {
            dialogue->MoveAnchor(0, -DialogueOffset);
            _dialogueMoved = true;
        }
        dialogue->SetBlockerVisible(true, BlockerFadeSeconds);
        dialogue->SetAvatarSprite(Avatar::PointingUp);
    }
    // Both canvases were disabled during set-up and appear together here, though only the shuffle
    // one is raised above the blocker.
    if (auto* canvas = shuffleCanvas.Get())
        canvas->SetEnabled(true);
    if (auto* canvas = hintCanvas.Get())
        canvas->SetEnabled(true);
    SetHighlight(hintCanvas.Get(), false);
    SetHighlight(shuffleCanvas.Get(), true);
    ShowStep(ShuffleText, &UserCoachingController::HintStep);
}

void UserCoachingController::HintStep()
{
    // The shuffle button is lowered first, so one booster at a time stands out.
    SetHighlight(shuffleCanvas.Get(), false);
    SetHighlight(hintCanvas.Get(), true);
    ShowStep(HintText, &UserCoachingController::FinalStep);
}

void UserCoachingController::FinalStep()
{
    if (auto* dialogue = ftuxDialogue.Get())
    {
        dialogue->SetBlockerVisible(false, BlockerFadeSeconds); // it still catches taps
        dialogue->SetAvatarSprite(Avatar::Excited);
    }
    SetHighlight(hintCanvas.Get(), false);
    // The level number is read when the bubble is shown, while HandOver reads it again at the tap.
    ShowStep("Great job! Now let's start level " + std::to_string(LevelInfo::CurrentLevel) + ".",
             &UserCoachingController::HandOver);
}

void UserCoachingController::HandOver()
{
    // A level can be started only with a positive number and a code; if either is lacking, the
    // lobby takes over.
    if (LevelInfo::CurrentLevel <= 0 || LevelInfo::CurrentLevelCode.empty())
        LetsPlay(VorbalinaScenes::Lobby);
    else
        LetsPlay(VorbalinaScenes::LevelGame);
}

void UserCoachingController::SetHighlight(engine::ui::Canvas* canvas, bool onTop)
{
    if (!canvas)
        return;
    // Turning the override off is enough to lower the canvas, so the sorting order is left
    // unchanged then.
    canvas->SetOverrideSorting(onTop);
    if (onTop)
        canvas->SetSortingOrder(HighlightSortingOrder);
}

void UserCoachingController::StopAutomaticMoveOn()
{
    if (_automaticMoveOn.IsRunning())
        _automaticMoveOn.Stop();
    // The handle is emptied even when the wait has already ended, so no finished task is kept.
    _automaticMoveOn = {};
}

// Both parameters are taken by value so that the coroutine owns them across the wait; a reference
// to the caller's lambda would dangle by then.
engine::Task<void> UserCoachingController::ExecuteAfter(float timer, std::function<void()> callback)
{
    co_await engine::WaitSeconds(timer);
    if (callback)
        callback();
}

// --- hand-over ---------------------------------------------------------------------------------------

void UserCoachingController::LetsPlay(VorbalinaScenes sceneToLoad)
{
    // Once per run: a second tap on the final step's blocker, or a user load while the host is
    // already routing, must not route again.
    if (_handedOver)
    {
        engine::Log::Info("Coaching hand-over already in progress: " + engine::EnumName(sceneToLoad) + " ignored");
        return;
    }
    // Set before any outside call, so a handler that comes back into LetsPlay while the steps
    // below run is turned away.
    _handedOver = true;
    StopAutomaticMoveOn();
    if (auto* dialogue = ftuxDialogue.Get())
    {
        // The action goes before the blocker is switched off, so no tap can start another step
        // during the change of scene.
        dialogue->ClearBlockerBtnAction();
        dialogue->SetBlockerActive(false);
    }

    // A user loaded after this point no longer reaches the board, until a new run subscribes
    // again.
    Unsubscribe();
    qor::Qor::Track(CompleteEvent, {});
    // The host routes; the board leaves the screen with it (the host's hand-over does not hide it).
    HideScene();
    if (QorFrameworkController* host = QorFrameworkController::GetFramework())
        host->CoachingFinished(sceneToLoad);
    // A copy: the handler may replace or clear the field while it runs.
    if (const std::function<void()> finished = CoachingFinished)
        finished();
}

void UserCoachingController::LoadLobby(const qor::Objects::QorUser& /*user*/)
{
    // A user load ends the tutorial wherever it stands, and goes to the lobby whatever level is
    // set.
    LetsPlay(VorbalinaScenes::Lobby);
}

// --- screen reader and scene bindings ----------------------------------------------------------------

void UserCoachingController::TurnOnAdaComponents()
{
    SetGroup(coachingParentGroupRoot.Get(), true);
    SetGroup(letterContainerGroupRoot.Get(), true);
    SetGroup(wordGridGroupRoot.Get(), true);
    SetGroup(dialogueGroupRoot.Get(), true);
}

void UserCoachingController::TurnOffAdaComponents()
{
    SetGroup(coachingParentGroupRoot.Get(), false);
    SetGroup(letterContainerGroupRoot.Get(), false);
    SetGroup(wordGridGroupRoot.Get(), false);
    SetGroup(dialogueGroupRoot.Get(), false);
}

void UserCoachingController::DisableAllButDialogue()
{
    // The parent and dialogue groups are left alone, so the reader can still reach the bubble
    // while the board is silent.
    SetGroup(letterContainerGroupRoot.Get(), false);
    SetGroup(wordGridGroupRoot.Get(), false);
}

void UserCoachingController::DisableUI()
{
    for (auto* group : {letterContainerCanvasGroup.Get(), arrowFrameCanvasGroup.Get(), shufflesCanvasGroup.Get(),
                        hintsCanvasGroup.Get()})
    {
        if (!group)
            continue;
        // The groups turn invisible and let taps through but stay active, unlike the skip button,
        // whose object is switched off.
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (auto* skip = skipBtn.Get())
        skip->GetObject().SetActive(false);
    DisableAllButDialogue();
}

engine::Task<void> UserCoachingController::LevelComplete()
{
    // Only logs: the tutorial ends through HandOver, not through a level's end screens.
    engine::Log::Info(LevelCompleteLog);
    co_return;
}

VOR_REGISTER_STATICS("Controller::UserCoachingController", engine::StaticState::Layer::Game,
                     &UserCoachingController::ResetStatics)

} // namespace Controller
