#pragma once

#include "game/data/DailyChallengeData.h"
#include "game/data/UserSpeedRoundData.h"
#include "game/level/BaseGameController.h"
#include "game/shell/AudioController.h"

#include "engine/core/Enum.h"
#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::ui
{
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class DailyChallengeFirstWordBandge;
class DailyChallengeGoalWordsFinish;
class MovableObject;
class PieWordCounter;
class SpeedRoundLoadingPopup;
} // namespace GameObjects
namespace Ftux
{
class SpeedRoundFtux;
}
namespace SpeedRounds
{
class SpeedRound;
}

namespace Controller
{

class LetterContainerController;

// The speed-round scene ("Scenes/DailyChallenge"), one instance for the whole run. It loads the day's
// first round of each mode (data and background) into PersistentData::DailyChallengeInfo, starts a
// round when the lobby's tile or a deep link asks for a mode (loading popup, set-up, 3-2-1-GO), hands
// the play to the kind of that mode, pauses and resumes, posts the result to
// "/vorbalina/v2/game/complete" and hands over to the end-of-game queue of the base.
//
// Main thread only.
class DailyChallengeController final : public BaseGameController
{
public:
    using Sounds = AudioController::DailyChallengeSounds;
    using Rounds = std::vector<Objects::UserSpeedRoundData>;
    using DataPtr = std::shared_ptr<Objects::DailyChallengeData>;

    enum class SpeedRoundMode
    {
        Classic = 0,
        WordRush = 1,
        CrosswordCountdown = 2,
        MysteryWords = 3,
        None = 4
    };
    VOR_ENUM_NAMES_IN_CLASS(SpeedRoundMode, Classic, WordRush, CrosswordCountdown, MysteryWords, None)

    static constexpr const char* GameCompletePath = "/vorbalina/v2/game/complete";
    static constexpr int FTUX_CHALLENGE_WORD_AMOUNT = 7;
    static constexpr const char* FTUX_WORD = "vampire";
    // Visuals canvases shorter than this scale the play area down.
    static constexpr float ReferenceHeight = 2847.0f;
    // How long LoadSpeedRound waits for a mode's data, and then for the popup's minimum time, before
    // it gives up and goes back.
    static constexpr float LoadTimeoutSeconds = 45.0f;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::RawImage> bgImage;
    engine::Handle<engine::ui::CanvasGroup> letterContainerCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> instructionsCanvasGroup;
    engine::Handle<GameObjects::DailyChallengeFirstWordBandge> firstWordBadge;
    engine::Handle<engine::ui::Button> shuffleBtn;
    engine::Handle<engine::ui::CanvasGroup> splashScreen;
    engine::Handle<engine::ui::RawImage> slashBgImage;
    engine::Handle<GameObjects::SpeedRoundLoadingPopup> loadingPopup;
    engine::Handle<GameObjects::PieWordCounter> pieWordCounter;
    engine::Handle<engine::ui::CanvasGroup> pauseScreen;
    engine::Handle<engine::ui::Button> pauseXBtn;
    engine::Handle<engine::ui::Button> pauseGameBtn;
    engine::Handle<engine::ui::Button> pauseLobbyBtn;
    engine::Handle<engine::ui::CanvasGroup> timesUpFrame;
    engine::Handle<engine::ui::RectTransform> clockRect;
    engine::Handle<engine::ui::RectTransform> logoRect;
    engine::Handle<GameObjects::DailyChallengeGoalWordsFinish> goalWordsFound;
    engine::Handle<engine::ui::CanvasGroup> countdownFrame;
    engine::Handle<engine::ui::RectTransform> countdownBgRect;
    engine::Handle<GameObjects::MovableObject> callout3;
    engine::Handle<GameObjects::MovableObject> callout2;
    engine::Handle<GameObjects::MovableObject> callout1;
    engine::Handle<engine::ui::Image> callout3Image;
    engine::Handle<engine::ui::Image> callout2Image;
    engine::Handle<engine::ui::Image> callout1Image;
    engine::Handle<engine::ui::RectTransform> calloutGoRect;
    std::vector<AudioController::ClipPtr> audioClips;
    engine::Handle<engine::access::AccessibleGroupRoot> gameplayContainerGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> splashScreenGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> pauseScreenGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> instructionsGroupRoot;
    engine::Handle<engine::access::AccessibleLabel> pauseScreenMessageLabelAda;
    engine::Handle<SpeedRounds::SpeedRound> classicSpeedRound;
    engine::Handle<SpeedRounds::SpeedRound> timeRushSpeedRound;
    engine::Handle<SpeedRounds::SpeedRound> crosswordSpeedRound;
    engine::Handle<SpeedRounds::SpeedRound> mysteryWordsSpeedRound;

    static DailyChallengeController* GetScene() { return _dailyChallengeController; }
    // "rush", "crossword", "mystery" exactly (case-sensitive); anything else is Classic.
    static SpeedRoundMode ReadSpeedRoundModeFromString(std::string_view modeString);
    // The mode text of the start event: "rush", "crossword", "mystery" or "".
    static std::string ModeText(SpeedRoundMode mode);

    // --- scene slots --------------------------------------------------------------------------------
    void CheckUserSelection(const std::string& userWord) override;
    void CheckActiveSelection(const std::string& partialWord) override;
    void TurnOnAdaComponents() override;
    void TurnOffAdaComponents() override;
    void InitScene() override {}
    void LoadScene() override;
    void BackToLobby() override;
    engine::Task<void> LevelComplete() override;

    // --- loader -------------------------------------------------------------------------------------
    engine::Task<void> LoadDailyChallengeDataFromServer(Rounds speedRounds, std::function<void()> onDataLoadedCallback);
    bool IsLoaded(SpeedRoundMode mode) const;
    const std::string& LoadedCode(SpeedRoundMode mode) const;

    // --- a round ------------------------------------------------------------------------------------
    // Starts a round of `mode` (a task on this controller). A mode that is not playable, a second
    // call while a round loads, starts nothing.
    void StartSpeedRound(SpeedRoundMode mode);
    void LoadSpeedRoundFromString(const std::string& modeText) { StartSpeedRound(ReadSpeedRoundModeFromString(modeText)); }
    engine::Task<void> LoadSpeedRound(SpeedRoundMode mode);
    bool Loading() const { return _loadTask.IsRunning(); }
    void UpdateSpeedRoundMode(SpeedRoundMode mode, std::int32_t challengeNumber);
    void InitScene(const DataPtr& challengeData);
    bool CompareChallengeCode(const std::string& code) const { return Code == code; }
    void PlaySoundEffect(Sounds clipName);
    void PlayBgMusic(Sounds clipName);
    void SetAdaStatus(bool status);

    void ClearSplashScreen(SpeedRoundMode mode);
    void ShowPauseScreen();
    void HidePauseScreen();
    void Shuffle();
    void Countdown();
    void CountdownFinished();
    void TimeUp();
    void GoalWordsFound();
    void DailyChallengeFinished();

    // --- tutorial hooks -----------------------------------------------------------------------------
    void FtuxGuessStep(Ftux::SpeedRoundFtux* speedRoundFtux);
    void FtuxWordLengthStep();
    void FtuxGetReadyStep();
    void FtuxStartGame();
    void FtuxEndingStep(std::function<void()> callback);

    // --- state --------------------------------------------------------------------------------------
    SpeedRoundMode ChallengeMode() const { return _challengeMode; }
    std::int32_t ChallengeNumber() const { return _challengeNumber; }
    SpeedRounds::SpeedRound* SelectedKind() const { return _speedRoundType.Get(); }
    const DataPtr& ChallengeData() const { return _challengeData; }
    bool Finished() const { return _dailyChallengeFinished; }
    bool Clean() const { return _clean; }
    // The result post is out or its answer is being read.
    bool Completing() const { return _levelCompleteTask.IsRunning(); }
    std::int32_t FirstWordMultiplier() const { return _firstWordMultiplier; }
    LetterContainerController* GetLetterContainer() const;

    static void ResetStatics() { _dailyChallengeController = nullptr; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitPauseScreen();
    void InitTimesUpScreen();
    void InitCountdownScreen();
    void TrackDailyChallengeStart(SpeedRoundMode mode);
    void TrackDailyChallengeEnd(std::int32_t wordsFound, std::int32_t entriesWon, std::int32_t tokensWon);
    void BeginLevelComplete();
    engine::Task<void> CompleteRound();
    // After a failed wait: the popup goes, and the player with it to the lobby (or stays on the
    // error screen that a failed request showed).
    void AbandonLoad(const std::string& why);
    engine::Task<bool> LoadMode(const Objects::UserSpeedRoundData& entry, SpeedRoundMode mode);
    DataPtr& Slot(SpeedRoundMode mode) const;

    engine::Handle<SpeedRounds::SpeedRound> _speedRoundType;
    engine::Handle<Ftux::SpeedRoundFtux> _speedRoundFtux;
    DataPtr _challengeData;
    std::string _loadedTimeRushCode;
    std::string _loadedCrosswordCode;
    std::string _loadedMysteryCode;
    bool _timeRushLoaded = false;
    bool _crosswordLoaded = false;
    bool _mysteryLoaded = false;
    std::int32_t _firstWordMultiplier = 0;
    std::int32_t _challengeNumber = 0;
    SpeedRoundMode _challengeMode = SpeedRoundMode::None;
    bool _dailyChallengeFinished = false;
    bool _clean = true;
    bool _clearedUnloadedSpeedRoundImages = false;
    engine::TaskHandle _loadTask;
    engine::TaskHandle _levelCompleteTask;
    engine::Sequence _countdownSequence;

    static inline DailyChallengeController* _dailyChallengeController = nullptr;
};

} // namespace Controller
