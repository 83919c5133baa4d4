/*
 * Runs a round in which the player finds a set number of words from a list before time runs out.
 * Init loads the list and the goal, StartGame starts the timer, and CheckUserSelection sorts each
 * submission into repeated, invalid or found. FoundWord shows and counts a hit and, at the goal,
 * ends the round; TimeUp is the other ending. Both endings generate the completion payload before
 * they call the game-over callback. The found list is the measure of progress and also what
 * prevents a word from counting twice.
 */
#include "game/speedrounds/TimeRushSpeedRound.h"

#include "game/level/GridLetter.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/shell/AudioController.h"

#include "engine/core/Object.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace SpeedRounds
{

namespace
{
bool Contains(const std::vector<std::string>& list, const std::string& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}
} // namespace

void TimeRushSpeedRound::Start()
{
    CreateDebugGroup(DebugGroupName, [this] { CompleteWord(); }, [this] { CompleteGame(); });
}

void TimeRushSpeedRound::Init(const Objects::DailyChallengeData& data,
                              Controller::LetterContainerController* letterContainer,
                              Controller::LevelInfoHeaderController* header, Callback gameOver)
{
    SpeedRound::Init(data, letterContainer, header, std::move(gameOver));
    _words = data.content.bonus_words;
    // A reused object would otherwise start with the last round's words already counted towards
    // the goal.
    _foundWords.clear();
    _wordGoal = data.word_goal;
    SetEntriesFields(data, data.word_goal);
    if (header)
    {
        header->SetTimer(static_cast<float>(data.time));
        header->InitializeWordCounter(data.word_goal);
    }
    // Only a UI transform has an anchored position; a container with another kind of transform
    // stays where it is.
    if (letterContainer)
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&letterContainer->GetTransform()))
            rect->SetAnchoredPosition(LetterContainerOffset);
    if (auto* bg = letterContainerBgImage.Get())
        bg->GetObject().SetActive(true);
}

void TimeRushSpeedRound::StartGame()
{
    if (auto* header = Header.Get())
        header->StartTimer();
    ShowDebugGroup(DebugGroupName);
}

void TimeRushSpeedRound::CheckUserSelection(const std::string& selection)
{
    auto* wheel = LetterContainer.Get();
    // Found words stay in _words, so this test has to come before the acceptance path; without it
    // a repeated word would count again.
    if (Contains(_foundWords, selection))
    {
        if (wheel)
            wheel->UserWordAlreadyFoundError(selection);
        return;
    }
    if (!Contains(_words, selection))
    {
        if (wheel)
            wheel->UserWordNotValidError(selection);
        return;
    }
    if (wheel)
        wheel->ClearBoard();
    FoundWord(selection, GameOver);
}

void TimeRushSpeedRound::FoundWord(const std::string& word, const Callback& gameOver)
{
    auto* header = Header.Get();
    _foundWords.push_back(word);
    FlashWord(word, true);
    SpeakText("Word Found " + word);
    if (header)
        header->IncrementWordCounter(0);

    // The new word is already in the list here, so it counts: with a goal of 10 and 9 found
    // before, the size is now 10 and the round ends.
    const bool goal = static_cast<std::int32_t>(_foundWords.size()) >= _wordGoal;
    if (!goal)
    {
        if (header)
            header->FlashRandomCongratulationsCallout(0, 0.4f, true, false);
    }
    else
    {
        // The timer and the board stop before the callout plays, so neither the clock nor another
        // submission interferes with the ending.
        if (header)
            header->StopTimer();
        if (auto* wheel = LetterContainer.Get())
            wheel->IsBoardDisabled(true);
        // The ending runs later, when this object may be gone. The handle then skips the payload,
        // while the game-over callback still runs.
        engine::Handle<TimeRushSpeedRound> self(this);
        Callback done = gameOver;
        auto finish = [self, done] {
            if (auto* round = self.Get())
                round->GenerateGameCompletePayload(round->_entriesMinimum);
            if (done)
                done();
        };
        // Without a header, or when the callout gives no active sequence, a plain delay of 0.4 s
        // takes over, so the game-over step does not depend on the callout.
        engine::Sequence callout = header ? header->FlashPuzzleCompleteCallout(0, 0.4f) : engine::Sequence{};
        if (callout.IsActive())
            callout.AppendCallback(std::move(finish));
        else
            engine::Tweens::DelayedCall(0.4f, std::move(finish)).SetTarget(this);
        PlayGoalSound();
    }
    // Runs for every found word, with the flag marking the one that reached the goal. On that word
    // it comes ahead of the delayed payload.
    AwardWordEntries(goal);
}

void TimeRushSpeedRound::FlashWord(const std::string& word, bool shine)
{
    // The previous word goes first, so two quick finds do not mix their letters under the same
    // parent. It is removed even if the new one cannot be shown.
    ClearWord();
    engine::ui::RectTransform* parent = letterParent.Get();
    if (!parent || !letterTemplate)
        return;
    const std::vector<std::string> characters = Characters(word);
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        GameObjects::GridLetter* cell = letterTemplate.Instantiate(&parent->GetObject());
        if (!cell)
            continue;
        cell->Init(characters[i], 100, word, static_cast<int>(i));
        cell->ShowLetter(0, true);
        _letters.emplace_back(cell);
    }
    _wordAnimationSequence = engine::Tweens::CreateSequence();
    _wordAnimationSequence.SetTarget(this);
    parent->SetLocalScale({0, 0, 0});
    // The word grows until 0.2 s, stands, and shrinks from 1.4 s to 1.5 s. Its cells then remain
    // at scale zero until the next ClearWord.
    _wordAnimationSequence.Insert(0, engine::Tweens::Scale(*parent, 1.0f, 0.2f));
    _wordAnimationSequence.Insert(1.4f, engine::Tweens::Scale(*parent, 0.0f, 0.1f));
    if (shine && !_letters.empty())
    {
        // Spreads the shine over 0.4 s from left to right, beginning when the word is full size.
        // Five letters give d = 0.08, with starts at 0.2, 0.28, 0.36, 0.44 and 0.52 s. The empty
        // check above keeps the division from having a zero divisor.
        const float d = 0.4f / static_cast<float>(_letters.size());
        for (std::size_t i = 0; i < _letters.size(); ++i)
        {
            engine::Handle<GameObjects::GridLetter> cell = _letters[i];
            _wordAnimationSequence.InsertCallback(d * static_cast<float>(i) + 0.2f, [cell, d] {
                if (auto* c = cell.Get())
                    c->PlayHorizontalShineAnimation(d / 3, d / 3, d / 3);
            });
        }
    }
}

void TimeRushSpeedRound::ClearWord()
{
    // The sequence is stopped before its cells are destroyed, because it still holds shine
    // callbacks for them.
    if (_wordAnimationSequence.IsActive())
        _wordAnimationSequence.Kill();
    for (auto& cell : _letters)
        if (auto* c = cell.Get())
            c->GetObject().Destroy();
    _letters.clear();
}

void TimeRushSpeedRound::TimeUp(Callback gameOver)
{
    if (auto* audio = Controller::AudioController::GetInstance())
        audio->PauseBg();
    // The board is locked for the whole callout, so no word can be submitted after the time has
    // run out.
    if (auto* wheel = LetterContainer.Get())
        wheel->IsBoardDisabled(true);
    engine::Handle<TimeRushSpeedRound> self(this);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    // The interval replaces the callout when there is no header, so the ending below is still
    // delayed.
    if (auto* header = Header.Get())
        sequence.Append(header->FlashTimesUpCallout(0, 2.4f));
    else
        sequence.AppendInterval(2.4f);
    sequence.AppendCallback([self, gameOver] {
        if (auto* round = self.Get())
            round->GenerateGameCompletePayload(round->_entriesMinimum);
        if (gameOver)
            gameOver();
    });
}

void TimeRushSpeedRound::CleanUp()
{
    if (auto* bg = letterContainerBgImage.Get())
        bg->GetObject().SetActive(false);
    // Removes a word that may still be on display, along with its animation.
    ClearWord();
}

void TimeRushSpeedRound::CompleteWord()
{
    for (const std::string& word : _words)
        if (!Contains(_foundWords, word))
        {
            // Takes the same route as a player's selection, so the counter, callouts and awards
            // behave as in play. One call submits at most one word.
            CheckUserSelection(word);
            return;
        }
}

void TimeRushSpeedRound::CompleteGame()
{
    // Ends when a step finds nothing more to submit (the list holds fewer words than the goal).
    while (static_cast<std::int32_t>(_foundWords.size()) < _wordGoal)
    {
        // The size before the step shows whether it made progress. With a goal of 10 and 7
        // different words, the eighth step adds nothing and the loop ends.
        const std::size_t before = _foundWords.size();
        CompleteWord();
        if (_foundWords.size() == before)
            return;
    }
}

} // namespace SpeedRounds
