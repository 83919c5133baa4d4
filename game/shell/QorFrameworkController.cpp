/*
 * Boots the framework and then decides which scene or prompt the player sees. Start leads to
 * LoadFramework, which attaches the hub handlers, creates the screens and waits for conversion
 * data and a possible login before it asks for the user. The loaded user, a launch activity or
 * finished coaching then leads to one of two routing tasks, which read the shared PromoInfo deep
 * link and CurrentScene and clear the link when done. The order of the handlers on UserLoadedEvent
 * matters, because each boot stage replaces the one before. The rest serves the menu, audio
 * switches, web view, booster awards and tracking prompt.
 */
#include "game/shell/QorFrameworkController.h"

#include "game/data/DailyChallengeInfo.h"
#include "game/data/DataManager.h"
#include "game/data/Communication.h"
#include "game/data/IdfaParameters.h"
#include "game/data/LevelInfo.h"
#include "game/data/PromoInfo.h"
#include "game/data/UserGameInfo.h"
#include "game/level/BaseGameController.h"
#include "game/level/LevelController.h"
#include "game/lobby/LobbyController.h"
#include "game/lobby/SpeedRoundFeatureIcon.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/shell/ErrorController.h"
#include "game/data/IComponentSettings.h"
#include "game/shell/LoaderController.h"
#include "game/shell/PopupPrompt.h"
#include "game/tutorials/DailyPrizeTutorialAnimation.h"
#include "game/tutorials/HowItWorksController.h"
#include "game/widgets/NoMoreLevelsPrompt.h"
#include "game/tutorials/RegistrationFtux.h"

#include "framework/account/UserFlow.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/PromoManager.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/LaunchActivity.h"
#include "framework/records/QorUser.h"
#include "framework/records/Transaction.h"

#include "engine/access/ScreenReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/sdk/IWebView.h"
#include "engine/sdk/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace Controller
{
namespace
{

using qor::Qor;

constexpr std::array<const char*, 4> kDebugGroups{"Level Game", "Mystery Words", "Word Rush", "Crossword"};

constexpr const char* kUpsellButton = "UNLOCK MY ENTRIES";
constexpr const char* kUpsellHeader = "GREAT TO SEE YOU AGAIN!";
constexpr const char* kUpsellMessage = "In order to enter to win\n"
                                       "prizes playing Vorbalina\n"
                                       "we just need a little more\n"
                                       "information from you -- It\n"
                                       "won't take long!";

BaseGameController* LevelGame()
{
    return LevelController::GetScene();
}

// The level game has taken the lobby's last load (or, without a level scene, the lobby has its data).
bool LevelGameReady()
{
    if (BaseGameController* level = LevelGame())
        return level->SceneLoaded;
    LobbyController* lobby = LobbyController::GetScene();
    // With neither a level scene nor a lobby the answer is true, so a wait on it ends instead of
    // running on without end.
    return !lobby || lobby->DataLoaded();
}

Qor::UserRegLevels CurrentRegLevel()
{
    const auto user = qor::QorUserService::User;
    // No user counts as a guest, which is not an upsell level, so routing goes on to a scene.
    return user ? user->RegLevel : Qor::UserRegLevels::Guest;
}

bool IsUpsellLevel(Qor::UserRegLevels level)
{
    return level == Qor::UserRegLevels::FULL_REG_SILVER || level == Qor::UserRegLevels::MINI_REG;
}

void HideLoader()
{
    if (LoaderController* loader = LoaderController::GetLoader())
        loader->HideLoader();
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty: it would match at each new
    // position and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

void QorFrameworkController::ResetStatics()
{
    _qorFrameworkController = nullptr;
    sceneChange = nullptr;
    pauseGameAda = nullptr;
    PromoBoostersEarned = nullptr;
}
VOR_REGISTER_STATICS("Controller::QorFrameworkController", engine::StaticState::Layer::Game,
                     &QorFrameworkController::ResetStatics)

// --- start and boot --------------------------------------------------------------------------------

void QorFrameworkController::Start()
{
    if (regUpsellPrompt)
        regUpsellPrompt->ResetScreen();
    PlayBgMusic(LobbySounds::MusicMenuCalm);
    PersistentData::PromoInfo::ClearData();
    _qorFrameworkController = this;

    // Read once at start; a screen reader switched on later does not change this value here.
    _uapEnabled = engine::access::ScreenReader::Instance().IsEnabled();
    qor::Tracker::UpdateUser({{"uap_enabled", std::string(_uapEnabled ? "true" : "false")}});

    Qor::RedemptionCenterOpenedEvent += engine::Bind(this, &QorFrameworkController::OnRedemptionCenterOpened);
    Qor::RedemptionCenterClosedEvent += engine::Bind(this, &QorFrameworkController::OnRedemptionCenterClosed);

    // The root is handed over, so the whole object tree around this controller outlives scene
    // changes.
    engine::Runtime::Current().DontDestroyOnLoad(GetObject().Root());
    StartTask(LoadFramework());
}

void QorFrameworkController::OnDestroy()
{
    Qor::RedemptionCenterOpenedEvent -= engine::Bind(this, &QorFrameworkController::OnRedemptionCenterOpened);
    Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &QorFrameworkController::OnRedemptionCenterClosed);
    Qor::UserLoadingEvent -= engine::Bind(this, &QorFrameworkController::UserLoading);
    // Which of the three user handlers is attached depends on how far the boot got, so the removal
    // covers all of them.
    Qor::UserLoadedEvent -= engine::Bind(this, &QorFrameworkController::ConversionUserLoaded);
    Qor::UserLoadedEvent -= engine::Bind(this, &QorFrameworkController::InitialUserLoaded);
    Qor::UserLoadedEvent -= engine::Bind(this, &QorFrameworkController::UserLoaded);
    Qor::ConversionDataFinishedEvent -= engine::Bind(this, &QorFrameworkController::OnConversionDataFinished);
    Qor::LaunchActivityToBeHandled -= engine::Bind(this, &QorFrameworkController::OnLaunchActivity);
    Qor::TransactionToBeHandled -= engine::Bind(this, &QorFrameworkController::OnTransaction);
    Qor::CustomTransactionHandled -= engine::Bind(this, &QorFrameworkController::OnCustomTransactionHandled);
    Qor::PromoProcessingDone -= engine::Bind(this, &QorFrameworkController::OnPromoProcessingDone);
    Qor::UrlClickedEvent -= engine::Bind(
        this, static_cast<void (QorFrameworkController::*)(const std::string&)>(&QorFrameworkController::OpenWebview));
    if (_webView)
        _webView->Close();
    _webView.reset();
    _retiredWebView.reset();
    // Cleared only while it still points here, so that destroying an older controller does not
    // unset a newer one.
    if (_qorFrameworkController == this)
    {
        _qorFrameworkController = nullptr;
    }
}

void QorFrameworkController::QuitApp()
{
    // Raised before the quit, so listeners can act while the app is still running.
    ErrorController::QuitRequested.Invoke();
    engine::Runtime::Current().Quit();
}

// The order of the steps counts: framework data first, then the hub handlers, then the attribution
// SDK, then the screens. The user is requested last, by WaitForConversion, when handlers and
// screens are in place.
engine::Task<void> QorFrameworkController::LoadFramework()
{
    auto& device = engine::sdk::Services::DeviceInfo();
    Qor::SetFrameworkData(IComponentSettings::Instance().serverEnvironment, device.AppVersion());

    // Assigned (each replaces what the event held) before the attribution SDK starts, so conversion
    // data reported at once already finds its handler.
    Qor::UserLoadingEvent = engine::Bind(this, &QorFrameworkController::UserLoading);
    // The first of three handlers this event holds in turn. ConversionUserLoaded merely ends the
    // login wait, InitialUserLoaded does the one-time setup, and UserLoaded serves later user
    // changes.
    Qor::UserLoadedEvent = engine::Bind(this, &QorFrameworkController::ConversionUserLoaded);
    Qor::ConversionDataFinishedEvent = engine::Bind(this, &QorFrameworkController::OnConversionDataFinished);
    Qor::LaunchActivityToBeHandled = engine::Bind(this, &QorFrameworkController::OnLaunchActivity);
    Qor::TransactionToBeHandled = engine::Bind(this, &QorFrameworkController::OnTransaction);
    Qor::CustomTransactionHandled = engine::Bind(this, &QorFrameworkController::OnCustomTransactionHandled);
    Qor::PromoProcessingDone = engine::Bind(this, &QorFrameworkController::OnPromoProcessingDone);

    Qor::InitializeAppsFlyer(attributionDevKey, attributionAppId, device.IsDebugBuild());

    // Added with += and not assigned, so other listeners of this event stay. The cast picks the
    // one-argument overload, since OpenWebview has two.
    Qor::UrlClickedEvent += engine::Bind(
        this, static_cast<void (QorFrameworkController::*)(const std::string&)>(&QorFrameworkController::OpenWebview));

    CreateScreens();
    co_await engine::NextFrame{};

    // Started and not awaited, so the registration object below appears without waiting for
    // conversion data or a login.
    StartTask(WaitForConversion());
    StartRegistrationFtux();
}

engine::Object* QorFrameworkController::CreateScreen(const engine::Template<>& screen)
{
    // Without a template or canvas the result is null and the screen is left out; callers that use
    // the object check for this.
    if (!screen || !frameworkCanvas)
        return nullptr;
    engine::Object& canvas = frameworkCanvas->GetObject();
    return screen.Instantiate(&canvas, canvas.GetTransform().Position(), engine::Quaternion::Identity());
}

// The order of the calls is also the drawing order, since screens share one parent and later
// siblings draw on top. Moving a line changes what covers what.
void QorFrameworkController::CreateScreens()
{
    CreateScreen(redemptionCenterObj);
    if (engine::Object* uninav = CreateScreen(uninavObj))
    {
        UninavCanvasGroup = uninav->GetComponent<engine::ui::CanvasGroup>();
        // Stretched over the whole height of the canvas; the horizontal offsets stay.
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&uninav->GetTransform()))
        {
            rect->SetOffsetMin({rect->OffsetMin().x, 0});
            rect->SetOffsetMax({rect->OffsetMax().x, 0});
        }
    }
    if (engine::Object* dailyPrize = CreateScreen(dailyPrizeObj))
        _dailyPrizeCanvasGroup = dailyPrize->GetComponent<engine::ui::CanvasGroup>();
    CreateScreen(hamburgerMenuObj);
    CreateScreen(treasureChestObj);
    // The upsell prompt draws above the screens made so far.
    if (regUpsellPrompt)
        regUpsellPrompt->GetObject().SetAsLastSibling();
    // Made after the prompt was moved to the end, so this screen and the ones below it come later
    // among the siblings and draw over the prompt.
    CreateScreen(userFlowObj);
    CreateScreen(accessibleWebViewObj);
    CreateScreen(promoManagerObj);
    CreateScreen(levelUpGameObj);
    if (debugObj && frameworkCanvas)
        debugObj.Instantiate(&frameworkCanvas->GetObject()); // at its own position
}

engine::Task<void> QorFrameworkController::WaitForConversion()
{
    Qor::Log("WaitForConversion: " + std::string(_waitingForLogin ? "True" : "False"), Qor::DebugLevel::Debug);
    const double start = engine::Runtime::Current().RealtimeSinceStart();
    // Both conditions must be met. A login begun by UserLoading holds the loop even after the
    // conversion data is in, until ConversionUserLoaded clears the flag.
    while (!_conversionDataLoaded || _waitingForLogin)
    {
        if (!_conversionDataLoaded && engine::Runtime::Current().RealtimeSinceStart() - start >= conversionWaitSeconds)
        {
            // No report from the attribution SDK: go on as when the conversion data failed. A link
            // login that is running still holds the wait.
            Qor::Log("WaitForConversion: no conversion data in time, going on without it", Qor::DebugLevel::Warning);
            _conversionDataLoaded = true;
            // Tests the loop condition again at once: with no login running the wait ends in this
            // same frame.
            continue;
        }
        co_await engine::NextFrame{};
    }
    // Swapped before the request, so the user it brings reaches InitialUserLoaded.
    // ConversionUserLoaded would clear the flag and load no scene.
    Qor::UserLoadedEvent = engine::Bind(this, &QorFrameworkController::InitialUserLoaded);
    Qor::RetrieveUser();
}

// --- hub handlers ----------------------------------------------------------------------------------

void QorFrameworkController::OnConversionDataFinished()
{
    _conversionDataLoaded = true;
}

void QorFrameworkController::UserLoading()
{
    // Set back to false by whichever of the three user handlers is attached when the user arrives.
    _waitingForLogin = true;
    if (LoaderController* loader = LoaderController::GetLoader())
        loader->ShowLoader();
}

void QorFrameworkController::LogUserLoaded(const char* handler) const
{
    engine::Log::Info(std::string(handler) + ": waiting for login " + (_waitingForLogin ? "True" : "False") +
                      ", attribution data entries " + std::to_string(_attributionData.size()));
}

void QorFrameworkController::ConversionUserLoaded(const qor::Objects::QorUser& /*user*/)
{
    LogUserLoaded("ConversionUserLoaded");
    _waitingForLogin = false;
}

void QorFrameworkController::InitialUserLoaded(const qor::Objects::QorUser& /*user*/)
{
    // Built in this handler because it replaces itself below. Later users go to UserLoaded, so the
    // menu entries are not added twice.
    SetupHamburgerMenu();
    LogUserLoaded("InitialUserLoaded");
    _waitingForLogin = false;
    Qor::UserLoadedEvent = engine::Bind(this, &QorFrameworkController::UserLoaded);
    StartTask(LoadDeeplinkOrDestination(VorbalinaScenes::Lobby, true));
    if (qor::DailyPrize::IsInitialized && dailyPrizeTutorialObj && frameworkCanvas)
    {
        engine::Object& canvas = frameworkCanvas->GetObject();
        dailyPrizeTutorialAnimation =
            dailyPrizeTutorialObj.Instantiate(&canvas, canvas.GetTransform().Position(), engine::Quaternion::Identity());
        if (dailyPrizeTutorialAnimation)
            dailyPrizeTutorialAnimation->Init();
    }
}

void QorFrameworkController::UserLoaded(const qor::Objects::QorUser& /*user*/)
{
    // Takes down an upsell prompt left from the previous user. If the new user's level still calls
    // for it, LoadDeeplink shows it again.
    if (regUpsellPrompt)
        regUpsellPrompt->ResetScreen();
    LogUserLoaded("UserLoaded");
    _waitingForLogin = false;
    // Cleared before LoadDeeplink(true) sets the scenes up again.
    Utils::Communication::ClearAppServicesData();
    StartTask(LoadDeeplink(true));
}

void QorFrameworkController::OnLaunchActivity(std::shared_ptr<qor::Objects::LaunchActivity> launchActivity)
{
    // A missing activity stores an empty location, which the routing treats as no link. The user
    // has not changed, so LoadDeeplink is told not to refresh the scenes.
    PersistentData::PromoInfo::DeeplinkLocation = launchActivity ? launchActivity->Location : std::string();
    StartTask(LoadDeeplink(false));
}

void QorFrameworkController::OnTransaction(std::shared_ptr<qor::Objects::Transaction> transaction)
{
    if (!transaction)
        return;
    using Type = qor::Objects::Transaction::TransactionType;
    Qor::Log("Transaction Type: " + std::string(engine::EnumName(transaction->Type)), Qor::DebugLevel::Debug);
    Qor::Log("Transaction Amount: " + std::to_string(transaction->Amount), Qor::DebugLevel::Debug);
    if (transaction->Type == Type::Hints)
        HandleBoosterTransaction(std::move(transaction), true);
    else if (transaction->Type == Type::Shuffles)
        HandleBoosterTransaction(std::move(transaction), false);
    // Tokens and contests need nothing of the game; unknown kinds are ignored.
}

void QorFrameworkController::HandleBoosterTransaction(std::shared_ptr<qor::Objects::Transaction> transaction, bool hints)
{
    const LobbyController* lobby = LobbyController::GetScene();
    // The maximum comes from the lobby's configuration. Without a lobby it is 0, and then nothing
    // is awarded.
    const int max = lobby ? (hints ? lobby->GetConfigs().app_params.maxHints : lobby->GetConfigs().app_params.maxShuffles) : 0;
    const int current = hints ? PersistentData::UserGameInfo::GetHints() : PersistentData::UserGameInfo::GetShuffles();
    // A balance already over the maximum (the server's balances are not capped) awards nothing; it
    // never takes boosters away.
    const int awarded = std::max(0, std::min(max - current, static_cast<int>(transaction->Amount)));
    Qor::Log(std::string(hints ? "Hints" : "Shuffles") + " awarded from promo: max = " + std::to_string(max) +
                 " | current = " + std::to_string(current) + " | awarded = " + std::to_string(awarded),
             Qor::DebugLevel::Debug);
    // Overwritten before the framework gets the transaction, so it handles the capped award. With
    // a maximum of 10, a balance of 8 and an amount of 5, min(2, 5) awards 2; a balance of 12
    // gives min(-2, 5) = -2, which is raised to 0.
    transaction->Amount = awarded;
    Qor::HandleCustomTransaction(transaction);
    // The game hears of the award when the popup closes. The two values are copied into the
    // callback, which therefore needs neither the transaction nor this controller.
    Qor::TransactionPopupClosed = [hints, awarded] {
        if (PromoBoostersEarned)
            PromoBoostersEarned(hints, awarded);
    };
}

void QorFrameworkController::OnCustomTransactionHandled(std::shared_ptr<qor::Objects::Transaction> /*transaction*/)
{
    Qor::EnablePromoProcessing();
}

void QorFrameworkController::OnPromoProcessingDone(bool thereIsPromo)
{
    Qor::Log("OnPromoProcessingDone: " + std::string(thereIsPromo ? "True" : "False"), Qor::DebugLevel::Debug);
}

// --- scene state -----------------------------------------------------------------------------------

bool QorFrameworkController::SetCurrentScene(VorbalinaScenes scene)
{
    // An enum can hold a number outside its named values, so the range is checked as integers,
    // with LevelGame as the highest one accepted. On failure the scene, the debug groups and the
    // listeners are left alone.
    if (static_cast<int>(scene) > static_cast<int>(VorbalinaScenes::LevelGame) || static_cast<int>(scene) < 0)
    {
        engine::Log::Error("SetCurrentScene: no scene " + std::to_string(static_cast<int>(scene)));
        return false;
    }
    CurrentScene = scene;
    // Switched off first whatever was active before, so groups of the scene being left do not
    // linger.
    for (const char* group : kDebugGroups)
        Qor::DebugAPI::SetGroupActive(group, false);
    if (scene == VorbalinaScenes::LevelGame)
        Qor::DebugAPI::SetGroupActive(LevelController::DebugGroupName, true);
    // Raised last, so a listener that reads CurrentScene already finds the new scene.
    if (sceneChange)
        sceneChange.Invoke(scene);
    return true;
}

void QorFrameworkController::PauseGameAda(bool flag)
{
    if (pauseGameAda)
        pauseGameAda.Invoke(flag);
}

void QorFrameworkController::HideUniNav(float fadeTime)
{
    engine::Log::Info("HideUniNav");
    Qor::ShowUninav(false, fadeTime);
}

void QorFrameworkController::ShowUniNav(float fadeTime)
{
    engine::Log::Info("ShowUniNav");
    Qor::ShowUninav(true, fadeTime);
    Qor::StartAutoDropdowns();
}

void QorFrameworkController::PlayBgMusic(LobbySounds sound)
{
    const std::string name(engine::EnumName(sound));
    for (const ClipPtr& clip : audioClips)
    {
        // Clips are found by name: a clip must be called exactly like its enum value, and without
        // a match the music stays as it is. The loop does not stop at the first match. An
        // AudioController must exist by the time a clip matches.
        if (clip && clip->Name() == name)
            AudioController::GetInstance()->PlayBg(clip, true, 1.0f);
    }
}

void QorFrameworkController::OnRedemptionCenterOpened()
{
    RedemptionCenterOpen = true;
}

void QorFrameworkController::OnRedemptionCenterClosed()
{
    RedemptionCenterOpen = false;
    // Outside the lobby the navigation is hidden once the redemption center closes; in the lobby
    // it is left as it is.
    if (CurrentScene != VorbalinaScenes::Lobby && qor::Uninav::Instance)
        qor::Uninav::Instance->HideUi(0);
}

void QorFrameworkController::StartRegistrationFtux()
{
    // Nothing is created when the stored data says the introduction is finished, or when its
    // object already exists, so a repeated call adds no second one.
    if (Utils::DataManager::GetPersistentData().registrationFtuxFinished || RegistrationFtuxObj || !registrationFtux)
        return;
    RegistrationFtuxObj = registrationFtux.Instantiate(frameworkCanvas ? &frameworkCanvas->GetObject() : &GetObject());
}

void QorFrameworkController::AssignObjectToMainVisuals(engine::Object* obj)
{
    if (obj && frameworkCanvas)
        obj->SetParent(&frameworkCanvas->GetObject(), true);
}

void QorFrameworkController::LoadHowItWorks()
{
    if (!howItWorks || !frameworkCanvas)
        return;
    engine::Object& canvas = frameworkCanvas->GetObject();
    HowItWorksController* screen = howItWorks.Instantiate(&canvas);
    if (!screen)
        return;
    // This template is instantiated without a position, so the screen is lined up with the canvas
    // here, before Init runs.
    screen->GetTransform().SetLocalPosition(canvas.GetTransform().LocalPosition());
    screen->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    screen->Init();
}

// --- routing ---------------------------------------------------------------------------------------

bool QorFrameworkController::IsSpeedRoundString(const std::string& text)
{
    // An empty text stands for no link, so it is turned down before the comparisons, even if one
    // of the link values were empty.
    return !text.empty() && (text == RushLink || text == MysteryLink || text == CrosswordLink);
}

void QorFrameworkController::LoadSpeedRoundFromString(const std::string& text)
{
    if (DailyChallengeController* speedRounds = DailyChallengeController::GetScene())
        speedRounds->LoadSpeedRoundFromString(text);
}

void QorFrameworkController::ShowUpsellPrompt(UserRegLevels regLevel)
{
    // Done before the prompt is checked, so the loading screen goes away even when there is no
    // prompt to show.
    HideLoader();
    if (!regUpsellPrompt)
        return;
    // A silver user is sent to the gold form; another level passed in gets the MINI_REG_PLUS form.
    PopupPrompt::Action accept = regLevel == UserRegLevels::FULL_REG_SILVER ? PopupPrompt::Action([this] { SilverUpgrade(); })
                                                                             : PopupPrompt::Action([this] { MiniUpgrade(); });
    // The empty sub-header makes the prompt destroy that label and move the message up into its
    // place; the empty footer is destroyed too. Neither action takes the prompt down: it stays
    // until UserLoaded resets it for the next user.
    regUpsellPrompt->Init(std::move(accept), [this] { DowngradeUser(); }, kUpsellButton, kUpsellHeader, "",
                          kUpsellMessage, "");
}

void QorFrameworkController::SilverUpgrade()
{
    if (qor::UserFlow::Instance)
        qor::UserFlow::Instance->LoadRegistrationForm(UserRegLevels::FULL_REG_GOLD);
}

void QorFrameworkController::MiniUpgrade()
{
    if (qor::UserFlow::Instance)
        qor::UserFlow::Instance->LoadRegistrationForm(UserRegLevels::MINI_REG_PLUS);
}

void QorFrameworkController::DowngradeUser()
{
    qor::UserFlow::LogOut();
}

engine::Task<void> QorFrameworkController::WaitForLevelGame()
{
    // Checks once per frame and has no time limit; when the level game is ready at the start, no
    // frame is spent.
    while (!LevelGameReady())
        co_await engine::NextFrame{};
}

engine::Task<void> QorFrameworkController::LoadDeeplinkOrDestination(VorbalinaScenes destination, bool initLoad)
{
    using PersistentData::PromoInfo;
    // The lobby is set up just on the initial load. After coaching this is skipped, since its data
    // is already there or on the way.
    if (initLoad)
    {
        if (LobbyController* lobby = LobbyController::GetScene())
            lobby->InitScene(false, true);
    }
    engine::Task<void> wait = WaitForLevelGame();
    co_await wait;

    // Comes before the link and the destination: a user on an upsell level gets the prompt, and
    // the link is dropped.
    if (IsUpsellLevel(CurrentRegLevel()))
    {
        ShowUpsellPrompt(CurrentRegLevel());
        PromoInfo::ClearDeepLinkData();
        co_return;
    }
    // Read after the wait, so a link that arrived in the meantime counts. It is a copy, because
    // the stored link is cleared further down.
    const std::string link = PromoInfo::DeeplinkLocation;
    // The level game is tested first, so as a destination it wins even over a speed round link. In
    // the other direction, a level link overrides a different destination.
    if (link == LevelGameLink || destination == VorbalinaScenes::LevelGame)
    {
        if (BaseGameController* level = LevelGame())
        {
            level->DisplayScene();
            level->LoadScene();
        }
    }
    else if ((IsSpeedRoundString(link) || destination == VorbalinaScenes::DailyChallenge) &&
             PersistentData::DailyChallengeInfo::DailyChallengeAvailability)
    {
        // The link is passed on as it stands, so it can be empty when the destination alone led
        // here. If speed rounds are unavailable, this branch is skipped and the lobby is loaded.
        LoadSpeedRoundFromString(link);
    }
    else if (LobbyController* lobby = LobbyController::GetScene())
    {
        lobby->LoadScene();
    }
    // Both ways out clear the link, so that it is followed once and does not steer a later load.
    PromoInfo::ClearDeepLinkData();
}

engine::Task<void> QorFrameworkController::LoadDeeplink(bool refreshScene)
{
    using PersistentData::PromoInfo;
    if (refreshScene)
    {
        // The full refresh sets up the lobby and waits for the level game. It is skipped when a
        // link is pending during a speed round; then the user status and the speed rounds are
        // renewed without waiting.
        if (PromoInfo::DeeplinkLocation.empty() || CurrentScene != VorbalinaScenes::DailyChallenge)
        {
            if (LobbyController* lobby = LobbyController::GetScene())
                lobby->InitScene(false, true);
            engine::Task<void> wait = WaitForLevelGame();
            co_await wait;
        }
        else
        {
            if (LobbyController* lobby = LobbyController::GetScene())
                StartTask(lobby->SetUserStatus());
            if (DailyChallengeController* speedRounds = DailyChallengeController::GetScene())
                speedRounds->InitScene();
        }
    }

    // Read after the waits above, so it reflects the user present now and not the one at the start
    // of the task.
    const UserRegLevels regLevel = CurrentRegLevel();
    if (regLevel == UserRegLevels::FULL_REG_SILVER)
    {
        ShowUpsellPrompt(regLevel);
        if (CurrentScene != VorbalinaScenes::Lobby)
            Qor::ShowUninav(false, 0);
    }
    else if (regLevel == UserRegLevels::MINI_REG)
    {
        ShowUpsellPrompt(regLevel);
    }
    else
    {
        const std::string link = PromoInfo::DeeplinkLocation;
        // A level link received while the level game is already current does not enter here. It
        // falls through to the promo prompts below, and the running level stays.
        if (link == LevelGameLink && CurrentScene != VorbalinaScenes::LevelGame)
        {
            // CurrentLevel is read next, so the lobby's data has to be in first. The lobby is
            // asked for anew in each round, because it may be gone after a frame; then the wait
            // ends.
            while (LobbyController::GetScene() && !LobbyController::GetScene()->DataLoaded())
                co_await engine::NextFrame{};
            // Zero or less means there is no level to play, so the prompt is shown instead of the
            // level game. The promo manager is enabled from the prompt's callback.
            if (PersistentData::LevelInfo::CurrentLevel <= 0)
            {
                if (noMoreLevelsPrompt)
                    noMoreLevelsPrompt->ShowScreen([] {
                        if (qor::PromoManager::Instance)
                            qor::PromoManager::Instance->Enable();
                    });
            }
            else
            {
                engine::Log::Info("CurrentScene: " + std::string(engine::EnumName(CurrentScene)) + " - " + link + " - " +
                                  LevelGameLink);
                if (DailyChallengeController* speedRounds = DailyChallengeController::GetScene();
                    speedRounds && CurrentScene == VorbalinaScenes::DailyChallenge)
                    speedRounds->HideScene();
                if (BaseGameController* level = LevelGame())
                    level->LoadScene();
            }
            PromoInfo::ClearDeepLinkData();
            co_return;
        }
        // With speed rounds unavailable the link is ignored and the code below picks the scene as
        // if it were an unknown link.
        if (IsSpeedRoundString(link) && PersistentData::DailyChallengeInfo::DailyChallengeAvailability)
        {
            // The level is hidden before the speed round is loaded, so the two scenes are not up
            // together.
            if (CurrentScene == VorbalinaScenes::LevelGame)
            {
                if (BaseGameController* level = LevelGame())
                    level->HideScene();
            }
            LoadSpeedRoundFromString(link);
            PromoInfo::ClearDeepLinkData();
            co_return;
        }
        if (CurrentScene == VorbalinaScenes::LevelGame || CurrentScene == VorbalinaScenes::DailyChallenge)
        {
            // The counterpart of the short refresh above: InitScene has set the speed rounds up
            // again, and a link that led nowhere else brings the player back to them. In the other
            // cases the current scene stays and just the promo prompts run.
            if (refreshScene && CurrentScene == VorbalinaScenes::DailyChallenge && !link.empty())
            {
                if (DailyChallengeController* speedRounds = DailyChallengeController::GetScene())
                    speedRounds->LoadScene();
            }
            else
            {
                StartTask(DisplayPromoPrompts());
            }
        }
        else if (LobbyController* lobby = LobbyController::GetScene())
        {
            lobby->LoadScene();
        }
        // Reached when no level or speed round link was followed. The upsell branches have hidden
        // the loader in ShowUpsellPrompt.
        HideLoader();
    }
    // Upsell users come through here too, so their link is dropped and not kept for after the
    // upgrade.
    PromoInfo::ClearDeepLinkData();
}

// The given scene is a wish, not a command: an upsell level or a pending link can still lead
// elsewhere. False is passed on so that the lobby is not set up a second time.
void QorFrameworkController::CoachingFinished(VorbalinaScenes sceneToLoad)
{
    engine::Log::Info(std::string(CoachingFinishedLog) + std::string(engine::EnumName(sceneToLoad)));
    // The coaching board hides itself when it is there.
    StartTask(LoadDeeplinkOrDestination(sceneToLoad, false));
}

engine::Task<void> QorFrameworkController::DisplayPromoPrompts()
{
    while (_checkingPromos)
        co_await engine::NextFrame{};
    // Nothing feeds the transactions in this system; the list is only emptied.
    PersistentData::PromoInfo::ClearTransactionsData();
}

// --- hamburger menu --------------------------------------------------------------------------------

void QorFrameworkController::SetupHamburgerMenu()
{
    using State = Qor::HamburgerMenuItemUserState;
    const bool qa = Qor::Env == Qor::Environment::Qa;
    // Shortens the calls below by filling in the two empty lists and the user state. Entries with
    // a parent are nested under it; an option entry also shows an initial toggle value.
    auto add = [](const std::string& copy, Qor::Action action, bool closes, qor::HamburgerItem* parent = nullptr,
                  bool option = false, bool toggled = false) {
        return Qor::AddHamburgerMenuItem(copy, std::move(action), closes, {}, {}, State::All, parent, option, toggled);
    };

    if (qa)
    {
        qor::HamburgerItem* dev = add("Dev Options", {}, false);
        add("Test Daily Rewards", [] {
            // Respects whether rewards are available, while the forced entry below passes true and
            // skips this test.
            if (Qor::DailyRewardsAvailable())
                Qor::PopWelcomeEntries(0, false);
        }, true, dev);
        add("Force Show Daily Rewards", [] { Qor::PopWelcomeEntries(0, true); }, true, dev);
        add("Unwrapping Flow With Winner", [] { Qor::PopPrizeRevealDev(true); }, true, dev);
        add("Unwrapping Flow Without Winner", [] { Qor::PopPrizeRevealDev(false); }, true, dev);
    }

    // The links are read at tap time: the framework's configuration may arrive after the menu.
    auto link = [this](std::string qor::Responses::GetAppServicesConfigResponse::AppServicesAppConfig::*field) {
        // The field is a pointer to a member, so one function serves the three links. A tap before
        // the configuration has arrived does nothing.
        return [this, field] {
            const auto& config = qor::Uninav::ConfigResponse;
            if (config && config->app_params)
                OpenWebview((*config->app_params).*field);
        };
    };
    using AppConfig = qor::Responses::GetAppServicesConfigResponse::AppServicesAppConfig;
    add("Privacy Policy", link(&AppConfig::privacyPolicy), true);
    add("Terms of Use", link(&AppConfig::termsOfService), true);
    add("Support", link(&AppConfig::supportUrl), true);

    const auto& stored = Utils::DataManager::GetPersistentData();
    qor::HamburgerItem* settings = add("Settings", {}, false);
    add("Music", [this] { OnMusicToggled(); }, false, settings, true, stored.musicToggle);
    add("SFX", [this] { OnSfxToggled(); }, false, settings, true, stored.sfxToggle);
    // Gives the framework's audio channels the same stored values that the two menu toggles start
    // with.
    Qor::SetAudio(Qor::AudioChannels::Music, stored.musicToggle);
    Qor::SetAudio(Qor::AudioChannels::SoundFx, stored.sfxToggle);

    if (qa)
        AddSpeedRoundsDemoHamburgerMenuOptions();
}

void QorFrameworkController::AddSpeedRoundsDemoHamburgerMenuOptions()
{
    using State = Qor::HamburgerMenuItemUserState;
    qor::HamburgerItem* demo = Qor::AddHamburgerMenuItem("Speed Rounds Demo", {}, false, {}, {}, State::All);
    using LobbyComponents::SpeedRoundFeatureIcon;
    const bool unlocked = SpeedRoundFeatureIcon::UnlockFutureSpeedRounds;
    Qor::AddHamburgerMenuItem(
        "Unlock Future Speed Rounds",
        [] {
            // Flipped before the refresh, so the icons are redrawn with the new value. The
            // toggle's starting state was copied into unlocked when the menu was built.
            SpeedRoundFeatureIcon::UnlockFutureSpeedRounds = !SpeedRoundFeatureIcon::UnlockFutureSpeedRounds;
            SpeedRoundFeatureIcon::RefreshAllIcons();
        },
        false, {}, {}, State::All, demo, true, unlocked);
    Qor::AddHamburgerMenuItem(
        "Clear User Data",
        [] {
            // Both stores are emptied before the app quits, so the next start begins without this
            // data.
            qor::Utils::QorDataManager::ClearAppIdData();
            qor::Utils::QorDataManager::ClearUserData();
            QuitApp();
        },
        true, {}, {}, State::All, demo);
}

void QorFrameworkController::OnMusicToggled()
{
    // A reference, so the flip changes the stored data itself. The new value is saved and then
    // passed to the game's audio and to the framework: from true, false goes to all three places.
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.musicToggle = !stored.musicToggle;
    Utils::DataManager::SavePersistentData(stored);
    AudioController::GetInstance()->ToggleMusic(stored.musicToggle);
    Qor::SetAudio(Qor::AudioChannels::Music, stored.musicToggle);
}

void QorFrameworkController::OnSfxToggled()
{
    auto& stored = Utils::DataManager::GetPersistentData();
    // Works like the music switch, with its own stored flag and channel.
    stored.sfxToggle = !stored.sfxToggle;
    Utils::DataManager::SavePersistentData(stored);
    AudioController::GetInstance()->ToggleSfx(stored.sfxToggle);
    Qor::SetAudio(Qor::AudioChannels::SoundFx, stored.sfxToggle);
}

// --- web view --------------------------------------------------------------------------------------

void QorFrameworkController::OpenWebview(const std::string& url)
{
    OpenWebview(url, false);
}

void QorFrameworkController::OpenWebview(const std::string& url, bool skipEncoding)
{
    engine::Log::Info("OpenWebview: " + url);
    // Rewrites each occurrence, also one inside a query parameter. An address that already starts
    // with https has no match there and stays as it is.
    const std::string secureUrl = ReplaceAll(url, "http://", "https://");
    // Lets go of the view put aside by an earlier close. This happens here, outside that view's
    // own callbacks.
    _retiredWebView.reset();
    if (!_webView)
    {
        _webView = engine::sdk::Services::WebViews().Create();
        if (!_webView)
            return;
        // The size is set at creation; a view that is reused keeps the frame it was given then.
        _webView->SetFrame({0, 0, engine::ui::Screen::Width(), engine::ui::Screen::Height()});
    }
    engine::sdk::IWebView::OpenOptions open;
    open.skipEncoding = skipEncoding;
    _webView->Open(secureUrl, open);
    _webView->SetToolbar({true, true, true, true});
    engine::sdk::IWebView::ShowOptions show;
    show.fade = false;
    show.slide = false;
    show.durationSeconds = 0.4;
    _webView->Show(show);

    // Once per view: handlers added on every call would run once more per reuse.
    if (_webViewWithHandlers.lock() != _webView)
    {
        // A weak reference, so remembering the view does not keep it alive. Once that view is
        // gone, the comparison with a new one fails and the handlers are added to it.
        _webViewWithHandlers = _webView;
        // The view may outlive this controller, so its handlers hold a handle and test it instead
        // of using a plain pointer.
        engine::Handle<QorFrameworkController> self(this);
        _webView->closeRequested.Add([self](bool& mayClose) {
            if (self)
                self->OnWebViewCloseRequested(mayClose);
        });
        _webView->messageReceived.Add([self](const engine::sdk::WebViewMessage& message) {
            if (self)
                self->OnWebViewMessage(message);
        });
    }
}

void QorFrameworkController::RetireWebView()
{
    // Called from the view's own handlers, where dropping the last reference would destroy the
    // object that is still making the call. Moving it aside keeps it alive and leaves _webView
    // empty, so the next OpenWebview creates a new view.
    _retiredWebView = std::move(_webView);
    _webView.reset();
}

void QorFrameworkController::OnWebViewCloseRequested(bool& mayClose)
{
    mayClose = true;
    RetireWebView();
}

void QorFrameworkController::OnWebViewMessage(const engine::sdk::WebViewMessage& message)
{
    // Messages with another path are ignored and leave the view open.
    if (message.path != "close")
        return;
    Qor::RefreshUninav();
    if (_webView)
        _webView->Close();
    RetireWebView();
}

// --- permission-to-track pre-prompt ----------------------------------------------------------------

void QorFrameworkController::CheckPtt(int checkType)
{
    using PersistentData::IdfaParameters;
    engine::Log::Info("making Idfa CheckPtt call of type: " + std::to_string(checkType) + " - " +
                      std::to_string(IdfaParameters::popupVariants.size()));
    if (!Qor::AppTrackingTransparencyActive())
        return;
    const auto& idfa = Utils::DataManager::GetPersistentData().idfaProgress;
    // At most one pre-prompt per visit; ShowIdfaVariantByVariant sets this flag.
    if (idfa.idfaTriggeredThisVisit)
        return;
    const int variants = static_cast<int>(IdfaParameters::popupVariants.size());
    // The visit's iteration must be within the repeats, the step must match the caller's check
    // type, and an unseen variant must remain. With three variants and one seen, variant 2 is
    // shown; with three seen, none.
    if (IdfaParameters::repeats >= idfa.idfaIteration && idfa.idfaCheckStep == checkType && idfa.idfaVariantsSeen < variants)
        ShowIdfaVariantByVariant(idfa.idfaVariantsSeen + 1);
}

void QorFrameworkController::ShowIdfaVariantByVariant(int variant)
{
    using PersistentData::IdfaParameters;
    Qor::Log("Showing IDFA Variant: " + std::to_string(variant), Qor::DebugLevel::Debug);
    const int variants = static_cast<int>(IdfaParameters::popupVariants.size());
    // Variants count from 1 and the list from 0, so variant 2 reads entry 1. A number outside the
    // list requests nothing, but the progress below is still stored.
    if (variant >= 1 && variant <= variants)
        Qor::RequestIdfa(IdfaParameters::popupVariants[static_cast<std::size_t>(variant - 1)]);
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.idfaProgress.idfaTriggeredThisVisit = true;
    stored.idfaProgress.idfaVariantsSeen = variant;
    // Showing the last variant completes the loop, and the current visit number is kept as the
    // moment it happened.
    if (variant == variants)
        stored.idfaProgress.loopCompletionVisit = stored.idfaProgress.visits;
    Utils::DataManager::SavePersistentData(stored);
}

} // namespace Controller
