/*
 * Runs a round in which words fill the slots of a crossword built from the theme words, while
 * bonus words may stand in where they fit. Init builds the crossword, board, labels and slot
 * flags, and StartGame then starts the timer or ends a round that has no slots. CheckUserSelection
 * picks a slot and CrosswordWordFound fills it, updates the spoken text and checks for completion.
 * The endings run as delayed callbacks that generate the payload before they report the game over;
 * TimeUp reveals the open slots first.
 */
#include "game/speedrounds/CrosswordSpeedRound.h"

#include "game/level/GridLetter.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/shell/AudioController.h"
#include "game/speedrounds/CrosswordController.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <set>

namespace SpeedRounds
{

namespace
{
bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}
} // namespace

void CrosswordSpeedRound::Start()
{
    // Both debug actions end up in CheckUserSelection, so they count and award words just as
    // player input does. The group is shown once StartGame finds a round with slots.
    CreateDebugGroup(DebugGroupName, [this] { CompleteWord(); }, [this] { CompleteGame(); });
}

void CrosswordSpeedRound::Init(const Objects::DailyChallengeData& data,
                               Controller::LetterContainerController* letterContainer,
                               Controller::LevelInfoHeaderController* header, Callback gameOver)
{
    SpeedRound::Init(data, letterContainer, header, std::move(gameOver));
    // An ending still pending from an earlier round would otherwise report its game over during
    // this one.
    _endSequence.Kill();
    _words.clear();
    for (const auto* list : {&data.content.theme_words, &data.content.bonus_words})
        for (const std::string& word : *list)
            if (!Contains(_words, word))
                _words.push_back(word);
    _foundWords.clear();

    // Slots come from the theme words alone, while _words also holds the bonus words. A bonus word
    // can therefore be accepted without having a slot of its own.
    _crossword = Crossword::CrosswordGenerator::GenerateCrossword(data.content.theme_words);
    auto* board = crosswordController.Get();
    if (board)
        board->CreateCrossword(_crossword);

    _crosswordWords.clear();
    // Labels from an earlier Init are removed before the map is cleared, because the map holds the
    // handles needed to find them.
    for (auto& [word, label] : _crosswordLabels)
        if (auto* l = label.Get())
            l->GetObject().DestroyComponent(l);
    _crosswordLabels.clear();
    int n = 1;
    for (const Crossword::CrosswordWord& slot : _crossword.Words())
    {
        _crosswordWords[slot.BaseWord] = false;
        GameObjects::GridLetter* tile = board ? board->GetGridLetter(slot.StartingPosition) : nullptr;
        if (tile)
        {
            auto* label = tile->GetObject().AddComponent<engine::access::AccessibleLabel>();
            label->manualPositionOrder = n;
            _crosswordLabels[slot.BaseWord] = label;
        }
        // The number advances even when a slot has no tile, so the label order matches the word
        // numbers in the spoken summary.
        ++n;
    }

    const auto slots = static_cast<std::int32_t>(_crossword.Words().size());
    SetEntriesFields(data, slots);
    if (header)
    {
        header->SetTimer(static_cast<float>(data.time));
        header->InitializeWordCounter(slots);
    }

    // The crossings show from the start, silently.
    std::set<engine::Vector2, Crossword::CellLess> met;
    // A cell that cannot be inserted a second time belongs to two slots. Revealing it now also
    // protects the crossed word: a substitute must match every revealed tile, so it cannot change
    // a letter that another slot needs. The tiles must exist by this point, and the spoken text is
    // built afterwards so that it includes these letters.
    for (const Crossword::CrosswordWord& slot : _crossword.Words())
        for (const engine::Vector2 cell : slot.LetterPositions)
            if (!met.insert(cell).second && board)
                if (GameObjects::GridLetter* tile = board->GetGridLetter(cell); tile && !tile->IsActive())
                    tile->ShowLetter(0, false);
    UpdateCrosswordAdaCopy();
}

void CrosswordSpeedRound::StartGame()
{
    // With no slots, no word could ever complete the round, so it ends here without starting the
    // timer.
    if (_crossword.Words().empty())
    {
        EndEmptyRound();
        return;
    }
    if (auto* header = Header.Get())
        header->StartTimer();
    ShowDebugGroup(DebugGroupName);
    SetAdaStatus(true);
}

void CrosswordSpeedRound::EndEmptyRound()
{
    engine::Log::Warning("Crossword round without words: it ends at once");
    if (auto* wheel = LetterContainer.Get())
        wheel->IsBoardDisabled(true);
    engine::Handle<CrosswordSpeedRound> self(this);
    _endSequence = engine::Tweens::CreateSequence();
    _endSequence.SetTarget(this);
    // The short delay lets StartGame return before GameOver is called.
    _endSequence.AppendInterval(0.1f);
    _endSequence.AppendCallback([self] {
        if (auto* round = self.Get())
        {
            round->GenerateGameCompletePayload(round->_entriesMinimum);
            if (round->GameOver)
                round->GameOver();
        }
    });
}

void CrosswordSpeedRound::SetAdaStatus(bool status)
{
    if (auto* root = groupRoot.Get())
        root->SetEnabled(status);
}

bool CrosswordSpeedRound::IsFilled(const std::string& baseWord) const
{
    const auto found = _crosswordWords.find(baseWord);
    // A word without a slot counts as not filled.
    return found != _crosswordWords.end() && found->second;
}

std::size_t CrosswordSpeedRound::FilledCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_crosswordWords.begin(), _crosswordWords.end(), [](const auto& entry) { return entry.second; }));
}

bool CrosswordSpeedRound::AllFilled() const
{
    // The test for an empty map is needed because 0 filled of 0 slots would otherwise count as
    // complete.
    return !_crosswordWords.empty() && FilledCount() == _crosswordWords.size();
}

engine::access::AccessibleLabel* CrosswordSpeedRound::SlotLabel(const std::string& baseWord) const
{
    const auto found = _crosswordLabels.find(baseWord);
    // Null when the slot had no tile at Init or its label has since been destroyed.
    return found == _crosswordLabels.end() ? nullptr : found->second.Get();
}

void CrosswordSpeedRound::CheckUserSelection(const std::string& selection)
{
    auto* wheel = LetterContainer.Get();
    if (Contains(_foundWords, selection))
    {
        if (wheel)
            wheel->UserWordAlreadyFoundError(selection);
        return;
    }
    const auto& slots = _crossword.Words();
    // A word goes to its own slot first, even if an earlier open slot would also accept it. If
    // another word has already taken that slot, the search goes on to the compatible slots below.
    for (const Crossword::CrosswordWord& slot : slots)
        if (slot.BaseWord == selection && !IsFilled(slot.BaseWord))
        {
            if (wheel)
                wheel->ClearBoard();
            CrosswordWordFound(slot, selection);
            return;
        }
    if (Contains(_words, selection))
    {
        auto* board = crosswordController.Get();
        // Takes the first open slot, in placement order, whose length and revealed letters match.
        // With CAT open and only its C revealed, the listed word CUB fills it, and the slot is
        // still recorded under CAT.
        for (const Crossword::CrosswordWord& slot : slots)
            if (!IsFilled(slot.BaseWord) && board && board->IsCompatibleWord(slot, selection))
            {
                if (wheel)
                    wheel->ClearBoard();
                CrosswordWordFound(slot, selection);
                return;
            }
    }
    if (wheel)
        wheel->UserWordNotValidError(selection);
}

void CrosswordSpeedRound::CrosswordWordFound(const Crossword::CrosswordWord& crosswordWord, const std::string& word)
{
    // The slot may live in the crossword that this call changes nowhere; copy what is needed first.
    const Crossword::CrosswordWord slot = crosswordWord;
    _foundWords.push_back(word);
    // The flag is keyed by the slot's own word, not by the word entered. It must be set before
    // AllFilled is asked, and the tiles must be shown before the spoken text is rebuilt from them.
    _crosswordWords[slot.BaseWord] = true;
    if (auto* board = crosswordController.Get())
        board->ShowWord(slot, word);
    SpeakText("Word Found " + word);
    UpdateCrosswordAdaCopy();
    auto* header = Header.Get();
    if (header)
        header->IncrementWordCounter(0);

    const bool goal = AllFilled();
    if (goal)
    {
        if (header)
            header->StopTimer();
        if (auto* wheel = LetterContainer.Get())
            wheel->IsBoardDisabled(true);
        SetAdaStatus(false);
        engine::Handle<CrosswordSpeedRound> self(this);
        // This runs after the callout or the delay, so the entries for the last word are awarded
        // below before the payload is generated.
        auto finish = [self] {
            if (auto* round = self.Get())
            {
                round->GenerateGameCompletePayload(round->_entriesMinimum);
                if (round->GameOver)
                    round->GameOver();
            }
        };
        engine::Sequence callout = header ? header->FlashPuzzleCompleteCallout(0, 0.4f) : engine::Sequence{};
        if (callout.IsActive())
            callout.AppendCallback(std::move(finish));
        else
            engine::Tweens::DelayedCall(0.4f, std::move(finish)).SetTarget(this);
        PlayGoalSound();
    }
    else if (header)
        header->FlashRandomCongratulationsCallout(0, 0.4f, true, false);
    AwardWordEntries(goal);
}

// Reveals the slots that are open when the sequence is built, one per interval. With a delay of
// 0.25, an interval of 1 and the second of three slots filled, the callbacks run at 0.25 and 1.25.
// The slots are marked directly and not through CrosswordWordFound, so the reveal awards nothing
// and does not touch the word counter.
engine::Sequence CrosswordSpeedRound::ShowAllWords(float delay, float interval)
{
    engine::Sequence seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    float t = delay;
    engine::Handle<CrosswordSpeedRound> self(this);
    for (std::size_t i = 0; i < _crossword.Words().size(); ++i)
    {
        if (IsFilled(_crossword.Words()[i].BaseWord))
            continue;
        // The slot is captured by index and looked up again when the callback runs, because a new
        // Init may have replaced the crossword; the range check covers a shorter one.
        seq.InsertCallback(t, [self, i] {
            auto* round = self.Get();
            if (!round || i >= round->_crossword.Words().size())
                return;
            const Crossword::CrosswordWord& slot = round->_crossword.Words()[i];
            round->_foundWords.push_back(slot.BaseWord);
            round->_crosswordWords[slot.BaseWord] = true;
            if (auto* board = round->crosswordController.Get())
                board->ShowWord(slot, slot.BaseWord);
            SpeakText(slot.BaseWord);
            round->UpdateCrosswordAdaCopy();
        });
        t += interval;
    }
    return seq;
}

void CrosswordSpeedRound::UpdateCrosswordAdaCopy()
{
    const auto* board = crosswordController.Get();
    std::string summary = "There are " + std::to_string(_crossword.Words().size()) + " words to find.";
    int n = 1;
    for (const Crossword::CrosswordWord& slot : _crossword.Words())
    {
        // One description serves both the slot's label and the summary. CAT with just the A
        // revealed reads as " blank A blank ", and without a board the description is empty.
        const std::string description = board ? board->GetCrosswordWordAdaCopy(slot) : std::string();
        if (auto* label = SlotLabel(slot.BaseWord))
            label->SetText(description);
        summary += " Word " + std::to_string(n) + " " + description;
        ++n;
    }
    if (auto* label = crosswordSummaryLabelAda.Get())
        label->SetText(summary);
}

void CrosswordSpeedRound::TimeUp(Callback gameOver)
{
    if (auto* audio = Controller::AudioController::GetInstance())
        audio->PauseBg();
    // Input stops before the reveal is built, since ShowAllWords decides at that moment which
    // slots are open.
    if (auto* wheel = LetterContainer.Get())
        wheel->IsBoardDisabled(true);
    SetAdaStatus(false);
    engine::Handle<CrosswordSpeedRound> self(this);
    _endSequence = engine::Tweens::CreateSequence();
    _endSequence.SetTarget(this);
    if (auto* header = Header.Get())
        _endSequence.Append(header->FlashTimesUpCallout(0, 2.4f));
    else
        _endSequence.AppendInterval(2.4f);
    // Without a header the reveal starts after 2.4 seconds, so the first open slot shows at 2.65
    // and the second at 3.65.
    _endSequence.Append(ShowAllWords(0.25f, 1.0f));
    _endSequence.AppendInterval(1.0f);
    _endSequence.AppendCallback([self, gameOver] {
        if (auto* round = self.Get())
            round->GenerateGameCompletePayload(round->_entriesMinimum);
        // The callback is called even if the round no longer exists; only the payload depends on
        // the round.
        if (gameOver)
            gameOver();
    });
}

void CrosswordSpeedRound::CleanUp()
{
    // Killing the sequence first keeps a pending reveal or game over from running after the board
    // is cleared.
    _endSequence.Kill();
    if (auto* board = crosswordController.Get())
        board->ClearCrossword();
    _crosswordLabels.clear();
    SetAdaStatus(false);
}

void CrosswordSpeedRound::CompleteWord()
{
    // Submits the first slot word that has not been entered yet. If another word already fills
    // that slot, the submission may go to a different slot or be refused.
    for (const Crossword::CrosswordWord& slot : _crossword.Words())
        if (!Contains(_foundWords, slot.BaseWord))
        {
            CheckUserSelection(slot.BaseWord);
            return;
        }
}

void CrosswordSpeedRound::CompleteGame()
{
    // Each pass has to fill a slot or the loop stops. If CAR took the slot of CAT and CAT fits
    // nowhere else, CompleteWord would submit CAT forever without the count changing.
    while (FilledCount() < _crossword.Words().size())
    {
        const std::size_t before = FilledCount();
        CompleteWord();
        if (FilledCount() == before)
            return; // nothing more fits: the time-up reveal shows the rest
    }
}

} // namespace SpeedRounds
