#pragma once

#include "game/shell/VorbalinaScenes.h"
#include "game/shell/AudioController.h"

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk
{
class IWebView;
struct WebViewMessage;
} // namespace engine::sdk
namespace engine::ui
{
class Canvas;
class CanvasGroup;
} // namespace engine::ui
namespace qor::Objects
{
class QorUser;
struct LaunchActivity;
struct Transaction;
} // namespace qor::Objects
namespace GameObjects
{
class DailyPrizeTutorialAnimation;
class NoMoreLevelsPrompt;
} // namespace GameObjects
namespace Ftux
{
class RegistrationFtux;
}

namespace Controller
{

class HowItWorksController;
class PopupPrompt;

// The game's host of the sweepstakes framework (scene "Scenes/Framework"), one instance kept across
// scene loads. It boots the framework (environment and build, the hub's handlers, the attribution
// start, the framework's screens), waits for the install's conversion data and then has the
// framework restore the user, routes the player after every user load (upsell prompt, deep link or
// lobby), takes the promo hand-over, builds the game's hamburger-menu items, opens web pages and
// keeps the scene state that the game's scenes share.
//
// The hub's UserLoadedEvent is assigned in three steps: ConversionUserLoaded while the boot waits,
// InitialUserLoaded for the first load after it, UserLoaded for every later one.
//
// Main thread only.
class QorFrameworkController final : public engine::Component
{
public:
    using VorbalinaScenes = Controller::VorbalinaScenes;
    using ClipPtr = AudioController::ClipPtr;
    using LobbySounds = AudioController::LobbySounds;
    using UserRegLevels = qor::Qor::UserRegLevels;

    // The deep-link destinations (exact, case-sensitive).
    static constexpr const char* LevelGameLink = "levelgame";
    static constexpr const char* RushLink = "rush";
    static constexpr const char* MysteryLink = "mystery";
    static constexpr const char* CrosswordLink = "crossword";

    // How long the boot waits for the install's conversion data before it goes on as if the data had
    // failed (the attribution SDK may never report, e.g. without a network).
    static constexpr double DefaultConversionWaitSeconds = 10.0;

    // Logged with the destination's name when the coaching hands the player over.
    static constexpr const char* CoachingFinishedLog = "Coaching finished, routing to ";

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<GameObjects::DailyPrizeTutorialAnimation> dailyPrizeTutorialAnimation;
    engine::Handle<engine::ui::Canvas> frameworkCanvas;
    engine::Template<> uninavObj;
    engine::Template<> userFlowObj;
    engine::Template<> redemptionCenterObj;
    engine::Template<> treasureChestObj;
    engine::Template<> hamburgerMenuObj;
    engine::Template<> dailyPrizeObj;
    engine::Template<GameObjects::DailyPrizeTutorialAnimation> dailyPrizeTutorialObj;
    engine::Template<> accessibleWebViewObj;
    engine::Template<> promoManagerObj;
    engine::Template<> levelUpGameObj;
    engine::Template<> debugObj;
    engine::Template<HowItWorksController> howItWorks;
    engine::Handle<GameObjects::NoMoreLevelsPrompt> noMoreLevelsPrompt;
    engine::Handle<PopupPrompt> regUpsellPrompt;
    std::vector<ClipPtr> audioClips;
    engine::Template<Ftux::RegistrationFtux> registrationFtux;
    // The attribution SDK's developer key and the app's store id (settings of the build).
    std::string attributionDevKey;
    std::string attributionAppId;
    double conversionWaitSeconds = DefaultConversionWaitSeconds;

    // --- state --------------------------------------------------------------------------------------
    engine::Handle<Ftux::RegistrationFtux> RegistrationFtuxObj;
    engine::Handle<engine::ui::CanvasGroup> UninavCanvasGroup;
    VorbalinaScenes CurrentScene = VorbalinaScenes::None;
    // Raised when the current scene changes / around interstitials (true: screen-reader components
    // off). Static, so that the game scenes subscribe before (or without) the host; cleared by
    // ResetStatics.
    static inline engine::Event<VorbalinaScenes> sceneChange;
    static inline engine::Event<bool> pauseGameAda;
    bool RedemptionCenterOpen = false;

    static QorFrameworkController* GetFramework() { return _qorFrameworkController; }

    // --- scene state --------------------------------------------------------------------------------
    // False (nothing changes) for a value above LevelGame.
    bool SetCurrentScene(VorbalinaScenes scene);
    void PauseGameAda(bool flag);
    void ShowUniNav(float fadeTime);
    void HideUniNav(float fadeTime);
    void PlayBgMusic(LobbySounds sound);
    void StartRegistrationFtux();
    void AssignObjectToMainVisuals(engine::Object* obj);
    void LoadHowItWorks();

    // --- hub handlers -------------------------------------------------------------------------------
    void UserLoading();
    void ConversionUserLoaded(const qor::Objects::QorUser& user);
    void OnConversionDataFinished();
    void InitialUserLoaded(const qor::Objects::QorUser& user);
    void UserLoaded(const qor::Objects::QorUser& user);
    void OnLaunchActivity(std::shared_ptr<qor::Objects::LaunchActivity> launchActivity);
    void OnTransaction(std::shared_ptr<qor::Objects::Transaction> transaction);
    void OnCustomTransactionHandled(std::shared_ptr<qor::Objects::Transaction> transaction);
    void OnPromoProcessingDone(bool thereIsPromo);

    // --- routing ------------------------------------------------------------------------------------
    engine::Task<void> LoadDeeplinkOrDestination(VorbalinaScenes destination, bool initLoad);
    engine::Task<void> LoadDeeplink(bool refreshScene);
    void CoachingFinished(VorbalinaScenes sceneToLoad);
    static bool IsSpeedRoundString(const std::string& text);
    static void LoadSpeedRoundFromString(const std::string& text);
    void SilverUpgrade();
    void MiniUpgrade();
    void DowngradeUser();
    engine::Task<void> DisplayPromoPrompts();

    // --- menu, web view, pre-prompt -----------------------------------------------------------------
    void SetupHamburgerMenu();
    void AddSpeedRoundsDemoHamburgerMenuOptions();
    void OnMusicToggled();
    void OnSfxToggled();
    void OpenWebview(const std::string& url);
    void OpenWebview(const std::string& url, bool skipEncoding);
    void CheckPtt(int checkType);
    void ShowIdfaVariantByVariant(int variant);

    // The open web view, if any.
    engine::sdk::IWebView* WebView() const { return _webView.get(); }
    bool ConversionDataLoaded() const { return _conversionDataLoaded; }
    bool WaitingForLogin() const { return _waitingForLogin; }
    bool UapEnabled() const { return _uapEnabled; }

    // Hands promo-won hints (true) or shuffles (false) to the level game's booster buttons when the
    // transaction popup closes. Set by the boosters' owner; unset, the award only shows in the popup.
    static inline std::function<void(bool hints, int amount)> PromoBoostersEarned;

    // Tells the error screen's listeners, then ends the app.
    static void QuitApp();

    // Publishes a host that is kept disabled, so never starts nor boots the framework: tests of the
    // other scenes record on it (the instance is otherwise published when the host starts).
    static void PublishUnstarted(QorFrameworkController* host) { _qorFrameworkController = host; }

    // Forgets the instance, the scene events and the award link (tests).
    static void ResetStatics();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> LoadFramework();
    engine::Task<void> WaitForConversion();
    engine::Task<void> WaitForLevelGame();
    void ShowUpsellPrompt(UserRegLevels regLevel);
    void CreateScreens();
    engine::Object* CreateScreen(const engine::Template<>& screen);
    void OnRedemptionCenterOpened();
    void OnRedemptionCenterClosed();
    void HandleBoosterTransaction(std::shared_ptr<qor::Objects::Transaction> transaction, bool hints);
    void OnWebViewCloseRequested(bool& mayClose);
    void OnWebViewMessage(const engine::sdk::WebViewMessage& message);
    void LogUserLoaded(const char* handler) const;
    void RetireWebView();

    engine::Handle<engine::ui::CanvasGroup> _dailyPrizeCanvasGroup;
    std::shared_ptr<engine::sdk::IWebView> _webView;
    // The view whose handlers are attached: a view gets them once, however often it is reused. Weak,
    // so that a new view at the address of a freed one still gets its handlers.
    std::weak_ptr<engine::sdk::IWebView> _webViewWithHandlers;
    // A view that asked to close is let go only later: it must not be freed inside its own event.
    std::shared_ptr<engine::sdk::IWebView> _retiredWebView;
    bool _conversionDataLoaded = false;
    bool _waitingForLogin = false;
    bool _checkingPromos = false;
    bool _uapEnabled = false;
    // Only written to log lines.
    std::map<std::string, std::string> _attributionData;

    static inline QorFrameworkController* _qorFrameworkController = nullptr;
};

} // namespace Controller
