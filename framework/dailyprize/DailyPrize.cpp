/*
 * Runs the prize footer and its slide-up panel, and exchanges entries and drawings with the prize
 * server. Init waits for the configuration and switches the prize on or off; while it is off,
 * Update starts a new attempt at every interval. A refresh reads the status first, because it
 * brings the manifest address, the time left and the entry figures that the prize step then uses.
 * That step picks the drawings, restarts the countdown and fills the labels, pictures and winner
 * boxes. The countdown starts the next refresh when its hour changes, and one static flag keeps
 * refreshes and submissions from overlapping.
 */
#include "framework/dailyprize/DailyPrize.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyPrizeView.h"
#include "framework/dailyprize/DailyRewardsController.h"
#include "framework/dailyprize/EntriesPanel.h"
#include "framework/dailyprize/FixedRewardController.h"
#include "framework/dailyprize/HowItWorks.h"
#include "framework/dailyprize/MaxEntriesPopupController.h"
#include "framework/dailyprize/PrizeBoxView.h"
#include "framework/dailyprize/PrizeCountdownTimer.h"
#include "framework/dailyprize/PrizeImage.h"
#include "framework/dailyprize/PrizeRevealPopupController.h"
#include "framework/dailyprize/ProductController.h"
#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/DailyPrizePayloads.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/GetDailyPrizeStatusResponse.h"
#include "framework/records/GetFeaturedPrizesResponse.h"
#include "framework/records/GuestPayload.h"
#include "framework/records/QorUser.h"
#include "framework/records/SubmitDailyPrizeResponse.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace qor
{
namespace
{

using Objects::Controllers::DailyPrize::EntriesPanel;
using Objects::Controllers::DailyPrize::HowItWorks;

// A drawing time as the server writes it (the device culture's form, else the invariant one).
std::optional<engine::DateTime> ReadDateTime(const std::string& text)
{
    // An empty text skips both parsers. The device culture is tried first, so a text that both can
    // read, such as 03/04/2026, takes that culture's order of day and month.
    if (text.empty())
        return std::nullopt;
    if (auto parsed = engine::Culture::Current().TryParseDateTime(text))
        return parsed;
    return engine::Culture::Invariant().TryParseDateTime(text);
}

// The parsed time as local time (texts without a zone are local already).
engine::DateTime AsLocal(engine::DateTime time)
{
    // LoadDailyPrizes and SetStatusData compare the result with DateTime::Now(), so both sides
    // have to be local. A time of any kind other than Utc passes through unchanged.
    return time.GetKind() == engine::DateTime::Kind::Utc ? time.ToLocalTime() : time;
}

// Later code relies on this test: SetPrizesData reads the picture path of the current drawing
// without asking again whether it has a prize. One empty text is enough to drop a drawing.
bool IsPrizeDataGood(const std::optional<Responses::Prize>& prize)
{
    return prize && !prize->prize_main_image.empty() && !prize->prize_thumbnail.empty() &&
           !prize->prize_name.empty() && !prize->prize_value.empty() && !prize->prize_detail.empty();
}

// The URL of a prize picture: a path under "midtier" lives on the mid-tier assets host (the prefix
// cut off), any other on the assets host. Only a leading "midtier" counts and the rest always starts
// with a slash, so that no part of a path can become part of the host name.
std::string PictureUrl(const std::string& path, bool allowMidTier = true)
{
    using Role = Utils::AppServicesHosts::Role;
    // A complete https address is used as it stands. Otherwise "midtier/img/a.png" becomes
    // "/img/a.png" on the mid-tier host, while "img/midtier/a.png" becomes "/img/midtier/a.png" on
    // the assets host. With allowMidTier false the prefix is not cut, so "midtier/a.png" stays
    // "/midtier/a.png" on the assets host.
    if (path.starts_with("https://"))
        return path;
    const auto slashed = [](std::string rest) { return rest.starts_with('/') ? rest : "/" + rest; };
    constexpr std::string_view kMidTier = "midtier";
    if (allowMidTier && path.starts_with(kMidTier))
        return Utils::Communication::HostUrl(Role::MidTier, slashed(path.substr(kMidTier.size())));
    return Utils::Communication::HostUrl(Role::Assets, slashed(path));
}

} // namespace

DailyPrize::UserEntriesInfo DailyPrize::userEntriesInfo;

// Brings the static state back to its starting values. The prize counts as off afterwards, so the
// next instance has to go through Init or an answered status before it is on.
void DailyPrize::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
    userEntriesInfo = {};
    currentPrizeTexture.reset();
    _prizeUrl.clear();
    _timeToDrawing = 0;
    _currentPrize.reset();
    _previousPrize.reset();
    _prizeTrackingString = "DailyPrize";
    _currentTimerCo = {};
    // A negative hour means that none is held yet; the first tick of UpdateTimer then stores the
    // hour it finds.
    _currentTimerRefresh = -1;
    _currentPrizeState = PrizeState::PreProgress;
    _dailyPrizeSubmitInProgress = false;
    _prizeRefreshRunning = false;
}
VOR_REGISTER_STATICS("qor::DailyPrize", engine::StaticState::Layer::Framework, &DailyPrize::ResetStatics)

void DailyPrize::UserEntriesInfo::UpdateData(const Responses::GetDailyPrizeStatusResponse& status)
{
    // A status tells totals and limits but no award, so an award left from an earlier submission
    // is cleared here.
    UserEntriesAwarded = 0;
    UserDoublerActive = status.bonus_eligible;
    UserCurrentEntriesTotal = static_cast<float>(status.total_entries);
    UserMaxEntries = status.max_entries;
    UserMaxGamePlayEntries = status.max_game_play;
    UserMaxBonusEntries = status.max_bonus;
}

void DailyPrize::UserEntriesInfo::UpdateData(const Responses::SubmitDailyPrizeResponse& answer)
{
    // The answer to a play renews every figure, including whether the doubler is on offer, so the
    // next look at the footer needs no separate status call.
    UserDoublerActive = answer.bonus_eligible;
    UserEntriesAwarded = static_cast<float>(answer.entries_awarded);
    UserCurrentEntriesTotal = static_cast<float>(answer.total_entries);
    UserMaxEntries = answer.max_entries;
    UserMaxGamePlayEntries = answer.max_game_play;
    UserMaxBonusEntries = answer.max_bonus;
}

// Unlike the other two overloads, this one leaves UserDoublerActive as it was. After a bonus,
// UserMaxBonusEntries is what can take the doubler look away, through FooterDoublerEligible.
void DailyPrize::UserEntriesInfo::UpdateData(const Responses::SubmitPrizeBonusResponse& answer)
{
    UserEntriesAwarded = static_cast<float>(answer.entries_awarded);
    UserCurrentEntriesTotal = static_cast<float>(answer.total_entries);
    UserMaxEntries = answer.max_entries;
    UserMaxGamePlayEntries = answer.max_game_play;
    UserMaxBonusEntries = answer.max_bonus;
}

void DailyPrize::Awake()
{
    // The first instance to wake keeps the place, and a second one leaves it alone. OnDestroy
    // follows the same rule when it clears the pointer.
    if (!Instance)
        Instance = this;
}

void DailyPrize::Start()
{
    // Controllers already assigned are kept; the search among the children fills just the empty
    // handles. Those it does not find stay empty, which is why users such as PopUi test the handle
    // first.
    if (!maxEntriesPopupController)
        maxEntriesPopupController = GetComponentInChildren<Objects::Controllers::DailyPrize::MaxEntriesPopupController>(true);
    if (!dailyRewardsController)
        dailyRewardsController = GetComponentInChildren<DailyRewardsController>(true);
    if (!fixedRewardController)
        fixedRewardController = GetComponentInChildren<Objects::Controllers::DailyPrize::FixedRewardController>(true);
    if (!prizeRevealPopupController)
        prizeRevealPopupController =
            GetComponentInChildren<Objects::Controllers::DailyPrize::PrizeRevealPopupController>(true);
    // The whole screen stays transparent until the start-up is through, and stands on the bottom edge.
    if (engine::ui::CanvasGroup* own = GetComponent<engine::ui::CanvasGroup>())
        own->SetAlpha(0);
    if (engine::ui::RectTransform* own = engine::ui::RectTransform::Of(&GetTransform()))
        own->SetPivot({0.5f, 0});
    // The footer is invisible and lets taps through until the daily prize is on.
    if (engine::ui::CanvasGroup* footer = footerCanvasGroup.Get())
    {
        footer->SetAlpha(0);
        footer->SetBlocksRaycasts(false);
    }
    // The ticket's transform is looked up once here and kept; without a ticket icon it stays as it
    // was.
    if (engine::ui::Image* ticket = footerTicketIcon.Get())
        FooterTicketTransform = engine::ui::RectTransform::Of(&ticket->GetTransform());
    Controller::GetInstance()->StartTask(Init());
}

engine::Task<void> DailyPrize::Init()
{
    // The panel and its blocker start hidden and let taps through; the footer's prize button opens
    // the panel and the more-winners button the more-winners panel.
    for (engine::ui::CanvasGroup* group : {uiBlockerCanvasGroup.Get(), uiCanvasGroup.Get()})
        if (group)
        {
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
        }
    if (engine::access::AccessibleGroupRoot* root = uiUIGroupRoot.Get())
        root->SetEnabled(false);
    BindFooterButton();
    if (engine::ui::Button* button = moreWinnersBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        engine::Handle<DailyPrize> self = this;
        button->onClick.AddListener(
            [self]
            {
                if (self)
                    if (DailyPrizeView* view = self->View())
                        view->OpenMoreWinners();
            });
    }

    // The configuration decides whether there is a daily prize at all; it may take a while to come
    // (the retry reloads it while the prize is off).
    // The task runs on the host: a screen destroyed meanwhile ends it.
    const engine::Handle<DailyPrize> self = this;
    // The condition reads the static configuration and captures nothing, so it stays valid even if
    // this screen goes away during the wait.
    engine::WaitUntil configured(
        [] { return Uninav::ConfigResponse != nullptr; }); // named: see the coroutine notes
    co_await configured;
    if (!self)
        co_return;
    // This flag steers the retry: while it is false, Update keeps starting attempts, and an
    // answered status can switch the prize on later through StatusSucceeded.
    if (IsDailyPrizeDisabled())
        IsInitialized = false;
    else
    {
        if (engine::ui::CanvasGroup* footer = footerCanvasGroup.Get())
        {
            footer->SetAlpha(1);
            footer->SetBlocksRaycasts(true);
        }
        IsInitialized = true;
    }
    ApplyHeaderLinks();
    if (engine::ui::CanvasGroup* own = GetComponent<engine::ui::CanvasGroup>())
        own->SetAlpha(1);
    // Hidden until the game asks for it.
    HideFooter(false);
    // A configuration that came with the user's load is seen here a frame after it arrived, when the
    // account flow may already have passed over the prize (it refreshes only a prize that is on): a
    // prize on without any status read yet reads it now instead of a minute later.
    if (IsInitialized && Qor::IsConnected && !_statusRequested)
    {
        engine::NextFrame next;
        co_await next;
        // Both conditions are tested again after the frame, since the screen may be gone or
        // another flow may have asked for the status by then. Without the second test the status
        // would be read twice.
        if (self && !_statusRequested)
            StartTask(RefreshDailyPrize());
    }
}

void DailyPrize::Update()
{
    // Runs each frame, so the flag is what limits the attempts to one round per interval. Once the
    // prize is on, nothing more is started from here.
    if (!_prizeRefreshRunning && !IsInitialized)
        StartTask(StartPrizeStatusRefresh());
}

// One round of the retry: a single attempt, then a pause with the flag still raised. Lowering the
// flag after the pause rather than after the attempt is what spaces the attempts out.
engine::Task<void> DailyPrize::StartPrizeStatusRefresh()
{
    _prizeRefreshRunning = true;
    StartTask(RefreshPrizeData(false));
    engine::WaitSeconds pause(PrizeRefreshInterval);
    co_await pause;
    _prizeRefreshRunning = false;
}

// Makes one attempt at once. With loop set it goes on at the same interval until the prize is on;
// StartPrizeStatusRefresh passes false because it does the pausing itself.
engine::Task<void> DailyPrize::RefreshPrizeData(bool loop)
{
    const auto attempt = [this]
    {
        // The configuration and the status are loaded side by side. The refresh does not wait for
        // the new configuration, so a changed switch or featured prize may take effect with the
        // next attempt.
        if (Uninav::Instance)
            StartTask(Uninav::Instance->LoadConfig());
        StartTask(RefreshDailyPrize());
    };
    attempt();
    if (!loop)
        co_return;
    while (!IsInitialized)
    {
        engine::WaitSeconds pause(PrizeRefreshInterval);
        co_await pause;
        attempt();
    }
}

bool DailyPrize::IsDailyPrizeDisabled()
{
    // A configuration that has not arrived, or has no app parameters, counts as not disabled. An
    // answered status can therefore switch the prize on before the configuration is there.
    const auto& config = Uninav::ConfigResponse;
    return config && config->app_params && config->app_params->disableDailyPrize;
}

void DailyPrize::StatusSucceeded()
{
    // The configuration's switch keeps the daily prize off, whatever the server answers; a
    // configuration that switches it on later brings the footer with it.
    if (IsDailyPrizeDisabled())
        return;
    // The footer is touched just on the change from off to on. A refresh while the prize is on
    // must leave it alone, because an open panel has switched the footer's taps off.
    if (!IsInitialized)
        if (engine::ui::CanvasGroup* footer = footerCanvasGroup.Get(); footer && footer->Alpha() < 1)
        {
            footer->SetAlpha(1);
            footer->SetBlocksRaycasts(true);
        }
    IsInitialized = true;
}

std::string DailyPrize::PrivacyUrl()
{
    const auto& config = Uninav::ConfigResponse;
    return config && config->app_params ? config->app_params->privacyPolicy : std::string();
}

std::string DailyPrize::RulesUrl()
{
    const auto& config = Uninav::ConfigResponse;
    if (!config || !config->app_params)
        return {};
    const auto& params = *config->app_params;
    const std::string& featured = config->featured_prize;
    // Any value other than the two named ones, the empty text included, gets the grand prize
    // address. Without a configuration the result is an empty text. FactsUrl chooses by the same
    // rule.
    return featured == "dailyprize"    ? params.DailyPrizeRules
           : featured == "weeklyprize" ? params.WeeklyPrizeRules
                                       : params.GrandPrizeRules;
}

std::string DailyPrize::FactsUrl()
{
    const auto& config = Uninav::ConfigResponse;
    if (!config || !config->app_params)
        return {};
    const auto& params = *config->app_params;
    const std::string& featured = config->featured_prize;
    return featured == "dailyprize"    ? params.DailyPrizeFacts
           : featured == "weeklyprize" ? params.WeeklyPrizeFacts
                                       : params.GrandPrizeFacts;
}

void DailyPrize::ApplyHeaderLinks()
{
    const auto link = [](const std::string& url, const char* caption)
    { return "<link=\"" + url + "\">" + caption + "</link>"; };
    // The label's links hold the addresses of this moment. A configuration loaded later changes
    // what the buttons open at once, but the label's text changes when this method runs again.
    if (engine::text::Label* header = headerLabel.Get())
    {
        // The first link is set and then read back, so that the other two are added behind it in
        // the same label.
        header->SetText(link(PrivacyUrl(), "Privacy Policy"));
        header->SetText(header->Text() + "|  " + link(RulesUrl(), "Official Rules") + "  |  " +
                        link(FactsUrl(), "Prize Facts"));
    }
    // Each button opens its link as the configuration has it at the moment of the tap.
    const std::pair<engine::ui::Button*, std::string (*)()> buttons[] = {
        {privacyBtn.Get(), &PrivacyUrl}, {rulesBtn.Get(), &RulesUrl}, {factsBtn.Get(), &FactsUrl}};
    for (const auto& [button, url] : buttons)
        if (button)
        {
            // Listeners are cleared before one is added, so that applying the links twice does not
            // open the page twice on one tap.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([url] { Qor::LaunchUrlClickEvent(url(), false, false); });
        }
}

void DailyPrize::BindFooterButton()
{
    engine::ui::Button* button = footerPrizeBtn.Get();
    if (!button)
        return;
    // PopUi takes this listener away and HideUi puts it back after every close. Clearing first
    // keeps it at one listener; a second would run the opening twice for one tap.
    button->onClick.RemoveAllListeners();
    engine::Handle<DailyPrize> self = this;
    button->onClick.AddListener(
        [self]
        {
            if (self)
                self->PopUi(false, false);
        });
}

DailyPrizeView* DailyPrize::View() const
{
    return GetComponent<DailyPrizeView>();
}

void DailyPrize::OnDestroy()
{
    // The events belong to Qor and go on after this component, so each handler it may have left
    // waiting, for the exchange, the max-entries popup or an ad, is taken off here. That includes
    // handlers that are not bound at the moment.
    Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
    Qor::MaxEntriesClosed -= engine::Bind(this, &DailyPrize::AwardAfterMaxEntriesClosed);
    Qor::AdCompleteEvent -= engine::Bind(this, &DailyPrize::ShowDoublerAnimationSequence);
    Qor::AdFailedEvent -= engine::Bind(this, &DailyPrize::ShowDoublerAnimationSequence);
    Qor::AdCompleteEvent -= engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    Qor::AdFailedEvent -= engine::Bind(this, &DailyPrize::OnFixedRewardAdDone);
    // Only the instance that holds the place clears it. The end of a second copy must not switch
    // the prize off for the one still running.
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

std::string DailyPrize::TrackingName()
{
    // The name is the last part of the status, submit and bonus addresses, and it also chooses the
    // countdown's form. Before a configuration arrives, calls go out under "monthlyprize".
    if (Uninav::ConfigResponse)
        return Uninav::ConfigResponse->featured_prize;
    return "monthlyprize";
}

Qor::PrizeType DailyPrize::PrizeTypeOf(const std::string& featuredPrize)
{
    if (featuredPrize == "dailyprize")
        return Qor::PrizeType::Daily;
    if (featuredPrize == "weeklyprize")
        return Qor::PrizeType::Weekly;
    // Unknown names count as monthly, which also covers the "monthlyprize" that TrackingName falls
    // back to.
    return Qor::PrizeType::Monthly;
}

void DailyPrize::PlaySoundEffectStatic(const std::string& clipName)
{
    if (!Instance)
        return;
    // The search does not stop at the first match: if two clips share the name, both play. A name
    // that is not in the list makes no sound.
    for (const auto& clip : Instance->audioClips)
        if (clip && clip->Name() == clipName)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

void DailyPrize::SubmitDailyPrize(bool autoPop)
{
    Controller::GetInstance()->StartTask(SubmitTask(autoPop));
}

engine::Task<void> DailyPrize::SubmitTask(bool autoPop)
{
    const auto& cache = Utils::QorDataManager::GetStoredData().dailyPrizeCache;
    // The stored limits are asked, not userEntriesInfo, so a limit reached in an earlier session
    // still saves the request. A bonus limit alone does not stop a play from being submitted.
    if (cache.maxGamePlayEntries || cache.maxEntries)
    {
        // A maximum is reached: no request, the max-entries footer plays and the play counts as
        // posted without entries.
        AfterViewSequence(&DailyPrizeView::MaxEntriesFooterAnimation, []
                          {
                              Qor::PrizeEntriesPosted.Invoke(0, 0);
                              Qor::DailyPrizeSubmissionComplete.Invoke();
                          });
        co_return;
    }
    // Both flags go up before the request. The second makes RefreshDailyPrize return at once, so
    // that a status read during the play cannot overwrite the new totals. The two accepted
    // outcomes hand over to AwardEntries with the flags still set; the failure path at the end
    // resets them itself.
    _footerInteractable = false;
    _dailyPrizeSubmitInProgress = true;
    std::string text;
    std::string error;
    // The two callbacks write into locals of this coroutine by reference. That holds because the
    // call is awaited here, before the locals go out of scope.
    engine::Task<void> call = Utils::Communication::MakeServerCall(
        "PUT", Utils::Communication::AppServicesUrl("/v1/prize/submit/" + TrackingName()),
        engine::json::ToJson(Payloads::GuestPayload{}), true, true,
        [&text](const std::string& answer) { text = answer; },
        [&error](const std::string& body) { error = body; });
    co_await call;

    Responses::SubmitDailyPrizeResponse answer;
    if (!text.empty() && engine::json::FromJson(text, answer))
    {
        // The figures are renewed before the event goes out, so a listener that reads
        // userEntriesInfo finds the totals it is being told about.
        userEntriesInfo.UpdateData(answer);
        Qor::PrizeEntriesPosted.Invoke(answer.entries_awarded, answer.total_entries);
        TrackEntriesEarned(answer.entries_awarded, "Prize Submit");
        bool maxEntries = false;
        // Only the overall limit writes the store here, and the game-play limit is saved along
        // with it. A game-play limit on its own reaches the store with the next SetStatusData or
        // bonus.
        if (userEntriesInfo.UserMaxEntries)
        {
            auto& stored = Utils::QorDataManager::GetStoredData();
            stored.dailyPrizeCache.maxGamePlayEntries = answer.max_game_play;
            stored.dailyPrizeCache.maxEntries = answer.max_entries;
            Utils::QorDataManager::SaveStoredData();
            TrackMaxEntriesReached();
            maxEntries = true;
        }
        AwardEntries(maxEntries, autoPop);
        co_return;
    }
    // 1503: the play counts as accepted without new figures.
    Responses::SubmitDailyPrizeErrorResponse failure;
    if (!error.empty() && engine::json::FromJson(error, failure) && failure.code == 1503)
    {
        Qor::PrizeEntriesPosted.Invoke(0, 0);
        AwardEntries(false, autoPop);
        co_return;
    }
    // Any other failure releases the footer and the refresh again. Both events still go out, with
    // zero entries, so that whoever waits for the end of the submission can go on.
    _dailyPrizeSubmitInProgress = false;
    _footerInteractable = true;
    Qor::PrizeEntriesPosted.Invoke(0, 0);
    Qor::DailyPrizeSubmissionComplete.Invoke();
}

void DailyPrize::SubmitPrizeBonus(int entries, bool updateEntries, std::function<void(int)> onComplete,
                                  bool reportFailure)
{
    Controller::GetInstance()->StartTask(
        BonusTask(entries, updateEntries, std::move(onComplete), reportFailure));
}

// Reports bonus entries to the server and passes the number it granted to onComplete, which may
// differ from the number asked for. The callback runs last, when the totals and the stored limits
// are already up to date.
engine::Task<void> DailyPrize::BonusTask(int entries, bool updateEntries, std::function<void(int)> onComplete,
                                         bool reportFailure)
{
    Payloads::DailyRewardsPayload payload;
    payload.entries = entries;
    std::string text;
    engine::Task<void> call = Utils::Communication::MakeServerCall(
        "PUT", Utils::Communication::AppServicesUrl("/v1/prize/bonus/" + TrackingName()), engine::json::ToJson(payload),
        true, true, [&text](const std::string& answer) { text = answer; }, [](const std::string&) {});
    co_await call;
    Responses::SubmitPrizeBonusResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer))
    {
        // The body of an error is not looked at; a missing or unreadable answer is the failure.
        // Without reportFailure the callback is not called at all, so a caller that waits for it
        // has to pass true and treat 0 as nothing granted.
        if (reportFailure && onComplete)
            onComplete(0);
        co_return;
    }
    TrackEntriesEarned(answer.entries_awarded, "Bonus");
    userEntriesInfo.UpdateData(answer);
    // With updateEntries false the footer keeps showing the old total, although userEntriesInfo
    // already holds the new one.
    if (updateEntries)
        if (engine::text::Label* total = footerTicketTotal.Get())
            total->SetText(engine::Culture::Current().FormatNumber(userEntriesInfo.UserCurrentEntriesTotal, "N0"));
    // Any one of the three limits is enough to store all three, so a limit that is no longer
    // reached is cleared in the store as well.
    if (userEntriesInfo.UserMaxEntries || userEntriesInfo.UserMaxGamePlayEntries || userEntriesInfo.UserMaxBonusEntries)
    {
        auto& cache = Utils::QorDataManager::GetStoredData().dailyPrizeCache;
        cache.maxGamePlayEntries = userEntriesInfo.UserMaxGamePlayEntries;
        cache.maxEntries = userEntriesInfo.UserMaxEntries;
        cache.maxBonusEntries = userEntriesInfo.UserMaxBonusEntries;
        Utils::QorDataManager::SaveStoredData();
        TrackMaxEntriesReached();
    }
    if (onComplete)
        onComplete(answer.entries_awarded);
}

// Opens the panel in overlapping steps: taps on the footer stop at once, the blocker and the panel
// fade in over a quarter of a second, and the close button starts working after one and a half
// seconds.
void DailyPrize::PopUi(bool partial, bool popDailyRewards)
{
    // Taps on the footer do nothing while the panel is open.
    if (engine::ui::Button* button = footerPrizeBtn.Get())
        button->onClick.RemoveAllListeners();
    PlaySoundEffectStatic("DailyPrizeOpen");
    Qor::DailyPrizeSwivelOpened.Invoke();
    TrackSwivelOpen("Manual");
    // Raised before any animation starts, so that the delayed end of an earlier HideUi sees that
    // the panel is open again and leaves it usable.
    _panelOpen = true;
    engine::Handle<DailyPrize> self = this;
    const auto bindClose = [self]
    {
        if (!self)
            return;
        if (engine::ui::CanvasGroup* footer = self->footerCanvasGroup.Get())
            footer->SetBlocksRaycasts(false);
        if (engine::ui::Button* close = self->topCloseBtn.Get())
        {
            close->onClick.RemoveAllListeners();
            close->onClick.AddListener(
                [self]
                {
                    if (self)
                        self->HideUi();
                });
        }
    };
    // The fade serves mainly as a clock: a footer already at full alpha does not change, but the
    // close button is bound when the time is up. Without a footer a delayed call keeps the same
    // 1.5 seconds.
    if (engine::ui::CanvasGroup* footer = footerCanvasGroup.Get())
        engine::ui::UiTweens::Fade(*footer, 1, 1.5f).SetTarget(this).OnComplete(bindClose);
    else
        engine::Tweens::DelayedCall(1.5f, bindClose).SetTarget(this);
    if (engine::ui::CanvasGroup* blocker = uiBlockerCanvasGroup.Get())
    {
        blocker->SetBlocksRaycasts(true);
        engine::ui::UiTweens::Fade(*blocker, 1, 0.25f).SetTarget(this);
    }
    if (engine::ui::CanvasGroup* group = uiCanvasGroup.Get())
    {
        engine::ui::UiTweens::Fade(*group, 1, 0.25f).SetTarget(this);
        group->SetBlocksRaycasts(true);
    }
    if (engine::access::AccessibleGroupRoot* root = uiUIGroupRoot.Get())
        root->SetEnabled(true);

    // The main panel starts at 0 and the entries panel at 0.5 seconds, side by side. The card's
    // animation is appended, so it begins when the longer of the two has ended.
    engine::Sequence opening = engine::Tweens::CreateSequence();
    if (DailyPrizeView* view = View())
        opening.Insert(0, view->OpenMainUi(partial));
    // A partial panel hides the entries panel (the view decides); it is filled all the same.
    if (EntriesPanel* panel = entriesPanel.Get())
    {
        panel->Init(userEntriesInfo.UserCurrentEntriesTotal);
        opening.Insert(0.5f, panel->OpenAnimation());
    }
    if (Objects::Controllers::DailyPrize::ProductController* card = currentContainer.Get())
        opening.Append(card->AttractAnimation());
    opening.SetTarget(this);
    // The daily rewards come up just over a full panel; a partial one ignores the request.
    if (!partial && popDailyRewards)
        if (DailyRewardsController* streak = dailyRewardsController.Get())
        {
            streak->ShowUi();
            streak->EnableBlocker();
        }
}

void DailyPrize::HideUi()
{
    PlaySoundEffectStatic("DailyPrizeClose");
    // The close button loses its listener right away, so a second tap during the slide does not
    // start a second close.
    if (engine::ui::Button* close = topCloseBtn.Get())
        close->onClick.RemoveAllListeners();
    if (HowItWorks* help = howItWorks.Get())
        help->HideUi();
    // Cleared before the timed part starts. If PopUi raises it again within PanelFadeOutDuration,
    // the closing step below finds it set and does nothing.
    _panelOpen = false;
    engine::Handle<DailyPrize> self = this;
    if (engine::ui::CanvasGroup* blocker = uiBlockerCanvasGroup.Get())
    {
        engine::Handle<engine::ui::CanvasGroup> target = blocker;
        engine::ui::UiTweens::Fade(*blocker, 0, 0.25f)
            .SetTarget(this)
            .OnComplete(
                [target]
                {
                    if (target)
                        target->SetBlocksRaycasts(false);
                });
    }
    // The panel stays visible while it slides away; once it is down it stops taking taps and the
    // footer opens it again.
    // A panel opened again in the meantime keeps all of that.
    const auto closed = [self]
    {
        if (!self || self->_panelOpen)
            return;
        if (engine::ui::CanvasGroup* group = self->uiCanvasGroup.Get())
            group->SetBlocksRaycasts(false);
        if (engine::access::AccessibleGroupRoot* root = self->uiUIGroupRoot.Get())
            root->SetEnabled(false);
        // The card goes back to its front.
        if (auto* card = self->currentContainer.Get(); card && card->IsShowingInfo())
            card->HideProductInfo();
        self->BindFooterButton();
    };
    // A visible panel fades from 1 to 1, so nothing changes on screen and the tween just measures
    // the time until the closing step. The delayed call does the same without a canvas group.
    if (engine::ui::CanvasGroup* group = uiCanvasGroup.Get())
        engine::ui::UiTweens::Fade(*group, 1, PanelFadeOutDuration).SetTarget(this).OnComplete(closed);
    else
        engine::Tweens::DelayedCall(PanelFadeOutDuration, closed).SetTarget(this);
    if (engine::ui::CanvasGroup* footer = footerCanvasGroup.Get())
    {
        // The footer takes taps again at once, but its button has no listener until the closing
        // step binds it. The panel therefore cannot be opened from the footer halfway through the
        // slide.
        footer->SetBlocksRaycasts(true);
        engine::ui::UiTweens::Fade(*footer, 1, 0.25f).SetTarget(this);
    }
    if (DailyPrizeView* view = View())
        view->CloseMainUi();
    else
        // Without a view the panel has nothing to animate; the closed event keeps its timing.
        engine::Tweens::DelayedCall(DailyPrizeView::MainUiClosedEventTime,
                                    [] { Qor::DailyPrizeSwivelClosed.Invoke(); })
            .SetTarget(this);
}

void DailyPrize::PopMoreInfo()
{
    TrackSwivelHelp();
    if (HowItWorks* help = howItWorks.Get())
        help->ShowUi();
    // The panel's body turns transparent behind the help. CloseMoreInfo, which SetPrizesData hands
    // to the help screen as its callback, makes it visible again.
    if (engine::ui::CanvasGroup* body = bodyCanvasGroup.Get())
        body->SetAlpha(0);
}

void DailyPrize::CloseMoreInfo()
{
    if (engine::ui::CanvasGroup* body = bodyCanvasGroup.Get())
        body->SetAlpha(1);
}

void DailyPrize::EnableFooterInteractions()
{
    _footerInteractable = true;
    if (engine::ui::Button* button = footerPrizeBtn.Get())
        button->SetInteractable(true);
}

void DailyPrize::DisableFooterInteractions(bool hideUI)
{
    if (hideUI)
        HideUi();
    // The flag and the button change together here and in EnableFooterInteractions. The button's
    // listener is a separate matter: a button bound again by a closing panel still takes no taps
    // until interaction is enabled.
    _footerInteractable = false;
    if (engine::ui::Button* button = footerPrizeBtn.Get())
        button->SetInteractable(false);
}

// Tells which share of the screen's height the footer covers, measured from this screen's bottom
// edge. It returns 0 when a part is missing or the screen has no height, which also avoids the
// division by zero.
float DailyPrize::CalculatePrizeFooterVerticalInsetScreenProportion() const
{
    auto* own = engine::ui::RectTransform::Of(&GetTransform());
    engine::ui::RectTransform* footer = footerRect.Get();
    engine::ui::RectTransform* background = footerPanelBackgroundRect.Get();
    if (!own || !footer || !background || engine::ui::Screen::Height() <= 0)
        return 0;
    // The positions are added in canvas units and scaled to pixels. With a scale of 0.5, a footer
    // anchored at 0 and a background at 10 that is 190 high, this gives 0.5 × 200 = 100 pixels, or
    // 0.05 of a screen 2000 high.
    const float inset = own->LossyScale().y * (footer->AnchorMin().y * own->Height() + footer->AnchoredPosition().y +
                                               background->AnchoredPosition().y + background->Height());
    return inset / static_cast<float>(engine::ui::Screen::Height());
}

void DailyPrize::KeepPanelAboveFooter(engine::ui::RectTransform* safeArea, engine::ui::RectTransform* container)
{
    if (!safeArea || !container || engine::ui::Screen::Height() <= 0)
        return;
    // Without an instance the footer counts as having no height, and just the small gap of 0.008
    // of the screen is kept.
    const float footer = Instance ? Instance->CalculatePrizeFooterVerticalInsetScreenProportion() : 0.0f;
    const float p = footer + 0.008f;
    const float s = safeArea->Height() * std::abs(safeArea->LossyScale().y) / static_cast<float>(engine::ui::Screen::Height());
    if (s <= 0)
        return;
    const float safeBottom = safeArea->AnchorMin().y;
    engine::Vector2 anchor = container->AnchorMin();
    // Both sides are shares of the screen. With a footer of 0.1, p is 0.108; a safe area starting
    // at 0.04 with height 0.9 puts an anchor of 0.05 at 0.085, which is too low. The anchor
    // becomes (0.108 − 0.04) / 0.9, about 0.076. A container already high enough stays where it
    // is, so this raises the lower edge and does not bring it down again.
    if (p > safeBottom + s * anchor.y)
    {
        anchor.y = (p - safeBottom) / s;
        container->SetAnchorMin(anchor);
    }
}

void DailyPrize::PopPrizeReveal(float delay)
{
    OpenPrizeReveal(delay);
}

void DailyPrize::PopPrizeRevealDev(bool withWinner)
{
    OpenPrizeRevealDev(withWinner);
}

void DailyPrize::PopWelcomeEntries(float delay, bool forceShow)
{
    if (WelcomeEntriesPopupController* popup = WelcomeEntriesPopupController::Instance)
    {
        popup->PopUi(delay, forceShow);
        popup->TrackVisits();
    }
}

bool DailyPrize::IsDailyRewardsAvailable() const
{
    // Without a popup nothing would finish the day's rewards: the lobby must not wait for them.
    return WelcomeEntriesPopupController::Instance && WelcomeEntriesPopupController::IsEligible();
}

void DailyPrize::PlayFooterAttractAnimation(bool popDoubler, bool doublerOnly)
{
    // Whether the offer may follow is decided now, before the animation.
    const bool eligible = IsDoublerEligible();
    // This return comes before the footer is locked and before any animation, so
    // DailyPrizeAttractAnimationComplete does not go out. A caller that passes doublerOnly must
    // not wait for that event.
    if (doublerOnly && !eligible)
        return;
    DisableFooterInteractions(false);
    engine::Handle<DailyPrize> self = this;
    // Listeners hear of the end first, then the footer takes taps again, and the offer opens last.
    // The other way round, enabling the footer would undo any lock that the offer sets.
    auto finish = [self, eligible, popDoubler]
    {
        DailyPrize* prize = self.Get();
        if (!prize)
            return;
        Qor::DailyPrizeAttractAnimationComplete.Invoke();
        prize->EnableFooterInteractions();
        if (eligible && popDoubler)
            prize->PopDoublerUi();
    };
    AfterViewSequence(&DailyPrizeView::FooterAttractAnimation, std::move(finish));
}

// Plays one of the view's animations and then runs the given step. Without a view the step runs
// before this method returns, so callers have to set their flags before the call, as
// PlayFooterAttractAnimation does with the footer lock.
void DailyPrize::AfterViewSequence(engine::Sequence (DailyPrizeView::*steps)(), std::function<void()> then)
{
    DailyPrizeView* view = View();
    if (!view)
    {
        then();
        return;
    }
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Append((view->*steps)());
    sequence.AppendCallback(std::move(then));
    sequence.SetTarget(this);
}

void DailyPrize::ShowFooter(bool animate, bool animateGiftBox)
{
    _footerInteractable = true;
    // The request is kept in fields because it may have to wait for the exchange to close. A later
    // ShowFooter or ShowGiftBox overwrites them, so the last request is the one that gets shown.
    _deferredFooterAnimate = animate;
    _deferredFooterGiftBox = animateGiftBox;
    _deferredFooterPartial = false;
    if (RedemptionCenter::Instance && RedemptionCenter::Instance->IsOpen())
    {
        // Shown once the exchange closes; the handler goes after one use.
        Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
        Qor::RedemptionCenterClosedEvent += engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
        return;
    }
    ShowFooterAfterExchange();
}

void DailyPrize::ShowFooterAfterExchange()
{
    // A direct call gets here too, and it then takes off a handler that an earlier, still waiting
    // request left behind.
    Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
    // The doubler look is judged when the footer actually shows.
    if (DailyPrizeView* view = View())
    {
        if (_deferredFooterPartial)
            view->ShowGiftBox(FooterDoublerEligible(), _deferredFooterAnimate, _deferredFooterGiftBox);
        else
            view->ShowFooter(FooterDoublerEligible(), _deferredFooterAnimate, _deferredFooterGiftBox);
        return;
    }
    // Without a view there is nothing to show, but the state is still recorded so that
    // GetFooterState gives a sensible answer.
    _footerState = _deferredFooterPartial ? Qor::DailyPrizeFooterState::Partial : Qor::DailyPrizeFooterState::Full;
}

void DailyPrize::ShowGiftBox(bool animate, bool animateGiftBox)
{
    _footerInteractable = true;
    _deferredFooterAnimate = animate;
    _deferredFooterGiftBox = animateGiftBox;
    // This mark is the sole difference from ShowFooter; it makes the shared step choose the gift
    // box over the full footer.
    _deferredFooterPartial = true;
    if (RedemptionCenter::Instance && RedemptionCenter::Instance->IsOpen())
    {
        Qor::RedemptionCenterClosedEvent -= engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
        Qor::RedemptionCenterClosedEvent += engine::Bind(this, &DailyPrize::ShowFooterAfterExchange);
        return;
    }
    ShowFooterAfterExchange();
}

void DailyPrize::HideFooter(bool animate)
{
    _footerInteractable = false;
    if (DailyPrizeView* view = View())
    {
        view->HideFooter(animate);
        return;
    }
    _footerState = Qor::DailyPrizeFooterState::None;
}

Qor::DailyPrizeFooterState DailyPrize::GetFooterState() const
{
    // The view's own state wins wherever there is a view. The field is written and read just for a
    // screen without one.
    if (const DailyPrizeView* view = View())
        return view->CurrentFooterState();
    return _footerState;
}

bool DailyPrize::FooterDoublerEligible()
{
    // The bonus limit overrules the offer: a status may still say that the user is eligible when
    // no more bonus entries can be earned.
    return userEntriesInfo.UserDoublerActive && !userEntriesInfo.UserMaxBonusEntries;
}

engine::Task<void> DailyPrize::RefreshDailyPrize()
{
    // The flag is raised during a submission as well as during another refresh, so this one gives
    // up instead of queuing. LoadDailyPrizesStatus raises it below, and each way through the two
    // loading steps that raised it lowers it again.
    if (!Qor::IsConnected || _dailyPrizeSubmitInProgress)
        co_return;
    engine::Task<void> status = LoadDailyPrizesStatus();
    co_await status;
    // Runs after a failed status too. The prize is then off, and LoadDailyPrizes returns without
    // touching the drawings held.
    engine::Task<void> prizes = LoadDailyPrizes();
    co_await prizes;
    // Whether the footer wears the doubler look now.
    if (DailyPrizeView* view = View())
        view->RefreshDoublerState(FooterDoublerEligible());
    if (WelcomeEntriesPopupController* popup = WelcomeEntriesPopupController::Instance)
    {
        // The popup owns its status call: it ends with the popup.
        const engine::TaskHandle visits = popup->StartTask(popup->GetDailyRewardStatus());
        engine::WaitWhile wait([visits] { return visits.IsRunning(); }); // named: see the coroutine notes
        co_await wait;
    }
}

engine::Task<void> DailyPrize::LoadDailyPrizesStatus()
{
    // Silver accounts have no prize status: nothing is asked and nothing changes.
    if (const Qor::UserPtr& user = QorUserService::User;
        user && user->RegLevel == Qor::UserRegLevels::FULL_REG_SILVER)
        co_return;
    // Raised before the request and kept up after a success, so that no second refresh gets
    // between the status and the prizes that belong to it.
    _dailyPrizeSubmitInProgress = true;
    _statusRequested = true;
    std::string text;
    bool failed = false;
    engine::Task<void> call = Utils::Communication::MakeServerCall(
        "GET", Utils::Communication::AppServicesUrl("/v1/prize/status/" + TrackingName()), {}, true, true,
        [&text](const std::string& answer) { text = answer; },
        [&failed](const std::string&) { failed = true; });
    co_await call;
    Responses::GetDailyPrizeStatusResponse answer;
    if (!text.empty() && engine::json::FromJson(text, answer))
    {
        _timeToDrawing = answer.time_to_contest_end;
        _prizeUrl = answer.manifest;
        // The figures have to be copied before the next line, which moves the answer into the
        // shared status and leaves its texts and lists empty.
        userEntriesInfo.UpdateData(answer);
        SetPrizeStatus(std::make_shared<Responses::GetDailyPrizeStatusResponse>(std::move(answer)));
    }
    else
        // What cannot be read says nothing about the user's entries: none are assumed.
        userEntriesInfo = {};
    // Failure means that the error callback ran. An answer that cannot be read still counts as the
    // server responding: the prize stays on, the entries were reset above, and the earlier
    // manifest address and time are kept.
    if (!failed)
    {
        StatusSucceeded();
        co_return;
    }
    // The daily prize goes off; the retry brings it back once a status call is answered.
    IsInitialized = false;
    _dailyPrizeSubmitInProgress = false;
    HideFooter(true);
}

// Ends a refresh the way a failed status does. Switching the prize off makes Update start the
// retry, and lowering the flag lets that retry get past the guard in RefreshDailyPrize.
void DailyPrize::PrizeDataUnusable(const char* message)
{
    engine::Log::Info(message);
    IsInitialized = false;
    _dailyPrizeSubmitInProgress = false;
    HideFooter(true);
}

engine::Task<void> DailyPrize::LoadDailyPrizes()
{
    if (!IsInitialized)
    {
        // A status answered while the configuration keeps the daily prize off: nothing to apply.
        _dailyPrizeSubmitInProgress = false;
        co_return;
    }
    // Without a manifest address, or with one that cannot be loaded or read, the drawings already
    // held stay and the status is applied to them below.
    if (!_prizeUrl.empty())
    {
        std::string text;
        engine::Task<void> call = Utils::Communication::MakeServerCall(
            "GET", Utils::Communication::GetEnvironmentUrl(_prizeUrl), {}, true, true,
            [&text](const std::string& answer) { text = answer; }, [](const std::string&) {});
        co_await call;
        Responses::GetFeaturedPrizesResponse manifest;
        if (!text.empty() && engine::json::FromJson(text, manifest) && manifest.contest)
        {
            // Usable drawings, newest first; an unusable manifest keeps the prizes held. The
            // manifest is dropped afterwards, so the drawings kept are moved out of it.
            std::vector<std::pair<engine::DateTime, Responses::Contest*>> drawings;
            for (Responses::Contest& contest : *manifest.contest)
                if (IsPrizeDataGood(contest.prize))
                    if (auto time = ReadDateTime(contest.drawing_time))
                        drawings.emplace_back(AsLocal(*time), &contest);
            // The stable sort keeps drawings with equal times in the manifest's order, so the
            // choice of current and previous does not change from one refresh to the next.
            std::stable_sort(drawings.begin(), drawings.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            if (!drawings.empty())
            {
                // A drawing due at exactly this moment counts as over. The return comes before
                // anything is moved, so the prizes held are still the old ones.
                if (drawings[0].first <= engine::DateTime::Now())
                {
                    // The newest drawing is over: nothing current to show until a later manifest.
                    PrizeDataUnusable("Daily Prize SetPrizeData Exception: No Prize info for main prize");
                    co_return;
                }
                _currentPrize = std::move(*drawings[0].second);
            }
            // A manifest with a single usable drawing keeps the previous prize from an earlier
            // one. On a first load there is none, and the test below switches the prize off.
            if (drawings.size() > 1)
                _previousPrize = std::move(*drawings[1].second);
            if (!_currentPrize || !_previousPrize)
            {
                PrizeDataUnusable(
                    "Daily Prize SetPrizeData Exception: No Prize info for main prize or previous prize");
                co_return;
            }
            // Drawings from the third on are the older winners: of five, the first is current, the
            // second previous, and three land here. Clearing first also drops the fillers added
            // last time, so they do not pile up with each refresh.
            PreviousPrizeData.clear();
            for (std::size_t i = 2; i < drawings.size(); ++i)
                PreviousPrizeData.push_back(std::move(*drawings[i].second));
            AddFillerWinners();
        }
    }
    // Applied whether or not the manifest brought anything new, because the entries, the countdown
    // and the lowered flag all depend on it.
    SetStatusData();
    engine::Task<void> prizes = SetPrizesData();
    co_await prizes;
}

void DailyPrize::AddFillerWinners()
{
    const Responses::GetAppServicesConfigResponse* config = Uninav::ConfigResponse.get();
    if (!config || !config->app_params || !_previousPrize)
        return;
    const Responses::GetAppServicesConfigResponse::AppServicesAppConfig& params = *config->app_params;
    // The count is the threshold below which the list is filled, not a cap on what is added.
    if (params.fillerWinnerCount <= 0 ||
        PreviousPrizeData.size() >= static_cast<std::size_t>(params.fillerWinnerCount))
        return;
    fillerContestData = params.contest.value_or(std::vector<Responses::Contest>{});
    // Newest first; a drawing time that does not read goes last.
    const auto when = [](const Responses::Contest& contest)
    { return ReadDateTime(contest.drawing_time).value_or(engine::DateTime()); };
    std::stable_sort(fillerContestData.begin(), fillerContestData.end(),
                     [&when](const Responses::Contest& a, const Responses::Contest& b)
                     { return when(a) > when(b); });
    // A filler with the date of the previous prize is left out, since ShowMoreWinners shows that
    // drawing in a box of its own.
    for (const Responses::Contest& filler : fillerContestData)
        if (filler.date != _previousPrize->date)
            PreviousPrizeData.push_back(filler);
}

void DailyPrize::SetStatusData()
{
    if (_currentPrize)
    {
        const Responses::Contest& prize = *_currentPrize;
        // Where the drawing stands: the configuration's durations are whole hours, compared with the
        // fractional hours since the drawing began; three days on it counts as not begun.
        const engine::DateTime began = AsLocal(ReadDateTime(prize.date).value_or(engine::DateTime::Now()));
        const double hours = (engine::DateTime::Now() - began).TotalHours();
        const Responses::GetAppServicesConfigResponse* config = Uninav::ConfigResponse.get();
        const int inProgressHours =
            config && config->app_params ? config->app_params->prizeStatusInProgressDurationHours : 0;
        const int postProgressHours =
            config && config->app_params ? config->app_params->prizeStatusPostProgressDurationHours : 0;
        // With durations of 24 and 48 hours, 10 hours count as in progress, 30 as post progress
        // and 50 as pre progress. The order matters: the shorter in-progress span has to be tested
        // before the one that contains it. Without a configuration both durations are 0, and a
        // drawing that has begun counts as pre progress.
        if (hours < 72 && hours < inProgressHours)
            _currentPrizeState = PrizeState::InProgress;
        else if (hours < 72 && hours < postProgressHours)
            _currentPrizeState = PrizeState::PostProgress;
        else
            _currentPrizeState = PrizeState::PreProgress;
        engine::Log::Info("timeSinceContestStart.TotalHours: " + std::to_string(hours));

        if (engine::text::Label* total = footerTicketTotal.Get())
            total->SetText(
                engine::Culture::Current().FormatNumber(userEntriesInfo.UserCurrentEntriesTotal, "N0"));

        // The footer's countdown starts afresh; a status without time left keeps the running one.
        if (_timeToDrawing > 0)
        {
            // The server sends the time left and not a clock time, so the end is set from the
            // device's own clock: 90,000,000 milliseconds put it 25 hours from now. A device clock
            // that is set wrong does not shift the countdown, as each tick compares with the same
            // clock.
            const engine::DateTime drawTime =
                engine::DateTime::UtcNow().AddMilliseconds(static_cast<double>(_timeToDrawing));
            _currentTimerRefresh = -1;
            // The old countdown is stopped before its handle is replaced. Otherwise two would run
            // side by side, writing to the same labels and comparing with the same stored hour.
            _currentTimerCo.Stop();
            engine::Task<void> tick =
                UpdateTimer({footerTimerLabel}, {footerTimerDaysLabel}, {footerTimerHoursLabel},
                            {footerTimerMinsLabel}, {footerTimerSecsLabel}, drawTime);
            _currentTimerCo = Controller::GetInstance()->StartTask(std::move(tick));
            if (EntriesPanel* panel = entriesPanel.Get())
                panel->StartTimer(prize, drawTime);
            if (HowItWorks* help = howItWorks.Get())
                if (auto* timer = help->timer.Get())
                    timer->StartTimer(prize, drawTime);
        }

        auto& stored = Utils::QorDataManager::GetStoredData();
        stored.dailyPrizeCache.maxGamePlayEntries = userEntriesInfo.UserMaxGamePlayEntries;
        stored.dailyPrizeCache.maxEntries = userEntriesInfo.UserMaxEntries;
        // While a drawing is in progress the stored total and date are left alone.
        // PopulateMoreWinners reads that total as the player's entries for the most recent
        // drawing.
        if (_currentPrizeState != PrizeState::InProgress)
        {
            stored.dailyPrizeCache.entriesEarned = userEntriesInfo.UserCurrentEntriesTotal;
            stored.dailyPrizeCache.contestDrawDate = prize.drawing_time;
        }
        Utils::QorDataManager::SaveStoredData();
    }
    // Lowered even when there is no current prize, or no later refresh would get past its guard.
    _dailyPrizeSubmitInProgress = false;
}

// Does one second of the countdown and then starts itself again as a new task. The end time is
// passed on unchanged and the rest is worked out anew from the clock, so late ticks do not add up.
engine::Task<void> DailyPrize::UpdateTimer(TimerLabels labels, TimerLabels daysLabels,
                                           TimerLabels hoursLabels, TimerLabels minsLabels,
                                           TimerLabels secsLabels, engine::DateTime drawTime)
{
    // A new drawing starts a fresh per-drawing cache.
    if (_currentPrize)
    {
        auto& stored = Utils::QorDataManager::GetStoredData();
        // SubmitTask reads its limits from this cache. Without the reset, a limit reached in the
        // last drawing would keep plays in the new one from being submitted.
        if (stored.dailyPrizeCache.cacheDate != _currentPrize->date)
        {
            stored.dailyPrizeCache = Responses::DailyPrizeCache{};
            stored.dailyPrizeCache.cacheDate = _currentPrize->date;
            Utils::QorDataManager::SaveStoredData();
        }
    }
    const engine::TimeSpan remaining = drawTime - engine::DateTime::UtcNow();
    // The form is judged anew on each tick, so a long countdown changes from days to seconds in
    // its last day, and the captions below change with it.
    const bool hoursForm = TrackingName() == "dailyprize" || remaining.TotalDays() < 1.0;
    if (DailyPrize* prize = Instance)
    {
        const char* titles[3] = {"DAY", "HR", "MIN"};
        if (hoursForm)
            titles[0] = "HR", titles[1] = "MIN", titles[2] = "SEC";
        const engine::Handle<engine::text::Label>* captions[3] = {
            &prize->footerTimerTitle1, &prize->footerTimerTitle2, &prize->footerTimerTitle3};
        for (int i = 0; i < 3; ++i)
            if (engine::text::Label* caption = captions[i]->Get())
                caption->SetText(titles[i]);
    }
    if (_currentTimerRefresh < 0)
        _currentTimerRefresh = remaining.Hours();
    // With 5:00:03 left the stored hour is 5; four seconds later 4:59:59 is left, the hour is 4
    // and the refresh starts. In the last hour the value stays 0, so there the test for a negative
    // rest ends the countdown.
    if (remaining.Ticks() < 0 || remaining.Hours() != _currentTimerRefresh)
    {
        // The countdown lasts at most until the hour changes: the refresh reads the status again and
        // starts the next one. An open panel closes first.
        // This task is ending: the refresh must not stop it through the handle.
        _currentTimerCo = {};
        if (DailyPrize* prize = Instance)
        {
            if (prize->IsPanelOpen())
                prize->HideUi();
            Controller::GetInstance()->StartTask(prize->RefreshDailyPrize());
        }
        engine::Log::Info("timer up!");
        co_return;
    }
    const auto d2 = [](int value)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", value);
        return std::string(text);
    };
    const auto d1 = [](int value) { return std::to_string(value); };
    // With 2 days, 3 hours and 4 minutes left the long form reads "02 : 03 : 04". With 3 hours, 4
    // minutes and 5 seconds left the hours form reads the same way, as "03 : 04 : 05".
    const std::string whole =
        hoursForm ? d2(remaining.Hours()) + " : " + d2(remaining.Minutes()) + " : " + d2(remaining.Seconds())
                  : d2(remaining.Days()) + " : " + d2(remaining.Hours()) + " : " + d2(remaining.Minutes());
    const auto write = [](const TimerLabels& list, const std::string& text)
    {
        for (const auto& label : list)
            if (engine::text::Label* l = label.Get())
                l->SetText(text);
    };
    write(labels, whole);
    // The separate labels get each part without a leading zero, and all four are written whichever
    // form is in use.
    write(daysLabels, d1(remaining.Days()));
    write(hoursLabels, d1(remaining.Hours()));
    write(minsLabels, d1(remaining.Minutes()));
    write(secsLabels, d1(remaining.Seconds()));
    engine::WaitSeconds wait(1);
    co_await wait;
    engine::Task<void> next = UpdateTimer(std::move(labels), std::move(daysLabels), std::move(hoursLabels),
                                          std::move(minsLabels), std::move(secsLabels), drawTime);
    // The handle has to follow the newest tick, so that SetStatusData stops the countdown that is
    // really running. A tick stopped during its wait does not get here, and that ends the chain.
    _currentTimerCo = Controller::GetInstance()->StartTask(std::move(next));
}

engine::Task<void> DailyPrize::SetPrizesData()
{
    if (!_currentPrize)
        co_return;
    // A copy, because another refresh may replace the current prize while the pictures load. The
    // picture, the texts and the card then still belong to the same drawing.
    const Responses::Contest current = *_currentPrize;
    if (_previousPrize && _previousPrize->prize)
    {
        engine::Task<void> previous = Utils::Communication::DownloadTexture(
            PictureUrl(_previousPrize->prize->prize_main_image),
            [](std::shared_ptr<engine::Texture> texture) { previousPrizeTexture = std::move(texture); });
        // Both downloads are awaited one after the other, since the card, the shared prize image
        // and the first winner box use the textures further down.
        co_await previous;
    }
    // The current prize's picture is always on the assets host.
    engine::Task<void> picture = Utils::Communication::DownloadTexture(
        PictureUrl(current.prize->prize_main_image, false),
        [](std::shared_ptr<engine::Texture> texture) { currentPrizeTexture = std::move(texture); });
    co_await picture;

    const std::string featured = TrackingName();
    const Qor::PrizeType type = PrizeTypeOf(featured);
    // The prefix of all tracked events, as in "WeeklyPrize_Swivel_Help". Events sent before the
    // first prizes are loaded go out under the "DailyPrize" it starts with.
    _prizeTrackingString = type == Qor::PrizeType::Daily    ? "DailyPrize"
                           : type == Qor::PrizeType::Weekly ? "WeeklyPrize"
                                                            : "GrandPrize";
    const char* caption = type == Qor::PrizeType::Daily    ? "Daily Prize\nEntries"
                          : type == Qor::PrizeType::Weekly ? "Weekly Prize\nEntries"
                                                           : "Grand Prize\nEntries";
    const char* header = type == Qor::PrizeType::Daily    ? "Today's Prize"
                         : type == Qor::PrizeType::Weekly ? "This Week's Prize"
                                                          : "Current Grand Prize";
    if (engine::text::Label* label = footerTicketTotalLabel.Get())
        label->SetText(caption);
    for (const auto* label :
         {&prizeHeaderLabel, &prizeHeaderLabelFg, &prizeHeaderCombinedBodyLabel, &prizeHeaderCombinedBodyLabelFg})
        if (engine::text::Label* l = label->Get())
            l->SetText(header);
    auto image = std::make_shared<PrizeImage>();
    image->prizeType = type;
    image->prizeTexture = currentPrizeTexture;
    Qor::SetPrizeImage(std::move(image));
    if (HowItWorks* help = howItWorks.Get())
    {
        const engine::DateTime drawing = AsLocal(ReadDateTime(current.drawing_time).value_or(engine::DateTime()));
        help->Init(type, drawing, engine::Bind(this, &DailyPrize::CloseMoreInfo));
    }
    if (engine::ui::Button* info = infoBtn.Get())
    {
        // Every refresh passes here again, so the old listener goes first; otherwise one tap would
        // open the help several times.
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener(engine::Bind(this, &DailyPrize::PopMoreInfo));
    }
    if (auto* card = currentContainer.Get())
    {
        card->Init(currentPrizeTexture, current);
        card->GetObject().SetActive(true);
    }
    ShowMoreWinners();
}

void DailyPrize::ShowMoreWinners()
{
    // The boxes are rebuilt from nothing on each refresh. A download still running for a destroyed
    // box finds its handle empty and does nothing.
    for (const engine::Handle<engine::Object>& box : moreWinnersTransforms)
        if (box)
            engine::Destroy(box.Get());
    moreWinnersTransforms.clear();
    if (_previousPrize)
        StartTask(PopulateMoreWinners(*_previousPrize, true));
    // One task per drawing, so a slow picture does not hold up the other boxes.
    for (const Responses::Contest& drawing : PreviousPrizeData)
        StartTask(PopulateMoreWinners(drawing, false));
}

// The drawing is taken by value because the coroutine outlives the loop that started it, and a
// refresh may empty PreviousPrizeData while the picture loads.
engine::Task<void> DailyPrize::PopulateMoreWinners(Responses::Contest prize, bool mostRecentWinner)
{
    if (!prize.prize || prize.drawing_time.empty() || !moreWinnersPrizeBox)
        co_return;
    engine::Transform* container = moreWinnersContainer.Get();
    // Without a container the box is put under this component's own object.
    PrizeBoxView* box = moreWinnersPrizeBox.Instantiate(container ? &container->GetObject() : &GetObject());
    if (!box)
        co_return;
    // Entered in the list before the download starts, so that the next ShowMoreWinners can remove
    // the box even if its picture has not arrived.
    moreWinnersTransforms.emplace_back(&box->GetObject());
    box->SetStatus(PrizeBoxView::PrizeBox::Previous);
    if (mostRecentWinner)
    {
        const float earned = Utils::QorDataManager::GetStoredData().dailyPrizeCache.entriesEarned;
        // The most recent winner needs no download, as SetPrizesData has already loaded its
        // picture. The stored total loses any fraction in the conversion.
        box->SetData(prize, static_cast<int>(earned), previousPrizeTexture);
        co_return;
    }
    // The box's picture comes first; a failed download leaves the box without one.
    const engine::Handle<PrizeBoxView> alive = box;
    std::shared_ptr<engine::Texture> picture;
    engine::Task<void> download = Utils::Communication::DownloadTexture(
        PictureUrl(prize.prize->prize_main_image),
        [&picture](std::shared_ptr<engine::Texture> texture) { picture = std::move(texture); });
    co_await download;
    if (PrizeBoxView* still = alive.Get())
        still->SetPreviousWinnerData(prize, picture);
}

void DailyPrize::TrackEntriesEarned(int value, const std::string& location)
{
    Qor::Properties properties{{"Value", std::int64_t{value}}};
    // An empty location is left out of the event altogether, not sent as an empty value.
    if (!location.empty())
        properties.push_back({"Location", location});
    Qor::Track(_prizeTrackingString + "_Entry_Earned", properties);
}

void DailyPrize::TrackMaxEntriesReached()
{
    // Reads the shared figures, so callers have to update userEntriesInfo first, as SubmitTask and
    // BonusTask do. The three flags tell which of the limits was reached.
    Qor::Track(_prizeTrackingString + "_Entry_Earned_Max",
               {{"MaxEntries", userEntriesInfo.UserMaxEntries},
                {"MaxGamePlayEntries", userEntriesInfo.UserMaxGamePlayEntries},
                {"MaxBonusEntries", userEntriesInfo.UserMaxBonusEntries}});
}

void DailyPrize::TrackSwivelOpen(const std::string& method)
{
    Qor::Track(_prizeTrackingString + "_Swivel_Open", {{"Method", method}});
}

void DailyPrize::TrackDoublerOfferShown()
{
    TrackOffer("Offer");
}

void DailyPrize::TrackDoublerOfferAccepted()
{
    TrackOffer("Accept");
}

void DailyPrize::TrackDoublerOfferRejected()
{
    TrackOffer("Reject");
}

void DailyPrize::TrackOffer(const std::string& suffix)
{
    // The bonus word is "multiplier" until a status names the offer's kind.
    const std::string bonus =
        _prizeStatus && !_prizeStatus->bonus_type.empty() ? _prizeStatus->bonus_type : "multiplier";
    // The name is put together from three parts: a grand prize offer without a named kind is
    // tracked as "GrandPrize_multiplier_Offer", and its refusal as "GrandPrize_multiplier_Reject".
    Qor::Track(_prizeTrackingString + "_" + bonus + "_" + suffix, {});
}

void DailyPrize::TrackSwivelHelp()
{
    Qor::Track(_prizeTrackingString + "_Swivel_Help", {});
}

void DailyPrize::TrackSwivelMoreInfo(const std::string& prizeName)
{
    Qor::Track(_prizeTrackingString + "_Swivel_MoreInfo", {{"Name", prizeName}});
}

} // namespace qor
