#pragma once

#include "game/speedrounds/CrosswordGenerator.h"
#include "game/speedrounds/SpeedRound.h"

#include "engine/tween/Sequence.h"

#include <map>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access

namespace Controller
{
class CrosswordController;
}

namespace SpeedRounds
{

// "Crossword Countdown": the round's theme words laid out as a crossword over the wheel; the crossing
// cells show from the start and the player fills the slots before the time runs out. Any valid word
// of a slot's length that matches its revealed letters fills the first such free slot.
class CrosswordSpeedRound final : public SpeedRound
{
public:
    static constexpr const char* DebugGroupName = "Crossword";

    engine::Handle<Controller::CrosswordController> crosswordController;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleLabel> crosswordSummaryLabelAda;

    void Init(const Objects::DailyChallengeData& data, Controller::LetterContainerController* letterContainer,
              Controller::LevelInfoHeaderController* header, Callback gameOver) override;
    void StartGame() override;
    void CheckUserSelection(const std::string& selection) override;
    void TimeUp(Callback gameOver) override;
    void CleanUp() override;

    void SetAdaStatus(bool status);
    void CrosswordWordFound(const Crossword::CrosswordWord& crosswordWord, const std::string& word);
    // Reveals every slot still open, `interval` apart from `delay` (no entries, no counter).
    engine::Sequence ShowAllWords(float delay, float interval);
    void UpdateCrosswordAdaCopy();
    // Debug tools: the first slot's own word not found yet; words until every slot is filled (or a
    // step fills none).
    void CompleteWord();
    void CompleteGame();

    const Crossword::Crossword& GetCrossword() const { return _crossword; }
    const std::vector<std::string>& FoundWords() const { return _foundWords; }
    bool IsFilled(const std::string& baseWord) const;
    std::size_t FilledCount() const;
    std::int32_t EntriesPerWordFound() const { return _entriesEarnedPerWordFound; }
    std::int32_t EntriesPerSecondRemaining() const { return _entriesEarnedPerSecondRemaining; }
    engine::access::AccessibleLabel* SlotLabel(const std::string& baseWord) const;

protected:
    void Start() override;

private:
    bool AllFilled() const;
    // A round without slots ends at once with its minimum result.
    void EndEmptyRound();

    std::vector<std::string> _words;
    std::vector<std::string> _foundWords;
    Crossword::Crossword _crossword;
    std::map<std::string, bool> _crosswordWords;
    std::map<std::string, engine::Handle<engine::access::AccessibleLabel>> _crosswordLabels;
    engine::Sequence _endSequence;
};

} // namespace SpeedRounds
