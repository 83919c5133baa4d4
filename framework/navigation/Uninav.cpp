/*
 * Runs the navigation bar: its two button rows, its dropdowns and the data they show. LoadUninav
 * puts the server calls on the controller's queue, with LoadInterface last, which picks the row
 * for the current user. Taps on the bar and automatic pops meet in UninavBtnClick, which uses the
 * static _currentDropdown and _dropDownAnimating to let one dropdown move at a time. Automatic
 * pops wait in a second queue, Actions, which Process works through once StartAutoDropdowns has
 * been called. Shared state is static and goes back to its start values in ResetStatics.
 */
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
#include "framework/navigation/UniNavUtilityButtonController.h"
#include "framework/navigation/UninavDropdowns.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetFeaturePayload.h"
#include "framework/records/GetPrizesResponse.h"
#include "framework/records/GetVipAlertShownPayload.h"
#include "framework/records/GetVipAlertShownResponse.h"
#include "framework/records/QorUser.h"
#include "framework/records/RewardsLevelsListResponse.h"
#include "framework/rewards/LevelUpGame.h"
#include "framework/rewards/TreasureChest.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/json/Record.h"
#include "engine/sdk/Services.h"
#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Log.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <utility>

namespace qor
{

namespace
{

using Config = Responses::GetAppServicesConfigResponse;
using Role = Utils::AppServicesHosts::Role;

// Picks the row in LoadInterface: these three levels get the logged-in row. Any other level, Guest
// included, gets the logged-out row with its sign-in and register buttons.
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

// The fades of the bar's own parts.
constexpr float kFadeSeconds = 0.25f;
// How long an automatic pop stays open before its close call.
constexpr float kPopSeconds = 2.75f;
constexpr float kLevelUpPopSeconds = 3.5f;

// Like the small helpers after it, this ignores an unset handle, so a layout that lacks a part
// needs no check at the call site.
void SetGroup(const engine::Handle<engine::access::AccessibleGroupRoot>& group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

void SetGroupButton(const engine::Handle<engine::access::AccessibleButton>& button, bool on)
{
    if (button)
        button->SetEnabled(on);
}

// Replaces the handlers of the button on `object`.
void SetOnlyHandler(engine::Object* object, Qor::Action onClick)
{
    if (object)
        UninavDropdowns::SetOnlyHandler(engine::Handle<engine::ui::Button>(object->GetComponent<engine::ui::Button>()),
                                        std::move(onClick));
}

void Write(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

void Tint(const engine::Handle<engine::ui::Image>& image, engine::Color color)
{
    if (image)
        image->SetColor(color);
}

void Tint(const engine::Handle<engine::text::Label>& label, engine::Color color)
{
    if (label)
        label->SetColor(color);
}

// A level colour: a hash sign and six or eight hexadecimal digits, or an HTML colour name.
std::optional<engine::Color> ParseLevelColor(const std::string& text)
{
    // With a leading hash the length must be 7 or 9, counting the hash: "#1A2B3C" goes on to the
    // parser, while the short form "#FFF" has 4 characters and gives no colour. Text without a
    // hash goes on as a possible colour name.
    if (!text.empty() && text.front() == '#' && text.size() != 7 && text.size() != 9)
        return std::nullopt;
    return engine::Color::FromHtml(text);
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
    // The old tasks now sit in the local deque, which is destroyed on return. By then each field
    // below has its start value, so code run by a task's destruction meets the reset state and an
    // empty Actions.
    dropped.swap(Actions);
    _initialized = false;
    _activeQueue = false;
    _externalRedemptionUrl.clear();
    _learnMoreUrl.clear();
    _nativeLevelUpEnabled = false;
    _dropDownAnimating = false;
    _currentDropdown = nullptr;
    _currentDropdownClosedEvent = nullptr;
    _hamburgerBackBtnClickEvent = nullptr;
    _redemptionOpenedRaised = false;
    RewardIconImageTexture.reset();
    RewardHexColor = engine::Color{0, 0, 0, 0};
    VipBadgeType = 0;
}
VOR_REGISTER_STATICS("qor::Uninav", engine::StaticState::Layer::Framework, &Uninav::ResetStatics)

// --- creation and start-up ----------------------------------------------------------------------------

void Uninav::Awake()
{
    // The first bar to wake up stays the instance. A later one asks for its own destruction and
    // leaves Instance pointing at the first.
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
}

void Uninav::Start()
{
    // If Start still runs on a duplicate that Awake has given up, it ends here, before it can set
    // up handlers or mark the bar as initialized.
    if (Instance != this)
        return;
    GetObject().SetName("Uninav");
    _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    // Invisible until an interface step or ShowUi brings the bar in.
    if (_canvasGroup)
        _canvasGroup->SetAlpha(0);
    UninavDropdowns::SetOnlyHandler(hamburgerButton, [this] { HamburgerBtnClick(); });
    // Puts the two buttons, which share one place, into a known state: hamburger shown and
    // enabled, back button hidden and disabled.
    SwapToHamburger();
    UninavDropdowns::SetOnlyHandler(backButton, [this] { HamburgerBackBtnClick(); });
    if (dropdownBlocker)
    {
        // The blocker starts transparent and lets taps through. FadeDropdownBlocker turns it on
        // when a dropdown opens.
        dropdownBlocker->SetAlpha(0);
        dropdownBlocker->SetInteractable(false);
        dropdownBlocker->SetBlocksRaycasts(false);
    }
    for (const auto& background : buttonBackgrounds)
        if (background)
            background->SetAlpha(0);
    // From here on LoadUninav(false) is accepted. Before this point only LoadUninav(true) gets
    // past its first check.
    _initialized = true;

    const engine::sdk::AdvertisingIdInfo advertisingId = engine::sdk::Services::JavaBridge().GetAdvertisingIdInfo();
    // DeviceId is replaced only by a successful, non-empty answer; otherwise it keeps the value it
    // had.
    if (advertisingId.ok && !advertisingId.id.empty())
        Qor::DeviceId = advertisingId.id;
    else
        Qor::Log("Android Advertising Id Not Found", Qor::DebugLevel::Debug);
}

void Uninav::OnDestroy()
{
    // The check matters for duplicates: when one of them is destroyed, the live bar must stay
    // reachable through Instance.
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
    // Each screen is refreshed only when it exists and has finished its own set-up, so a bar
    // without some of them still loads the rest.
    if (HamburgerMenu::Instance && HamburgerMenu::IsInitialized)
        Controller::AddToQueue(HamburgerMenu::Instance->SetUserData());
    // The user status is queued ahead of the data and the interface because both read
    // QorUserService::User: the first to store balances, the second to choose the row.
    Controller::AddToQueue(UserFlow::GetUserStatus());
    // This goes to Actions, not to the controller's queue, so it waits for Process. It is added
    // before LoadUninavData is queued, which puts the chest ahead of the welcome and VIP pops that
    // this refresh may add.
    Actions.push_back(ShowTreasureChest());
    Controller::AddToQueue(LoadUninavData());
    Controller::AddToQueue(LoadConfig());
    if (LevelUpGame::Instance)
        Controller::AddToQueue(LevelUpGame::Instance->LoadLevelUpGame());
    if (DailyPrize::Instance && DailyPrize::IsInitialized)
        Controller::AddToQueue(DailyPrize::Instance->RefreshDailyPrize());
    if (RedemptionCenter::Instance && RedemptionCenter::IsInitialized)
        Controller::AddToQueue(RedemptionCenter::Instance->ResetPrizeData());
    // Queued after the configuration, because LoadUnRegistered takes the upsell text for the menu
    // from ConfigResponse.
    Controller::AddToQueue(LoadInterface(resetHamburgerMenu));
}

engine::Task<void> Uninav::LoadUninavData()
{
    if (!Qor::IsConnected)
        co_return;
    Payloads::GetFeaturePayload payload;
    // One call asks for two features. The balance part fills the token amounts; the uninav part
    // carries the rewards level, the welcome tokens and the VIP status.
    payload.features = "uninav,balance";
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "POST", Utils::Communication::AppServicesUrl("/v2/feature"), engine::json::ToJson(payload), true, true);
    const std::string text = co_await call;
    Responses::GetFeatureResponse answer;
    // An empty or unreadable answer ends the step here, with the user, the level data and the
    // dropdowns unchanged.
    if (text.empty() || !engine::json::FromJson(text, answer))
        co_return;
    // The user is read after the call, not before it, since the signed-in user can change or go
    // away while the answer is awaited.
    const Qor::UserPtr user = QorUserService::User;
    if (!user)
        co_return;

    // An answer without a balance leaves the balances as they are.
    if (answer.balance)
    {
        user->TokenBalance = answer.balance->tokens;
        user->AllTimeTokens = answer.balance->tokens_alltime;
        if (prizeDropdown)
            Write(prizeDropdown->amount, engine::Culture::Current().FormatInteger(user->TokenBalance, "N0"));
    }
    if (!answer.uninav)
        co_return;
    // The level is only stored here; LoadConfig queues the work on it once the configuration is
    // in. An answer without a level keeps the data of an earlier refresh, which LoadConfig will
    // then use again.
    if (answer.uninav->rewards_level && !answer.uninav->rewards_level->empty())
        RewardsLevelData = answer.uninav->rewards_level->front();
    // The two steps are awaited one after the other, so a welcome pop enters Actions before a VIP
    // pop and is shown first.
    engine::Task<void> welcome = Controller::RunOnHost(LoadWelcomeTokens(answer.uninav->welcome_tokens));
    co_await welcome;
    engine::Task<void> vip = Controller::RunOnHost(LoadVipStatus(answer.uninav->vip_status));
    co_await vip;
}

std::string Uninav::WithAccountParameters(const std::string& url)
{
    // The two account values are added only to links that pass IsMakersLink; any other link comes
    // back unchanged and carries no account data.
    if (!IsMakersLink(url))
        return url;
    const Qor::UserPtr user = QorUserService::User;
    // Without a user both parameters are still passed on, with empty values.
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
    // The path is built from the client id of the current environment: an id of "abc" gives
    // "/abc/config/app.json" on the assets host.
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "GET", Utils::Communication::HostUrl(Role::Assets, "/" + clientId + "/config/app.json"), {}, true, true);
    const std::string text = co_await call;
    // The answer is read into a fresh object, so a failed call or broken JSON leaves the previous
    // ConfigResponse, links and button handlers in force.
    auto config = std::make_shared<Config>();
    if (text.empty() || !engine::json::FromJson(text, *config))
        co_return;

    RedemptionUrl = config->config ? config->config->rewards_prize_feed_url : std::string{};
    RedemptionCategoriesUrl = config->config ? config->config->rewards_categories_feed_url : std::string{};
    // A configuration without app_params counts as one with default values, so the code below
    // needs no further checks and the handlers are set in either case.
    const Config::AppServicesAppConfig params = config->app_params.value_or(Config::AppServicesAppConfig{});
    _nativeLevelUpEnabled = params.enableNativeLevelUp;
    // The list is fetched only while it is empty. Once filled it stays until ResetStatics; after a
    // failed fetch the next configuration load tries again.
    if (QorUserLevelsList.empty())
        Controller::GetInstance()->StartTask(RefreshLevelsList());
    // The default handler goes in only when the event has none, so a handler set by the game
    // before this point is kept.
    if (Qor::RedeemBtnClickEvent.Empty())
        Qor::RedeemBtnClickEvent = &Uninav::ExternalRedeemLink;

    const Config::RewardsLinks links = params.rewards_links.value_or(Config::RewardsLinks{});
    // The account parameters are fixed here with the user of this moment. After a change of user
    // the stored links keep the old values until LoadConfig has run again.
    _externalRedemptionUrl = WithAccountParameters(links.rewards_redeem_url);
    _learnMoreUrl = WithAccountParameters(links.rewards_page_url);
    const std::string playNowUrl = WithAccountParameters(links.rewards_spin_wheel_game_url);
    const std::string vipPageUrl =
        WithAccountParameters(params.vip_links ? params.vip_links->vip_page_url : std::string{});
    const std::string privacyUrl = params.privacyPolicy;

    // The handlers hold their own copies of the links, because the locals of this coroutine are
    // gone by the time a button is tapped.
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

    // Published before the steps that need it: AdManager takes it right away, and
    // LoadRewardsLevelDetails reads its automatic-pop settings.
    ConfigResponse = config;
    AdManager::Init(*ConfigResponse);
    // Queued here and not where the level arrives, since the details depend on
    // _nativeLevelUpEnabled and ConfigResponse, both set above.
    if (RewardsLevelData)
        Controller::AddToQueue(LoadRewardsLevelDetails(*RewardsLevelData));
    if (HamburgerMenu::Instance && HamburgerMenu::IsInitialized)
        Controller::AddToQueue(HamburgerMenu::Instance->UpdateProfileData());
    // The callback is static and can outlive the bar. It therefore looks up Instance when a prize
    // arrives instead of capturing this.
    RedemptionCenter::PrizeListLoaded = [](std::shared_ptr<const Responses::PrizeData> prize)
    {
        if (Instance)
            Controller::GetInstance()->StartTask(Instance->LoadFeaturedPrize(std::move(prize)));
    };
}

void Uninav::PlayNow(const std::string& playNowUrl)
{
    if (LevelUpGame::Instance)
        LevelUpGame::Instance->PlaySoundEffect(LevelUpGame::SoundEffects::UISelect);
    // With the native wheel enabled the game is told through an event and starts it itself;
    // otherwise the configured page is opened.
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
    // The old list is cleared only after the new answer has been read, so a failed refresh keeps
    // the earlier entries.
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
    // Without a connection the row stays as it is and UninavLoadedEvent is not raised, so a
    // listener cannot count on one event for each request.
    if (!Qor::IsConnected)
        co_return;
    UninavDropdowns::SetOnlyHandler(dropdownBlockerButton, [this] { BlockerBtnClick(); });
    const Qor::UserPtr user = QorUserService::User;
    // Both branches set the complete state of all three rows, so switching between them needs no
    // clean-up of the previous layout.
    if (user && IsRegisteredLayoutLevel(user->RegLevel))
        LoadRegistered(resetHamburgerMenu);
    else
        LoadUnRegistered(resetHamburgerMenu);
    ++_interfaceLoads;
    Qor::UninavLoadedEvent.Invoke();
}

// --- layouts ----------------------------------------------------------------------------------------------

void Uninav::ShowRow(engine::ui::CanvasGroup* row, bool shown)
{
    if (!row)
        return;
    // Alpha alone would leave an invisible row that still takes taps, so the three settings change
    // together.
    row->SetAlpha(shown ? 1.0f : 0.0f);
    row->SetInteractable(shown);
    row->SetBlocksRaycasts(shown);
}

// Changes only the transparency; whether the bar takes taps is up to ShowUi and HideUi. A running
// fade is stopped first, otherwise two tweens would write the same alpha. With defaultEase set,
// the curve is left to the tween library.
void Uninav::FadeBar(float alpha, float seconds, bool defaultEase)
{
    if (!_canvasGroup)
        return;
    engine::Tweens::Kill(_canvasGroup.Get());
    engine::Tween fade = engine::ui::UiTweens::Fade(*_canvasGroup, alpha, seconds);
    if (!defaultEase)
        fade.SetEase(engine::Ease::OutCubic);
}

// Safe to repeat on each refresh as far as handlers go: SetOnlyHandler replaces the earlier one,
// so a tap does not run its action several times. The bar fades in only when initLoad is set.
void Uninav::LoadRegistered(bool initLoad)
{
    if (initLoad)
        FadeBar(1, kFadeSeconds, false);
    ShowRow(loggedOutButtons.Get(), false);
    SetGroup(loggedInAccessibleGroup, true);
    SetGroup(loggedOutAccessibleGroup, false);
    ShowRow(upgradeButtons.Get(), false);
    ShowRow(loggedInButtons.Get(), true);
    SetOnlyHandler(rewardsBtn, [this] { RewardsBtnClick(); });
    if (vipButton)
        UninavDropdowns::SetOnlyHandler(vipButton->vipBtn, [this] { VipBtnClick(); });
    UninavDropdowns::SetOnlyHandler(tokensButton, [this] { TokensBtnClick(); });
    _registeredLayout = true;
}

void Uninav::LoadUnRegistered(bool initLoad)
{
    if (initLoad)
        FadeBar(1, kFadeSeconds, false);
    ShowRow(loggedOutButtons.Get(), true);
    SetGroup(loggedInAccessibleGroup, false);
    SetGroup(loggedOutAccessibleGroup, true);
    ShowRow(upgradeButtons.Get(), false);
    ShowRow(loggedInButtons.Get(), false);
    SetOnlyHandler(loggedOutRewardsBtn, [this] { RewardsBtnClick(); });
    UninavDropdowns::SetOnlyHandler(signInButton, &Uninav::SignInBtnClick);
    UninavDropdowns::SetOnlyHandler(registerButton, &Uninav::RegisterBtnClick);
    // The upsell text comes from the configuration, so it is passed on only once that has loaded
    // and the menu has finished its set-up.
    if (HamburgerMenu::Instance && HamburgerMenu::IsInitialized && ConfigResponse && ConfigResponse->app_params)
        HamburgerMenu::Instance->UpdateUpsellCopy(ConfigResponse->app_params->createProfileUpsell);
    _registeredLayout = false;
}

void Uninav::ShowUi(float fadeTime)
{
    FadeBar(1, fadeTime, true);
    if (_canvasGroup)
    {
        // Taps are accepted at once and do not wait for the end of the fade.
        _canvasGroup->SetInteractable(true);
        _canvasGroup->SetBlocksRaycasts(true);
    }
    SetGroup(accessibleUIGroupRoot, true);
    SetGroup(navLinksAccessibleGroup, true);
    _shown = true;
    // HideUi switched off the accessibility groups of both rows, and the layout step turns the one
    // that fits the user back on. Passing false keeps that step from replacing the fade started
    // above, which may have another length.
    Controller::AddToQueue(LoadInterface(false));
}

// Input and accessibility are switched off immediately, so nothing on the bar can be activated
// while it is still fading out.
void Uninav::HideUi(float fadeTime)
{
    FadeBar(0, fadeTime, true);
    SetGroup(loggedInAccessibleGroup, false);
    SetGroup(loggedOutAccessibleGroup, false);
    SetGroup(accessibleUIGroupRoot, false);
    SetGroup(navLinksAccessibleGroup, false);
    if (_canvasGroup)
    {
        _canvasGroup->SetInteractable(false);
        _canvasGroup->SetBlocksRaycasts(false);
    }
    _shown = false;
}

// --- blocker, hamburger and back buttons ---------------------------------------------------------------

void Uninav::ToggleBlocker(bool status, const std::string& copy)
{
    // An empty text means keep the current one, so a caller can hide the blocker without wiping
    // its message.
    if (!copy.empty() && frameworkBlockerText)
        frameworkBlockerText->SetText(copy);
    if (!frameworkBlocker)
        return;
    engine::Tweens::Kill(frameworkBlocker.Get());
    // The bar may be destroyed during the fade. The completion callback therefore holds a handle
    // and checks it before touching a member.
    engine::Handle<Uninav> self(this);
    engine::ui::UiTweens::Fade(*frameworkBlocker, status ? 1.0f : 0.0f, kFadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [self, status]
            {
                if (!self)
                    return;
                // Input and accessibility follow the fade: a blocker fading in starts to catch
                // taps only when it is fully visible, and one fading out catches them until it is
                // gone.
                SetGroup(self->frameworkBlockerAccessibleGroup, status);
                if (self->frameworkBlocker)
                {
                    self->frameworkBlocker->SetInteractable(status);
                    self->frameworkBlocker->SetBlocksRaycasts(status);
                }
            });
}

void Uninav::ShowBackBtn(Qor::Action callback)
{
    SetGroupButton(backAccessibleButton, true);
    SetGroupButton(hamburgerAccessibleButton, false);
    ShowRow(backButtonGroup.Get(), true);
    ShowRow(hamburgerButtonGroup.Get(), false);
    // The callback is kept until the next ShowBackBtn or ResetStatics. SwapToHamburger hides the
    // back button but does not clear it, and UtilityClose relies on that to leave the current
    // screen.
    _hamburgerBackBtnClickEvent = std::move(callback);
}

void Uninav::SwapToHamburger()
{
    ShowRow(backButtonGroup.Get(), false);
    SetGroupButton(backAccessibleButton, false);
    ShowRow(hamburgerButtonGroup.Get(), true);
    SetGroupButton(hamburgerAccessibleButton, true);
}

void Uninav::HamburgerBtnClick()
{
    SwapToHamburger();
    if (HamburgerMenu::Instance)
        HamburgerMenu::Instance->HamburgerBtnClick();
}

void Uninav::HamburgerBackBtnClick()
{
    // The swap comes before the callback, so a callback that calls ShowBackBtn for a previous
    // screen ends with the back button visible.
    SwapToHamburger();
    // The callback stays for the next tap.
    if (_hamburgerBackBtnClickEvent)
    {
        // A copy is run because the callback may itself call ShowBackBtn, which replaces the
        // stored function while it is still executing.
        Qor::Action callback = _hamburgerBackBtnClickEvent;
        callback();
    }
}

// --- account buttons ---------------------------------------------------------------------------------------

void Uninav::SignInBtnClick()
{
    // As with the other account buttons, the game's event is raised first and regardless of the
    // framework's own flow, which opens its form only when it is set up.
    Qor::SignInButtonClickedEvent.Invoke();
    if (UserFlow::UserFlowInitialized && UserFlow::Instance)
        UserFlow::Instance->LoadLogin();
}

void Uninav::SignOutBtnClick()
{
    Qor::SignOutButtonClickedEvent.Invoke();
    // LogOut is static, so unlike the other account buttons this needs no UserFlow instance.
    if (UserFlow::UserFlowInitialized)
        UserFlow::LogOut();
}

void Uninav::RegisterBtnClick()
{
    Qor::RegisterButtonClickedEvent.Invoke();
    if (UserFlow::UserFlowInitialized && UserFlow::Instance)
        UserFlow::Instance->LoadDefaultRegistrationForm();
}

void Uninav::CompleteRegisterBtnClick()
{
    Qor::CompleteRegisterButtonClickedEvent.Invoke();
    if (UserFlow::UserFlowInitialized && UserFlow::Instance)
        UserFlow::Instance->LoadRegistrationForm(Qor::UserRegLevels::FULL_REG_GOLD);
}

// Opens the same FULL_REG_GOLD form as CompleteRegisterBtnClick. The two differ only in the event
// they raise, so listeners can tell them apart.
void Uninav::FullRegisterBtnClick()
{
    Qor::FullRegisterButtonClickedEvent.Invoke();
    if (UserFlow::UserFlowInitialized && UserFlow::Instance)
        UserFlow::Instance->LoadRegistrationForm(Qor::UserRegLevels::FULL_REG_GOLD);
}

// --- the utility button ------------------------------------------------------------------------------------

void Uninav::InitUtilityButton(Qor::Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                               const std::string& adaCopy)
{
    // The utility buttons store this action, so it holds a handle and does nothing once the bar is
    // gone.
    engine::Handle<Uninav> self(this);
    Qor::Action close = [self]
    {
        if (self)
            self->UtilityClose();
    };
    // Both rows get the same image, text and actions, so the button looks and works alike
    // whichever layout LoadInterface chooses.
    for (const auto& button : {loggedInUtilityButton, loggedOutUtilityButton})
        if (button)
            button->InitButton(callback, close, buttonBg, adaCopy);
}

void Uninav::ShowUtilityButton()
{
    // Both buttons are switched, including the one in the hidden row, so the state is already
    // right when the layout changes.
    for (const auto& button : {loggedInUtilityButton, loggedOutUtilityButton})
        if (button)
            button->ShowButton();
}

void Uninav::HideUtilityButton()
{
    for (const auto& button : {loggedInUtilityButton, loggedOutUtilityButton})
        if (button)
            button->HideButton();
}

void Uninav::UtilityClose()
{
    // Runs the stored back callback as if the back button had been tapped, which leaves the screen
    // that registered it.
    HamburgerBackBtnClick();
    // The dropdown blocker stays as it is.
    if (_currentDropdown)
        CloseOpenDropdown();
}

// --- rewards links -----------------------------------------------------------------------------------------

void Uninav::CloseMenus()
{
    if (HamburgerMenu::Instance && HamburgerMenu::Instance->IsOpen())
        HamburgerMenu::Instance->HamburgerMenuClose();
}

void Uninav::RedeemLink()
{
    ClearDropdown();
    CloseMenus();
    // The flag tells whether the handler raised the opened event itself. With the default handler,
    // ExternalRedeemLink raises it and sets the flag, so the check below skips it. With a game's
    // handler that does not call ExternalRedeemLink the flag stays false and the event is raised
    // here.
    _redemptionOpenedRaised = false;
    Qor::RedeemBtnClickEvent.Invoke(_externalRedemptionUrl);
    // The default handler raised it already: once per tap.
    if (!_redemptionOpenedRaised)
        Qor::RedemptionCenterOpenedEvent.Invoke();
    _redemptionOpenedRaised = false;
}

void Uninav::ExternalRedeemLink(const std::string& redeemUrl)
{
    Qor::LaunchUrlClickEvent(redeemUrl, false, false);
    Qor::RedemptionCenterOpenedEvent.Invoke();
    _redemptionOpenedRaised = true;
}

void Uninav::LearnMoreLink()
{
    // Dropdown and menu are closed before the page opens, so neither is still in the way when the
    // player returns.
    ClearDropdown();
    CloseMenus();
    Qor::LaunchUrlClickEvent(_learnMoreUrl, false, true);
}

void Uninav::PopSkipAd(const std::string& adType, Qor::Action callBack, const std::string& adCount)
{
    using Objects::Controllers::AdManager::SkipAdPopup;
    SkipAdPopup* popup = SkipAdPopup::DefaultTemplate().Instantiate(nullptr, engine::Vector3::Zero());
    if (!popup)
        return;
    popup->Init(adType, "Ad Count: " + adCount, std::move(callBack));
}

// --- the dropdown machine ----------------------------------------------------------------------------------

void Uninav::RewardsBtnClick()
{
    // Both final arguments are false, which makes the tap a toggle: it opens the dropdown, closes
    // it if it is already open, or swaps it for another open one.
    UninavBtnClick(prizeDropdown.Get(), "Rewards", &Qor::PrizeButtonClickedEvent, &Qor::PrizeDropdownOpenedEvent,
                   &Qor::PrizeDropdownClosedEvent, false, false);
}

void Uninav::TokensBtnClick()
{
    UninavBtnClick(tokensDropdown.Get(), "Tokens", &Qor::TokensButtonClickedEvent, &Qor::TokensDropdownOpenedEvent,
                   &Qor::TokensDropdownClosedEvent, false, false);
}

void Uninav::VipBtnClick()
{
    UninavBtnClick(vipDropdown.Get(), "VIP", &Qor::VipButtonClickedEvent, &Qor::VipDropdownOpenedEvent,
                   &Qor::VipDropdownClosedEvent, false, false);
}

// Fading in blocks taps on the game at once. Fading out has two forms: with stopTapsAtOnce the
// game can be used immediately, without it the blocker goes on catching taps until it is
// invisible.
void Uninav::FadeDropdownBlocker(bool in, bool stopTapsAtOnce)
{
    if (!dropdownBlocker)
        return;
    engine::Tweens::Kill(dropdownBlocker.Get());
    if (in)
    {
        dropdownBlocker->SetBlocksRaycasts(true);
        dropdownBlocker->SetInteractable(true);
    }
    else if (stopTapsAtOnce)
    {
        dropdownBlocker->SetBlocksRaycasts(false);
        dropdownBlocker->SetInteractable(false);
    }
    // The completion callback needs only the blocker, so it holds a handle to that and does not
    // depend on the bar.
    engine::Handle<engine::ui::CanvasGroup> blocker = dropdownBlocker;
    engine::Tween fade = engine::ui::UiTweens::Fade(*dropdownBlocker, in ? 1.0f : 0.0f, kFadeSeconds)
                             .SetEase(engine::Ease::OutCubic);
    if (!in && !stopTapsAtOnce)
        fade.OnComplete(
            [blocker]
            {
                if (!blocker)
                    return;
                blocker->SetBlocksRaycasts(false);
                blocker->SetInteractable(false);
            });
}

void Uninav::CloseOpenDropdown()
{
    UninavDropdowns::UninavDropdown* open = _currentDropdown.Get();
    if (!open)
        return;
    _dropDownAnimating = true;
    open->CloseDropdown().OnComplete(
        []
        {
            // The event is taken out, and the animation flag and current dropdown are cleared,
            // before listeners are called. A listener may thus open a dropdown at once and finds
            // the machine idle.
            engine::Event<>* closed = std::exchange(_currentDropdownClosedEvent, nullptr);
            _dropDownAnimating = false;
            _currentDropdown = nullptr;
            if (closed)
                closed->Invoke();
        });
}

// The single entry for opening, closing and swapping. Taps leave both flags false. Pop sets
// onlyOpen for its first call and onlyClose for its second, so it never toggles. An empty
// trackingName skips tracking and a null clickedEvent raises nothing, which suits pops and the
// second half of a swap, where no one tapped.
void Uninav::UninavBtnClick(UninavDropdowns::UninavDropdown* dropdown, const std::string& trackingName,
                            engine::Event<>* clickedEvent, engine::Event<>* openedEvent, engine::Event<>* closedEvent,
                            bool onlyOpen, bool onlyClose)
{
    if (!trackingName.empty())
        Qor::Track("Universal_Navigation_Tap", {{"Option", trackingName}});
    if (!dropdown)
        return;
    dropdown->EnableAccessibility();
    UninavDropdowns::UninavDropdown* open = _currentDropdown.Get();
    if (open)
        open->DisableAccessibility();
    if (clickedEvent)
        clickedEvent->Invoke();
    // While a dropdown is sliding the request is dropped, not queued. The tap has been tracked and
    // its clicked event raised by then, so these count taps and not openings.
    if (_dropDownAnimating)
        return;

    if (open == dropdown)
    {
        // An automatic pop found its dropdown already opened by the player, so it must not close
        // it.
        if (onlyOpen)
            return;
        _dropDownAnimating = true;
        dropdown->CloseDropdown().OnComplete(
            [closedEvent]
            {
                _dropDownAnimating = false;
                _currentDropdown = nullptr;
                _currentDropdownClosedEvent = nullptr;
                if (closedEvent)
                    closedEvent->Invoke();
            });
        // The blocker fades alongside the slide and goes on catching taps until it is gone.
        FadeDropdownBlocker(false, false);
        return;
    }
    if (open)
    {
        // The closing half of a pop found another dropdown open, one the player chose in the
        // meantime, and leaves it alone.
        if (onlyClose)
            return;
        // A swap. With the prize dropdown open and the tokens button tapped, the prize dropdown
        // slides shut, its closed event is raised, and then this method is called again to open
        // the tokens dropdown. The blocker is not faded out in between.
        _dropDownAnimating = true;
        engine::Handle<Uninav> self(this);
        engine::Handle<UninavDropdowns::UninavDropdown> target(dropdown);
        open->CloseDropdown().OnComplete(
            [self, target, openedEvent, closedEvent]
            {
                // This is the closed event stored when the old dropdown opened. The closedEvent
                // parameter belongs to the new dropdown and is only passed on.
                engine::Event<>* previousClosed = std::exchange(_currentDropdownClosedEvent, nullptr);
                _dropDownAnimating = false;
                _currentDropdown = nullptr;
                if (previousClosed)
                    previousClosed->Invoke();
                // With _currentDropdown cleared, the second call goes on to the opening branch,
                // unless a listener of the closed event has just started another dropdown. No
                // tracking name and no clicked event are passed, so the tap is not counted twice.
                if (self && target)
                    self->UninavBtnClick(target.Get(), {}, nullptr, openedEvent, closedEvent, false, false);
            });
        return;
    }
    // The closing half of a pop found nothing open because the player closed the dropdown early,
    // so there is nothing left to do.
    if (onlyClose)
        return;
    _dropDownAnimating = true;
    engine::Handle<UninavDropdowns::UninavDropdown> target(dropdown);
    dropdown->OpenDropdown().OnComplete(
        [target, openedEvent, closedEvent]
        {
            // The dropdown becomes the current one only when it has fully opened. During the slide
            // _dropDownAnimating stands in for it and turns other requests away.
            _dropDownAnimating = false;
            _currentDropdown = target;
            _currentDropdownClosedEvent = closedEvent;
            if (openedEvent)
                openedEvent->Invoke();
        });
    FadeDropdownBlocker(true, false);
}

void Uninav::ClearDropdown()
{
    // Taps are let through at once because the callers go on to another page. BlockerBtnClick does
    // the same work but keeps catching taps until the fade ends.
    FadeDropdownBlocker(false, true);
    if (UninavDropdowns::UninavDropdown* open = _currentDropdown.Get())
    {
        open->DisableAccessibility();
        CloseOpenDropdown();
    }
}

void Uninav::BlockerBtnClick()
{
    FadeDropdownBlocker(false, false);
    if (UninavDropdowns::UninavDropdown* open = _currentDropdown.Get())
    {
        open->DisableAccessibility();
        CloseOpenDropdown();
    }
}

// --- automatic dropdowns -------------------------------------------------------------------------------------

void Uninav::AddToQueue(engine::Task<void> task)
{
    // Only stores the task. It waits in Actions until Process reaches it, unlike a task given to
    // Controller::AddToQueue.
    Actions.push_back(std::move(task));
}

void Uninav::StartAutoDropdowns()
{
    const auto user = QorUserService::User;
    // The tracking call below needs the registration level, so without a user neither the queue
    // nor the event is started.
    if (!user)
    {
        Qor::Log("StartAutoDropdowns called before a user was loaded", Qor::DebugLevel::Warning);
        return;
    }
    // Must be set before Process runs, since its loop ends as soon as the flag is false.
    _activeQueue = true;
    Controller::AddToQueue(Process());
    Qor::Track("Lobby_Ready", {{"URegLevel", engine::EnumName(user->RegLevel)}});
}

engine::Task<void> Uninav::Process()
{
    // The flag is read between steps. When LoadUninav clears it, the current step still finishes,
    // the remaining ones stay in Actions for the next StartAutoDropdowns, and
    // AutoDropdownsFinishedEvent is not raised for the stopped run.
    while (_activeQueue)
    {
        if (Actions.empty())
        {
            // Cleared before the event, so a listener that calls StartAutoDropdowns gets a new run
            // whose flag is not overwritten here.
            _activeQueue = false;
            Qor::AutoDropdownsFinishedEvent.Invoke();
            co_await engine::NextFrame{};
            co_return;
        }
        // The step leaves the deque before it runs. It may then add further steps, and a
        // ResetStatics during the wait does not destroy it along with the queue.
        engine::Task<void> step = std::move(Actions.front());
        Actions.pop_front();
        engine::Task<void> running = Controller::RunOnHost(std::move(step));
        co_await running;
    }
}

engine::Task<void> Uninav::ShowTreasureChest()
{
    // No chest is offered without a configuration, or when the configuration tells the game to
    // skip it. A configuration that lacks app_params allows it.
    if (!ConfigResponse || (ConfigResponse->app_params && ConfigResponse->app_params->skip_daily_treasure_chest))
        co_return;
    if (!TreasureChest::IsInitialized || !TreasureChest::Instance)
        co_return;
    engine::Task<void> status = Controller::RunOnHost(TreasureChest::Instance->ChestStatusServerCall());
    co_await status;
    // Checked a second time because the chest may have been destroyed while its status was being
    // fetched.
    if (TreasureChest::Instance)
        TreasureChest::Instance->ShowChest();
}

engine::Task<void> Uninav::Pop(UninavDropdowns::UninavDropdown* dropdown, engine::Event<>* openedEvent,
                               engine::Event<>* closedEvent, float hold, bool alertShown)
{
    // The sequence runs for seconds, so its callbacks hold handles and do nothing if the bar or
    // the dropdown has gone by then.
    engine::Handle<Uninav> self(this);
    engine::Handle<UninavDropdowns::UninavDropdown> target(dropdown);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.AppendCallback(
        [self, target, openedEvent, closedEvent]
        {
            if (self && target)
                self->UninavBtnClick(target.Get(), {}, nullptr, openedEvent, closedEvent, true, false);
        });
    // The report runs as a task of its own, so a slow server does not delay the closing of the
    // dropdown.
    if (alertShown)
        sequence.AppendCallback([] { Controller::GetInstance()->StartTask(LoadVipAlertShown()); });
    // The time counts from the opening call and so includes the slide. With 2.75 seconds the
    // closing call comes 2.75 seconds after the opening one.
    sequence.AppendInterval(hold);
    sequence.AppendCallback(
        [self, target, openedEvent, closedEvent]
        {
            if (self && target)
                self->UninavBtnClick(target.Get(), {}, nullptr, openedEvent, closedEvent, false, true);
        });
    // Allows for the closing slide before the step ends. UninavBtnClick drops requests made during
    // a slide, so the next pop would be lost if it started sooner.
    sequence.AppendInterval(UninavDropdowns::UninavDropdown::SlideSeconds);
    co_await sequence.AwaitCompletion();
}

engine::Task<void> Uninav::PopWelcomeDropdown()
{
    engine::Task<void> pop = Pop(welcomeTokensDropdown.Get(), &Qor::WelcomeTokensDropdownOpenedEvent,
                                 &Qor::WelcomeTokensDropdownClosedEvent, kPopSeconds, false);
    co_await pop;
}

engine::Task<void> Uninav::PopLevelDropdown()
{
    // Nothing to offer until the wheel of the current level has loaded.
    if (!LevelUpGame::Instance || !RewardsLevelData || LevelUpGame::Instance->UserLevelLoaded != RewardsLevelData->level_name)
        co_return;
    engine::Task<void> pop = Pop(levelUpDropdown.Get(), &Qor::LevelUpDropdownOpenedEvent,
                                 &Qor::LevelUpDropdownClosedEvent, kLevelUpPopSeconds, false);
    co_await pop;
}

engine::Task<void> Uninav::PopVipDropdown()
{
    // The last argument makes this the one pop that also reports to the server that the alert was
    // shown.
    engine::Task<void> pop =
        Pop(vipDropdown.Get(), &Qor::VipDropdownOpenedEvent, &Qor::VipDropdownClosedEvent, kPopSeconds, true);
    co_await pop;
}

engine::Task<void> Uninav::LoadVipAlertShown()
{
    const Qor::UserPtr user = QorUserService::User;
    // A user without a Gmt value is not reported, and the pop itself is not affected.
    if (!user || user->Gmt.empty())
        co_return;
    Payloads::GetVipAlertShownPayload payload;
    payload.device_type = "Mobile";
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "POST", Utils::Communication::AppServicesUrl("/v1/vip/alert"), engine::json::ToJson(payload), true, true);
    const std::string text = co_await call;
    Responses::GetVipAlertShownResponse answer;
    // Nothing is done with the answer; the call only tells the server.
    (void)(!text.empty() && engine::json::FromJson(text, answer));
}

// --- rewards level, VIP and welcome tokens ----------------------------------------------------------------

std::string Uninav::LevelIconUrl(const char* sizePath, const std::string& levelName)
{
    const std::string lower = engine::Culture::Invariant().ToLower(levelName);
    return Utils::Communication::HostUrl(Role::StaticContent,
                                         std::string(sizePath) + Utils::PercentEncode(lower) + "@2x.png");
}

void Uninav::ResetLevelDropDown()
{
    // Gives the level button its plain form, which shows the level without a wheel.
    // LoadRewardsLevelDetails falls back to it when no wheel can be offered.
    UninavDropdowns::SetOnlyHandler(levelButton,
                                    [this]
                                    {
                                        UninavBtnClick(levelDropdown.Get(), "Leveling", &Qor::LevelButtonClickedEvent,
                                                       &Qor::LevelDropdownOpenedEvent, &Qor::LevelDropdownClosedEvent,
                                                       false, false);
                                    });
}

engine::Task<void> Uninav::LoadRewardsLevelDetails(Responses::GetFeatureResponse::RewardsLevelData response)
{
    const Qor::UserPtr user = QorUserService::User;
    if (!user || user->RegLevel == Qor::UserRegLevels::Guest)
        co_return;
    QorUserService::UpdateLevelInfo(response);
    Responses::GetFeatureResponse::LevelDetailsData details =
        response.level_details.value_or(Responses::GetFeatureResponse::LevelDetailsData{});

    // An unreadable colour skips the whole block, so RewardHexColor and all tints keep their
    // earlier values.
    if (const std::optional<engine::Color> color = ParseLevelColor(details.hex_color))
    {
        RewardHexColor = *color;
        if (vipButton)
        {
            Tint(vipButton->btnPlayerIconInnerBg, *color);
            Tint(vipButton->btnStarIconInnerBg, *color);
        }
        if (vipDropdown)
        {
            Tint(vipDropdown->playerIconInnerBg, *color);
            Tint(vipDropdown->starIconInnerBg, *color);
        }
        if (levelDropdown)
        {
            Tint(levelDropdown->footer, *color);
            Tint(levelDropdown->levelName, *color);
            Tint(levelDropdown->levelRange, *color);
        }
        if (levelUpDropdown)
        {
            Tint(levelUpDropdown->footer, *color);
            Tint(levelUpDropdown->header, *color);
            Tint(levelUpDropdown->message, *color);
        }
        if (tokensDropdown)
            Tint(tokensDropdown->footer, *color);
        if (prizeDropdown)
            Tint(prizeDropdown->footer, *color);
    }

    // The downloads below suspend this coroutine and the bar may be destroyed meanwhile, so the
    // handle is checked before a member is used again.
    engine::Handle<Uninav> self(this);
    // Emptied first so that the loop can tell a new image from the one of the previous level.
    RewardIconImageTexture.reset();
    // The 192 image is tried first and the 162 one only if that brought no texture. The first
    // success ends the loop.
    for (const char* size : {LevelIconPath192, LevelIconPath162})
    {
        details.image192x192 = LevelIconUrl(size, response.level_name);
        engine::Task<void> download = Controller::RunOnHost(Utils::Communication::DownloadTexture(
            details.image192x192, [](std::shared_ptr<engine::Texture> texture) { RewardIconImageTexture = std::move(texture); }));
        co_await download;
        if (RewardIconImageTexture)
            break;
    }
    if (!self)
        co_return;
    response.level_details = details;
    for (engine::ui::RawImage* icon : {levelButtonIcon.Get(), levelDropdown ? levelDropdown->icon.Get() : nullptr,
                                       levelUpDropdown ? levelUpDropdown->icon.Get() : nullptr})
        if (icon)
            icon->SetTexture(engine::ui::ToUiTexture(RewardIconImageTexture));
    if (RewardIconImageTexture)
        engine::Log::Info("RewardIconImageTexture: " + std::to_string(RewardIconImageTexture->Height()));

    // Read again because the user at the start of this step may have signed out or been replaced
    // during the downloads.
    const Qor::UserPtr current = QorUserService::User;
    if (!current)
        co_return;
    if (vipButton)
    {
        Write(vipButton->btnPlayerIconLabel, current->Initials);
        Write(vipButton->btnStarIconLabel, current->Initials);
    }
    if (vipDropdown)
        vipDropdown->SetIconLabels(current->Initials);
    // The level name is lowered and compared with the enumerator names. If none matches, the user
    // keeps the previous RewardsLevel.
    for (Qor::UserRewardsLevels level : engine::EnumValues<Qor::UserRewardsLevels>())
        if (engine::EnumName(level) == engine::Culture::Invariant().ToLower(response.level_name))
            current->RewardsLevel = level;
    current->TokenBalance = response.tokens;
    current->AllTimeTokens = response.tokens_alltime;

    const engine::Culture& culture = engine::Culture::Current();
    if (prizeDropdown)
        Write(prizeDropdown->amount, culture.FormatInteger(current->TokenBalance, "N0"));
    if (tokensDropdown)
        Write(tokensDropdown->tokenAmount, culture.FormatInteger(current->AllTimeTokens, "N0"));
    if (levelDropdown)
    {
        Write(levelDropdown->levelName, culture.ToUpper(details.name));
        // N0 groups the digits by the current culture and shows no decimals: with English settings
        // 1000 and 4999 become "1,000 - 4,999".
        Write(levelDropdown->levelRange, culture.FormatInteger(details.min_tokens, "N0") + " - " +
                                             culture.FormatInteger(details.max_tokens, "N0"));
        Write(levelDropdown->levelMessage, details.no_spin_msg_headline + "\n" + details.no_spin_msg_body);
    }
    if (levelUpDropdown)
    {
        Write(levelUpDropdown->header, details.with_spin_msg_headline);
        Write(levelUpDropdown->message, details.with_spin_msg_body);
    }

    const bool levelUpAvailable = LevelUpGame::Instance ? LevelUpGame::Instance->LevelUpAvailable : false;
    // The plain dropdown is used when there is no spin, or when the native wheel is enabled but
    // not available; a missing LevelUpGame counts as not available. With the native wheel
    // disabled, a spin alone is enough, as PlayNow then opens a page.
    if (!response.has_rewards_spin || (_nativeLevelUpEnabled && !levelUpAvailable))
    {
        ResetLevelDropDown();
        co_return;
    }
    UninavDropdowns::SetOnlyHandler(levelButton,
                                    [this]
                                    {
                                        UninavBtnClick(levelUpDropdown.Get(), "LevelUpGame", &Qor::LevelButtonClickedEvent,
                                                       &Qor::LevelUpDropdownOpenedEvent,
                                                       &Qor::LevelUpDropdownClosedEvent, false, false);
                                    });
    auto& stored = Utils::QorDataManager::Ud;
    const auto* params = ConfigResponse && ConfigResponse->app_params ? &*ConfigResponse->app_params : nullptr;
    // Pops once for each new level. With "Gold" stored and "Platinum" received, the pop is queued
    // if the configuration lists that level; on the next refresh the names are equal and nothing
    // is queued.
    if (stored.LastLevelUpSpinLevel != response.level_name && params && params->levelUpAutoPop &&
        params->levelUpAutoPopLevels)
    {
        // Only the received name is lowered, so the levels in the configuration have to be written
        // in lower case to match.
        const std::string lower = engine::Culture::Invariant().ToLower(response.level_name);
        const auto& levels = *params->levelUpAutoPopLevels;
        if (std::find(levels.begin(), levels.end(), lower) != levels.end())
            AddToQueue(PopLevelDropdown());
    }
    // Stored even when no pop was queued, so enabling automatic pops later does not trigger one
    // for a level already recorded. The early return above leaves the stored name alone, so a
    // level whose wheel is not yet available can still pop later.
    stored.LastLevelUpSpinLevel = response.level_name;
    Utils::QorDataManager::SaveUserData();
}

engine::Task<void> Uninav::LoadVipStatus(std::optional<Responses::GetFeatureResponse::VipStatusData> response)
{
    const Qor::UserPtr user = QorUserService::User;
    if (!user || user->RegLevel == Qor::UserRegLevels::Guest || !response)
        co_return;
    QorUserService::UpdateVipInfo(*response);
    if (vipDropdown)
        vipDropdown->SetMessage(*response);
    VipBadgeType = static_cast<std::int32_t>(response->badge);
    if (vipButton)
        vipButton->InitFromResponse(VipBadgeType);
    if (vipDropdown)
    {
        // The dropdown takes the badge of the message, while the bar's button takes the badge of
        // the status itself. Without a message the dropdown gets 0 for both badge and progress.
        const int messageBadge = response->msg ? static_cast<int>(response->msg->badge) : 0;
        vipDropdown->InitFromResponse(messageBadge, response->msg ? response->msg->progress : 0);
        vipDropdown->SetCloseButton(
            [this]
            {
                // The close button uses the toggle: with the VIP dropdown open, the same call
                // closes it. The empty name keeps this tap out of the navigation tracking, though
                // the clicked event is still raised.
                UninavBtnClick(vipDropdown.Get(), {}, &Qor::VipButtonClickedEvent, &Qor::VipDropdownOpenedEvent,
                               &Qor::VipDropdownClosedEvent, false, false);
            });
    }
    if (response->alert == 1)
        AddToQueue(PopVipDropdown());
    co_return;
}

engine::Task<void> Uninav::LoadWelcomeTokens(std::optional<Responses::GetFeatureResponse::WelcomeTokensData> response)
{
    const Qor::UserPtr user = QorUserService::User;
    // An award of zero or less counts as no award, so no text is changed, no pop is queued and no
    // date is stored.
    if (!user || user->RegLevel == Qor::UserRegLevels::Guest || !response || response->tokens_awarded <= 0)
        co_return;
    const engine::Culture& culture = engine::Culture::Current();
    if (welcomeTokensDropdown)
    {
        // The award is written without digit grouping, so 5000 reads "5000 TOKENS!", unlike the
        // balances below, which follow the culture.
        Write(welcomeTokensDropdown->tokenAmount, std::to_string(response->tokens_awarded) + " TOKENS!");
        Write(welcomeTokensDropdown->description, response->welcome_token_description);
    }
    // When LoadUninavData calls this, it has already stored any balance from the same answer in
    // the user, so the amounts shown here are current.
    if (prizeDropdown)
        Write(prizeDropdown->amount, culture.FormatInteger(user->TokenBalance, "N0"));
    if (tokensDropdown)
        Write(tokensDropdown->tokenAmount, culture.FormatInteger(user->AllTimeTokens, "N0"));
    AddToQueue(PopWelcomeDropdown());
    Utils::QorDataManager::Ud.WelcomeTokensAwarded = culture.ToShortDateString(engine::DateTime::Now());
    Utils::QorDataManager::SaveUserData();
    co_return;
}

engine::Task<void> Uninav::LoadFeaturedPrize(std::shared_ptr<const Responses::PrizeData> prize)
{
    if (!prize || !prizeDropdown)
        co_return;
    // The prize is passed on by reference to its object. The shared pointer in this coroutine's
    // frame keeps it alive until the fill has finished.
    engine::Task<void> fill = Controller::RunOnHost(prizeDropdown->InitializePrize(*prize));
    co_await fill;
}

} // namespace qor
