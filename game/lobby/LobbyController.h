#pragma once

#include "game/data/ConfigResponse.h"
#include "game/data/UserSpeedRoundData.h"
#include "game/shell/VorbalinaScenes.h"
#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleButton;
class AccessibleGroupRoot;
} // namespace engine::access
namespace engine::ui
{
class Button;
class Canvas;
class CanvasGroup;
class RawImage;
class RectTransform;
class ScrollRect;
} // namespace engine::ui
namespace Responses
{
struct LevelDataResponse;
}
namespace GameObjects
{
class NoMoreLevelsPrompt;
class ZentoriaInfoPopup;
} // namespace GameObjects
namespace LobbyComponents
{
class LobbyLevelFeature;
class SpeedRoundFeature;
}
namespace Ftux
{
class HomeFtux;
class RegistrationFtux;
class RewardsFtux;
class SpeedRoundFtux;
} // namespace Ftux

namespace Controller
{

// The lobby (scene "Scenes/Lobby"), one instance for the whole run. Every InitScene runs the load
// chain: the game's remote configuration, the update gate, the user status (opened by the daily-visit
// bookkeeping), then side by side the day's speed-round data and the current level's data with its
// art; the ready check then raises LobbyInitialized and, when asked, shows the lobby. It also holds
// the end-of-day timer and the focus check that re-initialise it on a new day, the level tile, the
// routing to the games and the hooks through which the first-time tutorials drive the lobby.
//
// A new InitScene while a chain runs starts a second chain beside the first; the later replies win.
// Main thread only.
class LobbyController final : public engine::Component
{
public:
    using ClipPtr = AudioController::ClipPtr;
    using LobbySounds = AudioController::LobbySounds;
    using Rounds = std::vector<Objects::UserSpeedRoundData>;

    static constexpr const char* UpdatePromptEvent = "Upgrade_Prompt";
    static constexpr const char* HubDisplayedEvent = "Hub_Displayed";
    // The local date of the last visit.
    static constexpr const char* VisitDateFormat = "yyyy/MM/dd";
    // The focus check counts days at this fixed offset from UTC, whatever the device's zone.
    static constexpr double FocusDayUtcOffsetHours = -4.0;

    // --- set in the scene ---------------------------------------------------------------------------
    VorbalinaScenes sceneType = VorbalinaScenes::Lobby;
    engine::Handle<engine::ui::Canvas> visualsCanvas;
    engine::Handle<engine::ui::RectTransform> scrollContent;
    engine::Handle<engine::ui::ScrollRect> scrollRect;
    engine::Handle<GameObjects::NoMoreLevelsPrompt> noMoreLevelsPrompt;
    engine::Handle<engine::ui::CanvasGroup> sweepsBannerCanvas;
    engine::Handle<engine::ui::RawImage> sweepsBannerImage;
    engine::Handle<engine::ui::Button> sweepsInfoBtn;
    engine::Template<GameObjects::ZentoriaInfoPopup> sweepsInfoPopup;
    engine::Handle<engine::access::AccessibleGroupRoot> sweepsGroupRoot;
    engine::Handle<engine::access::AccessibleButton> sweepsAccessibleButton;
    engine::Handle<LobbyComponents::LobbyLevelFeature> levelFeature;
    engine::Handle<engine::access::AccessibleGroupRoot> levelHeroAdaGroupRoot;
    engine::Handle<LobbyComponents::SpeedRoundFeature> speedRoundFeature;
    engine::Handle<engine::access::AccessibleGroupRoot> speedRoundsFeatureGroupRoot;
    engine::Template<Ftux::HomeFtux> homeFtux;
    engine::Template<Ftux::SpeedRoundFtux> speedRoundFtux;
    engine::Template<Ftux::RewardsFtux> rewardsFtux;
    std::vector<ClipPtr> audioClips;

    // --- events (static: end screens and tutorials subscribe before the lobby exists; cleared by
    // ResetStatics) ---------------------------------------------------------------------------------
    // Raised each time the ready check finds the level data loaded and the scroll content settled.
    static inline engine::Event<> LobbyInitialized;
    // Raised with the day's speed rounds after each user-status load.
    static inline engine::Event<const Rounds&> SpeedRoundDataLoaded;

    static LobbyController* GetScene() { return _lobbyController; }

    // --- load chain ---------------------------------------------------------------------------------
    void InitScene(bool loadSceneOnComplete, bool resizeLobby);
    // The user-status step on its own (without the configuration).
    engine::Task<void> SetUserStatus();
    engine::Task<void> LoadLevelDataFromServer(std::string levelDataUrl);
    void OnDailyDataLoaded();
    bool DataLoaded() const { return _levelDataLoaded; }
    // What the last InitScene took: its switches and the level and puzzle to preload (0 before any).
    bool LoadsSceneOnComplete() const { return _loadSceneOnComplete; }
    bool ResizesLobby() const { return _resizeLobby; }
    std::int32_t PreloadLevel() const { return _preloadLevel; }
    std::int32_t PreloadGame() const { return _preloadGame; }
    const Responses::ConfigResponse& GetConfigs() const { return _configData; }
    const Rounds& SpeedRoundData() const { return _speedRoundData; }
    const std::string& AppStoreUrl() const { return _appStoreUrl; }

    // --- day rollover -------------------------------------------------------------------------------
    // The daily-visit bookkeeping that opens every user-status load (saved at once).
    static void DailyVisitBookkeeping();
    engine::Task<void> UpdateTimedTimer(engine::DateTime serverTime);
    static bool DailyTimerRunning();
    engine::DateTime LastRefreshedDate() const { return _lastRefreshedDate; }

    // --- screen, routing, tutorial hooks ------------------------------------------------------------
    void LoadScene();
    void PlayFirstLevel();
    void LoadLevel();
    void LoadDailyChallenge();
    void SetInputSystemStatus(bool status);
    void StartHomeFtuxIntro(std::function<void()> callback);
    void EndHomeFtuxIntro();
    void StartSpeedFtuxIntro();
    void EndSpeedFtuxIntro();
    void InitSpeedRoundFtux();
    void StartRewardsFtux();
    void StartDailyRewards();
    void SetAdaStatus(bool status);
    void TurnOnAdaComponents();
    void TurnOffAdaComponents();
    void HandleSceneChange(VorbalinaScenes scene);
    void HandleAdaPause(bool paused);
    void RegisterBtnClick();
    void ShowSweepsInfo();
    void OpenStore();
    void PlayBgMusic(LobbySounds sound);
    void PlaySoundEffect(LobbySounds sound);
    static void DeleteUnloadedTexturesInDirectory(const std::string& directory);

    // The tutorials the lobby created (null until then).
    Ftux::HomeFtux* HomeFtuxObj() const;
    Ftux::SpeedRoundFtux* SpeedRoundFtuxObj() const;
    Ftux::RewardsFtux* RewardsFtuxObj() const;
    bool HomeFtuxScheduled() const { return _homeFtuxTask.IsRunning(); }
    engine::Object* RewardsFtuxLoggedOutBtn() const { return _rewardsFtuxLoggedOutBtn.Get(); }
    engine::Object* RewardsFtuxLoggedInBtn() const { return _rewardsFtuxLoggedInBtn.Get(); }

    // Forgets the instance and the timer (tests).
    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    engine::Task<void> LoadConfig();
    engine::Task<void> OnDataLoaded();
    engine::Task<void> CreateHomeFtuxAfterDelay(float delaySeconds);
    void ApplyConfig();
    // Moves the level's puzzles that can be played into LevelInfo::Puzzles; each refused one is
    // logged with its reason.
    static void AddPlayablePuzzles(Responses::LevelDataResponse&& data);
    // The current level's current puzzle is among the loaded ones.
    static bool CurrentPuzzlePlayable();
    void SetupLevelFeature();
    void TakeRewardsButtons();
    void OnRedemptionCenterOpened();
    void OnRedemptionCenterClosed();
    static engine::DateTime FocusNow();

    bool _loadSceneOnComplete = false;
    bool _levelDataLoaded = false;
    bool _clearedUnloadedLevelImages = false;
    std::int32_t _preloadLevel = 0;
    std::int32_t _preloadGame = 0;
    bool _resizeLobby = false;
    Rounds _speedRoundData;
    Responses::ConfigResponse _configData;
    std::string _appStoreUrl;
    engine::Handle<Ftux::HomeFtux> _homeFtuxObj;
    engine::Handle<Ftux::SpeedRoundFtux> _speedRoundFtuxObj;
    engine::Handle<Ftux::RewardsFtux> _rewardsFtuxObj;
    engine::EventHandler<> _dailyRewardsHandler; // StartDailyRewards' wait, removed once run
    engine::Handle<Ftux::RegistrationFtux> _registrationFtux;
    engine::Handle<engine::Object> _rewardsLoggedOutBtn;
    engine::Handle<engine::Object> _rewardsLoggedInBtn;
    engine::Handle<engine::Object> _rewardsFtuxLoggedOutBtn;
    engine::Handle<engine::Object> _rewardsFtuxLoggedInBtn;
    engine::Handle<engine::access::AccessibleGroupRoot> _uninavUiGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> _uninavTopLinksUiGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> _uninavLoggedOutUiGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> _uninavLoggedInUiGroupRoot;
    engine::DateTime _lastRefreshedDate;
    // The wait before the home tutorial: one at a time, so a second show within the delay does not
    // create a second tutorial.
    engine::TaskHandle _homeFtuxTask;

    static inline LobbyController* _lobbyController = nullptr;
    static inline engine::TaskHandle _dailyTimerCo;
};

} // namespace Controller
