/*
 * Turns a drag or a series of taps over the letters into a word for the owner. UserStartSelect
 * clears the board and takes the first letter, GameBoardUpdate adds a letter or steps back, and
 * CheckWord submits; both error methods play feedback that ends in ClearBoard. The display text is
 * the word itself, so it must change together with the selected letters and the connector lines.
 * While k letters are selected there are k - 1 closed lines plus an open one, except that the last
 * free letter opens none. Letters and lines are held by handle, so a destroyed one reads as null
 * and is skipped.
 */
#include "game/level/LetterContainerController.h"

#include "game/level/GridLetter.h"
#include "game/level/LetterConnectorController.h"
#include "game/level/UserLetter.h"
#include "game/shell/UtilFunctions.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <stdexcept>

namespace Controller
{

using engine::Ease;
using engine::Tweens;
using engine::Vector3;
using engine::ui::UiTweens;
using GameObjects::GridLetter;
using GameObjects::UserLetter;

namespace
{

constexpr engine::Color Red{1, 0, 0, 1};

// Compares what the letters show, not which objects they are: in A, B, A, exchanging the two As
// counts as unchanged, because the player would see no difference.
bool SameValues(const std::vector<UserLetter*>& a, const std::vector<UserLetter*>& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i]->GetValue() != b[i]->GetValue())
            return false;
    return true;
}

// Holds the button by handle because it may be destroyed during the wait, in which case nothing is
// selected.
engine::Task<void> FocusAfter(engine::Handle<engine::access::AccessibleButton> button)
{
    co_await engine::WaitSeconds(0.1);
    if (auto* b = button.Get())
        b->Select();
}

} // namespace

// --- start and screen-reader mode -----------------------------------------------------------------

void LetterContainerController::Start()
{
    // Read once. Switching the screen reader on or off later does not change how this wheel
    // behaves.
    _adaEnabled = engine::access::ScreenReader::Instance().IsEnabled();
    if (!_adaEnabled)
    {
        if (submitButtonAda)
            submitButtonAda->GetObject().SetActive(false);
        return;
    }
    if (wordDisplay)
    {
        engine::Object& display = wordDisplay->GetObject();
        auto* button = display.GetOrAddComponent<engine::ui::Button>();
        button->onClick.AddListener([this] { CheckWord(); });
        auto* ada = display.AddComponent<engine::access::AccessibleButton>();
        ada->manualPositionOrder = 0;
        // The text provider keeps a handle rather than the raw pointer, so it answers with an
        // empty string once the label is gone.
        engine::Handle<engine::text::Label> label(wordDisplay);
        ada->SetTextProvider([label] { return label ? label->Text() : std::string(); });
        engine::Handle<engine::ui::Button> buttonHandle(button);
        // Screen-reader activation goes through the button's own press, so both ways of activating
        // the display end in the same CheckWord listener.
        ada->onClick += [buttonHandle] {
            if (auto* b = buttonHandle.Get())
                b->Press();
        };
        _displayWordAdaButton = ada;
    }
    if (submitButtonAda)
        submitButtonAda->onClick += [this] { CheckWord(); };
}

// Has no effect on a wheel that started without the screen reader.
void LetterContainerController::SetAdaStatus(bool status)
{
    if (_adaEnabled && groupRoot)
        groupRoot->SetEnabled(status);
}

void LetterContainerController::SetAdaFocus()
{
    if (!_adaEnabled)
        return;
    if (groupRoot)
        groupRoot->SetEnabled(true);
    StartTask(FocusAfter(_displayWordAdaButton));
}

// --- layout --------------------------------------------------------------------------------------

void LetterContainerController::Init(Owner* levelController, std::vector<std::string> letters, int minWordLength,
                                     bool shuffleLetters)
{
    _letters.clear();
    // ClearBoard restores this font after error feedback, so the display must be showing its
    // normal font when Init runs.
    if (wordDisplay)
        _originalDisplayFont = wordDisplay->Font();

    if (shuffleLetters)
    {
        const std::vector<std::string> given = letters;
        // Six shuffles at most, the first included: a set that cannot change (all letters equal)
        // must not loop forever.
        int shuffles = 0;
        do
        {
            Utils::UtilFunctions::Shuffle(letters);
            ++shuffles;
        } while (letters == given && shuffles < 6);
    }

    if (levelController)
        _levelController = levelController;
    _minWordLength = minWordLength;
    const int n = static_cast<int>(letters.size());
    _letterCount = n;
    const double w = containerFrame ? containerFrame->Width() : 0.0;

    // The letters made below get this same name, which is how the next Init finds them. Children
    // with other names stay.
    for (engine::Object* child : GetObject().Children())
        if (child->Name() == "userLetter")
            child->Destroy();

    const Vector3 origin{0, 0, GetTransform().Position().z};
    // Seven or more letters are made smaller so that they fit on the same circle: a frame 600 wide
    // gives a diameter of 150 for six letters and 120 for seven.
    const double diameter = n < 7 ? w / 4 : w / 5;
    for (int i = 0; i < n; ++i)
    {
        UserLetter* letter = userLetter.Instantiate(&GetObject(), origin, engine::Quaternion::Identity());
        if (!letter)
            continue;
        letter->GetObject().SetName("userLetter");
        // The loop body runs only when n is at least 1, so the division is defined. With 5
        // letters, slot 2 sits at 144 degrees. A letter that could not be instantiated leaves its
        // slot empty; the others do not close up.
        const double angle = (360.0 / n) * i;
        _letters.emplace_back(letter->Init(this, letters[i], w * 0.5, angle, diameter, i + 10));
    }

    // Places the submit button after the letters in the reading order. With 6 letters the display
    // is 0, the letters are 10 to 15 and the button is 16.
    if (submitButtonAda)
        submitButtonAda->manualPositionOrder = n + 10;
    // Killed before the flags are reset, so a callback left over from shuffling the previous
    // letters cannot change them later.
    _shuffleSeq.Kill();
    _boardShuffling = false;
    _boardDisabled = false;
}

// Destroyed letters are left out, so after a loss the result is shorter than _letters and its
// indices no longer match the slots.
std::vector<UserLetter*> LetterContainerController::Letters() const
{
    std::vector<UserLetter*> out;
    for (const auto& h : _letters)
        if (UserLetter* l = h.Get())
            out.push_back(l);
    return out;
}

std::vector<UserLetter*> LetterContainerController::ActiveLetters() const
{
    std::vector<UserLetter*> out;
    for (const auto& h : _activeLetters)
        if (UserLetter* l = h.Get())
            out.push_back(l);
    return out;
}

std::vector<LetterConnectorController*> LetterContainerController::ActiveLines() const
{
    std::vector<LetterConnectorController*> out;
    for (const auto& h : _activeLines)
        if (LetterConnectorController* l = h.Get())
            out.push_back(l);
    return out;
}

Vector3 LetterContainerController::GetLetterPos(const std::string& letter) const
{
    for (const auto& h : _letters)
        if (UserLetter* l = h.Get(); l && l->GetValue() == letter)
            return l->GetPosition();
    return {};
}

// --- display -------------------------------------------------------------------------------------

std::string LetterContainerController::DisplayText() const
{
    return wordDisplay ? wordDisplay->Text() : std::string();
}

void LetterContainerController::SetDisplayText(std::string text)
{
    if (wordDisplay)
        wordDisplay->SetText(std::move(text));
}

std::string LetterContainerController::LowerDisplayText() const
{
    return engine::Culture::Invariant().ToLower(DisplayText());
}

void LetterContainerController::RebuildDisplayCells()
{
    if (!wordDisplayGridParent)
        return;
    // One cell per character of the display, updated in place: a letter added or removed creates or
    // destroys one cell, and the cells before it keep theirs.
    engine::Object& parent = wordDisplayGridParent->GetObject();
    const std::string text = DisplayText();
    std::size_t offset = 0;
    int childIndex = 0;
    while (offset < text.size())
    {
        std::size_t length = 1;
        // Sets length to the number of bytes in the character at offset, so a two-byte letter such
        // as É is taken as one piece.
        engine::text::Utf8::DecodeAt(text, offset, length);
        const std::string letter = text.substr(offset, length);
        offset += length;
        GridLetter* cell = nullptr;
        while (!cell && childIndex < parent.ChildCount())
        {
            engine::Object* child = parent.GetChild(childIndex);
            cell = child->GetComponent<GridLetter>();
            if (cell)
                ++childIndex;
            else
                child->Destroy(); // not a cell: the display holds nothing else (leaves the list at once)
        }
        if (!cell)
            cell = wordDisplayGridLetter.Instantiate(&parent);
        if (cell)
            cell->SetLabel(letter);
    }
    while (childIndex < parent.ChildCount())
        parent.GetChild(childIndex)->Destroy();
}

int LetterContainerController::SelectionSize() const
{
    return static_cast<int>(_activeLetters.size());
}

// The owner gets the whole lower-cased word so far, not just the letter that changed.
void LetterContainerController::NotifyActiveSelection()
{
    if (_levelController)
        _levelController->CheckActiveSelection(LowerDisplayText());
}

// --- selection -----------------------------------------------------------------------------------

void LetterContainerController::KillWordError(bool complete)
{
    // The member is emptied before the kill because the feedback ends in ClearBoard, which calls
    // this method again. If completing runs that callback, the nested call finds nothing active
    // and returns.
    engine::Sequence running = _wordError;
    _wordError = {};
    if (running.IsActive())
        running.Kill(complete);
}

void LetterContainerController::ClearBoard()
{
    // Completing (not just stopping) the feedback puts a shaken word display back where it started;
    // stopping mid-shake would leave it off-centre and every later shake would drift further.
    KillWordError(true);

    if (wordDisplay)
    {
        // Error feedback changes both font and colour, so both are put back along with emptying
        // the text.
        wordDisplay->SetFont(_originalDisplayFont);
        wordDisplay->SetText({});
        wordDisplay->SetColor(engine::Color::White());
    }
    if (wordDisplayHeader)
    {
        wordDisplayHeader->SetFont(_originalDisplayFont);
        wordDisplayHeader->SetText({});
        wordDisplayHeader->SetColor(engine::Color::White());
    }
    if (pointsDisplay)
        pointsDisplay->SetText({});
    RebuildDisplayCells();

    for (const auto& h : _activeLetters)
        if (UserLetter* l = h.Get())
            l->BgColorOff();
    _activeLetters.clear();

    for (const auto& h : _activeLines)
        if (LetterConnectorController* line = h.Get())
            line->GetObject().Destroy();
    _activeLines.clear();

    // CheckWord clears this flag, so the board counts as inactive from a submission until the
    // owner's answer, or the end of the feedback, comes back here.
    _boardActive = true;
}

// Clearing first means that a new drag cuts short any feedback still showing for the previous
// word.
void LetterContainerController::UserStartSelect(UserLetter* letter, Vector3 connectorStart)
{
    ClearBoard();
    CreateLineStart(letter, connectorStart);
    NotifyActiveSelection();
}

void LetterContainerController::CreateLineStart(UserLetter* letter, Vector3 start)
{
    if (!letter)
        return;
    _activeLetters.emplace_back(letter);
    letter->BgColorOn();
    SetDisplayText(DisplayText() + letter->GetValue());
    RebuildDisplayCells();
    // With every letter selected there is nowhere left to go, so no open line is made: on a wheel
    // of 6, selections one to five add a line and the sixth does not. CheckWord uses the same test
    // to tell whether the last line is open, so the two must agree.
    if (SelectionSize() < _letterCount)
    {
        LetterConnectorController* line =
            letterConnectorObject.Instantiate(&GetObject(), start, engine::Quaternion::Identity());
        if (line)
        {
            _activeLines.emplace_back(line);
            line->CreateLine(letter->frame, start);
        }
    }
}

void LetterContainerController::GameBoardUpdate(UserLetter* letter, Vector3 connectorEnd)
{
    // No lines means that no selection is under way that could be extended, so a letter touched
    // now is ignored.
    if (_activeLines.empty() || !letter)
        return;
    // Three cases. With C, A, T selected, touching S adds it; touching A, the letter before the
    // last, takes T back; touching C or T changes nothing, though the owner is still notified.
    const bool selected = std::any_of(_activeLetters.begin(), _activeLetters.end(),
                                      [letter](const auto& h) { return h.Get() == letter; });
    if (!selected)
    {
        // The open line must be closed before CreateLineStart runs, because that appends the next
        // line and would make it the back of the list.
        if (LetterConnectorController* last = _activeLines.back().Get())
            last->CloseLine(letter->frame);
        CreateLineStart(letter, connectorEnd);
    }
    else if (SelectionSize() >= 2 && std::prev(_activeLetters.end(), 2)->Get() == letter)
    {
        DeleteLastLetterEntry();
    }
    NotifyActiveSelection();
}

void LetterContainerController::DeleteLastLetterEntry()
{
    if (_activeLetters.empty())
        return;
    // The value is read before the entry is popped, since the text further down is shortened by
    // it.
    UserLetter* removed = _activeLetters.back().Get();
    const std::string removedValue = removed ? removed->GetValue() : std::string();
    if (removed)
        removed->BgColorOff();
    _activeLetters.pop_back();

    // The last line is dropped only if it is the open one. On a wheel of four with C, A, T
    // selected, the open line from T goes and the A to T line is reopened. On a wheel of three
    // there is no open line, so A to T is already the last one and must stay to be reopened.
    if (!_activeLines.empty())
    {
        LetterConnectorController* last = _activeLines.back().Get();
        if (!last || last->Updating)
        {
            if (last)
                last->GetObject().Destroy();
            _activeLines.pop_back();
        }
    }
    if (!_activeLines.empty())
    {
        if (LetterConnectorController* last = _activeLines.back().Get())
        {
            // In screen-reader mode a line does not follow the pointer, so without this it would
            // keep pointing at the letter just removed.
            if (_adaEnabled)
                last->ShrinkLine();
            // The closed line from the new last letter to the removed one follows the finger again.
            last->ActivateLine();
        }
    }

    std::string text = DisplayText();
    // A letter's value can be several bytes long, so it is cut as a whole when the text ends in
    // it: "no" without "o" leaves "n". The other branch covers a destroyed letter or a text that
    // no longer ends in its value.
    if (!removedValue.empty() && text.size() >= removedValue.size() &&
        text.compare(text.size() - removedValue.size(), removedValue.size(), removedValue) == 0)
        text.erase(text.size() - removedValue.size());
    else if (!text.empty())
    {
        // Drop the last whole character, never half of a multi-byte one.
        std::size_t start = text.size() - 1;
        // Later bytes of a UTF-8 character have the bit form 10xxxxxx. For É, stored as C3 89, the
        // loop steps back from 89 to C3 and both bytes are erased.
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            --start;
        text.erase(start);
    }
    SetDisplayText(std::move(text));
    RebuildDisplayCells();
}

void LetterContainerController::CheckWord()
{
    if (_activeLetters.empty())
        return;
    _boardActive = false;
    // Same condition as in CreateLineStart: only then is the last line an open one. It is removed
    // so that it does not hang from the last letter while the answer is shown.
    if (SelectionSize() < _letterCount && !_activeLines.empty())
    {
        if (LetterConnectorController* open = _activeLines.back().Get())
            open->GetObject().Destroy();
        _activeLines.pop_back();
    }
    // A word that is too short is wiped first, so the owner receives an empty string. If it
    // answers with UserWordNotValidError, that returns at once on the empty display and the player
    // sees no feedback.
    if (SelectionSize() < _minWordLength)
        ClearBoard();
    if (_levelController)
        _levelController->CheckUserSelection(LowerDisplayText());
}

void LetterContainerController::IsBoardDisabled(bool boardStatus)
{
    // Separate from _boardActive: the ClearBoard below sets that flag again but leaves this one
    // alone.
    _boardDisabled = boardStatus;
    if (boardStatus)
        ClearBoard();
}

// --- feedback ------------------------------------------------------------------------------------

void LetterContainerController::UserWordNotValidError(const std::string& word)
{
    if (DisplayText().empty())
        return;
    // Stopped, not completed: completing could run the pending ClearBoard and wipe the very word
    // this feedback is about.
    KillWordError(false);
    PlaySoundEffect(AudioController::LetterContainerSounds::NotFound);
    if (wordDisplay)
        wordDisplay->SetFont(errorDisplayFont);
    if (wordDisplayGridParent)
        for (engine::Object* child : wordDisplayGridParent->GetObject().Children())
            if (GridLetter* cell = child->GetComponent<GridLetter>())
                cell->SetFont(errorDisplayFont, Red, 0.1f);

    std::string headerText = "Word Not Found";
    if (wordDisplayHeader)
    {
        wordDisplayHeader->SetFont(errorDisplayFont);
        wordDisplayHeader->SetText(headerText);
        // Read back from the label so that the spoken text is the text it holds. Without a header
        // label the literal itself is spoken.
        headerText = wordDisplayHeader->Text();
    }
    qor::Qor::SpeakText(headerText + " " + word);
    if (wordDisplayHeader)
        wordDisplayHeader->SetAlpha(0);

    // The timeline is 0.1 s turning red, 0.5 s of shaking, then a 0.5 s pause, with ClearBoard at
    // 1.1 s. A missing display or rect is replaced by an interval of equal length, so the later
    // steps keep their times.
    _wordError = Tweens::CreateSequence();
    _wordError.SetTarget(this);
    if (wordDisplay)
        _wordError.Append(UiTweens::ColorTo(*wordDisplay, Red, 0.1f).SetEase(Ease::Linear));
    else
        _wordError.AppendInterval(0.1f);
    if (wordDisplayRect)
    {
        engine::Transform& rect = *wordDisplayRect;
        const Vector3 startPos = rect.LocalPosition();
        const float x = startPos.x;
        engine::Sequence shake = Tweens::CreateSequence();
        // Four swings around the starting x, for example -10, 10, -10, 10 from 0; the move after
        // the loop returns the display to startPos.
        for (float to : {x - 10, x + 10, x - 10, x + 10})
            shake.Append(Tweens::LocalMoveX(rect, to, 0.1f).SetEase(Ease::Linear));
        shake.Append(Tweens::LocalMove(rect, startPos, 0.1f).SetEase(Ease::Linear));
        _wordError.Append(shake);
    }
    else
        _wordError.AppendInterval(0.5f);
    engine::Handle<engine::text::Label> header(wordDisplayHeader);
    // The header was made transparent above and appears only now, as the word finishes turning
    // red. It is held by handle because it may be destroyed before the callback runs.
    _wordError.InsertCallback(0.1f, [header] {
        if (auto* h = header.Get())
        {
            h->SetColor(Red);
            h->SetAlpha(1);
        }
    });
    _wordError.AppendInterval(0.5f);
    _wordError.AppendCallback([this] { ClearBoard(); });
}

void LetterContainerController::UserWordAlreadyFoundError(const std::string& word)
{
    KillWordError(false);
    PlaySoundEffect(AudioController::LetterContainerSounds::AlreadyFound);
    std::string headerText = "Word Already Found";
    if (wordDisplayHeader)
    {
        wordDisplayHeader->SetText(headerText);
        headerText = wordDisplayHeader->Text();
    }
    qor::Qor::SpeakText(headerText + " " + word);
    _wordError = Tweens::CreateSequence();
    _wordError.SetTarget(this);
    // Leaves the word and the header readable for a second before the board is cleared; there is
    // no shake and no change of font here.
    _wordError.AppendInterval(1.0f);
    _wordError.AppendCallback([this] { ClearBoard(); });
}

void LetterContainerController::PlaySoundEffect(AudioController::LetterContainerSounds clipName)
{
    // Clips are matched by name against the enumerator's own name, so renaming either one silences
    // the sound. Without a match nothing plays.
    const std::string name = engine::EnumName(clipName);
    for (const ClipPtr& clip : audioClips)
        if (clip && clip->Name() == name)
            AudioController::GetInstance()->PlaySoundEffect(clip, {}, false, 1.0f);
}

// --- shuffle -------------------------------------------------------------------------------------

void LetterContainerController::ShuffleFeature()
{
    // Drops the selection first, since its lines would otherwise stay behind at the old places of
    // letters that move.
    ClearBoard();
    std::vector<UserLetter*> current = Letters();
    // A shuffle still moving puts its letters at their slots first, so that the slots read below
    // are the circle's and not points on the way.
    for (UserLetter* l : current)
        if (l->frame)
            Tweens::Kill(l->frame, true);

    std::vector<UserLetter*> candidates = current;
    // Reading order belongs to the slot, not to the letter. The orders are noted in slot order
    // here and handed out again below, so whichever letter lands in slot 0 takes over the order of
    // the letter that was there.
    std::vector<int> orders;
    if (_adaEnabled)
        for (UserLetter* l : current)
            orders.push_back(l->GetTraversalOrder());

    int shuffles = 0;
    // Tries again while the wheel would look the same, with the same limit of six as in Init for
    // sets that cannot change.
    do
    {
        Utils::UtilFunctions::Shuffle(candidates);
        ++shuffles;
    } while (SameValues(candidates, current) && shuffles < 6);

    // All slot positions are collected before any letter is moved, so that no slot is read from a
    // letter already on its way to another.
    std::vector<Vector3> slots;
    for (UserLetter* l : current)
        slots.push_back(l->GetPosition());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        candidates[i]->SetShufflePosition(slots[i]);
    // Keeps _letters in slot order, which Letters, GetLetterPos and the next shuffle depend on.
    _letters.assign(candidates.begin(), candidates.end());

    if (_adaEnabled)
    {
        for (std::size_t i = 0; i < candidates.size(); ++i)
            candidates[i]->SetAdaTraversalOrder(orders[i]);
        engine::access::ScreenReader::Instance().RecalculateOrder(groupRoot);
    }

    // Set now as well as by the sequence: the sequence first steps in the next frame's animation
    // phase, after that frame's input has been delivered.
    _boardShuffling = true;
    // The old sequence must go first. With shuffles at 0 s and 0.3 s, its callback would clear the
    // flag at 0.5 s, while the second shuffle should hold it until 0.8 s.
    _shuffleSeq.Kill();
    _shuffleSeq = Tweens::CreateSequence();
    _shuffleSeq.SetTarget(this);
    _shuffleSeq.InsertCallback(0.0f, [this] { _boardShuffling = true; });
    _shuffleSeq.InsertCallback(0.5f, [this] { _boardShuffling = false; });
}

// --- canvas and input blocking -------------------------------------------------------------------

void LetterContainerController::SetCanvasState(CanvasState newState)
{
    // Both components are fetched or added on the first call, whatever the requested state, and
    // reused afterwards.
    if (!_canvas)
        _canvas = GetObject().GetOrAddComponent<engine::ui::Canvas>();
    if (!_graphicRaycaster)
        _graphicRaycaster = GetObject().GetOrAddComponent<engine::ui::GraphicRaycaster>();
    engine::ui::Canvas* canvas = _canvas.Get();
    switch (newState)
    {
    case CanvasState::Invisible:
        canvas->SetEnabled(false);
        break;
    case CanvasState::Visible:
        canvas->SetEnabled(true);
        canvas->SetOverrideSorting(false);
        break;
    // Visible switches the override off again, so the raised sorting order lasts only while this
    // state is in force.
    case CanvasState::Override:
        canvas->SetEnabled(true);
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(1000);
        break;
    default:
        throw std::out_of_range("newState");
    }
}

void LetterContainerController::BlockRaycasts(bool block)
{
    if (canvasGroup)
        canvasGroup->SetBlocksRaycasts(block);
}

} // namespace Controller
