#pragma once

#include "game/data/WordType.h"
#include "game/level/BaseGameController.h"
#include "game/shell/AudioController.h"

#include "engine/core/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleElement;
class AccessibleGroupRoot;
}
namespace engine::ui
{
class AspectRatioFitter;
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
}
namespace GameObjects
{
class HintButton;
class LayeredText;
class ShuffleButton;
}
namespace LevelComponents
{
class BonusWordCounter;
class ThemeWordFound;
class WellDone;
}

namespace Controller
{

class LetterContainerController;
class WordGridController;

// The level game: one puzzle of the current level, played with the letter wheel against the word
// grid under the game header. It judges every released word (theme words before bonus words),
// saves each find at once (except the word that completes the grid), celebrates long words and the
// finished puzzle, posts the result to "/vorbalina/v1/game/complete", copies the answer into
// PersistentData::GameEndInfo and hands over to the end-of-game queue of the base.
//
// One instance for the whole run (GetScene). Main thread only.
class LevelController final : public BaseGameController
{
public:
    using ClipPtr = AudioController::ClipPtr;
    using LevelSounds = AudioController::LevelSounds;

    static constexpr const char* GameCompletePath = "/vorbalina/v1/game/complete";
    static constexpr const char* DebugGroupName = "Level Game";
    // Names of the splash gradient material's colour properties.
    static constexpr const char* TopLeftColor = "_TopLeftColor";
    static constexpr const char* TopRightColor = "_TopRightColor";
    static constexpr const char* BottomLeftColor = "_BottomLeftColor";
    static constexpr const char* BottomRightColor = "_BottomRightColor";

    // --- set in the scene ---------------------------------------------------------------------
    WordGridController* wordGrid = nullptr;
    engine::ui::RawImage* bgImage = nullptr;
    GameObjects::ShuffleButton* shuffleButton = nullptr;
    GameObjects::HintButton* hintButton = nullptr;
    engine::ui::CanvasGroup* splashCanvas = nullptr;
    engine::ui::RectTransform* splashRectTransform = nullptr;
    engine::ui::RawImage* splashBgImage = nullptr;
    engine::ui::AspectRatioFitter* splashBgAspect = nullptr;
    engine::ui::Image* splashBgGradient = nullptr;
    GameObjects::LayeredText* splashHeaderLabel = nullptr;
    GameObjects::LayeredText* splashLevelNumber = nullptr;
    engine::ui::Button* splashButton = nullptr;
    LevelComponents::ThemeWordFound* themeWordAnimation = nullptr;
    LevelComponents::BonusWordCounter* bonusWordCounter = nullptr;
    LevelComponents::WellDone* wellDoneAnimation = nullptr;
    engine::ui::CanvasGroup* backToLobbyScrn = nullptr;
    engine::ui::Button* backToLobbyYesBtn = nullptr;
    engine::ui::Button* backToLobbyXBtn = nullptr;
    engine::ui::Button* backToLobbyNoBtn = nullptr;
    std::vector<ClipPtr> audioClips;
    engine::access::AccessibleGroupRoot* gamePlayContainerAdaGroupRoot = nullptr;
    engine::access::AccessibleGroupRoot* backToLobbyGroupRoot = nullptr;
    engine::access::AccessibleElement* backToLobbyCopyAdaLabel = nullptr;
    engine::access::AccessibleGroupRoot* splashScreenGroupRoot = nullptr;

    // --- scene slots --------------------------------------------------------------------------
    void CheckUserSelection(const std::string& userWord) override;
    void CheckActiveSelection(const std::string& partialWord) override;
    void TurnOnAdaComponents() override;
    void TurnOffAdaComponents() override;
    void InitScene() override;
    void LoadScene() override;
    void HideScene() override;
    engine::Task<void> LevelComplete() override;
    void GameEndFinished() override;

    // --- other operations ---------------------------------------------------------------------
    void SetAdaStatus(bool status);
    static LevelController* GetScene() { return _levelController; }
    GameObjects::HintButton* GetHintButton() const { return hintButton; }
    GameObjects::ShuffleButton* GetShuffleButton() const { return shuffleButton; }
    WordGridController* GetWordGridController() const { return wordGrid; }
    LetterContainerController* GetLetterContainer() const;
    void ClearUserLetters();
    void PlaySoundEffect(LevelSounds clipName);
    void PlayBgMusic(ClipPtr clip);
    // The grid has revealed a theme word.
    void WordShown(const std::string& word);
    void ConfirmBackToLobby();
    void HideConfirmScreen();
    void FadeOutSplash();
    void PauseLevelComplete();
    void UnpauseLevelComplete();
    void StartLevelCompleteCo();
    // Appends the word to the stored game's list of its kind (once) and saves the stored record.
    // Throws std::out_of_range naming "wordType" for any other kind.
    static void SaveLevelWord(PersistentData::WordType wordType, const std::string& word);
    static void TrackGameStart(std::int32_t level, std::int32_t game);
    static void TrackGameEnd(std::int32_t level, std::int32_t game, std::int32_t hintsUsed,
                             std::int32_t shufflesUsed, std::int32_t tokensWon);
    // Debug tool: submits every theme word the grid does not show yet, one a second.
    void StartCompleteLevel();

    // --- state ------------------------------------------------------------------------------------
    const std::vector<std::string>& ThemeWords() const { return _themeWords; }
    const std::vector<std::string>& BonusWords() const { return _bonusWords; }
    const std::vector<std::string>& BonusWordsFound() const { return _bonusWordsFound; }
    bool DailyPrizeOpen() const { return _dailyPrizeOpen; }
    // The level-complete task is running (posting or waiting for its answer).
    bool Completing() const { return _levelCompleteTask.IsRunning(); }
    // What came of the last post of the result to GameCompletePath.
    enum class ResultStatus
    {
        NotPosted,
        Posting,
        Answered,   // a readable game-end answer
        Failed,     // the request failed (an error status, no connection, a time-out)
        EmptyAnswer,
        Unreadable  // an answer that is not a game-end record
    };
    ResultStatus GetResultStatus() const { return _resultStatus; }

    // Forgets the instance (tests).
    static void ResetStatics() { _levelController = nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Sets up the current puzzle and restores the stored game; false (and back to the lobby) when
    // the level holds no puzzle of the current number.
    bool CleanLevel();
    void ShowSplash();
    void OnBannerComplete();
    void BeginLevelComplete();
    engine::Task<void> CompleteLevelTask();
    void SubscribeDailyPrize();
    void UnsubscribeDailyPrize();

    ResultStatus _resultStatus = ResultStatus::NotPosted;
    std::vector<std::string> _themeWords;
    std::vector<std::string> _bonusWords;
    std::vector<std::string> _bonusWordsFound;
    bool _dailyPrizeOpen = false;
    bool _puzzleReady = false;
    engine::TaskHandle _levelCompleteTask;
    engine::TaskHandle _completeLevelTool;

    static inline LevelController* _levelController = nullptr;
};

} // namespace Controller
