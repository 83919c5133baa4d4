/*
 * Takes the lobby from server configuration to a ready screen and routes its buttons from there.
 * InitScene starts LoadConfig, which goes on to SetUserStatus, which fetches the level data if
 * there is a current level. The level branch and the speed-round load both end in OnDataLoaded,
 * which passes only once _levelDataLoaded is set, then invokes LobbyInitialized and, if asked,
 * LoadScene. Results travel mostly through the static fields of PersistentData, which the routing
 * methods read back. The day timer and a regained focus on a new day run the whole chain again.
 */
#include "game/lobby/LobbyController.h"

#include "game/data/CacheFiles.h"
#include "game/data/Communication.h"
#include "game/data/DailyChallengeInfo.h"
#include "game/data/DataManager.h"
#include "game/data/GameEndInfo.h"
#include "game/data/GameEndpoints.h"
#include "game/data/IdfaParameters.h"
#include "game/data/LevelDataResponse.h"
#include "game/data/LevelInfo.h"
#include "game/data/PuzzleLimits.h"
#include "game/data/UserGameInfo.h"
#include "game/data/UserStatusResponse.h"
#include "game/level/BaseGameController.h"
#include "game/level/LevelController.h"
#include "game/lobby/HtmlColor.h"
#include "game/lobby/LobbyLevelFeature.h"
#include "game/lobby/SpeedRoundFeature.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/shell/ErrorController.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/UtilFunctions.h"
#include "game/tutorials/HomeFtux.h"
#include "game/widgets/NoMoreLevelsPrompt.h"
#include "game/tutorials/RegistrationFtux.h"
#include "game/tutorials/RewardsFtux.h"
#include "game/tutorials/SpeedRoundFtux.h"
#include "game/widgets/ZentoriaInfoPopup.h"

#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"
#include "engine/sdk/Services.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <memory>
#include <optional>

namespace Controller
{
namespace
{

constexpr std::int64_t kTimerGraceTicks = 100'000'000; // 10 seconds in 100-nanosecond ticks

// The groups are optional, so a null one is skipped and callers can pass a handle's Get()
// unchecked.
void SetGroup(engine::access::AccessibleGroupRoot* group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

// The level game's part of the chain, when the level scene is there. Calls go through the base so
// that the lobby does not depend on how the level game overrides them.
BaseGameController* LevelGame()
{
    return LevelController::GetScene();
}

// The number for the play button: the current level, or the next one when there is none. With
// CurrentLevel 0 and NextLevel 41 the text is "41".
std::string LevelText()
{
    using PersistentData::LevelInfo;
    return std::to_string(LevelInfo::CurrentLevel > 0 ? LevelInfo::CurrentLevel : LevelInfo::NextLevel);
}

// Server times and stored short dates are written in the current culture; the invariant one is
// tried as well so that a device culture change does not lose them.
std::optional<engine::DateTime> ParseDateTime(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // A text that both cultures accept gets the current culture's reading, since the invariant one
    // is asked only after a failure.
    if (auto parsed = engine::Culture::Current().TryParseDateTime(text))
        return parsed;
    return engine::Culture::Invariant().TryParseDateTime(text);
}

} // namespace

void LobbyController::ResetStatics()
{
    _lobbyController = nullptr;
    // The timer is stopped before its handle is emptied, because an empty handle could no longer
    // reach the running task.
    _dailyTimerCo.Stop();
    _dailyTimerCo = {};
    // Emptying the two events drops their listeners too; whoever still needs them after a reset
    // has to subscribe again.
    LobbyInitialized = nullptr;
    SpeedRoundDataLoaded = nullptr;
}
VOR_REGISTER_STATICS("Controller::LobbyController", engine::StaticState::Layer::Game,
                     &LobbyController::ResetStatics)

// --- life cycle ------------------------------------------------------------------------------------

void LobbyController::Awake()
{
    // Counts the creation as today's refresh, so gaining focus later on the same day does not
    // start a load.
    _lastRefreshedDate = FocusNow();
}

void LobbyController::Start()
{
    // The whole hierarchy survives scene changes, so this object and its subscriptions stay active
    // while other scenes are shown.
    engine::Runtime::Current().DontDestroyOnLoad(GetObject().Root());
    qor::Qor::Track(HubDisplayedEvent, {});
    _lobbyController = this;

    // Both features stay hidden until SetUserStatus has filled them and shows them again.
    if (speedRoundFeature)
        speedRoundFeature->HideSpeedRoundFeature();
    if (levelFeature)
        levelFeature->HideLobbyLevelFeature();

    if (sweepsInfoBtn)
    {
        // Earlier listeners are cleared so that one tap opens one popup.
        sweepsInfoBtn->onClick.RemoveAllListeners();
        sweepsInfoBtn->onClick.AddListener(engine::Bind(this, &LobbyController::ShowSweepsInfo));
    }

    // These four subscriptions are removed again in OnDestroy. Keep the two lists in step, or an
    // event would call into a destroyed lobby.
    QorFrameworkController::sceneChange += engine::Bind(this, &LobbyController::HandleSceneChange);
    QorFrameworkController::pauseGameAda += engine::Bind(this, &LobbyController::HandleAdaPause);
    qor::Qor::RedemptionCenterOpenedEvent += engine::Bind(this, &LobbyController::OnRedemptionCenterOpened);
    qor::Qor::RedemptionCenterClosedEvent += engine::Bind(this, &LobbyController::OnRedemptionCenterClosed);

    // The bar's groups are looked up once, by path. If the bar, a child or its component is absent
    // here, the handle stays null and the later on and off calls pass over it.
    if (qor::Uninav* bar = qor::Uninav::Instance)
    {
        engine::Object& root = bar->GetObject();
        auto groupOf = [](engine::Object* object) -> engine::access::AccessibleGroupRoot* {
            return object ? object->GetComponent<engine::access::AccessibleGroupRoot>() : nullptr;
        };
        _uninavUiGroupRoot = groupOf(&root);
        _uninavTopLinksUiGroupRoot = groupOf(root.FindChild("TopNavLinks"));
        _uninavLoggedOutUiGroupRoot = groupOf(root.FindChild("Buttons/LoggedOutBtns"));
        _uninavLoggedInUiGroupRoot = groupOf(root.FindChild("Buttons/LoggedInBtns"));
    }
}

void LobbyController::OnDestroy()
{
    QorFrameworkController::sceneChange -= engine::Bind(this, &LobbyController::HandleSceneChange);
    QorFrameworkController::pauseGameAda -= engine::Bind(this, &LobbyController::HandleAdaPause);
    qor::Qor::RedemptionCenterOpenedEvent -= engine::Bind(this, &LobbyController::OnRedemptionCenterOpened);
    qor::Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &LobbyController::OnRedemptionCenterClosed);
    // This one is added in InitScene rather than in Start, but it has to go with the others.
    qor::Qor::RegisterButtonClickedEvent -= engine::Bind(this, &LobbyController::RegisterBtnClick);
    // The pointer and the timer are shared by all lobbies. An older lobby destroyed after a newer
    // one has started must leave both alone, hence the identity check.
    if (_lobbyController == this)
    {
        _lobbyController = nullptr;
        _dailyTimerCo.Stop();
    }
}

Ftux::HomeFtux* LobbyController::HomeFtuxObj() const
{
    return _homeFtuxObj.Get();
}

Ftux::SpeedRoundFtux* LobbyController::SpeedRoundFtuxObj() const
{
    return _speedRoundFtuxObj.Get();
}

Ftux::RewardsFtux* LobbyController::RewardsFtuxObj() const
{
    return _rewardsFtuxObj.Get();
}

// --- load chain ------------------------------------------------------------------------------------

void LobbyController::InitScene(bool loadSceneOnComplete, bool resizeLobby)
{
    using PersistentData::LevelInfo;
    _resizeLobby = resizeLobby;
    // Taken before ClearData, so that SetUserStatus can compare the previous level and game with
    // those the server sends.
    _preloadLevel = LevelInfo::CurrentLevel;
    _preloadGame = LevelInfo::CurrentUserPuzzle;
    LevelInfo::ClearData();

    // Holds OnDataLoaded back until the level branch is through. If the speed-round load finishes
    // first, its call ends at this flag and the level branch's own call completes the chain.
    _levelDataLoaded = false;
    if (BaseGameController* level = LevelGame())
        level->SceneLoaded = false;
    // Read at the very end of the chain, so a second InitScene during a running load also changes
    // what the first one does when it finishes.
    _loadSceneOnComplete = loadSceneOnComplete;

    StartTask(LoadConfig());

    if (QorFrameworkController* host = QorFrameworkController::GetFramework())
        _registrationFtux = host->RegistrationFtuxObj;
    // Once, however often the lobby re-initialises: a second subscription would run the handler
    // once more per tap.
    qor::Qor::RegisterButtonClickedEvent -= engine::Bind(this, &LobbyController::RegisterBtnClick);
    qor::Qor::RegisterButtonClickedEvent += engine::Bind(this, &LobbyController::RegisterBtnClick);
}

engine::Task<void> LobbyController::LoadConfig()
{
    std::string reply;
    // The callback writes to a local by reference. The coroutine frame keeps that local alive
    // across co_await, so awaiting the request here is what keeps the reference valid.
    Utils::Communication::ResponseCallback onReply = [&reply](const std::string& text) { reply = text; };
    const std::string url = Utils::Communication::GetEnvironmentUrl(Utils::GameEndpoints::ConfigUrlTemplate());
    engine::Task<void> request = Utils::Communication::MakeServerCall("GET", url, "", std::move(onReply));
    co_await request;
    // Returning here ends the whole chain: SetUserStatus is not started, and this load does not
    // invoke LobbyInitialized.
    if (reply.empty())
        co_return; // the client has reported the failure; the lobby keeps what it shows

    // Parsed into a local first, so a reply that does not parse leaves the previous _configData
    // untouched.
    Responses::ConfigResponse config;
    if (!engine::json::FromJson(reply, config))
    {
        engine::Log::Warning("LobbyController: the game configuration does not parse");
        co_return;
    }
    _configData = std::move(config);
    // Must run before the version check, because the update prompt leads to OpenStore, which needs
    // the store address copied here.
    ApplyConfig();

    const std::string appVersion = engine::sdk::Services::DeviceInfo().AppVersion();
    // A result of -1 is taken to mean that the installed build is below the minimum. Any other
    // result lets the load go on.
    const std::string& minBuild = _configData.app_params.MinAndroidBuild;
    // No minimum configured: nothing to gate on.
    if (!minBuild.empty() && Utils::UtilFunctions::CompareBuildNumbers(appVersion, minBuild) == -1)
    {
        qor::Qor::Track(UpdatePromptEvent, {{"CurrentBuild", appVersion}, {"MinBuild", minBuild}});
        if (ErrorController* error = ErrorController::GetErrorController())
            error->ShowError(ErrorController::ErrorType::Update, [this] { OpenStore(); }, "", "");
        // With an outdated build the chain stops at the prompt, so neither user status nor level
        // data is requested.
        co_return;
    }
    StartTask(SetUserStatus());
}

void LobbyController::ApplyConfig()
{
    using PersistentData::GameEndInfo;
    using PersistentData::LevelInfo;
    // Copies the settings into the static fields that the rest of the game reads. This happens on
    // each successful load, so values changed on the server take effect at the next day change
    // without a restart.
    const Responses::AppParams& p = _configData.app_params;
    GameEndInfo::LevelAdRanges = p.levelAdRanges;
    GameEndInfo::SpeedRoundAdRanges = p.speedRoundAdRanges;
    GameEndInfo::GameAdIndex = p.gameAdIndex;
    GameEndInfo::GameRewardedAdIndex = p.gameRewardedAdIndex;
    GameEndInfo::DailyChallengeShowInterstitialAd = p.DailyChallengeShowInterstitialAd;
    GameEndInfo::DailyChallengeShowRewardedAd = p.DailyChallengeShowRewardedAd;
    GameEndInfo::ZentoriaRules = p.SweepsRules;
    GameEndInfo::ZentoriaFacts = p.SweepsFacts;
    GameEndInfo::OfferZentoria = p.ShowLobbyBanner;
    LevelInfo::PointsPerLetter = p.PointsPerLetter;
    LevelInfo::WordLengthForAnimation = p.WordLengthForAnimation;
    LevelInfo::AdFreeHints = p.AdFreeHints;
    LevelInfo::AdFreeShuffles = p.AdFreeShuffles;
    LevelInfo::UpsellChestNumber = p.upsellChestNumber;
    LevelInfo::ShuffleCoachingLimit = p.shuffleCoachingLimit;
    LevelInfo::HintCoachingLimit = p.hintCoachingLimit;
    // Only a payout that is present is copied; otherwise the earlier HintsAndShufflesFromAds stays
    // in force.
    if (const auto payout = _configData.RewardedAdPayout())
        LevelInfo::HintsAndShufflesFromAds = *payout;
    LevelInfo::DailyChallengePieSliceCount = p.DailyChallengeDefaultPieSliceCount;
    LevelInfo::DailyChallengePieWordsForWalls = p.DailyChallengePieWordsForWalls;
    LevelInfo::DailyChallengePieWordsForSlices = p.DailyChallengePieWordsForSlices;
    LevelInfo::InactiveThreshold = p.InactiveThreshold;
    PersistentData::IdfaParameters::CopyFrom(p.idfaParameters);
    _appStoreUrl = p.AndroidStoreUrl;
}

engine::Task<void> LobbyController::SetUserStatus()
{
    using PersistentData::DailyChallengeInfo;
    using PersistentData::GameEndInfo;
    using PersistentData::LevelInfo;

    // Done before the request, so the visit is recorded even if the status call fails.
    DailyVisitBookkeeping();

    std::string reply;
    Utils::Communication::ResponseCallback onReply = [&reply](const std::string& text) { reply = text; };
    const std::string url =
        Utils::Communication::GetEnvironmentUrl(Utils::GameEndpoints::AppServicesUrlTemplate(Utils::GameEndpoints::UserStatus));
    engine::Task<void> request = Utils::Communication::MakeServerCall("GET", url, "", std::move(onReply));
    co_await request;
    if (reply.empty())
        co_return;
    Responses::UserStatusResponse status;
    if (!engine::json::FromJson(reply, status))
    {
        engine::Log::Warning("LobbyController: the user status does not parse");
        co_return;
    }
    // The banner starts hidden on each load. TurnOnAdaComponents reads this alpha to decide
    // whether the banner's screen-reader group may be on, so it serves as the visibility flag as
    // well.
    if (sweepsBannerCanvas)
        sweepsBannerCanvas->SetAlpha(0);

    // Top-prize banner.
    const std::string& offerDate = Utils::DataManager::GetPersistentData().zentoriaOfferDate;
    bool suppressed = status.first_gameplay;
    if (!suppressed && !offerDate.empty())
    {
        // An offer date still ahead holds the banner back. With today 10 May and an offer date of
        // 12 May the difference is -2 days, so it is suppressed; on 12 May it is 0 and the banner
        // may show. A date that does not parse suppresses nothing.
        if (const auto offer = ParseDateTime(offerDate))
            suppressed = (engine::DateTime::Today() - offer->Date()).Days() < 0;
    }
    if (suppressed)
    {
        SetGroup(sweepsGroupRoot.Get(), false);
        if (levelFeature)
            levelFeature->ShowLobbyLevelLogo();
    }
    else
    {
        // A copy on purpose: the loop awaits downloads, and a new chain may replace _configData
        // meanwhile, which would leave references into the old list dangling.
        const std::vector<Responses::FirstGameplayData> offers = _configData.firstgameplay_assets;
        for (const Responses::FirstGameplayData& offer : offers)
        {
            // An offer without a lobby image is passed over entirely, so its tile image and reward
            // key are not stored either.
            if (offer.reward_asset_lobby.empty())
                continue;
            // The flag governs the banner only. The tile image, reward image and reward key below
            // are stored whether or not it is shown.
            if (_configData.app_params.ShowLobbyBanner)
            {
                if (levelFeature)
                    levelFeature->HideLobbyLevelLogo();
                SetGroup(sweepsGroupRoot.Get(), true);
                if (sweepsAccessibleButton)
                    sweepsAccessibleButton->SetText(offer.reward_description);
                if (sweepsBannerCanvas)
                    sweepsBannerCanvas->SetAlpha(1);
                // Captured as a handle because the image may be destroyed during the download. The
                // callback then finds it empty and returns; a failed download likewise leaves the
                // picture as it was.
                engine::Handle<engine::ui::RawImage> banner = sweepsBannerImage;
                Utils::Communication::TextureCallback onImage = [banner](std::shared_ptr<engine::Texture> texture) {
                    if (!texture || !banner)
                        return;
                    banner->SetTexture(engine::ui::ToUiTexture(texture));
                };
                engine::Task<void> download = Utils::Communication::DownloadTexture(offer.reward_asset_lobby, std::move(onImage));
                co_await download;
            }
            // Each usable offer overwrites these three fields, so with several of them the last
            // one counts.
            GameEndInfo::zentoriaTileImagePath = offer.reward_asset_tile;
            GameEndInfo::zentoriaRewardImagePath = _configData.app_params.reward_asset_reward;
            GameEndInfo::zentoriaRewardKey = offer.reward_key;
        }
    }

    PersistentData::UserGameInfo::SetHintsAndShuffles(status.loot);
    engine::Log::Info("Screen Height : " + std::to_string(engine::ui::Screen::Height()));

    // From here on the static fields describe the new status. The previous numbers survive only in
    // _preloadLevel and _preloadGame, which the new-game check below relies on.
    LevelInfo::CurrentLevelCode = status.level_code;
    LevelInfo::CurrentLevel = status.level;
    LevelInfo::CurrentUserPuzzle = status.game;
    LevelInfo::NextLevel = status.next_level;

    _speedRoundData = status.endless;
    if (SpeedRoundDataLoaded)
        SpeedRoundDataLoaded.Invoke(_speedRoundData);

    // A non-empty endless list is what makes the daily challenge available. The flag decides what
    // PlayFirstLevel opens and which sound LoadScene plays.
    DailyChallengeInfo::DailyChallengeAvailability = !status.endless.empty();
    if (speedRoundFeature)
        speedRoundFeature->InitSpeedRoundsContainer(status.endless);

    // A new game (both numbers moved on) drops what the end screens kept of the last one.
    if (LevelInfo::CurrentLevel > 0 && !LevelInfo::CurrentLevelCode.empty() &&
        LevelInfo::CurrentLevel != _preloadLevel && LevelInfo::CurrentUserPuzzle != _preloadGame)
    {
        // Going from level 7, game 70 to level 8, game 81 gets here. Going from game 70 to 71
        // within level 7 does not, so what was kept for that level remains.
        GameEndInfo::ClearData();
        if (BaseGameController* level = LevelGame())
            level->Animations.clear();
        if (DailyChallengeController* speedRounds = DailyChallengeController::GetScene())
            speedRounds->Animations.clear();
    }

    DailyChallengeInfo::code = status.challenge_code;
    // Read after InitSpeedRoundsContainer has received today's list. Without the feature the first
    // index, 0, is used.
    DailyChallengeInfo::ChallengeNumber = speedRoundFeature ? speedRoundFeature->GetCurrentRoundIndex() : 0;
    engine::Log::Info("DailyChallengeInfo.code: " + DailyChallengeInfo::code);

    if (DailyChallengeInfo::DailyChallengeAvailability)
    {
        // The load runs on another scene's task and may outlast this lobby, so the callback holds
        // a handle and does nothing once the lobby is gone.
        engine::Handle<LobbyController> self(this);
        std::function<void()> onLoaded = [self] {
            if (LobbyController* lobby = self.Get())
                lobby->OnDailyDataLoaded();
        };
        // On the speed-round scene, whose state the loader writes; without one the day counts as loaded.
        if (DailyChallengeController* speedRounds = DailyChallengeController::GetScene())
            speedRounds->StartTask(speedRounds->LoadDailyChallengeDataFromServer(status.endless, std::move(onLoaded)));
        else
            onLoaded();
    }

    // Has to follow the storing of the level numbers above, since LevelText reads them for the
    // button.
    SetupLevelFeature();
    SetGroup(levelHeroAdaGroupRoot.Get(), true);
    if (levelFeature)
        levelFeature->ShowLobbyLevelFeature();
    SetGroup(speedRoundsFeatureGroupRoot.Get(), true);
    if (speedRoundFeature)
        speedRoundFeature->ShowSpeedRoundFeature();

    // An empty or unreadable server time is replaced by the device's UTC clock, so the timer
    // starts in either case.
    const engine::DateTime serverTime = ParseDateTime(status.server_time).value_or(engine::DateTime::UtcNow());
    // The earlier timer must end first: with two of them running, the end of the day would start
    // two load chains.
    _dailyTimerCo.Stop();
    _dailyTimerCo = StartTask(UpdateTimedTimer(serverTime));

    // Without a current level there is nothing to download, so the level part counts as loaded and
    // the chain ends the same way as in LoadLevelDataFromServer.
    if (LevelInfo::CurrentLevel <= 0 || LevelInfo::CurrentLevelCode.empty())
    {
        // Set before OnDataLoaded is started, which would otherwise return at its first check.
        _levelDataLoaded = true;
        if (BaseGameController* level = LevelGame())
            level->InitScene();
        StartTask(OnDataLoaded());
    }
    else
    {
        StartTask(LoadLevelDataFromServer(status.level_url));
    }
}

void LobbyController::SetupLevelFeature()
{
    // Gives the play button its normal action and label. EndHomeFtuxIntro calls this again to undo
    // the action the tutorial put there.
    if (levelFeature)
        levelFeature->Init([this] { LoadLevel(); }, LevelText());
}

// The address is taken by value because this coroutine runs on after SetUserStatus has returned
// and its status object is gone.
engine::Task<void> LobbyController::LoadLevelDataFromServer(std::string levelDataUrl)
{
    using PersistentData::LevelInfo;
    std::string reply;
    Utils::Communication::ResponseCallback onReply = [&reply](const std::string& text) { reply = text; };
    engine::Task<void> request = Utils::Communication::MakeServerCall("GET", levelDataUrl, "", std::move(onReply));
    co_await request;

    Responses::LevelDataResponse data;
    // If the reply is empty or unreadable, the block is skipped but the ending below still runs.
    // The lobby then opens without new level data, and LoadLevel checks for itself whether there
    // is a puzzle to play.
    if (!reply.empty() && engine::json::FromJson(reply, data))
    {
        // The level's four files come one after another: the cache index is saved once, after the last.
        std::optional<Utils::CacheFiles::IndexSaveHold> levelFiles(std::in_place);
        // This callback and the three after it store a result only when there is one, so a failed
        // download keeps the earlier texture or clip instead of replacing it with null.
        Utils::Communication::TextureCallback onBackground = [](std::shared_ptr<engine::Texture> t) {
            if (t)
                LevelInfo::BackgroundTexture = std::move(t);
        };
        engine::Task<void> background = Utils::Communication::DownloadTexture(data.assets.background, std::move(onBackground));
        co_await background;

        Utils::Communication::AudioClipCallback onMusic = [](std::shared_ptr<engine::audio::AudioClip> clip) {
            if (clip)
                LevelInfo::BackgroundMusic = std::move(clip);
        };
        engine::Task<void> music = Utils::Communication::DownloadAudio(data.music_assets.background, std::move(onMusic));
        co_await music;

        Utils::Communication::TextureCallback onSplash = [](std::shared_ptr<engine::Texture> t) {
            if (t)
                LevelInfo::SplashBackgroundTexture = std::move(t);
        };
        engine::Task<void> splash = Utils::Communication::DownloadTexture(data.assets.splash, std::move(onSplash));
        co_await splash;

        Utils::Communication::TextureCallback onTile = [](std::shared_ptr<engine::Texture> t) {
            if (t)
                LevelInfo::LobbyLevelTexture = std::move(t);
        };
        engine::Task<void> tile = Utils::Communication::DownloadTexture(data.assets.lobbytile, std::move(onTile));
        co_await tile;
        // The hold sits in an optional so that it can end here, right after the last file and
        // ahead of the pruning, instead of at the end of the block.
        levelFiles.reset();

        // A colour that does not parse leaves the earlier gradient value in place; top and bottom
        // are handled independently.
        if (const auto top = LobbyComponents::HtmlColor::TryParse(data.colors.splash_gradient_top))
            LevelInfo::SplashGradientTop = *top;
        if (const auto bottom = LobbyComponents::HtmlColor::TryParse(data.colors.splash_gradient_bottom))
            LevelInfo::SplashGradientBottom = *bottom;

        // Pruning runs once for as long as the flag stays set, and only after the new level's
        // files have been fetched.
        if (!_clearedUnloadedLevelImages)
        {
            _clearedUnloadedLevelImages = true;
            // The shared pruning finds the cache folder of the URL itself; a path built from the raw
            // URL could point at the store files in the data folder.
            Utils::UtilFunctions::DeleteUnloadedTexturesForUrl(data.assets.background);
        }
        // The data is given away here, so nothing below may read it. Everything that needs the
        // asset addresses or colours has to come before this line.
        AddPlayablePuzzles(std::move(data));
        if (LevelInfo::LobbyLevelTexture && levelFeature)
            levelFeature->LoadLobbyLevelImage(LevelInfo::LobbyLevelTexture);
    }

    // Reached after a failure too; without it OnDataLoaded would never get past its check and the
    // lobby would not be reported ready.
    _levelDataLoaded = true;
    if (BaseGameController* level = LevelGame())
        level->InitScene();
    StartTask(OnDataLoaded());
}

void LobbyController::AddPlayablePuzzles(Responses::LevelDataResponse&& data)
{
    using PersistentData::LevelInfo;
    for (Objects::PuzzleData& puzzle : data.content)
    {
        // An empty text means the puzzle is playable. A refused one is logged and skipped on its
        // own, and the rest of the level is still added.
        if (const std::string problem = Objects::PuzzleLimits::PuzzleProblem(puzzle); !problem.empty())
        {
            engine::Log::Warning("Level " + std::to_string(data.level) + ", puzzle " + std::to_string(puzzle.game) +
                                 " refused: " + problem);
            continue;
        }
        // try_emplace keeps an entry that is already there: if two puzzles carry the same game
        // number, the first stays and the second is dropped.
        LevelInfo::Puzzles.try_emplace(puzzle.game, std::move(puzzle));
    }
}

bool LobbyController::CurrentPuzzlePlayable()
{
    using PersistentData::LevelInfo;
    // True only if the user's current game number got through AddPlayablePuzzles; LoadLevel asks
    // this before it leaves the lobby.
    return LevelInfo::Puzzles.contains(LevelInfo::CurrentUserPuzzle);
}

void LobbyController::OnDailyDataLoaded()
{
    // The speed-round load ran on the other scene's task; starting the last step here makes the
    // lobby the owner of the wait inside it.
    StartTask(OnDataLoaded());
}

engine::Task<void> LobbyController::OnDataLoaded()
{
    engine::Log::Info("OnDataLoaded");
    // Both loads start this method, and the one that comes too early ends here. If the speed-round
    // load finishes last, both calls get through, so LobbyInitialized and LoadScene can each run
    // twice in one chain.
    if (!_levelDataLoaded)
        co_return;
    // The lobby is reported ready only once its scroll content has stopped moving.
    while (scrollContent && std::fabs(scrollContent->OffsetMax().y) > 0.1f)
        co_await engine::EndOfFrame{};
    // Listeners are told before LoadScene, so what they set up is in place when the lobby is
    // shown.
    if (LobbyInitialized)
        LobbyInitialized.Invoke();
    if (_loadSceneOnComplete)
        LoadScene();
}

void LobbyController::DeleteUnloadedTexturesInDirectory(const std::string& directory)
{
    Utils::UtilFunctions::DeleteUnloadedTexturesInDirectory(directory);
}

// --- day rollover ----------------------------------------------------------------------------------

void LobbyController::DailyVisitBookkeeping()
{
    using PersistentData::IdfaParameters;
    auto& data = Utils::DataManager::GetPersistentData();
    // The date is stored and compared as text, so it is written in the invariant culture;
    // otherwise a change of device culture would make the same day look like a new visit.
    const std::string today = engine::Culture::Invariant().Format(engine::DateTime::Now(), VisitDateFormat);
    auto& idfa = data.idfaProgress;
    // Only a difference is tested, not which date is later, so a clock set back by a day also
    // counts as a new visit.
    if (today != data.lastVisitDate)
    {
        data.lastVisitDate = today;
        data.adFreeHintsUsed = 0;
        data.adFreeShufflesUsed = 0;
        // Once idfaIteration exceeds repeats, visits are no longer counted and no further loop
        // starts. The hint and shuffle counters above are reset on each new day regardless.
        if (idfa.idfaIteration <= IdfaParameters::repeats)
        {
            idfa.idfaTriggeredThisVisit = false;
            // With loopCompletionVisit 3 and daysBeforeRepeat 5, a user on visit 7 moves to visit
            // 8. On the next new day 8 >= 8 holds, and the loop starts over at visit 1, step 1,
            // with the iteration raised by one.
            if (idfa.visits >= idfa.loopCompletionVisit + IdfaParameters::daysBeforeRepeat)
            {
                idfa.idfaCheckStep = 1;
                idfa.idfaIteration += 1;
                idfa.visits = 1;
                idfa.gamesPlayed = 0;
                idfa.idfaVariantsSeen = 0;
                idfa.loopCompletionVisit = 3;
            }
            else
            {
                idfa.visits += 1;
                idfa.gamesPlayed = 0;
            }
        }
    }
    // Runs on each status load, not only on a new day, and takes at most one branch. At step 1,
    // visit 4 and idfaVariantsSeen 0, this call moves to step 2 and the next one to step 3. With
    // idfaVariantsSeen 1, step 2 waits for visit 4 before it becomes 3.
    if (idfa.idfaCheckStep == 1 && idfa.visits >= 2)
        idfa.idfaCheckStep = 2;
    else if ((idfa.idfaVariantsSeen == 0 || idfa.idfaVariantsSeen == 2) && idfa.visits >= 3)
        idfa.idfaCheckStep = 3;
    else if (idfa.idfaCheckStep == 2 && idfa.visits >= 4)
        idfa.idfaCheckStep = 3;
    Utils::DataManager::SavePersistentData(data);
}

bool LobbyController::DailyTimerRunning()
{
    return _dailyTimerCo.IsRunning();
}

engine::Task<void> LobbyController::UpdateTimedTimer(engine::DateTime serverTime)
{
    // One task for the whole wait (the timer "replaces itself" every second in effect): it checks
    // once a second until the last second of the local day.
    for (;;)
    {
        const engine::DateTime utcNow = engine::DateTime::UtcNow();
        const engine::DateTime endOfDay = engine::DateTime::Now().Date().AddDays(1).AddSeconds(-1);
        // The end of the day is recomputed from the local date on each pass, then converted so
        // that both sides are in UTC. The difference falls below zero within the day's last
        // second: at 23:59:59.4 it is -4,000,000 ticks, well inside the grace.
        const std::int64_t remaining = (endOfDay.ToUniversalTime() - utcNow).Ticks();
        if (remaining >= 0)
        {
            co_await engine::WaitSeconds(1.0);
            continue;
        }
        if (remaining >= -kTimerGraceTicks)
        {
            // Plain clock readings: the server time as written against the local end of the day.
            const bool loadScene = serverTime.Ticks() >= endOfDay.Ticks();
            // serverTime is still the value the timer was started with. If it was written as 09:00
            // on the same date, it lies before 23:59:59, so loadScene is false and the data is
            // refreshed without LoadScene being run.
            InitScene(loadScene, false);
            // This timer is finished; the new chain starts its successor in SetUserStatus.
            co_return;
        }
        // Far past the end of the day (the clock jumped): look again shortly without reloading.
        serverTime = utcNow.AddSeconds(30);
        co_await engine::WaitSeconds(1.0);
    }
}

engine::DateTime LobbyController::FocusNow()
{
    // The day used for focus checks begins at a fixed offset from UTC, whatever the device's time
    // zone, so it may change at another moment than the local day of the timer. The shifted value
    // is neither UTC nor local time, hence the unspecified kind.
    return engine::DateTime::UtcNow().AddHours(FocusDayUtcOffsetHours).WithKind(engine::DateTime::Kind::Unspecified);
}

void LobbyController::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        return;
    const engine::DateTime now = FocusNow();
    // The whole date: the same day number a month later is another day.
    if (now.Date() != _lastRefreshedDate.Date())
    {
        // Stored before the load starts, so another focus change on the same day does not start a
        // second chain, even if this one fails.
        _lastRefreshedDate = now;
        InitScene(true, false);
    }
}

// --- screen ----------------------------------------------------------------------------------------

void LobbyController::LoadScene()
{
    using PersistentData::DailyChallengeInfo;
    // The framework host is optional: without it the bar and the scene change are skipped, while
    // sounds and tutorials still go ahead.
    QorFrameworkController* host = QorFrameworkController::GetFramework();
    if (host)
        host->ShowUniNav(1.0f);
    if (LoaderController* loader = LoaderController::GetLoader())
        loader->HideLoader();

    PlayBgMusic(LobbySounds::MusicMenuChaos);
    PlaySoundEffect(DailyChallengeInfo::DailyChallengeAvailability ? LobbySounds::MenuIntro : LobbySounds::WordUp);

    if (host)
    {
        host->SetCurrentScene(VorbalinaScenes::Lobby);
        host->CheckPtt(3);
    }
    qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::Full, true);

    const auto& stored = Utils::DataManager::GetPersistentData();
    // The home tutorial comes first. Until it is finished, the other tutorials and the prize
    // reveal below are held back, and showing the lobby leads only to its creation.
    if (stored.homeFtuxFinished)
    {
        if (!stored.speedRoundFtuxFinished && Ftux::SpeedRoundFtux::InProgress && _speedRoundFtuxObj)
            _speedRoundFtuxObj->FinishFtux();
        // The stored buttons double as a marker that they were already taken over, so showing the
        // lobby again does not lay a second button over them. If neither was found, the next show
        // tries again.
        if (!stored.rewardsFtuxFinished && !_rewardsLoggedOutBtn && !_rewardsLoggedInBtn)
            TakeRewardsButtons();
        // Set before the reveal is opened, so its completion finds this handler. Being an
        // assignment, it does not pile up over repeated shows, and it looks the lobby up when
        // called rather than capturing this one.
        qor::Qor::PrizeRevealComplete = [] {
            if (qor::Qor::DailyRewardsAvailable())
            {
                if (LobbyController* lobby = GetScene())
                    lobby->StartDailyRewards();
            }
            else
            {
                qor::Qor::EnablePromoProcessing();
            }
        };
        qor::Qor::PopPrizeReveal(2);
    }
    else if (!_homeFtuxObj && !_homeFtuxTask.IsRunning())
    {
        // One pending creation at a time: a second show within the delay must not schedule another.
        SetInputSystemStatus(false);
        // Input is already off at this point, so taps do nothing while the delay runs. The kept
        // task is what the condition above checks.
        _homeFtuxTask = StartTask(CreateHomeFtuxAfterDelay(static_cast<float>(_configData.app_params.homeFtuxDelay)));
    }
}

engine::Task<void> LobbyController::CreateHomeFtuxAfterDelay(float delaySeconds)
{
    // The object is checked again after the wait, since it may have come into being meanwhile. It
    // is placed under the visuals canvas, or under the lobby itself when there is no canvas.
    co_await engine::WaitSeconds(delaySeconds);
    if (!_homeFtuxObj && homeFtux)
        _homeFtuxObj = homeFtux.Instantiate(visualsCanvas ? &visualsCanvas->GetObject() : &GetObject());
}

void LobbyController::TakeRewardsButtons()
{
    // Lays a new button over one of the bar's own, so that a tap starts the rewards tutorial
    // instead of the bar's action. A missing bar button gives null, which the rest of the code
    // accepts.
    auto take = [this](engine::Object* barButton) -> engine::Object* {
        if (!barButton)
            return nullptr;
        engine::Object* copy = engine::Object::Create<engine::ui::RectTransform>(barButton->Name() + " (Ftux)", barButton);
        auto& rect = copy->TransformAs<engine::ui::RectTransform>();
        // Anchors from 0 to 1 with zero offsets stretch the copy over its parent, whatever size
        // the bar button has.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsets({0, 0}, {0, 0});
        rect.SetLocalPosition(engine::Vector3::Zero());
        copy->AddComponent<engine::ui::Image>();
        copy->AddComponent<engine::ui::Button>()->onClick.AddListener(engine::Bind(this, &LobbyController::StartRewardsFtux));
        // The covered button is blocked for touch here and for the screen reader below; otherwise
        // it could still be triggered past the tutorial.
        if (auto* button = barButton->GetComponent<engine::ui::Button>())
            button->SetInteractable(false);
        if (auto* spoken = barButton->GetComponent<engine::access::AccessibleButton>())
        {
            spoken->SetEnabled(false);
            if (auto* group = spoken->GroupRoot())
                group->SetEnabled(false);
        }
        return copy;
    };
    engine::Object* loggedOut = qor::Qor::GetUnRegisteredRewardsButton();
    engine::Object* loggedIn = qor::Qor::GetRegisteredRewardsButton();
    // The originals are kept so that StartRewardsFtux can switch them on again and hand one of
    // them to the tutorial.
    _rewardsLoggedOutBtn = loggedOut;
    _rewardsLoggedInBtn = loggedIn;
    _rewardsFtuxLoggedOutBtn = take(loggedOut);
    _rewardsFtuxLoggedInBtn = take(loggedIn);
}

void LobbyController::StartRewardsFtux()
{
    // Gives the bar its own buttons back before the tutorial is created, since the tutorial is
    // handed one of them to work with.
    for (engine::Object* barButton : {_rewardsLoggedOutBtn.Get(), _rewardsLoggedInBtn.Get()})
    {
        if (!barButton)
            continue;
        if (auto* button = barButton->GetComponent<engine::ui::Button>())
            button->SetInteractable(true);
        if (auto* spoken = barButton->GetComponent<engine::access::AccessibleButton>())
            spoken->SetEnabled(true);
    }
    if (_rewardsFtuxLoggedOutBtn)
        engine::Destroy(_rewardsFtuxLoggedOutBtn.Get());
    if (_rewardsFtuxLoggedInBtn)
        engine::Destroy(_rewardsFtuxLoggedInBtn.Get());
    _rewardsFtuxLoggedOutBtn = nullptr;
    _rewardsFtuxLoggedInBtn = nullptr;
    SetInputSystemStatus(false);
    if (!rewardsFtux)
        return;
    _rewardsFtuxObj = rewardsFtux.Instantiate(visualsCanvas ? &visualsCanvas->GetObject() : &GetObject());
    if (!_rewardsFtuxObj)
        return;
    const auto user = qor::QorUserService::User;
    // No user, a guest and FULL_REG_SILVER all count as not registered here and get the logged-out
    // button; other levels get the logged-in one.
    const bool registered = user && user->RegLevel != qor::Qor::UserRegLevels::Guest &&
                            user->RegLevel != qor::Qor::UserRegLevels::FULL_REG_SILVER;
    _rewardsFtuxObj->SetupRewardsButton(registered ? _rewardsLoggedInBtn.Get() : _rewardsLoggedOutBtn.Get());
}

void LobbyController::StartDailyRewards()
{
    // A one-shot handler beside the others waiting for the day's rewards (the prize footer waits for
    // the same event): assigning the event would drop theirs.
    if (_dailyRewardsHandler)
        qor::Qor::DailyRewardsFinished -= _dailyRewardsHandler;
    // Holds a handle because the rewards may finish after the lobby is gone. Promo processing is
    // enabled even then; only the unsubscribing needs the lobby.
    _dailyRewardsHandler = engine::EventHandler<>([self = engine::Handle<LobbyController>(this)] {
        qor::Qor::EnablePromoProcessing();
        if (LobbyController* lobby = self.Get())
        {
            qor::Qor::DailyRewardsFinished -= lobby->_dailyRewardsHandler;
            // Emptied only after the removal above, which needs the stored handler to know which
            // subscription to take out.
            lobby->_dailyRewardsHandler = {};
        }
    });
    // Subscribed before the entries are shown, so that their finishing cannot be missed.
    qor::Qor::DailyRewardsFinished += _dailyRewardsHandler;
    qor::Qor::PopWelcomeEntries(2, false);
}

// --- routing ---------------------------------------------------------------------------------------

void LobbyController::LoadLevel()
{
    using PersistentData::LevelInfo;
    // The same test by which SetUserStatus skips the level download; here it means the user has no
    // level to play at the moment.
    if (LevelInfo::CurrentLevel <= 0 || LevelInfo::CurrentLevelCode.empty())
    {
        if (noMoreLevelsPrompt)
            noMoreLevelsPrompt->ShowScreen();
        return;
    }
    if (!CurrentPuzzlePlayable())
    {
        // The level's data was refused or never came: say so and stay in the lobby.
        if (ErrorController* error = ErrorController::GetErrorController())
            error->ShowError(ErrorController::ErrorType::Generic, [error] { error->HideScreen(); },
                             "No puzzle of level " + std::to_string(LevelInfo::CurrentLevel) + " can be played", "");
        return;
    }
    if (BaseGameController* level = LevelGame())
        level->LoadScene();
}

void LobbyController::LoadDailyChallenge()
{
    if (DailyChallengeController* speedRounds = DailyChallengeController::GetScene())
        speedRounds->LoadScene();
}

void LobbyController::PlayFirstLevel()
{
    // The daily challenge goes first whenever the last status brought one; the level is the
    // fallback.
    if (PersistentData::DailyChallengeInfo::DailyChallengeAvailability)
        LoadDailyChallenge();
    else
        LoadLevel();
}

// --- tutorial hooks --------------------------------------------------------------------------------

void LobbyController::SetInputSystemStatus(bool status)
{
    // This switches the current event system as a whole, so false blocks input beyond the lobby
    // too, until someone passes true.
    engine::ui::EventSystem::Current().SetEnabled(status);
}

void LobbyController::StartHomeFtuxIntro(std::function<void()> callback)
{
    if (levelFeature)
    {
        // Replaces the button's normal action, LoadLevel. EndHomeFtuxIntro has to follow, as it is
        // what puts that action back and returns the sorting and scrolling to normal.
        levelFeature->SetPlayBtnEvent(std::move(callback));
        levelFeature->OverrideSorting(true);
    }
    // Clamped keeps the content from being pulled past its edges while the tutorial has its
    // feature on display.
    if (scrollRect)
        scrollRect->SetMovementType(engine::ui::ScrollRect::MovementType::Clamped);
}

void LobbyController::EndHomeFtuxIntro()
{
    if (levelFeature)
    {
        levelFeature->OverrideSorting(false);
        // Init sets LoadLevel as the action again, in place of the tutorial's callback.
        SetupLevelFeature();
    }
    if (scrollRect)
        scrollRect->SetMovementType(engine::ui::ScrollRect::MovementType::Elastic);
}

void LobbyController::StartSpeedFtuxIntro()
{
    if (speedRoundFeature)
        speedRoundFeature->OverrideSorting(true);
    // With nothing to scroll, the daily challenge opens straight away, just as it does at the end
    // of the tween.
    if (!scrollRect)
    {
        LoadDailyChallenge();
        return;
    }
    engine::Handle<engine::ui::ScrollRect> scroll = scrollRect;
    // Centres the view. The duration of 0.001 seconds makes it a jump in practice, but the
    // challenge is opened from the completion step, after the position has been set. The getter
    // and setter use a handle because the scroll view may vanish in between.
    engine::Tween move = engine::Tweens::To<engine::Vector2>(
        [scroll] { return scroll ? scroll->NormalizedPosition() : engine::Vector2{0.5f, 0.5f}; },
        [scroll](engine::Vector2 v) {
            if (scroll)
                scroll->SetNormalizedPosition(v);
        },
        engine::Vector2{0.5f, 0.5f}, 0.001f);
    move.SetTarget(this);
    move.OnComplete([this] {
        // Scrolling is switched off only once the view is centred, and it stays off until
        // EndSpeedFtuxIntro switches it on again.
        if (scrollRect)
            scrollRect->SetEnabled(false);
        LoadDailyChallenge();
    });
}

void LobbyController::EndSpeedFtuxIntro()
{
    if (speedRoundFeature)
        speedRoundFeature->OverrideSorting(false);
    if (scrollRect)
        scrollRect->SetEnabled(true);
    // The tutorial moves on last, when sorting and scrolling are back to normal.
    if (_speedRoundFtuxObj)
        _speedRoundFtuxObj->GuessStep();
}

void LobbyController::InitSpeedRoundFtux()
{
    if (!speedRoundFtux)
        return;
    _speedRoundFtuxObj = speedRoundFtux.Instantiate(visualsCanvas ? &visualsCanvas->GetObject() : &GetObject());
    if (_speedRoundFtuxObj)
        _speedRoundFtuxObj->StartFtux();
}

void LobbyController::RegisterBtnClick()
{
    // The subscription stays in place after the registration tutorial ends, so later taps arrive
    // here and are ignored.
    if (_registrationFtux && !_registrationFtux->IsFinished())
        _registrationFtux->RegistrationStep(false);
}

// --- screen-reader groups --------------------------------------------------------------------------

void LobbyController::TurnOffAdaComponents()
{
    // The same seven groups appear in TurnOnAdaComponents. A group added to only one of the two
    // lists would stay silent or stay readable in the wrong scene.
    SetGroup(sweepsGroupRoot.Get(), false);
    SetGroup(speedRoundsFeatureGroupRoot.Get(), false);
    SetGroup(levelHeroAdaGroupRoot.Get(), false);
    SetGroup(_uninavUiGroupRoot.Get(), false);
    SetGroup(_uninavTopLinksUiGroupRoot.Get(), false);
    SetGroup(_uninavLoggedOutUiGroupRoot.Get(), false);
    SetGroup(_uninavLoggedInUiGroupRoot.Get(), false);
}

void LobbyController::TurnOnAdaComponents()
{
    // The banner's group follows its alpha: with the banner hidden at 0, the screen reader must
    // not offer a button nobody can see.
    SetGroup(sweepsGroupRoot.Get(), sweepsBannerCanvas && sweepsBannerCanvas->Alpha() > 0);
    SetGroup(speedRoundsFeatureGroupRoot.Get(), true);
    SetGroup(levelHeroAdaGroupRoot.Get(), true);
    SetGroup(_uninavUiGroupRoot.Get(), true);
    SetGroup(_uninavTopLinksUiGroupRoot.Get(), true);
    SetGroup(_uninavLoggedOutUiGroupRoot.Get(), true);
    SetGroup(_uninavLoggedInUiGroupRoot.Get(), true);
}

void LobbyController::HandleSceneChange(VorbalinaScenes scene)
{
    // Everything goes off first, so each scene other than the lobby's leaves these groups silent
    // without being listed here.
    TurnOffAdaComponents();
    if (scene == sceneType)
        TurnOnAdaComponents();
}

void LobbyController::HandleAdaPause(bool paused)
{
    if (paused)
    {
        TurnOffAdaComponents();
        return;
    }
    // The end of a pause turns the groups on only if the lobby is the current scene; otherwise its
    // buttons would be read out over a running game.
    QorFrameworkController* host = QorFrameworkController::GetFramework();
    if (host && host->CurrentScene == sceneType)
        TurnOnAdaComponents();
}

void LobbyController::SetAdaStatus(bool status)
{
    // Unlike the pause handler, this does not look at the current scene, so the caller must know
    // that the lobby is showing.
    if (status)
        TurnOnAdaComponents();
    else
        TurnOffAdaComponents();
}

void LobbyController::OnRedemptionCenterOpened()
{
    TurnOffAdaComponents();
}

void LobbyController::OnRedemptionCenterClosed()
{
    // Treated as the end of a pause, so the scene check applies: closing the centre over another
    // scene leaves the lobby's groups off.
    HandleAdaPause(false);
}

// --- popups and sounds -----------------------------------------------------------------------------

void LobbyController::ShowSweepsInfo()
{
    // The canvas is required as well as the prefab, since it provides both the parent and the
    // position of the popup.
    if (!sweepsInfoPopup || !visualsCanvas)
        return;
    engine::Object& parent = visualsCanvas->GetObject();
    if (auto* popup = sweepsInfoPopup.Instantiate(&parent, parent.GetTransform().Position()))
        popup->Init("");
}

void LobbyController::OpenStore()
{
    // The address is empty until ApplyConfig has copied one; until then the call does nothing.
    if (!_appStoreUrl.empty())
        engine::sdk::Services::UrlOpener().OpenUrl(_appStoreUrl);
}

void LobbyController::PlayBgMusic(LobbySounds sound)
{
    // Clips are found by name, so a clip must be called exactly like its enum value. A sound
    // without a matching clip is silently left out.
    const std::string name(engine::EnumName(sound));
    for (const ClipPtr& clip : audioClips)
    {
        if (clip && clip->Name() == name)
            AudioController::GetInstance()->PlayBg(clip, true, 1.0f);
    }
}

void LobbyController::PlaySoundEffect(LobbySounds sound)
{
    // Matched by name as in PlayBgMusic. The loop does not stop at the first match, so two clips
    // of the same name would both be played.
    const std::string name(engine::EnumName(sound));
    for (const ClipPtr& clip : audioClips)
    {
        if (clip && clip->Name() == name)
            AudioController::GetInstance()->PlaySoundEffect(clip, {}, false, 1.0f);
    }
}

} // namespace Controller
