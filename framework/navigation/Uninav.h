#pragma once

#include "framework/core/Qor.h"
#include "framework/records/GetFeatureResponse.h"
#include "framework/records/RewardsLevelDetailsResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}
namespace engine::access
{
class AccessibleButton;
class AccessibleGroupRoot;
} // namespace engine::access
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class Graphic;
class RawImage;
struct Sprite;
} // namespace engine::ui

namespace qor::Objects::Controllers::UniNav
{
class TokenCapPopupController;
class UniNavUtilityButtonController;
} // namespace qor::Objects::Controllers::UniNav
namespace qor::Objects
{
class TransparencyPopup;
}

namespace qor::Responses
{
struct GetAppServicesConfigResponse;
struct PrizeData;
} // namespace qor::Responses

namespace qor
{

namespace UninavDropdowns
{
class LevelDropdown;
class LevelUpDropdown;
class WelcomeTokensDropdown;
class TokensDropdown;
class PrizeDropdown;
class VipDropdown;
class VipDropdownButton;
class UninavDropdown;
} // namespace UninavDropdowns

// The navigation bar over the game: balances, dropdowns, sign-in and registration buttons. It also
// loads and holds the framework's remote configuration and puts the refresh of every framework
// screen's user data on the host's queue, in a fixed order (LoadUninav).
class Uninav final : public engine::Component
{
public:
    using LevelDetails = Responses::RewardsLevelDetailsResponse::LevelDetails;

    static inline Uninav* Instance = nullptr;
    // The framework's remote configuration; null until the first configuration load succeeds, and
    // never cleared afterwards (a failed load keeps the previous one).
    static inline std::shared_ptr<Responses::GetAppServicesConfigResponse> ConfigResponse;
    // The twelve rewards levels in the order of Qor::UserRewardsLevels; filled once.
    static inline std::vector<LevelDetails> QorUserLevelsList;
    // The token exchange's feeds, from the configuration (empty until loaded).
    static inline std::string RedemptionUrl;
    static inline std::string RedemptionCategoriesUrl;
    // Steps of the next automatic-dropdown run.
    static inline std::deque<engine::Task<void>> Actions;

    // The user's rewards level from the last navigation answer that had one.
    std::optional<Responses::GetFeatureResponse::RewardsLevelData> RewardsLevelData;

    // --- scene references ---------------------------------------------------------------------------
    // The three button rows and their screen-reader groups.
    engine::Handle<engine::ui::CanvasGroup> loggedInButtons;
    engine::Handle<engine::ui::CanvasGroup> loggedOutButtons;
    engine::Handle<engine::ui::CanvasGroup> upgradeButtons;
    engine::Handle<engine::access::AccessibleGroupRoot> loggedInAccessibleGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> loggedOutAccessibleGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> navLinksAccessibleGroup;
    // The bar's own screen-reader group.
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    // Rewards buttons of the logged-in and of the logged-out row (objects carrying a button).
    engine::Object* rewardsBtn = nullptr;
    engine::Object* loggedOutRewardsBtn = nullptr;
    engine::Handle<engine::ui::Button> tokensButton;
    engine::Handle<engine::ui::Button> levelButton;
    engine::Handle<engine::ui::Button> signInButton;
    engine::Handle<engine::ui::Button> registerButton;
    engine::Handle<UninavDropdowns::VipDropdownButton> vipButton;
    // The game's utility button, one in each row.
    engine::Handle<Objects::Controllers::UniNav::UniNavUtilityButtonController> loggedInUtilityButton;
    engine::Handle<Objects::Controllers::UniNav::UniNavUtilityButtonController> loggedOutUtilityButton;
    // Held for the game and the framework's screens; the bar itself opens neither.
    engine::Handle<Objects::Controllers::UniNav::TokenCapPopupController> tokenCapPopup;
    engine::Handle<Objects::TransparencyPopup> transparencyPopup;
    // The screen-wide catcher under an open dropdown.
    engine::Handle<engine::ui::Button> dropdownBlockerButton;
    engine::Handle<engine::ui::CanvasGroup> dropdownBlocker;
    // Shown by other framework screens while they work.
    engine::Handle<engine::ui::CanvasGroup> frameworkBlocker;
    engine::Handle<engine::text::Label> frameworkBlockerText;
    engine::Handle<engine::access::AccessibleGroupRoot> frameworkBlockerAccessibleGroup;
    // The hamburger and back buttons share one place; exactly one is visible.
    engine::Handle<engine::ui::Button> hamburgerButton;
    engine::Handle<engine::ui::CanvasGroup> hamburgerButtonGroup;
    engine::Handle<engine::access::AccessibleButton> hamburgerAccessibleButton;
    engine::Handle<engine::ui::Button> backButton;
    engine::Handle<engine::ui::CanvasGroup> backButtonGroup;
    engine::Handle<engine::access::AccessibleButton> backAccessibleButton;
    engine::Handle<engine::ui::Button> privacyPolicyButton;
    engine::Handle<engine::ui::Button> doNotSellButton;
    // Backgrounds of the level, tokens, VIP and rewards buttons.
    std::vector<engine::Handle<engine::ui::Graphic>> buttonBackgrounds;
    engine::Handle<UninavDropdowns::LevelDropdown> levelDropdown;
    engine::Handle<UninavDropdowns::LevelUpDropdown> levelUpDropdown;
    engine::Handle<UninavDropdowns::WelcomeTokensDropdown> welcomeTokensDropdown;
    engine::Handle<UninavDropdowns::TokensDropdown> tokensDropdown;
    engine::Handle<UninavDropdowns::PrizeDropdown> prizeDropdown;
    engine::Handle<UninavDropdowns::VipDropdown> vipDropdown;
    // The icon on the level button.
    engine::Handle<engine::ui::RawImage> levelButtonIcon;

    // --- the refresh (what feeds the bar) -----------------------------------------------------------
    // Queues the reload of everything the bar shows. With resetHamburgerMenu false nothing happens
    // until the bar has started; true also makes the interface step fade the bar in.
    void LoadUninav(bool resetHamburgerMenu);
    // The navigation data and balances (POST "/v2/feature").
    engine::Task<void> LoadUninavData();
    // The framework's remote configuration, the links and handlers it installs.
    engine::Task<void> LoadConfig();
    // GET "/v1/rewards/levels" into QorUserLevelsList (no connection check).
    static engine::Task<void> RefreshLevelsList();
    // The layout for the current user and UninavLoadedEvent.
    engine::Task<void> LoadInterface(bool resetHamburgerMenu);

    // --- layouts and buttons --------------------------------------------------------------------------
    void LoadRegistered(bool initLoad);
    void LoadUnRegistered(bool initLoad);
    // Which layout the last interface step chose, and how many interface steps have run.
    bool ShowsRegisteredLayout() const { return _registeredLayout; }
    int InterfaceLoads() const { return _interfaceLoads; }

    void ShowUi(float fadeTime);
    void HideUi(float fadeTime);
    bool IsShown() const { return _shown; }
    // The framework blocker; an empty copy keeps the text shown.
    void ToggleBlocker(bool status, const std::string& copy);
    // Puts the back button in the hamburger's place; its tap runs `callback` (kept for later taps).
    void ShowBackBtn(Qor::Action callback);
    void HamburgerBtnClick();
    void HamburgerBackBtnClick();
    static void SignInBtnClick();
    static void SignOutBtnClick();
    static void RegisterBtnClick();
    static void CompleteRegisterBtnClick();
    static void FullRegisterBtnClick();
    // The skip-ad notice shown instead of an ad; closing it runs callBack.
    void PopSkipAd(const std::string& adType, Qor::Action callBack, const std::string& adCount);
    void RedeemLink();
    void LearnMoreLink();
    // The default handler of the hub's redeem button until the token exchange installs its own.
    static void ExternalRedeemLink(const std::string& redeemUrl);
    // Both rows' utility buttons: a tap runs `callback`, then the bar's close action.
    void InitUtilityButton(Qor::Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                           const std::string& adaCopy);
    void ShowUtilityButton();
    void HideUtilityButton();
    static bool AppTrackingTransparencyActive() { return false; }
    static void RequestIdfa(const std::string& /*variantName*/) {}

    // --- the dropdown machine -------------------------------------------------------------------------
    // Opens, closes or switches to `dropdown` (at most one panel is open); taps during a slide are
    // tracked and raise their clicked event but move nothing.
    void UninavBtnClick(UninavDropdowns::UninavDropdown* dropdown, const std::string& trackingName,
                        engine::Event<>* clickedEvent, engine::Event<>* openedEvent, engine::Event<>* closedEvent,
                        bool onlyOpen, bool onlyClose);
    // Close the open panel whatever the slide state; ClearDropdown stops the blocker's taps at once.
    void ClearDropdown();
    void BlockerBtnClick();
    UninavDropdowns::UninavDropdown* CurrentDropdown() const { return _currentDropdown.Get(); }
    static bool DropdownAnimating() { return _dropDownAnimating; }
    void RewardsBtnClick();
    void TokensBtnClick();
    void VipBtnClick();

    // --- automatic dropdowns --------------------------------------------------------------------------
    static void AddToQueue(engine::Task<void> task);
    // Starts a run of the queued steps (one task on the framework queue).
    static void StartAutoDropdowns();
    static engine::Task<void> Process();
    static bool AutoDropdownsActive() { return _activeQueue; }
    static engine::Task<void> ShowTreasureChest();
    engine::Task<void> PopWelcomeDropdown();
    engine::Task<void> PopLevelDropdown();
    engine::Task<void> PopVipDropdown();
    // Tells the server the VIP alert was shown (POST "/v1/vip/alert").
    static engine::Task<void> LoadVipAlertShown();

    // --- rewards level, VIP and welcome tokens -------------------------------------------------------
    static inline std::shared_ptr<engine::Texture> RewardIconImageTexture;
    static inline engine::Color RewardHexColor{0, 0, 0, 0};
    static inline std::int32_t VipBadgeType = 0;
    static constexpr const char* LevelIconPath192 = "/rewards/dist/images/sprites/levels/192x192/";
    static constexpr const char* LevelIconPath162 = "/rewards/dist/images/sprites/levels/162x162/";
    engine::Task<void> LoadRewardsLevelDetails(Responses::GetFeatureResponse::RewardsLevelData response);
    engine::Task<void> LoadWelcomeTokens(std::optional<Responses::GetFeatureResponse::WelcomeTokensData> response);
    engine::Task<void> LoadVipStatus(std::optional<Responses::GetFeatureResponse::VipStatusData> response);
    engine::Task<void> LoadFeaturedPrize(std::shared_ptr<const Responses::PrizeData> prize);
    // The level button opens the plain level dropdown.
    void ResetLevelDropDown();
    // The icon URL of a rewards level (its name one path segment) under one of the two sizes.
    static std::string LevelIconUrl(const char* sizePath, const std::string& levelName);

    // `url` with gmt and emh appended when it is an https link of the maker's hosts; other links
    // stay as they are, so the account ids never go to another site.
    static std::string WithAccountParameters(const std::string& url);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CloseMenus();
    void PlayNow(const std::string& playNowUrl);
    void ShowRow(engine::ui::CanvasGroup* row, bool shown);
    void FadeBar(float alpha, float seconds, bool defaultEase);
    void FadeDropdownBlocker(bool in, bool stopTapsAtOnce);
    // Slides the open panel closed; at its end the stored closed event, and the machine is closed.
    void CloseOpenDropdown();
    void SwapToHamburger();
    void UtilityClose();
    // Opens `dropdown` for the length of `hold`, then closes it (an automatic pop).
    engine::Task<void> Pop(UninavDropdowns::UninavDropdown* dropdown, engine::Event<>* openedEvent,
                           engine::Event<>* closedEvent, float hold, bool alertShown);

    static inline bool _initialized = false;
    static inline bool _activeQueue = false;
    static inline std::string _externalRedemptionUrl;
    static inline std::string _learnMoreUrl;
    static inline bool _nativeLevelUpEnabled = false;
    static inline bool _dropDownAnimating = false;
    static inline engine::Handle<UninavDropdowns::UninavDropdown> _currentDropdown;
    static inline engine::Event<>* _currentDropdownClosedEvent = nullptr;
    static inline Qor::Action _hamburgerBackBtnClickEvent;
    // Set by ExternalRedeemLink, so that one tap on redeem raises the opened event once.
    static inline bool _redemptionOpenedRaised = false;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    bool _registeredLayout = false;
    int _interfaceLoads = 0;
    bool _shown = true;
};

} // namespace qor
