#pragma once

#include "game/speedrounds/SpeedRound.h"

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace engine::ui
{
class Image;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class GridLetter;
}

namespace SpeedRounds
{

// "Word Rush": spell as many of the round's words as the goal asks before the time runs out. Every
// word of the round's bonus list counts; each found word is flashed above the wheel. Entries per word
// and, on the goal word, per second left.
class TimeRushSpeedRound final : public SpeedRound
{
public:
    static constexpr const char* DebugGroupName = "Word Rush";
    // The wheel's anchored position while the kind is active.
    static constexpr engine::Vector2 LetterContainerOffset{0, 0};

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Template<GameObjects::GridLetter> letterTemplate;
    engine::Handle<engine::ui::RectTransform> letterParent;
    engine::Handle<engine::ui::Image> letterContainerBgImage;

    void Init(const Objects::DailyChallengeData& data, Controller::LetterContainerController* letterContainer,
              Controller::LevelInfoHeaderController* header, Callback gameOver) override;
    void StartGame() override;
    void CheckUserSelection(const std::string& selection) override;
    void TimeUp(Callback gameOver) override;
    void CleanUp() override;

    void FoundWord(const std::string& word, const Callback& gameOver);
    void FlashWord(const std::string& word, bool shine);
    void ClearWord();
    // Debug tools: the first word of the list not found yet; words until the goal (or none left).
    void CompleteWord();
    void CompleteGame();

    const std::vector<std::string>& Words() const { return _words; }
    const std::vector<std::string>& FoundWords() const { return _foundWords; }
    std::size_t FlashedLetterCount() const { return _letters.size(); }
    std::int32_t EntriesPerWordFound() const { return _entriesEarnedPerWordFound; }
    std::int32_t EntriesPerSecondRemaining() const { return _entriesEarnedPerSecondRemaining; }

protected:
    void Start() override;

private:
    std::vector<std::string> _words;
    std::vector<std::string> _foundWords;
    std::vector<engine::Handle<GameObjects::GridLetter>> _letters;
    std::int32_t _wordGoal = 0;
    engine::Sequence _wordAnimationSequence;
};

} // namespace SpeedRounds
