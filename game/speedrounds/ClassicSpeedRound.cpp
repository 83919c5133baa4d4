/*
 * Scores a round in which the player enters words from one merged list until the word goal is met
 * or time runs out. Init fills the list, the goal and the multipliers and has to run before
 * StartGame, which just starts the header's timer. CheckUserSelection sorts each entry into
 * already found, invalid or new, and a new one earns points and tokens. Both endings wait for a
 * callout or a fixed delay and then go through Finish, which stores the result before it reports
 * the game over.
 */
#include "game/speedrounds/ClassicSpeedRound.h"

#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/shell/AudioController.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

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

void ClassicSpeedRound::Init(const Objects::DailyChallengeData& data,
                             Controller::LetterContainerController* letterContainer,
                             Controller::LevelInfoHeaderController* header, Callback gameOver)
{
    SpeedRound::Init(data, letterContainer, header, std::move(gameOver));
    _words.clear();
    // A word that is in both lists is kept once, so the list holds distinct words.
    for (const auto* list : {&data.content.bonus_words, &data.content.theme_words})
        for (const std::string& word : *list)
            if (!Contains(_words, word))
                _words.push_back(word);
    _foundWords.clear();
    _wordGoal = data.word_goal;
    _firstWordBonusMultiplier = data.first_word_bonus_multiplier;
    _scoreToTokensMultiplier = data.score_to_tokens_multiplier;
    if (header)
    {
        header->SetTimer(static_cast<float>(data.time));
        header->InitializeWordCounter(data.word_goal);
    }
}

void ClassicSpeedRound::StartGame()
{
    if (auto* header = Header.Get())
        header->StartTimer();
}

void ClassicSpeedRound::CheckUserSelection(const std::string& selection)
{
    auto* wheel = LetterContainer.Get();
    auto* header = Header.Get();
    // This test has to come first: found words stay in _words, so they would pass the next test
    // and score again.
    if (Contains(_foundWords, selection))
    {
        engine::Log::Info("Word Already Found");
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
    engine::Log::Info("Challenge Word Found");
    _foundWords.push_back(selection);
    if (header)
        header->IncrementWordCounter(0);
    // Ten points per character. A five-letter first word with a bonus multiplier of 2 gives 50 * 2
    // = 100 points, and with a tokens multiplier of 3 that becomes 300 tokens; found later, the
    // same word gives 50 and 150.
    std::int32_t points = 10 * static_cast<std::int32_t>(Characters(selection).size());
    if (_foundWords.size() == 1)
        points *= _firstWordBonusMultiplier;
    if (static_cast<std::int32_t>(_foundWords.size()) >= _wordGoal)
    {
        if (header)
            header->StopTimer();
        if (wheel)
            wheel->IsBoardDisabled(true);
        engine::Sequence callout = header ? header->FlashGreatJobCallout(0, 0.4f) : engine::Sequence{};
        // The finish callback runs later than the award calls at the end of this method, so Finish
        // reads the header's tokens after them.
        engine::Handle<ClassicSpeedRound> self(this);
        auto finish = [self] {
            if (auto* round = self.Get())
                round->Finish(round->GameOver);
        };
        if (callout.IsActive())
            callout.AppendCallback(std::move(finish));
        else
            engine::Tweens::DelayedCall(0.4f, std::move(finish)).SetTarget(this);
        PlayGoalSound();
    }
    if (header)
    {
        header->AwardPoints(points, 0);
        header->AwardTokens(points * _scoreToTokensMultiplier, 0);
    }
}

// The callback is a parameter because the goal path passes the stored GameOver while TimeUp passes
// its own argument. The payload is set before the call, so the receiver can already read it.
void ClassicSpeedRound::Finish(const Callback& gameOver)
{
    Objects::DailyChallengeCompletePayload result;
    result.entries = 0;
    result.tokens = Header ? Header->Tokens : 0;
    GameCompletePayload = result;
    if (gameOver)
        gameOver();
}

void ClassicSpeedRound::TimeUp(Callback gameOver)
{
    if (auto* audio = Controller::AudioController::GetInstance())
        audio->PauseBg();
    if (auto* wheel = LetterContainer.Get())
        wheel->IsBoardDisabled(true);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    if (auto* header = Header.Get())
        sequence.Append(header->FlashTimesUpCallout(0, 2.4f));
    else
        sequence.AppendInterval(2.4f);
    engine::Handle<ClassicSpeedRound> self(this);
    sequence.AppendCallback([self, gameOver] {
        if (auto* round = self.Get())
            round->Finish(gameOver);
    });
}

} // namespace SpeedRounds
