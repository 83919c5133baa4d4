#pragma once

#include "framework/records/QorEnums.h"

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "engine/sdk/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Object;
namespace ui
{
class RectTransform;
struct Sprite;
} // namespace ui
} // namespace engine

namespace qor
{

namespace Objects
{
class QorUser;
struct AppServicesData;
struct Promo;
struct Transaction;
struct LaunchActivity;
namespace DebugMenu
{
class DebugMenuGroup;
}
} // namespace Objects

namespace Responses
{
struct ErrorResponse;
struct GetAppServicesDeviceResponse;
struct GetAppPrizeStatusResponseV2;
struct AppPrizeSubmitEntriesResponseV2;
struct AppPrizeSubmitRewardResponseV2;
struct PrizeData;
} // namespace Responses

class HamburgerItem;
struct PrizeImage;

// The framework's static hub: the door between the game and the framework. It holds the process-wide
// framework state, the logger, the shared enumerations (from QorEnums), the events raised in both
// directions and the forwarders to the framework's single-instance services. It owns no objects.
//
// Events are plain engine::Event fields: `+=` adds a handler beside those already there, `=` replaces
// every earlier one, and a raise runs over a snapshot, so a handler that removes or replaces itself
// takes effect from the next raise on.
class Qor final : public QorEnums
{
public:
    Qor() = delete;

    static constexpr std::string_view QorFrameworkVersion = "4.2.0";

    using Properties = engine::sdk::Properties;
    using Action = std::function<void()>;
    using UserPtr = std::shared_ptr<Objects::QorUser>;

    // --- process-wide state ---------------------------------------------------------------------
    static inline Environment Env = Environment::Prod;
    static inline std::string BuildNo;
    // Set after the first successful token call; never cleared during a run.
    static inline bool IsConnected = false;
    static inline std::vector<SupportedTrackers> DefaultTrackers{SupportedTrackers::MixPanel,
                                                                 SupportedTrackers::MoEngage};
    static inline std::vector<SupportedTrackers> AllTrackers{
        SupportedTrackers::MixPanel, SupportedTrackers::MoEngage, SupportedTrackers::AppsFlyer,
        SupportedTrackers::Firebase};
    static inline std::string DeviceId;
    static inline std::string PromoSource;
    static inline std::string PromoCampaign;

    static bool UserLoading() { return _userLoading; }
    static void SetUserLoading(bool loading) { _userLoading = loading; }

    // Back to the values of a fresh process: state, every event emptied (tests).
    static void ResetStatics();

    // --- daily prize events -----------------------------------------------------------------------
    static inline engine::Event<> DailyPrizeSubmissionComplete;
    static inline engine::Event<> DailyPrizeSwivelOpened;
    static inline engine::Event<> DailyPrizeSwivelClosed;
    static inline engine::Event<> DailyRewardsStarted;
    static inline engine::Event<> DailyRewardsFinished;
    static inline engine::Event<> PrizeRevealComplete;
    static inline engine::Event<> MaxEntriesOpened;
    static inline engine::Event<> MaxEntriesClosed;
    // (entries awarded, total entries)
    static inline engine::Event<std::int32_t, std::int32_t> PrizeEntriesPosted;
    static inline engine::Event<> DailyPrizePulseAnimationComplete;
    static inline engine::Event<> DailyPrizeAttractAnimationComplete;
    // (parsed answer, parsed error body); either may be null.
    static inline engine::Event<std::shared_ptr<const Responses::GetAppPrizeStatusResponseV2>,
                                std::shared_ptr<const Responses::ErrorResponse>>
        AppPrizeV2StatusComplete;
    static inline engine::Event<std::shared_ptr<const Responses::AppPrizeSubmitEntriesResponseV2>,
                                std::shared_ptr<const Responses::ErrorResponse>>
        AppPrizeV2SubmitEntriesComplete;
    static inline engine::Event<std::shared_ptr<const Responses::AppPrizeSubmitRewardResponseV2>,
                                std::shared_ptr<const Responses::ErrorResponse>>
        AppPrizeV2SubmitRewardComplete;

    // --- ad and audio events ----------------------------------------------------------------------
    // Callers assign (=) both just before they ask for an ad.
    static inline engine::Event<> AdCompleteEvent;
    static inline engine::Event<> AdFailedEvent;
    static inline engine::Event<> MusicMuted;
    static inline engine::Event<> MusicUnMuted;

    // --- promo, attribution and token exchange events ---------------------------------------------
    static inline engine::Event<> ConversionDataFinishedEvent;
    static inline engine::Event<> AttributionLoginProcessed;
    // (a promo was found)
    static inline engine::Event<bool> PromoProcessingDone;
    static inline engine::Event<std::shared_ptr<Objects::Transaction>> TransactionToBeHandled;
    static inline engine::Event<std::shared_ptr<Objects::LaunchActivity>> LaunchActivityToBeHandled;
    static inline engine::Event<std::shared_ptr<Objects::Transaction>> CustomTransactionHandled;
    static inline engine::Event<std::shared_ptr<Objects::Promo>> PromoHandled;
    static inline engine::Event<> TransactionPopupClosed;
    static inline engine::Event<> RedemptionCenterOpenedEvent;
    static inline engine::Event<> RedemptionCenterClosedEvent;
    // (the external redemption URL)
    static inline engine::Event<const std::string&> RedeemBtnClickEvent;
    static inline engine::Event<Action> PostEntryAdEvent; // never raised

    // --- navigation bar, menu and account events --------------------------------------------------
    static inline engine::Event<> UninavLoadedEvent;
    static inline engine::Event<> PrizeButtonClickedEvent;
    static inline engine::Event<> PrizeDropdownOpenedEvent;
    static inline engine::Event<> PrizeDropdownClosedEvent;
    static inline engine::Event<> VipButtonClickedEvent;
    static inline engine::Event<> VipDropdownOpenedEvent;
    static inline engine::Event<> VipDropdownClosedEvent;
    static inline engine::Event<> TokensButtonClickedEvent;
    static inline engine::Event<> TokensDropdownOpenedEvent;
    static inline engine::Event<> TokensDropdownClosedEvent;
    static inline engine::Event<> LevelButtonClickedEvent;
    static inline engine::Event<> LevelDropdownOpenedEvent;
    static inline engine::Event<> LevelDropdownClosedEvent;
    static inline engine::Event<> LevelUpDropdownOpenedEvent;
    static inline engine::Event<> LevelUpDropdownClosedEvent;
    static inline engine::Event<> WelcomeTokensDropdownOpenedEvent;
    static inline engine::Event<> WelcomeTokensDropdownClosedEvent;
    static inline engine::Event<> LevelUpButtonClickedEvent;
    static inline engine::Event<> LevelUpContinueClickedEvent;
    static inline engine::Event<> SignInButtonClickedEvent;
    static inline engine::Event<> SignOutButtonClickedEvent;
    static inline engine::Event<> RegisterButtonClickedEvent;
    static inline engine::Event<> FullRegisterButtonClickedEvent;
    static inline engine::Event<> CompleteRegisterButtonClickedEvent;
    static inline engine::Event<> HamburgerButtonClickedEvent;
    static inline engine::Event<> HamburgerButtonClosedEvent;
    static inline engine::Event<> AutoDropdownsFinishedEvent;
    static inline engine::Event<> UserLoadingEvent;
    static inline engine::Event<const Objects::QorUser&> UserLoadedEvent;
    // (a user was loaded while the forms were open)
    static inline engine::Event<bool> UserFlowClosedEvent;
    static inline engine::Event<> LockedTokenButtonClickedEvent;          // never raised
    static inline engine::Event<const std::string&> LevelUpBtnClickEvent; // never raised
    static inline engine::Event<> InstallTracked;                         // never raised

    // --- other events -------------------------------------------------------------------------------
    // (a normalised https URL)
    static inline engine::Event<const std::string&> UrlClickedEvent;
    // ("<url> error: <error>", response body, geo-blocked)
    static inline engine::Event<const std::string&, const std::string&, bool> ConnectionFail;
    static inline engine::Event<> SpeakingComplete;

    // --- logging ----------------------------------------------------------------------------------
    // Writes "[QOR Framework] " + message at `level` unless the level is below the settings' log
    // level; None never writes. Returns false when the level is outside None..Error and passed the
    // filter: such a level is rejected and nothing is written.
    static bool Log(std::string_view message, DebugLevel level = DebugLevel::Debug);
    // True when Log would write a line at `level` (so that a caller can skip building one).
    static bool IsLogged(DebugLevel level);

    // --- environment and build ----------------------------------------------------------------------
    static void SetFrameworkData(Environment env, const std::string& buildNo);
    static void InitHamburgerMenu(const std::string& buildNo);
    static void SetEnvironment(Environment env) { Env = env; }
    // "" for Prod, else the member name and a dot ("Qa.").
    static std::string GetEnvironmentString();

    // --- analytics and user tracking ----------------------------------------------------------------
    static void Track(const std::string& eventName, const Properties& properties, Action onComplete = {});
    static void TrackTargeted(const std::vector<SupportedTrackers>& trackers, const std::string& eventName,
                              const Properties& properties);
    static void TrackTargeted(SupportedTrackers tracker, const std::string& eventName,
                              const Properties& properties);
    static void TrackUserData(const Properties& properties);
    static void TrackUserOnceProperty(const Properties& properties);
    static void TrackSuperProperties(const Properties& properties, int timeoutWindow = 0);
    static void TrackIncrementalProperties(const Properties& properties);
    static bool IsAppStoreInstall();
    static void TrackEntriesEarned(int value, const std::string& location);
    static void TrackMaxEntriesReached();

    // --- daily prize --------------------------------------------------------------------------------
    static void AppPrizeStatus(const std::string& category);
    static void AppPrizeSubmitEntries(const std::string& category, int entries);
    static void AppPrizeSubmitReward(const std::string& category, bool accept, const std::string& rewardName);
    static void PlayFooterAttractAnimation(bool popDoubler, bool doublerOnly);
    static void PopPrizeReveal(float delay);
    static void PopPrizeRevealDev(bool withWinner);
    static void PopWelcomeEntries(float delay, bool forceShow);
    static void PopPartialPrizeUi();
    static bool DailyRewardsAvailable();
    static engine::ui::RectTransform* GetPrizeFooterTicketIcon();
    static DailyPrizeFooterState GetCurrentFooterState();
    static void SubmitDailyPrize(bool autoPop);
    static void SubmitPrizeBonus(int entries, bool updateEntries, std::function<void(int)> onComplete);
    static bool IsDailyPrizeTurnedOn();
    static void EnableDailyPrizeInteractions();
    static void DisableDailyPrizeInteractions();
    static void ShowDailyPrizeFooter(DailyPrizeFooterState footerState, bool animate);
    static void SetPrizeImage(std::shared_ptr<PrizeImage> prizeImage) { _prizeImage = std::move(prizeImage); }
    static std::shared_ptr<PrizeImage> GetPrizeImage() { return _prizeImage; }

    // --- ads and attribution ------------------------------------------------------------------------
    static void PreloadFirstInterstitialVideos();
    static void PlayInterstitialVideo(const std::string& adGroup, const std::string& content,
                                      int numberOfAdsToPlay, const std::string& placement);
    static int GetNextRewardedVideo(const std::string& adGroup, const std::string& adContent,
                                    bool tokenReward, bool bypassLimits = false);
    static void DeclineRewardedAd(const std::string& adGroup, const std::string& adContent, bool tokenReward);
    static void PlayRewardedVideo(const std::string& adGroup, const std::string& adContent,
                                  const std::string& placement);
    static void ShowBannerAd(const std::string& adGroup, const std::string& adContent);
    static void HideBannerAd(const std::string& adGroup);
    static void InitializeAppsFlyer(const std::string& devKey, const std::string& appId, bool debugMode);

    // --- promos and token exchange ------------------------------------------------------------------
    static bool IsAnyPromos();
    static bool Processing();
    static void EnablePromoProcessing();
    static void DisablePromoProcessing();
    static std::shared_ptr<Objects::Promo> Peek();
    static void Skip();
    static void HandleCustomTransaction(std::shared_ptr<Objects::Transaction> transaction);
    static std::vector<Responses::PrizeData> GetPromotionalPrizes();
    static std::shared_ptr<Responses::PrizeData> GetPromotionalPrize();
    static std::shared_ptr<Responses::PrizeData> GetWeeklyPrize();
    static void RedeemByPrize(std::int64_t giveawayNumber);
    static void TestGiftBoxFanfare(const std::string& giftType);
    static void LoadRedemptionCenter() {}

    // --- navigation bar, account flow, menus and the user -------------------------------------------
    static void LoadUninav();
    static void RefreshUninav();
    static void ShowUninav(bool show, float fadeTime);
    static void StartAutoDropdowns();
    static void RedeemLink();
    static void LearnMoreLink();
    static engine::Object* GetRegisteredRewardsButton();
    static engine::Object* GetUnRegisteredRewardsButton();
    static void InitUtilityButton(Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                                  const std::string& adaCopy);
    static void ShowUtilityButton();
    static void HideUtilityButton();
    static bool AppTrackingTransparencyActive();
    static void RequestIdfa(const std::string& variantName);
    static void LogAppTransparencyStatus() {}
    static void PopLockedTokenBtn() {}
    static bool CheckPermissions() { return true; }
    static void RequestPermissions();
    static void RetrieveUser();
    static void LogOut();
    static void LoadLogin();
    static void LoadRegistration(UserRegLevels destination);
    // The current user, or null before one is loaded.
    static UserPtr GetUserData();
    static void LoadUser(const std::string& gmt, const std::string& emh);
    // Either of the per-state actions given: both go to the menu as they are (an empty one means no
    // action in that state); neither given: `action` serves both states.
    static HamburgerItem* AddHamburgerMenuItem(const std::string& copy, Action action,
                                                   bool closeMenuOnClick, Action loggedInAction,
                                                   Action loggedOutAction,
                                                   HamburgerMenuItemUserState userState,
                                                   HamburgerItem* parent = nullptr, bool option = false,
                                                   bool defaultOptionToggle = false);
    static void HamburgerMenuClose();

    // --- host, speech, links and services data ------------------------------------------------------
    static void SetAudio(AudioChannels channel, bool on);
    static void RequestAppReview();
    static void SpeakText(const std::string& text);
    static void LaunchUrlClickEvent(const std::string& url, bool ignoreAccessibility = false,
                                    bool openExternal = false);
    // The URL as UrlClickedEvent carries it: a leading scheme replaced by "https://", blanks trimmed.
    static std::string NormaliseUrl(std::string_view url);
    static bool IsFirstTimeUser();
    static std::shared_ptr<Responses::GetAppServicesDeviceResponse> GetDeviceAnalyzerData();
    static Objects::AppServicesData GetAppServicesData();
    // Makes sure the access token is fresh, then calls back with the services data.
    static engine::Task<void>
    GetAppServicesDataCo(std::function<void(const Objects::AppServicesData&)> callBack);

    // The game's door to the debug menu.
    class DebugAPI final
    {
    public:
        DebugAPI() = delete;

        enum class DebugBtnAnchor
        {
            Top,
            Right,
            Bottom,
            Left
        };
        VOR_ENUM_NAMES_IN_CLASS(DebugBtnAnchor, Top, Right, Bottom, Left)

        static bool ToolsInitialized();
        static Objects::DebugMenu::DebugMenuGroup* CreateGroup(const std::string& groupName);
        static void SetGroupActive(const std::string& groupName, bool active);
        static bool IsGroupActive(const std::string& groupName);
        static void CreateButtonTool(Action onClick, const std::string& btnCopy, const std::string& groupName,
                                     bool closeMenuOnClick);
        static void ToggleToolsBtn();
        static void ToggleDebugMenu();
        // False (nothing moves) for a value outside the four anchors.
        static bool MoveDebugBtn(DebugBtnAnchor anchor);
    };

private:
    static inline bool _userLoading = false;
    static inline std::shared_ptr<PrizeImage> _prizeImage;
};

} // namespace qor
