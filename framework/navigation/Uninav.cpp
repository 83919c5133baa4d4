#include "framework/navigation/Uninav.h"

#include "framework/ads/SkipAdPopup.h"
#include "framework/account/UserFlow.h"
#include "framework/ads/AdManager.h"
#include "framework/consent/ConsentManagement.h"
#include "framework/core/AppServicesHosts.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/UrlParts.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/UninavDropdowns.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetFeaturePayload.h"
#include "framework/records/GetPrizesResponse.h"
#include "framework/records/QorUser.h"
#include "framework/records/RewardsLevelsListResponse.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/TreasureChest.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/json/Record.h"
#include "engine/sdk/Services.h"
#include "engine/ui/CanvasGroup.h"

namespace qor
{

namespace
{

using Config = Responses::GetAppServicesConfigResponse;
using Role = Utils::AppServicesHosts::Role;

bool IsRegisteredLayoutLevel(Qor::UserRegLevels level)
{
    return level == Qor::UserRegLevels::MINI_REG || level == Qor::UserRegLevels::MINI_REG_PLUS ||
           level == Qor::UserRegLevels::FULL_REG_GOLD;
}

// True when `url` is https, names no user info and its host is one of the maker's hosts (any role,
// any environment).
bool IsMakersLink(const std::string& url)
{
    const std::optional<Utils::UrlParts> parts = Utils::UrlParts::Parse(url);
    if (!parts || parts->scheme != "https" || !parts->userInfo.empty())
        return false;
    const auto& hosts = Utils::AppServicesHosts::Current();
    for (Role role : {Role::AppServices, Role::Assets, Role::Promo, Role::StaticContent})
        if (hosts.IsHostOf(role, parts->host))
            return true;
    return false;
}

} // namespace

void Uninav::ResetStatics()
{
    Instance = nullptr;
    ConfigResponse.reset();
    QorUserLevelsList.clear();
    RedemptionUrl.clear();
    RedemptionCategoriesUrl.clear();
    // Swap out first: destroying a task may run code that queues again.
    std::deque<engine::Task<void>> dropped;
    dropped.swap(Actions);
    _initialized = false;
    _activeQueue = false;
    _externalRedemptionUrl.clear();
    _learnMoreUrl.clear();
    _nativeLevelUpEnabled = false;
}
VOR_REGISTER_STATICS("qor::Uninav", engine::StaticState::Layer::Framework, &Uninav::ResetStatics)

void Uninav::PopSkipAd(const std::string& adType, Qor::Action callBack, const std::string& adCount)
{
    using Objects::Controllers::AdManager::SkipAdPopup;
    SkipAdPopup* popup = SkipAdPopup::DefaultTemplate().Instantiate(nullptr, engine::Vector3::Zero());
    if (!popup)
        return;
    popup->Init(adType, "Ad Count: " + adCount, std::move(callBack));
}

// --- creation and start-up ----------------------------------------------------------------------------

void Uninav::Awake()
{
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void Uninav::Start()
{
    if (Instance != this)
        return;
    GetObject().SetName("Uninav");
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    // Invisible until an interface step or ShowUi brings the bar in.
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    _initialized = true;

    const engine::sdk::AdvertisingIdInfo advertisingId = engine::sdk::Services::JavaBridge().GetAdvertisingIdInfo();
    if (advertisingId.ok && !advertisingId.id.empty())
        Qor::DeviceId = advertisingId.id;
    else
        Qor::Log("Android Advertising Id Not Found", Qor::DebugLevel::Debug);
}

void Uninav::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

// --- the refresh ------------------------------------------------------------------------------------------

void Uninav::LoadUninav(bool resetHamburgerMenu)
{
    if (!resetHamburgerMenu && !_initialized)
        return;
    // A running automatic-dropdown run stops after its current step.
    _activeQueue = false;
    if (HamburgerMenu::Instance && HamburgerMenu::IsInitialized)
        Controller::AddToQueue(HamburgerMenu::Instance->SetUserData());
    Controller::AddToQueue(UserFlow::GetUserStatus());
    Actions.push_back(ShowTreasureChest());
    Controller::AddToQueue(LoadUninavData());
    Controller::AddToQueue(LoadConfig());
    if (LevelUpGame::Instance)
        Controller::AddToQueue(LevelUpGame::Instance->LoadLevelUpGame());
    if (DailyPrize::Instance && DailyPrize::IsInitialized)
        Controller::AddToQueue(DailyPrize::Instance->RefreshDailyPrize());
    if (RedemptionCenter::Instance && RedemptionCenter::IsInitialized)
        Controller::AddToQueue(RedemptionCenter::Instance->ResetPrizeData());
    Controller::AddToQueue(LoadInterface(resetHamburgerMenu));
}

engine::Task<void> Uninav::LoadUninavData()
{
    if (!Qor::IsConnected)
        co_return;
    Payloads::GetFeaturePayload payload;
    payload.features = "uninav,balance";
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "POST", Utils::Communication::AppServicesUrl("/v2/feature"), engine::json::ToJson(payload), true, true);
    const std::string text = co_await call;
    Responses::GetFeatureResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer))
        co_return;
    const Qor::UserPtr user = QorUserService::User;
    if (!user)
        co_return;

    // An answer without a balance leaves the balances as they are.
    if (answer.balance)
    {
        user->TokenBalance = answer.balance->tokens;
        user->AllTimeTokens = answer.balance->tokens_alltime;
    }
    if (!answer.uninav)
        co_return;
    if (answer.uninav->rewards_level && !answer.uninav->rewards_level->empty())
        RewardsLevelData = answer.uninav->rewards_level->front();
    engine::Task<void> welcome = Controller::RunOnHost(LoadWelcomeTokens(answer.uninav->welcome_tokens));
    co_await welcome;
    engine::Task<void> vip = Controller::RunOnHost(LoadVipStatus(answer.uninav->vip_status));
    co_await vip;
}

std::string Uninav::WithAccountParameters(const std::string& url)
{
    if (!IsMakersLink(url))
        return url;
    const Qor::UserPtr user = QorUserService::User;
    return Utils::Communication::AppendQueryParameters(url, {{"gmt", user ? user->Gmt : std::string{}},
                                                              {"emh", user ? user->Emh : std::string{}}});
}

engine::Task<void> Uninav::LoadConfig()
{
    if (!Qor::IsConnected)
        co_return;
    const std::optional<QorSettings::AppServicesAccess> access =
        QorSettings::Instance().GetAppServicesAccessByName(Qor::Env);
    const std::string clientId = access ? access->clientId : std::string{};
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "GET", Utils::Communication::HostUrl(Role::Assets, "/" + clientId + "/config/app.json"), {}, true, true);
    const std::string text = co_await call;
    auto config = std::make_shared<Config>();
    if (text.empty() || !engine::json::FromJson(text, *config))
        co_return;

    RedemptionUrl = config->config ? config->config->rewards_prize_feed_url : std::string{};
    RedemptionCategoriesUrl = config->config ? config->config->rewards_categories_feed_url : std::string{};
    const Config::AppServicesAppConfig params = config->app_params.value_or(Config::AppServicesAppConfig{});
    _nativeLevelUpEnabled = params.enableNativeLevelUp;
    if (QorUserLevelsList.empty())
        Controller::GetInstance()->StartTask(RefreshLevelsList());
    if (Qor::RedeemBtnClickEvent.Empty())
        Qor::RedeemBtnClickEvent = &Uninav::ExternalRedeemLink;

    const Config::RewardsLinks links = params.rewards_links.value_or(Config::RewardsLinks{});
    _externalRedemptionUrl = WithAccountParameters(links.rewards_redeem_url);
    _learnMoreUrl = WithAccountParameters(links.rewards_page_url);
    const std::string playNowUrl = WithAccountParameters(links.rewards_spin_wheel_game_url);
    const std::string vipPageUrl =
        WithAccountParameters(params.vip_links ? params.vip_links->vip_page_url : std::string{});
    const std::string privacyUrl = params.privacyPolicy;

    UninavDropdowns::SetOnlyHandler(privacyPolicyButton,
                                    [privacyUrl] { Qor::LaunchUrlClickEvent(privacyUrl, false, false); });
    UninavDropdowns::SetOnlyHandler(doNotSellButton, [] { ConsentManagement::OpenWebView(); });
    if (prizeDropdown)
        prizeDropdown->SetRedeemButton([] { Qor::RedeemLink(); });
    if (tokensDropdown)
        tokensDropdown->SetRedeemButton([] { Qor::RedeemLink(); });
    if (levelDropdown)
        levelDropdown->SetLearnMoreButton([] { Qor::LearnMoreLink(); });
    if (vipDropdown)
        vipDropdown->SetHelpButton([vipPageUrl] { Qor::LaunchUrlClickEvent(vipPageUrl, false, true); });
    if (levelUpDropdown)
        levelUpDropdown->SetPlayNowButton([this, playNowUrl] { PlayNow(playNowUrl); });

    ConfigResponse = config;
    AdManager::Init(*ConfigResponse);
    if (RewardsLevelData)
        Controller::AddToQueue(LoadRewardsLevelDetails(*RewardsLevelData));
    if (HamburgerMenu::Instance && HamburgerMenu::IsInitialized)
        Controller::AddToQueue(HamburgerMenu::Instance->UpdateProfileData());
    RedemptionCenter::PrizeListLoaded = [](const Responses::PrizeData& prize)
    {
        if (Instance)
            Controller::GetInstance()->StartTask(
                Instance->LoadFeaturedPrize(std::make_shared<const Responses::PrizeData>(prize)));
    };
}

void Uninav::PlayNow(const std::string& playNowUrl)
{
    if (LevelUpGame::Instance)
        LevelUpGame::Instance->PlaySoundEffect(LevelUpGame::SoundEffects::UISelect);
    if (_nativeLevelUpEnabled)
        Qor::LevelUpButtonClickedEvent.Invoke();
    else
        Qor::LaunchUrlClickEvent(playNowUrl, true, false);
}

engine::Task<void> Uninav::RefreshLevelsList()
{
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "GET", Utils::Communication::AppServicesUrl("/v1/rewards/levels"), {}, true, true);
    const std::string text = co_await call;
    Responses::RewardsLevelsListResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer))
        co_return;
    QorUserLevelsList.clear();
    // Always twelve entries, so that an index is a Qor::UserRewardsLevels value; a level the answer
    // lacks keeps empty details.
    for (const auto* level : {&answer.bronze, &answer.silver, &answer.gold, &answer.platinum, &answer.emerald,
                              &answer.amethyst, &answer.sapphire, &answer.ruby, &answer.diamond,
                              &answer.yellow_diamond, &answer.black_diamond, &answer.red_diamond})
        QorUserLevelsList.push_back(level->value_or(LevelDetails{}));
}

engine::Task<void> Uninav::LoadInterface(bool resetHamburgerMenu)
{
    if (!Qor::IsConnected)
        co_return;
    const Qor::UserPtr user = QorUserService::User;
    if (user && IsRegisteredLayoutLevel(user->RegLevel))
        LoadRegistered(resetHamburgerMenu);
    else
        LoadUnRegistered(resetHamburgerMenu);
    ++_interfaceLoads;
    Qor::UninavLoadedEvent.Invoke();
}

void Uninav::LoadRegistered(bool initLoad)
{
    if (initLoad && _canvasGroup)
        _canvasGroup->SetAlpha(1);
    _registeredLayout = true;
}

void Uninav::LoadUnRegistered(bool initLoad)
{
    if (initLoad && _canvasGroup)
        _canvasGroup->SetAlpha(1);
    _registeredLayout = false;
}

// --- what the refresh feeds ----------------------------------------------------------------------------

engine::Task<void> Uninav::LoadRewardsLevelDetails(Responses::GetFeatureResponse::RewardsLevelData /*response*/)
{
    co_return;
}

engine::Task<void> Uninav::LoadWelcomeTokens(std::optional<Responses::GetFeatureResponse::WelcomeTokensData> /*response*/)
{
    co_return;
}

engine::Task<void> Uninav::LoadVipStatus(std::optional<Responses::GetFeatureResponse::VipStatusData> /*response*/)
{
    co_return;
}

engine::Task<void> Uninav::LoadFeaturedPrize(std::shared_ptr<const Responses::PrizeData> /*prize*/)
{
    co_return;
}

// --- interface --------------------------------------------------------------------------------------------

void Uninav::ShowUi(float /*fadeTime*/)
{
    _shown = true;
    Controller::AddToQueue(LoadInterface(false));
}

void Uninav::HideUi(float /*fadeTime*/)
{
    _shown = false;
}

void Uninav::StartAutoDropdowns()
{
    const auto user = QorUserService::User;
    if (!user)
    {
        Qor::Log("StartAutoDropdowns called before a user was loaded", Qor::DebugLevel::Warning);
        return;
    }
    _activeQueue = true;
    Controller::AddToQueue(ProcessDropdowns());
    Qor::Track("Lobby_Ready", {{"URegLevel", engine::EnumName(user->RegLevel)}});
}

engine::Task<void> Uninav::ProcessDropdowns()
{
    // The dropdowns are not drawn yet: the run ends at once and leaves its steps for the next one.
    _activeQueue = false;
    Qor::AutoDropdownsFinishedEvent.Invoke();
    co_return;
}

engine::Task<void> Uninav::ShowTreasureChest()
{
    if (!ConfigResponse || (ConfigResponse->app_params && ConfigResponse->app_params->skip_daily_treasure_chest))
        co_return;
    if (!TreasureChest::IsInitialized || !TreasureChest::Instance)
        co_return;
    engine::Task<void> status = Controller::RunOnHost(TreasureChest::Instance->ChestStatusServerCall());
    co_await status;
    if (TreasureChest::Instance)
        TreasureChest::Instance->ShowChest();
}

void Uninav::CloseMenus()
{
    if (HamburgerMenu::Instance && HamburgerMenu::Instance->IsOpen())
        HamburgerMenu::Instance->HamburgerMenuClose();
}

void Uninav::RedeemLink()
{
    CloseMenus();
    std::string url;
    if (ConfigResponse && ConfigResponse->app_params && ConfigResponse->app_params->rewards_links)
        url = ConfigResponse->app_params->rewards_links->rewards_redeem_url;
    Qor::RedeemBtnClickEvent.Invoke(url);
    Qor::RedemptionCenterOpenedEvent.Invoke();
}

void Uninav::ExternalRedeemLink(const std::string& redeemUrl)
{
    Qor::LaunchUrlClickEvent(redeemUrl, false, false);
}

void Uninav::LearnMoreLink()
{
    CloseMenus();
    Qor::LaunchUrlClickEvent(_learnMoreUrl, false, true);
}

void Uninav::InitUtilityButton(Qor::Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                               const std::string& adaCopy)
{
    _utilityAction = std::move(callback);
    _utilityImage = std::move(buttonBg);
    _utilityCopy = adaCopy;
}

void Uninav::ClickUtilityButton()
{
    if (_utilityAction)
        _utilityAction();
}

} // namespace qor
