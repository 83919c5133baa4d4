#pragma once

#include "game/speedrounds/SpeedRound.h"

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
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

// "Mystery Words": a chain of sub-rounds, one hidden theme word per length from the shortest up. The
// wheel holds only the current word's letters and blank tiles show its length; any theme word that
// uses all of them is accepted. The timer runs across the chain and stands still between words.
class MysteryWordsSpeedRound final : public SpeedRound
{
public:
    static constexpr const char* DebugGroupName = "Mystery Words";
    static constexpr engine::Vector2 LetterContainerOffset{0, 0};

    engine::Template<GameObjects::GridLetter> letterTemplate;
    engine::Handle<engine::ui::RectTransform> letterParent;
    engine::Handle<engine::ui::Image> letterContainerBgImage;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleLabel> wordLabelAda;

    void Init(const Objects::DailyChallengeData& data, Controller::LetterContainerController* letterContainer,
              Controller::LevelInfoHeaderController* header, Callback gameOver) override;
    void StartGame() override;
    void CheckUserSelection(const std::string& selection) override;
    void TimeUp(Callback gameOver) override;
    void CleanUp() override;

    void SetAdaStatus(bool status);
    void InitRound();
    void ShowWord(const std::string& word, bool shine);
    void ClearWord();
    void UpdateMysteryWordAdaCopy();
    // Debug tool: submits the current hidden word (nothing after the last).
    void CompleteWord();

    // The hidden words of `themeWords`: the first word of each length, shortest first.
    static std::vector<std::string> ChooseMysteryWords(const std::vector<std::string>& themeWords);

    const std::vector<std::string>& MysteryWords() const { return _mysteryWords; }
    std::int32_t Round() const { return _round; }
    std::int32_t RoundsTotal() const { return _roundsTotal; }
    std::size_t TileCount() const { return _letters.size(); }
    std::string TileText() const;
    std::int32_t EntriesPerWordFound() const { return _entriesEarnedPerWordFound; }
    std::int32_t EntriesPerSecondRemaining() const { return _entriesEarnedPerSecondRemaining; }

protected:
    void Start() override;

private:
    std::vector<std::string> _words;
    std::vector<std::string> _mysteryWords;
    std::vector<engine::Handle<GameObjects::GridLetter>> _letters;
    std::int32_t _round = 0;
    std::int32_t _roundsTotal = 0;
    engine::Sequence _wordAnimationSequence;
    engine::Sequence _endSequence;
};

} // namespace SpeedRounds
