/*
 * Forwards the game's calls to the framework's services and keeps the static state and events they
 * share. A call goes to a static service function, to a host from GetInstance(), or to an object
 * behind an Instance pointer. Such a pointer is tested first; when it is null, the call logs a
 * warning through Missing, returns a neutral value or does nothing. Some work is done here rather
 * than forwarded: filtering log messages, cleaning and routing URLs, deciding who is a first-time
 * user and collecting the app services data.
 */
#include "framework/core/Qor.h"

#include "framework/account/UserFlow.h"
#include "framework/ads/AdManager.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/attribution/QorMoEngageService.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/LogMasking.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/dailyprize/AppPrize.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/PrizeImage.h"
#include "framework/exchange/PromoManager.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/ui/AccessibleWebView.h"
#include "framework/ui/DebugMenuGroup.h"
#include "framework/ui/SpeechHelper.h"
#include "framework/navigation/DebugTools.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/AppServicesData.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetAppServicesDeviceResponse.h"
#include "framework/records/GetPrizesResponse.h"
#include "framework/records/QorUser.h"
#include "framework/records/Transaction.h"

#include "engine/access/ScreenReader.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/sdk/Services.h"
#include "engine/time/Clock.h"

namespace qor
{

namespace
{

constexpr std::string_view kLogPrefix = "[QOR Framework] ";

// A "no check" forwarder reached a service that does not exist: say so instead of crashing.
void Missing(std::string_view service, std::string_view operation)
{
    // The function returns void so that a void forwarder can end with "return Missing(...)" in one
    // statement. Forwarders with a result call it and then return their neutral value. The message
    // is still subject to the log level of the settings.
    Qor::Log(std::string(operation) + ": " + std::string(service) + " does not exist",
             Qor::DebugLevel::Warning);
}

// Compares with the six ASCII blanks directly, so the answer does not depend on the C locale, and
// a negative char from UTF-8 text is simply not blank.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Compares calendar days, not a span of 24 hours: 00:01 and 23:59 of one day match, while 23:59
// and 00:01 two minutes later do not. The text is read under the current culture; an empty or
// unparsable one counts as not today.
bool IsToday(const std::string& text)
{
    if (text.empty())
        return false;
    const auto& culture = engine::Culture::Current();
    const auto date = culture.TryParseDateTime(text);
    return date && date->Date() == engine::Clock::Current().Now().Date();
}

} // namespace

// Returns the facade to its starting state. A static added to the class needs a line here as well,
// or its value is carried over a reset.
void Qor::ResetStatics()
{
    Env = Environment::Prod;
    BuildNo.clear();
    IsConnected = false;
    // Both lists are filled again because they can be changed at run time. A tracker in
    // AllTrackers but not in DefaultTrackers, such as Firebase, is not among the defaults.
    DefaultTrackers = {SupportedTrackers::MixPanel, SupportedTrackers::MoEngage};
    AllTrackers = {SupportedTrackers::MixPanel, SupportedTrackers::MoEngage, SupportedTrackers::AppsFlyer,
                   SupportedTrackers::Firebase};
    DeviceId.clear();
    PromoSource.clear();
    PromoCampaign.clear();
    _userLoading = false;
    _prizeImage.reset();

    // From here on, assigning nullptr drops an event's subscribers, so that handlers belonging to
    // objects destroyed in a reset are not called afterwards.
    DailyPrizeSubmissionComplete = nullptr;
    DailyPrizeSwivelOpened = nullptr;
    DailyPrizeSwivelClosed = nullptr;
    DailyRewardsStarted = nullptr;
    DailyRewardsFinished = nullptr;
    PrizeRevealComplete = nullptr;
    MaxEntriesOpened = nullptr;
    MaxEntriesClosed = nullptr;
    PrizeEntriesPosted = nullptr;
    DailyPrizePulseAnimationComplete = nullptr;
    DailyPrizeAttractAnimationComplete = nullptr;
    AppPrizeV2StatusComplete = nullptr;
    AppPrizeV2SubmitEntriesComplete = nullptr;
    AppPrizeV2SubmitRewardComplete = nullptr;

    AdCompleteEvent = nullptr;
    AdFailedEvent = nullptr;
    MusicMuted = nullptr;
    MusicUnMuted = nullptr;

    ConversionDataFinishedEvent = nullptr;
    AttributionLoginProcessed = nullptr;
    PromoProcessingDone = nullptr;
    TransactionToBeHandled = nullptr;
    LaunchActivityToBeHandled = nullptr;
    CustomTransactionHandled = nullptr;
    PromoHandled = nullptr;
    TransactionPopupClosed = nullptr;
    RedemptionCenterOpenedEvent = nullptr;
    RedemptionCenterClosedEvent = nullptr;
    RedeemBtnClickEvent = nullptr;
    PostEntryAdEvent = nullptr;

    UninavLoadedEvent = nullptr;
    PrizeButtonClickedEvent = nullptr;
    PrizeDropdownOpenedEvent = nullptr;
    PrizeDropdownClosedEvent = nullptr;
    VipButtonClickedEvent = nullptr;
    VipDropdownOpenedEvent = nullptr;
    VipDropdownClosedEvent = nullptr;
    TokensButtonClickedEvent = nullptr;
    TokensDropdownOpenedEvent = nullptr;
    TokensDropdownClosedEvent = nullptr;
    LevelButtonClickedEvent = nullptr;
    LevelDropdownOpenedEvent = nullptr;
    LevelDropdownClosedEvent = nullptr;
    LevelUpDropdownOpenedEvent = nullptr;
    LevelUpDropdownClosedEvent = nullptr;
    WelcomeTokensDropdownOpenedEvent = nullptr;
    WelcomeTokensDropdownClosedEvent = nullptr;
    LevelUpButtonClickedEvent = nullptr;
    LevelUpContinueClickedEvent = nullptr;
    SignInButtonClickedEvent = nullptr;
    SignOutButtonClickedEvent = nullptr;
    RegisterButtonClickedEvent = nullptr;
    FullRegisterButtonClickedEvent = nullptr;
    CompleteRegisterButtonClickedEvent = nullptr;
    HamburgerButtonClickedEvent = nullptr;
    HamburgerButtonClosedEvent = nullptr;
    AutoDropdownsFinishedEvent = nullptr;
    UserLoadingEvent = nullptr;
    UserLoadedEvent = nullptr;
    UserFlowClosedEvent = nullptr;
    LockedTokenButtonClickedEvent = nullptr;
    LevelUpBtnClickEvent = nullptr;
    InstallTracked = nullptr;

    UrlClickedEvent = nullptr;
    ConnectionFail = nullptr;
    SpeakingComplete = nullptr;
}
VOR_REGISTER_STATICS("qor::Qor", engine::StaticState::Layer::Framework, &Qor::ResetStatics)

// --- logging ----------------------------------------------------------------------------------------

bool Qor::IsLogged(DebugLevel level)
{
    // Lets a caller find out whether a message would be written before spending time on building
    // it. The test has to stay in step with Log: None is never written, and neither is a level
    // above Error or below the one in the settings.
    return level != DebugLevel::None && static_cast<int>(level) <= static_cast<int>(DebugLevel::Error) &&
           static_cast<int>(level) >= static_cast<int>(QorSettings::Instance().logLevel);
}

bool Qor::Log(std::string_view message, DebugLevel level)
{
    // The result tells whether the level was acceptable, not whether anything was written: a
    // message under the threshold returns true as well. As the threshold is tested before the
    // range, a value below it is never rejected.
    if (static_cast<int>(level) < static_cast<int>(QorSettings::Instance().logLevel))
        return true;
    engine::Log::Level written = engine::Log::Level::Info;
    switch (level)
    {
    case DebugLevel::None:
        return true;
    // Debug messages are written at the engine's Info level; what sets them apart from other
    // output is the threshold test above.
    case DebugLevel::Debug:
        written = engine::Log::Level::Info;
        break;
    case DebugLevel::Warning:
        written = engine::Log::Level::Warning;
        break;
    case DebugLevel::Error:
        written = engine::Log::Level::Error;
        break;
    default:
        return false; // out of range: rejected, nothing written
    }
    engine::Log::Write(written, kLogPrefix, message);
    return true;
}

// --- environment and build ------------------------------------------------------------------------

void Qor::SetFrameworkData(Environment env, const std::string& buildNo)
{
    // The environment is taken over even when the build number is empty and InitHamburgerMenu
    // therefore ignores it.
    Env = env;
    InitHamburgerMenu(buildNo);
}

void Qor::InitHamburgerMenu(const std::string& buildNo)
{
    // An empty number keeps the one set earlier instead of erasing it.
    if (buildNo.empty())
        return;
    // Stored before the menu is told, because SetBuildNo receives no value. Without a menu the
    // number simply stays in BuildNo, where GetAppServicesData also picks it up.
    BuildNo = buildNo;
    if (HamburgerMenu::Instance)
        HamburgerMenu::Instance->SetBuildNo();
}

std::string Qor::GetEnvironmentString()
{
    // Production is the unmarked case and gives an empty text. The dot is part of the result for
    // the other environments, so a caller can put the text in front of another without a separator
    // and without testing for production.
    if (Env == Environment::Prod)
        return {};
    return engine::EnumName(Env) + ".";
}

// --- analytics and user tracking ----------------------------------------------------------------------

void Qor::Track(const std::string& eventName, const Properties& properties, Action onComplete)
{
    Tracker::TrackEvent(eventName, properties, std::move(onComplete));
}

void Qor::TrackTargeted(const std::vector<SupportedTrackers>& trackers, const std::string& eventName,
                        const Properties& properties)
{
    Tracker::TrackEventTargeted(trackers, eventName, properties);
}

void Qor::TrackTargeted(SupportedTrackers tracker, const std::string& eventName, const Properties& properties)
{
    // Wraps the single tracker in a list of one, so that both overloads share one path.
    TrackTargeted(std::vector<SupportedTrackers>{tracker}, eventName, properties);
}

void Qor::TrackUserData(const Properties& properties)
{
    // These properties go through the user service, whereas the once-only properties below go
    // directly to the tracker.
    QorUserService::UpdateUser(properties);
}

void Qor::TrackUserOnceProperty(const Properties& properties)
{
    Tracker::UpdateUserOnce(properties);
}

void Qor::TrackSuperProperties(const Properties& properties, int timeoutWindow)
{
    Tracker::TrackSuperProperties(properties, timeoutWindow);
}

void Qor::TrackIncrementalProperties(const Properties& properties)
{
    Tracker::Increment(properties);
}

bool Qor::IsAppStoreInstall()
{
    return Tracker::IsAppStoreInstall();
}

void Qor::TrackEntriesEarned(int value, const std::string& location)
{
    DailyPrize::TrackEntriesEarned(value, location);
}

void Qor::TrackMaxEntriesReached()
{
    DailyPrize::TrackMaxEntriesReached();
}

// --- daily prize ------------------------------------------------------------------------------------------

void Qor::AppPrizeStatus(const std::string& category)
{
    // The task is started on the AppPrize host and not awaited, so this call returns without its
    // outcome. The same holds for the two calls that follow.
    AppPrize::GetInstance()->StartTask(AppPrize::AppPrizeStatus(category));
}

void Qor::AppPrizeSubmitEntries(const std::string& category, int entries)
{
    AppPrize::GetInstance()->StartTask(AppPrize::AppPrizeSubmitEntries(category, entries));
}

// Note the order: the task takes the reward's name before the decision.
void Qor::AppPrizeSubmitReward(const std::string& category, bool accept, const std::string& rewardName)
{
    AppPrize::GetInstance()->StartTask(AppPrize::AppPrizeSubmitReward(category, rewardName, accept));
}

void Qor::PlayFooterAttractAnimation(bool popDoubler, bool doublerOnly)
{
    // Asks only whether the object exists, not whether it is initialised, so the animation can be
    // requested earlier than the calls that go through IsDailyPrizeTurnedOn.
    if (!DailyPrize::Instance)
        return Missing("the daily prize", "PlayFooterAttractAnimation");
    DailyPrize::Instance->PlayFooterAttractAnimation(popDoubler, doublerOnly);
}

void Qor::PopPrizeReveal(float delay)
{
    // With the daily prize off the request is dropped without a warning; it is not kept for the
    // time when the prize is turned on.
    if (IsDailyPrizeTurnedOn())
        DailyPrize::Instance->PopPrizeReveal(delay);
}

void Qor::PopPrizeRevealDev(bool withWinner)
{
    if (IsDailyPrizeTurnedOn())
        DailyPrize::Instance->PopPrizeRevealDev(withWinner);
}

void Qor::PopWelcomeEntries(float delay, bool forceShow)
{
    if (IsDailyPrizeTurnedOn())
        DailyPrize::Instance->PopWelcomeEntries(delay, forceShow);
}

void Qor::PopPartialPrizeUi()
{
    if (!DailyPrize::Instance)
        return Missing("the daily prize", "PopPartialPrizeUi");
    DailyPrize::Instance->PopUi(true, false);
}

bool Qor::DailyRewardsAvailable()
{
    return DailyPrize::Instance && DailyPrize::Instance->IsDailyRewardsAvailable();
}

engine::ui::RectTransform* Qor::GetPrizeFooterTicketIcon()
{
    // Null when there is no daily prize, so the caller has to test the pointer before animating
    // anything towards it.
    return DailyPrize::Instance ? DailyPrize::Instance->FooterTicketTransform : nullptr;
}

Qor::DailyPrizeFooterState Qor::GetCurrentFooterState()
{
    // None is also the answer while the daily prize is turned off, so it does not by itself prove
    // that an active footer was hidden.
    if (!IsDailyPrizeTurnedOn())
        return DailyPrizeFooterState::None;
    return DailyPrize::Instance->GetFooterState();
}

void Qor::SubmitDailyPrize(bool autoPop)
{
    if (IsDailyPrizeTurnedOn())
    {
        DailyPrize::Instance->SubmitDailyPrize(autoPop);
        return;
    }
    // With the prize off nothing is submitted, yet a game that waits for these events has to go
    // on. They are raised within this very call, first the entries (0, 0) and then the completion,
    // so handlers must be subscribed before SubmitDailyPrize is called.
    PrizeEntriesPosted.Invoke(0, 0);
    DailyPrizeSubmissionComplete.Invoke();
}

void Qor::SubmitPrizeBonus(int entries, bool updateEntries, std::function<void(int)> onComplete)
{
    if (IsDailyPrizeTurnedOn())
    {
        // The caller waits for the answer: a failed bonus reports 0 entries.
        DailyPrize::Instance->SubmitPrizeBonus(entries, updateEntries, std::move(onComplete), true);
        return;
    }
    // The callback is optional. Here it runs before SubmitPrizeBonus returns, so a caller must
    // have its own state ready before making the call.
    if (onComplete)
        onComplete(0);
}

// Both halves are needed: the flag is separate from the object's lifetime, and the object can
// exist before the flag is set. Since the pointer is part of the test, the callers above and below
// use Instance without testing it again.
bool Qor::IsDailyPrizeTurnedOn()
{
    return DailyPrize::IsInitialized && DailyPrize::Instance;
}

void Qor::EnableDailyPrizeInteractions()
{
    if (IsDailyPrizeTurnedOn())
        DailyPrize::Instance->EnableFooterInteractions();
}

void Qor::DisableDailyPrizeInteractions()
{
    if (IsDailyPrizeTurnedOn())
        DailyPrize::Instance->DisableFooterInteractions(true);
}

void Qor::ShowDailyPrizeFooter(DailyPrizeFooterState footerState, bool animate)
{
    if (!IsDailyPrizeTurnedOn())
        return;
    // The single flag is passed for both arguments of ShowFooter and ShowGiftBox, so a caller of
    // the facade cannot choose them separately.
    switch (footerState)
    {
    case DailyPrizeFooterState::Full:
        DailyPrize::Instance->ShowFooter(animate, animate);
        return;
    case DailyPrizeFooterState::Partial:
        DailyPrize::Instance->ShowGiftBox(animate, animate);
        return;
    case DailyPrizeFooterState::None:
        DailyPrize::Instance->HideFooter(animate);
        return;
    // Any other value leaves the footer as it is and is noted only at debug level.
    default:
        Log("ShowDailyPrizeFooter called without valid footerState", DebugLevel::Debug);
    }
}

// --- ads and attribution ----------------------------------------------------------------------------------

void Qor::PreloadFirstInterstitialVideos()
{
    // The ad calls take their manager from GetInstance() and use it directly, which is why they
    // have no Missing branch like the calls that test an Instance pointer.
    AdManager::GetInstance()->LoadFirstAppLovinInterstitialAds("startup");
}

void Qor::PlayInterstitialVideo(const std::string& adGroup, const std::string& content, int numberOfAdsToPlay,
                                const std::string& placement)
{
    AdManager::GetInstance()->PlayInterstitialAd(adGroup, content, numberOfAdsToPlay, placement);
}

int Qor::GetNextRewardedVideo(const std::string& adGroup, const std::string& adContent, bool tokenReward,
                              bool bypassLimits)
{
    return AdManager::GetInstance()->GetNextRewardedVideo(adGroup, adContent, tokenReward, bypassLimits);
}

void Qor::DeclineRewardedAd(const std::string& adGroup, const std::string& adContent, bool tokenReward)
{
    AdManager::GetInstance()->DeclineRewardedAd(adGroup, adContent, tokenReward);
}

void Qor::PlayRewardedVideo(const std::string& adGroup, const std::string& adContent,
                            const std::string& placement)
{
    AdManager::GetInstance()->PlayRewardedAd(adGroup, adContent, placement);
}

void Qor::ShowBannerAd(const std::string& adGroup, const std::string& adContent)
{
    AdManager::GetInstance()->ShowBannerAd(adGroup, adContent);
}

void Qor::HideBannerAd(const std::string& adGroup)
{
    AdManager::GetInstance()->HideBannerAd(adGroup);
}

void Qor::InitializeAppsFlyer(const std::string& devKey, const std::string& appId, bool debugMode)
{
    QorAppsFlyerManager::Initialize(devKey, appId, debugMode);
}

// --- promos and token exchange -------------------------------------------------------------------------

bool Qor::IsAnyPromos()
{
    // Without a promo manager the answer is false, the same as with a manager that holds no promo.
    return PromoManager::Instance && PromoManager::Instance->NumPromos() > 0;
}

bool Qor::Processing()
{
    return PromoManager::Instance && PromoManager::Instance->Processing;
}

void Qor::EnablePromoProcessing()
{
    // The request is not remembered: without a manager it ends in a warning and has to be repeated
    // once a manager exists. DisablePromoProcessing behaves the same way.
    if (!PromoManager::Instance)
        return Missing("the promo manager", "EnablePromoProcessing");
    PromoManager::Instance->Enable();
}

void Qor::DisablePromoProcessing()
{
    if (!PromoManager::Instance)
        return Missing("the promo manager", "DisablePromoProcessing");
    PromoManager::Instance->Disable();
}

std::shared_ptr<Objects::Promo> Qor::Peek()
{
    // Null without a promo manager, so the result must be tested before use.
    return PromoManager::Instance ? PromoManager::Instance->Peek() : nullptr;
}

void Qor::Skip()
{
    if (!PromoManager::Instance)
        return Missing("the promo manager", "Skip");
    PromoManager::Instance->Skip();
}

void Qor::HandleCustomTransaction(std::shared_ptr<Objects::Transaction> transaction)
{
    if (!PromoManager::Instance)
        return Missing("the promo manager", "HandleCustomTransaction");
    PromoManager::Instance->HandleCustomTransaction(std::move(transaction));
}

std::vector<Responses::PrizeData> Qor::GetPromotionalPrizes()
{
    // Returns a copy of the list, so changes made by the caller do not reach the redemption
    // center. The two single prizes below are handed out as shared pointers instead, and their
    // holders see the same object. All three read static fields and need no redemption center
    // object.
    return RedemptionCenter::PromotionalPrizes;
}

std::shared_ptr<Responses::PrizeData> Qor::GetPromotionalPrize()
{
    return RedemptionCenter::PromotionalPrize;
}

std::shared_ptr<Responses::PrizeData> Qor::GetWeeklyPrize()
{
    return RedemptionCenter::WeeklyPrize;
}

void Qor::RedeemByPrize(std::int64_t giveawayNumber)
{
    // The object must exist and be initialised; otherwise the request is dropped silently.
    if (RedemptionCenter::Instance && RedemptionCenter::IsInitialized)
        RedemptionCenter::Instance->RedeemByPrize(giveawayNumber);
}

void Qor::TestGiftBoxFanfare(const std::string& giftType)
{
    if (RedemptionCenter::Instance && RedemptionCenter::IsInitialized)
        RedemptionCenter::Instance->InitTestGiftBoxFanfare(giftType);
}

// --- navigation bar, account flow, menus and the user --------------------------------------------------

void Qor::LoadUninav()
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "LoadUninav");
    // The argument is what separates this from RefreshUninav, which passes false. A missing bar is
    // worth a warning here, while a refresh with no bar has nothing to do and stays silent.
    Uninav::Instance->LoadUninav(true);
}

void Qor::RefreshUninav()
{
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
}

void Qor::ShowUninav(bool show, float fadeTime)
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "ShowUninav");
    if (show)
        Uninav::Instance->ShowUi(fadeTime);
    else
        Uninav::Instance->HideUi(fadeTime);
}

void Qor::StartAutoDropdowns()
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "StartAutoDropdowns");
    Uninav::Instance->StartAutoDropdowns();
}

void Qor::RedeemLink()
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "RedeemLink");
    Uninav::Instance->RedeemLink();
}

void Qor::LearnMoreLink()
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "LearnMoreLink");
    Uninav::Instance->LearnMoreLink();
}

engine::Object* Qor::GetRegisteredRewardsButton()
{
    // Null without a navigation bar, as for the logged-out button below; the caller tests the
    // result.
    return Uninav::Instance ? Uninav::Instance->rewardsBtn : nullptr;
}

engine::Object* Qor::GetUnRegisteredRewardsButton()
{
    return Uninav::Instance ? Uninav::Instance->loggedOutRewardsBtn : nullptr;
}

void Qor::InitUtilityButton(Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                            const std::string& adaCopy)
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "InitUtilityButton");
    Uninav::Instance->InitUtilityButton(std::move(callback), std::move(buttonBg), adaCopy);
}

void Qor::ShowUtilityButton()
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "ShowUtilityButton");
    Uninav::Instance->ShowUtilityButton();
}

void Qor::HideUtilityButton()
{
    if (!Uninav::Instance)
        return Missing("the navigation bar", "HideUtilityButton");
    Uninav::Instance->HideUtilityButton();
}

bool Qor::AppTrackingTransparencyActive()
{
    // A static function of the bar's class, so the answer is available before a bar exists.
    // RequestIdfa works the same way.
    return Uninav::AppTrackingTransparencyActive();
}

void Qor::RequestIdfa(const std::string& variantName)
{
    Uninav::RequestIdfa(variantName);
}

void Qor::RequestPermissions()
{
    QorMoEngageService::RequestPushPermission();
}

void Qor::RetrieveUser()
{
    // Retrieving the user and logging out are static and need no account flow object. The login
    // and registration forms below are opened by the object and warn when it does not exist.
    UserFlow::RetrieveUser();
}

void Qor::LogOut()
{
    UserFlow::LogOut();
}

void Qor::LoadLogin()
{
    if (!UserFlow::Instance)
        return Missing("the account flow", "LoadLogin");
    UserFlow::Instance->LoadLogin();
}

void Qor::LoadRegistration(UserRegLevels destination)
{
    if (!UserFlow::Instance)
        return Missing("the account flow", "LoadRegistration");
    UserFlow::Instance->LoadRegistrationForm(destination);
}

Qor::UserPtr Qor::GetUserData()
{
    return QorUserService::User;
}

void Qor::LoadUser(const std::string& gmt, const std::string& emh)
{
    QorUserService::LoadUser(gmt, emh);
}

HamburgerItem* Qor::AddHamburgerMenuItem(const std::string& copy, Action action, bool closeMenuOnClick,
                                             Action loggedInAction, Action loggedOutAction,
                                             HamburgerMenuItemUserState userState, HamburgerItem* parent,
                                             bool option, bool defaultOptionToggle)
{
    if (!HamburgerMenu::Instance)
    {
        Missing("the hamburger menu", "AddHamburgerMenuItem");
        return nullptr;
    }
    // The general action is a fallback for the case where neither specific action is given. If
    // just one of them is given, the general action is ignored and the other user state gets an
    // empty one.
    if (!loggedInAction && !loggedOutAction)
    {
        // Copied first and moved second: in the opposite order the first assignment would empty
        // the action before the second could use it.
        loggedInAction = action;
        loggedOutAction = std::move(action);
    }
    return HamburgerMenu::Instance->AddItem(copy, closeMenuOnClick, std::move(loggedInAction),
                                            std::move(loggedOutAction), userState, parent, option,
                                            defaultOptionToggle);
}

void Qor::HamburgerMenuClose()
{
    if (!HamburgerMenu::Instance)
        return Missing("the hamburger menu", "HamburgerMenuClose");
    HamburgerMenu::Instance->HamburgerMenuClose();
}

// --- host, speech, links and services data ---------------------------------------------------------------

void Qor::SetAudio(AudioChannels channel, bool on)
{
    // SoundFx is the one channel handled here; for another channel the call has no effect. The
    // host is created if it does not exist yet.
    if (channel == AudioChannels::SoundFx)
        Controller::GetInstance()->SetSfxStatus(on);
}

void Qor::RequestAppReview()
{
    // The pointers are tested from left to right before the switch is read. Until a configuration
    // with app parameters has been loaded the request is dropped, not postponed. The host then
    // applies its own limit on how often a review is asked for.
    if (Uninav::ConfigResponse && Uninav::ConfigResponse->app_params &&
        Uninav::ConfigResponse->app_params->enableInAppReview)
        Controller::GetInstance()->RequestReview();
}

void Qor::SpeakText(const std::string& text)
{
    Objects::Controllers::SpeechHelper::SpeakText(text);
}

std::string Qor::NormaliseUrl(std::string_view url)
{
    // Only a scheme at the very start is dropped: a URL carried inside the query ("...?next=https://x")
    // must come through untouched. Blanks before the scheme are skipped first.
    std::size_t start = 0;
    while (start < url.size() && IsBlank(url[start]))
        ++start;
    std::string_view rest = url.substr(start);
    // The prefixes are matched in upper or lower case, and 8 and 7 are their lengths. Because of
    // the else, at most one scheme is removed.
    if (engine::StartsWithIgnoringAsciiCase(rest, "https://"))
        rest.remove_prefix(8);
    else if (engine::StartsWithIgnoringAsciiCase(rest, "http://"))
        rest.remove_prefix(7);
    // Blanks between the scheme and the host go too, while blanks inside the URL stay. The
    // emptiness test has to come first in both loops, since front() and back() are undefined on an
    // empty view.
    while (!rest.empty() && IsBlank(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && IsBlank(rest.back()))
        rest.remove_suffix(1);
    return "https://" + std::string(rest);
}

// Chooses one of three ways to open a URL. Without an active screen reader, or when the caller
// ignores accessibility, the URL goes to the subscribers of UrlClickedEvent and openExternal plays
// no part. With a screen reader, openExternal picks the system's opener, and otherwise the
// accessible web view is used.
void Qor::LaunchUrlClickEvent(const std::string& url, bool ignoreAccessibility, bool openExternal)
{
    // Only the masked form is logged, because the query can carry login credentials; the unmasked
    // URL is used for opening.
    Log("url called: " + Utils::MaskUrlForLog(url), DebugLevel::Debug);
    const std::string normalised = NormaliseUrl(url);
    if (engine::access::ScreenReader::Instance().IsEnabled() && !ignoreAccessibility)
    {
        if (openExternal)
        {
            engine::sdk::Services::UrlOpener().OpenUrl(normalised);
            return;
        }
        if (AccessibleWebView::Instance)
        {
            AccessibleWebView::Instance->MakeWebViewFromUrl(normalised);
            return;
        }
        // There is no return after the warning: the URL falls through to the event below, so the
        // click is still delivered.
        engine::Log::Warning("Tried to open a URL in the Accessible Web View but it hasn't been created.");
    }
    UrlClickedEvent.Invoke(normalised);
}

bool Qor::IsFirstTimeUser()
{
    const auto& dates = Utils::QorDataManager::GetAppIdData(); // stamps the install date on first use
    if (IsToday(dates.appInstallDate))
        return true;
    // A configuration that has not been loaded counts as daily rewards switched off.
    const bool showDailyRewards = Uninav::ConfigResponse && Uninav::ConfigResponse->app_params &&
                                  Uninav::ConfigResponse->app_params->showDailyRewards;
    // The day of an update counts like the day of installation only while daily rewards are off.
    // The answer can therefore turn from true to false within a session, when a configuration that
    // enables them arrives.
    return IsToday(dates.appUpdateDate) && !showDailyRewards;
}

std::shared_ptr<Responses::GetAppServicesDeviceResponse> Qor::GetDeviceAnalyzerData()
{
    // Hands out the stored answer and starts no request.
    return Utils::Communication::AppServicesDeviceData;
}

Objects::AppServicesData Qor::GetAppServicesData()
{
    // Takes a snapshot of values already held in memory and requests nothing, so the token is
    // whichever one was stored last. GetAppServicesDataCo asks for a token first and then calls
    // this.
    Objects::AppServicesData data;
    data.accessToken = Utils::Communication::AppServicesAccessToken;
    // Without a credentials entry for Env the platform text still carries the build number.
    const auto access = QorSettings::Instance().GetAppServicesAccessByName(Env);
    // With client id "abc" and build number "12" the text is "abc/12"; without a credentials entry
    // it is "/12".
    data.appPlatform = (access ? access->clientId : std::string()) + "/" + BuildNo;
    data.appId = Utils::QorDataManager::GetAppId();
    data.experience = Utils::QorDataManager::Ud.OnlineExperienceCode;
    return data;
}

// The callback is taken by value because the coroutine can be suspended long after the caller's
// argument is gone; a reference could dangle by the time it is called.
engine::Task<void> Qor::GetAppServicesDataCo(std::function<void(const Objects::AppServicesData&)> callBack)
{
    Utils::Communication::UserCallback onUser = [](UserPtr user)
    {
        // An answer without a user leaves the current one in place instead of clearing it.
        if (user)
            QorUserService::User = std::move(user);
    };
    engine::Task<void> token = Utils::Communication::GetAppServicesAccessToken(
        Utils::QorDataManager::Ud.Gmt, Utils::QorDataManager::Ud.Emh, std::move(onUser), false);
    co_await token;
    // Must stay behind the await: read earlier, the snapshot would hold the token from before the
    // request. The callback receives this local copy and is run whatever token is stored by then.
    const Objects::AppServicesData data = GetAppServicesData();
    if (callBack)
        callBack(data);
}

// --- debug menu -------------------------------------------------------------------------------------------

bool Qor::DebugAPI::ToolsInitialized()
{
    return DebugTools::IsInitialized;
}

Objects::DebugMenu::DebugMenuGroup* Qor::DebugAPI::CreateGroup(const std::string& groupName)
{
    // The warning goes with the null result, because a caller is likely to add tools to the group
    // it asked for. Switching groups and toggling the menu below do nothing silently when there
    // are no debug tools.
    if (!DebugTools::Instance)
    {
        Missing("the debug tools", "CreateGroup");
        return nullptr;
    }
    return DebugTools::Instance->CreateGroup(groupName);
}

void Qor::DebugAPI::SetGroupActive(const std::string& groupName, bool active)
{
    if (DebugTools::Instance)
        DebugTools::Instance->SetGroupActive(groupName, active);
}

bool Qor::DebugAPI::IsGroupActive(const std::string& groupName)
{
    // A missing tools object reads as an inactive group.
    return DebugTools::Instance && DebugTools::Instance->IsGroupActive(groupName);
}

void Qor::DebugAPI::CreateButtonTool(Action onClick, const std::string& btnCopy, const std::string& groupName,
                                     bool closeMenuOnClick)
{
    if (!DebugTools::Instance)
        return Missing("the debug tools", "CreateButtonTool");
    DebugTools::Instance->CreateBtnTool(std::move(onClick), btnCopy, groupName, closeMenuOnClick);
}

void Qor::DebugAPI::ToggleToolsBtn()
{
    if (DebugTools::Instance)
        DebugTools::Instance->ToggleOpenBtn();
}

void Qor::DebugAPI::ToggleDebugMenu()
{
    if (DebugTools::Instance)
        DebugTools::Instance->ToggleMenu();
}

bool Qor::DebugAPI::MoveDebugBtn(DebugBtnAnchor anchor)
{
    // False without debug tools; otherwise the result is the answer of MoveOpenBtn.
    return DebugTools::Instance && DebugTools::Instance->MoveOpenBtn(anchor);
}

} // namespace qor
