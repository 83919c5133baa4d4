/*
 * Runs a chain of word puzzles in which finding one word leads to the next. Init picks the hidden
 * words and lays out the first; StartGame starts the clock, and runs again for each later word. An
 * accepted selection fills the tiles, stops the clock, advances _round and schedules either the
 * next InitRound and StartGame or the closing payload and GameOver. _round indexes _mysteryWords,
 * and _round equal to _roundsTotal means the chain is finished. Delayed steps reach the component
 * through a handle and check it first, since they run after the call that scheduled them has
 * returned.
 */
#include "game/speedrounds/MysteryWordsSpeedRound.h"

#include "game/level/GridLetter.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/shell/AudioController.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace SpeedRounds
{

void MysteryWordsSpeedRound::Start()
{
    // The empty second callback leaves this kind without a "Complete Game" button. The group stays
    // hidden until StartGame shows it.
    CreateDebugGroup(DebugGroupName, [this] { CompleteWord(); }, {});
}

// Finds the range of lengths first, then rescans the list once per length and takes the first
// match. For {"stone", "cat", "dog", "tones"} the range is 3 to 5: "cat" wins length 3, length 4
// adds nothing, "stone" wins length 5, so the result is {"cat", "stone"}. Length counts
// characters, not bytes.
std::vector<std::string> MysteryWordsSpeedRound::ChooseMysteryWords(const std::vector<std::string>& themeWords)
{
    std::vector<std::string> hidden;
    std::size_t shortest = SIZE_MAX, longest = 0;
    for (const std::string& word : themeWords)
    {
        const std::size_t length = Characters(word).size();
        if (length == 0)
            continue;
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
    }
    // With no usable word, shortest is still SIZE_MAX and the result is empty, which StartGame
    // handles as a round without words.
    for (std::size_t length = shortest; length <= longest && shortest != SIZE_MAX; ++length)
        for (const std::string& word : themeWords)
            if (Characters(word).size() == length)
            {
                hidden.push_back(word);
                break;
            }
    return hidden;
}

void MysteryWordsSpeedRound::Init(const Objects::DailyChallengeData& data,
                                  Controller::LetterContainerController* letterContainer,
                                  Controller::LevelInfoHeaderController* header, Callback gameOver)
{
    // The base call comes first because InitRound below reads the LetterContainer it stores.
    SpeedRound::Init(data, letterContainer, header, std::move(gameOver));
    // Drops an ending still pending from an earlier round, so its callbacks cannot finish the new
    // one.
    _endSequence.Kill();
    _words = data.content.theme_words;
    _mysteryWords = ChooseMysteryWords(_words);
    _round = 0;
    _roundsTotal = static_cast<std::int32_t>(_mysteryWords.size());
    // The per-word pay is spread over the hidden words, not over the whole theme list, so
    // _roundsTotal must be known by now.
    SetEntriesFields(data, _roundsTotal);
    if (header)
    {
        header->SetTimer(static_cast<float>(data.time));
        header->InitializeWordCounter(_roundsTotal);
    }
    InitRound();
    if (letterContainer)
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&letterContainer->GetTransform()))
            rect->SetAnchoredPosition(LetterContainerOffset);
    if (auto* bg = letterContainerBgImage.Get())
        bg->GetObject().SetActive(true);
}

void MysteryWordsSpeedRound::InitRound()
{
    // Old tiles go before the range check, so they disappear even when there is no word to lay
    // out.
    ClearWord();
    if (_round < 0 || _round >= _roundsTotal)
        return;
    const std::string& word = _mysteryWords[static_cast<std::size_t>(_round)];
    const std::vector<std::string> characters = Characters(word);
    if (auto* parent = letterParent.Get(); parent && letterTemplate)
        for (std::size_t i = 0; i < characters.size(); ++i)
            if (GameObjects::GridLetter* tile = letterTemplate.Instantiate(&parent->GetObject()))
            {
                tile->Init(characters[i], 100, word, static_cast<int>(i));
                _letters.emplace_back(tile);
            }
    // Reads the tiles just created, so it has to follow the loop.
    UpdateMysteryWordAdaCopy();
    if (auto* wheel = LetterContainer.Get())
        wheel->Init(nullptr, characters, static_cast<int>(characters.size()), true);
}

void MysteryWordsSpeedRound::StartGame()
{
    if (_roundsTotal == 0)
    {
        // Nothing hidden: the round ends at once with its minimum result.
        engine::Log::Warning("Mystery Words round without words: it ends at once");
        if (auto* wheel = LetterContainer.Get())
            wheel->IsBoardDisabled(true);
        engine::Handle<MysteryWordsSpeedRound> self(this);
        _endSequence = engine::Tweens::CreateSequence();
        _endSequence.SetTarget(this);
        // The short delay lets StartGame return to its caller before GameOver runs.
        _endSequence.AppendInterval(0.1f);
        _endSequence.AppendCallback([self] {
            if (auto* round = self.Get())
            {
                round->GenerateGameCompletePayload(round->_entriesMinimum);
                if (round->GameOver)
                    round->GameOver();
            }
        });
        return;
    }
    if (auto* header = Header.Get())
        header->StartTimer();
    ShowDebugGroup(DebugGroupName);
    SetAdaStatus(true);
}

// Enabled only while a word can be played: StartGame turns it on; an accepted word, TimeUp and
// CleanUp turn it off.
void MysteryWordsSpeedRound::SetAdaStatus(bool status)
{
    if (auto* root = groupRoot.Get())
        root->SetEnabled(status);
}

void MysteryWordsSpeedRound::CheckUserSelection(const std::string& selection)
{
    auto* wheel = LetterContainer.Get();
    // The lookup uses the full theme list, so with "stone" hidden, "tones" also counts and
    // ShowWord writes it on the tiles. The check on _round turns away selections made after the
    // last word and keeps the index valid.
    if (_round >= _roundsTotal || std::find(_words.begin(), _words.end(), selection) == _words.end())
    {
        if (wheel)
            wheel->UserWordNotValidError(selection);
        return;
    }
    ShowWord(selection, true);
    SpeakText("Word Found " + selection);
    auto* header = Header.Get();
    if (header)
    {
        header->IncrementWordCounter(0);
        header->StopTimer();
    }
    SetAdaStatus(false);
    // Advances before anything is scheduled: the delayed InitRound reads the new index, and after
    // the last word the guard above already rejects further selections.
    ++_round;
    const bool last = _round >= _roundsTotal;
    engine::Handle<MysteryWordsSpeedRound> self(this);
    if (!last)
    {
        if (wheel)
            wheel->ClearBoard();
        auto next = [self] {
            if (auto* round = self.Get())
            {
                round->InitRound();
                round->StartGame();
            }
        };
        engine::Sequence callout = header ? header->FlashRandomCongratulationsCallout(0, 0.4f, true, true) : engine::Sequence{};
        // The next step hangs on the end of the callout. Without a header or a running callout, a
        // delay of 0.4 seconds takes its place, so the chain still moves on.
        if (callout.IsActive())
            callout.AppendCallback(std::move(next));
        else
            engine::Tweens::DelayedCall(0.4f, std::move(next)).SetTarget(this);
    }
    else
    {
        if (wheel)
            wheel->IsBoardDisabled(true);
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
    // Pays after StopTimer and before the delayed finish runs, because the payload takes its
    // entries from the header at that moment. Only the last word adds the pay for the seconds
    // left.
    AwardWordEntries(last);
}

// Writes the word onto the existing tiles without adding or removing any; the loop stops at the
// shorter of the two lengths. With shine set, a wave then runs across the tiles from first to
// last.
void MysteryWordsSpeedRound::ShowWord(const std::string& word, bool shine)
{
    if (_wordAnimationSequence.IsActive())
        _wordAnimationSequence.Kill();
    const std::vector<std::string> characters = Characters(word);
    for (std::size_t i = 0; i < _letters.size() && i < characters.size(); ++i)
        if (auto* tile = _letters[i].Get())
        {
            tile->SetLetter(characters[i]);
            tile->ShowLetter(0, true);
        }
    if (auto* label = wordLabelAda.Get())
        label->SetText(word);
    if (!shine || _letters.empty())
        return;
    _wordAnimationSequence = engine::Tweens::CreateSequence();
    _wordAnimationSequence.SetTarget(this);
    // The starts are spread over 0.4 seconds whatever the tile count. Four tiles give d = 0.1, so
    // they start at 0.2, 0.3, 0.4 and 0.5 seconds.
    const float d = 0.4f / static_cast<float>(_letters.size());
    for (std::size_t i = 0; i < _letters.size(); ++i)
    {
        engine::Handle<GameObjects::GridLetter> tile = _letters[i];
        _wordAnimationSequence.InsertCallback(d * static_cast<float>(i) + 0.2f, [tile, d] {
            if (auto* t = tile.Get())
                t->PlayHorizontalShineAnimation(d / 3, d / 3, d / 3);
        });
    }
}

void MysteryWordsSpeedRound::ClearWord()
{
    // Stops the shine before its tiles are destroyed.
    if (_wordAnimationSequence.IsActive())
        _wordAnimationSequence.Kill();
    for (auto& tile : _letters)
        if (auto* t = tile.Get())
            t->GetObject().Destroy();
    _letters.clear();
}

// An active tile adds its letter, another adds " blank ". Three inactive tiles give " blank  blank
// blank ", which tells a listener the length of the word.
std::string MysteryWordsSpeedRound::TileText() const
{
    std::string text;
    for (const auto& tile : _letters)
        if (const auto* t = tile.Get())
            text += t->IsActive() ? t->LetterValue() : std::string(" blank ");
    return text;
}

void MysteryWordsSpeedRound::UpdateMysteryWordAdaCopy()
{
    if (auto* label = wordLabelAda.Get())
        label->SetText(TileText());
}

// Plays the callout (or waits 2.4 seconds without a header), pauses 0.25 seconds, reveals and
// speaks the missed word, and one second later writes the payload and calls the gameOver passed in
// here, not the GameOver member.
void MysteryWordsSpeedRound::TimeUp(Callback gameOver)
{
    if (auto* audio = Controller::AudioController::GetInstance())
        audio->PauseBg();
    if (auto* wheel = LetterContainer.Get())
        wheel->IsBoardDisabled(true);
    SetAdaStatus(false);
    engine::Handle<MysteryWordsSpeedRound> self(this);
    _endSequence = engine::Tweens::CreateSequence();
    _endSequence.SetTarget(this);
    if (auto* header = Header.Get())
        _endSequence.Append(header->FlashTimesUpCallout(0, 2.4f));
    else
        _endSequence.AppendInterval(2.4f);
    _endSequence.AppendInterval(0.25f);
    _endSequence.AppendCallback([self] {
        auto* round = self.Get();
        // When the chain is already complete there is no word to reveal, and indexing
        // _mysteryWords would run past its end.
        if (!round || round->_round >= round->_roundsTotal)
            return;
        const std::string word = round->_mysteryWords[static_cast<std::size_t>(round->_round)];
        round->ShowWord(word, false);
        SpeakText(word);
    });
    _endSequence.AppendInterval(1.0f);
    _endSequence.AppendCallback([self, gameOver] {
        if (auto* round = self.Get())
            round->GenerateGameCompletePayload(round->_entriesMinimum);
        if (gameOver)
            gameOver();
    });
}

void MysteryWordsSpeedRound::CleanUp()
{
    // Killed first, so a pending time-up or empty-round ending does not report a result after the
    // kind has been left.
    _endSequence.Kill();
    if (auto* bg = letterContainerBgImage.Get())
        bg->GetObject().SetActive(false);
    ClearWord();
    SetAdaStatus(false);
}

// Goes through the normal selection path, so the word pays and advances the chain as a played one
// does. Hidden words come from _words, so the lookup there succeeds.
void MysteryWordsSpeedRound::CompleteWord()
{
    if (_round < _roundsTotal)
        CheckUserSelection(_mysteryWords[static_cast<std::size_t>(_round)]);
}

} // namespace SpeedRounds
