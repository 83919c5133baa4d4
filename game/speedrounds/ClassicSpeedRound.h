#pragma once

#include "game/speedrounds/SpeedRound.h"

#include <string>
#include <vector>

namespace SpeedRounds
{

// The classic kind: points per letter and tokens by the round's multipliers, no entries. Selected for
// a round whose mode string is none of the three playable ones; the scene's loader never starts it.
class ClassicSpeedRound final : public SpeedRound
{
public:
    void Init(const Objects::DailyChallengeData& data, Controller::LetterContainerController* letterContainer,
              Controller::LevelInfoHeaderController* header, Callback gameOver) override;
    void StartGame() override;
    void CheckUserSelection(const std::string& selection) override;
    void TimeUp(Callback gameOver) override;
    void CleanUp() override {}

    const std::vector<std::string>& Words() const { return _words; }

private:
    void Finish(const Callback& gameOver);

    std::vector<std::string> _words;
    std::vector<std::string> _foundWords;
    std::int32_t _wordGoal = 0;
    std::int32_t _firstWordBonusMultiplier = 0;
    std::int32_t _scoreToTokensMultiplier = 0;
};

} // namespace SpeedRounds
