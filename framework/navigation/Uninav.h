#pragma once

#include "framework/core/Qor.h"
#include "framework/records/GetFeatureResponse.h"
#include "framework/records/RewardsLevelDetailsResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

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
    engine::Handle<engine::ui::Button> privacyPolicyButton;
    engine::Handle<engine::ui::Button> doNotSellButton;
    engine::Handle<UninavDropdowns::LevelDropdown> levelDropdown;
    engine::Handle<UninavDropdowns::LevelUpDropdown> levelUpDropdown;
    engine::Handle<UninavDropdowns::WelcomeTokensDropdown> welcomeTokensDropdown;
    engine::Handle<UninavDropdowns::TokensDropdown> tokensDropdown;
    engine::Handle<UninavDropdowns::PrizeDropdown> prizeDropdown;
    engine::Handle<UninavDropdowns::VipDropdown> vipDropdown;
    // Rewards buttons for registered and for logged-out users (scene objects).
    engine::Object* rewardsBtn = nullptr;
    engine::Object* loggedOutRewardsBtn = nullptr;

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

    void LoadRegistered(bool initLoad);
    void LoadUnRegistered(bool initLoad);
    // Which layout the last interface step chose, and how many interface steps have run.
    bool ShowsRegisteredLayout() const { return _registeredLayout; }
    int InterfaceLoads() const { return _interfaceLoads; }

    void ShowUi(float fadeTime);
    void HideUi(float fadeTime);
    bool IsShown() const { return _shown; }
    // Starts the queue of automatic dropdowns; needs a loaded user.
    void StartAutoDropdowns();
    // The skip-ad notice shown instead of an ad; closing it runs callBack.
    void PopSkipAd(const std::string& adType, Qor::Action callBack, const std::string& adCount);
    bool AutoDropdownsActive() const { return _activeQueue; }
    static engine::Task<void> ShowTreasureChest();
    void RedeemLink();
    void LearnMoreLink();
    // The default handler of the hub's redeem button until the token exchange installs its own.
    static void ExternalRedeemLink(const std::string& redeemUrl);
    void BlockerBtnClick() {}
    void InitUtilityButton(Qor::Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                           const std::string& adaCopy);
    void ShowUtilityButton() { _utilityButtonShown = true; }
    void HideUtilityButton() { _utilityButtonShown = false; }
    bool UtilityButtonShown() const { return _utilityButtonShown; }
    // Runs the utility button's action (a tap on either bar's copy of the button).
    void ClickUtilityButton();
    static bool AppTrackingTransparencyActive() { return false; }
    static void RequestIdfa(const std::string& /*variantName*/) {}

    // What the rewards-level, VIP, welcome-token and featured-prize steps show.
    engine::Task<void> LoadRewardsLevelDetails(Responses::GetFeatureResponse::RewardsLevelData response);
    engine::Task<void> LoadWelcomeTokens(std::optional<Responses::GetFeatureResponse::WelcomeTokensData> response);
    engine::Task<void> LoadVipStatus(std::optional<Responses::GetFeatureResponse::VipStatusData> response);
    engine::Task<void> LoadFeaturedPrize(std::shared_ptr<const Responses::PrizeData> prize);

    // `url` with gmt and emh appended when it is an https link of the maker's hosts; other links
    // stay as they are, so the account ids never go to another site.
    static std::string WithAccountParameters(const std::string& url);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> ProcessDropdowns();
    void CloseMenus();
    void PlayNow(const std::string& playNowUrl);

    static inline bool _initialized = false;
    static inline bool _activeQueue = false;
    static inline std::string _externalRedemptionUrl;
    static inline std::string _learnMoreUrl;
    static inline bool _nativeLevelUpEnabled = false;
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
    bool _registeredLayout = false;
    int _interfaceLoads = 0;
    bool _shown = true;
    bool _utilityButtonShown = false;
    Qor::Action _utilityAction;
    std::shared_ptr<engine::ui::Sprite> _utilityImage;
    std::string _utilityCopy;
};

} // namespace qor
