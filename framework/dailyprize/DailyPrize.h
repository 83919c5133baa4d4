#pragma once

#include "framework/core/Qor.h"
#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Texture;
}
namespace engine::audio
{
class AudioClip;
}
namespace engine::text
{
class Label;
}
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui
namespace qor::Responses
{
struct GetDailyPrizeStatusResponse;
struct SubmitDailyPrizeResponse;
struct SubmitPrizeBonusResponse;
} // namespace qor::Responses
namespace qor::Objects::Controllers::DailyPrize
{
class EntriesPanel;
class HowItWorks;
class MaxEntriesPopupController;
class ProductController;
class FixedRewardController;
class PrizeRevealPopupController;
class DailyDoublerController;
} // namespace qor::Objects::Controllers::DailyPrize

namespace qor
{

class DailyPrizeView;
class DailyRewardsController;
class PrizeBoxView;

// The daily prize: its footer, panel, entry submission after a game, bonus entries and reveals.
class DailyPrize final : public engine::Component
{
public:
    // The user's entries for the current drawing.
    struct UserEntriesInfo
    {
        bool UserDoublerActive = false;
        // Entries awarded by the last submission or reward answer.
        float UserEntriesAwarded = 0;
        float UserCurrentEntriesTotal = 0;
        bool UserMaxEntries = false;
        bool UserMaxGamePlayEntries = false;
        bool UserMaxBonusEntries = false;

        // From a prize status (nothing awarded yet).
        void UpdateData(const Responses::GetDailyPrizeStatusResponse& status);
        // From a submission or reward answer.
        void UpdateData(const Responses::SubmitDailyPrizeResponse& answer);
        // From a bonus answer (the doubler flag stays).
        void UpdateData(const Responses::SubmitPrizeBonusResponse& answer);
    };

    // The featured prize categories of the remote configuration, by name (the game's captions).
    enum class FeaturedPrizeTypes : std::int32_t
    {
        dailyprize = 0,
        weeklyprize = 1,
        monthlyprize = 2
    };
    VOR_ENUM_NAMES_IN_CLASS(FeaturedPrizeTypes, dailyprize, weeklyprize, monthlyprize)

    static inline DailyPrize* Instance = nullptr;
    // Tested by the hub's forwarders: false means "the daily prize is off".
    static inline bool IsInitialized = false;
    static UserEntriesInfo userEntriesInfo;
    // The current prize's picture; null until downloaded.
    static inline std::shared_ptr<engine::Texture> currentPrizeTexture;

    // The footer's ticket icon, target of flying-ticket animations (the rectangle of footerTicketIcon,
    // taken at start).
    engine::ui::RectTransform* FooterTicketTransform = nullptr;

    // Where the current drawing stands, by the hours since it began (the configuration's durations).
    enum class PrizeState
    {
        PreProgress = 0,
        InProgress = 1,
        PostProgress = 2
    };

    // Parts of the screen (wired by its template).
    // The footer: its fade and raycast switch and its prize button, which opens the panel.
    engine::Handle<engine::ui::CanvasGroup> footerCanvasGroup;
    engine::Handle<engine::ui::Button> footerPrizeBtn;
    // The footer's entries caption and the panel's four prize headers (apart from or on the body, each
    // with its foreground copy), named after the featured prize.
    engine::Handle<engine::text::Label> footerTicketTotalLabel;
    engine::Handle<engine::text::Label> prizeHeaderLabel;
    engine::Handle<engine::text::Label> prizeHeaderLabelFg;
    engine::Handle<engine::text::Label> prizeHeaderCombinedBodyLabel;
    engine::Handle<engine::text::Label> prizeHeaderCombinedBodyLabelFg;
    // The footer's countdown: the whole time, its four components and the three unit captions.
    engine::Handle<engine::text::Label> footerTimerLabel;
    engine::Handle<engine::text::Label> footerTimerDaysLabel;
    engine::Handle<engine::text::Label> footerTimerHoursLabel;
    engine::Handle<engine::text::Label> footerTimerMinsLabel;
    engine::Handle<engine::text::Label> footerTimerSecsLabel;
    engine::Handle<engine::text::Label> footerTimerTitle1;
    engine::Handle<engine::text::Label> footerTimerTitle2;
    engine::Handle<engine::text::Label> footerTimerTitle3;
    // The panel: its blocker, its own fade, its screen-reader group, its close button and the button
    // that opens the more-winners panel.
    engine::Handle<engine::ui::CanvasGroup> uiBlockerCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> uiCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> uiUIGroupRoot;
    engine::Handle<engine::ui::Button> topCloseBtn;
    engine::Handle<engine::ui::Button> moreWinnersBtn;
    engine::Handle<engine::ui::RectTransform> footerRect;
    engine::Handle<engine::ui::RectTransform> footerPanelBackgroundRect;
    engine::Handle<engine::ui::CanvasGroup> bodyCanvasGroup;
    // The footer's entries count and its ticket icon.
    engine::Handle<engine::text::Label> footerTicketTotal;
    engine::Handle<engine::ui::Image> footerTicketIcon;
    engine::Handle<engine::ui::Button> infoBtn;
    // The panel header's line of links (privacy, official rules, prize facts) and their buttons.
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::ui::Button> privacyBtn;
    engine::Handle<engine::ui::Button> rulesBtn;
    engine::Handle<engine::ui::Button> factsBtn;
    engine::Handle<Objects::Controllers::DailyPrize::EntriesPanel> entriesPanel;
    engine::Handle<Objects::Controllers::DailyPrize::HowItWorks> howItWorks;
    engine::Handle<Objects::Controllers::DailyPrize::MaxEntriesPopupController> maxEntriesPopupController;
    engine::Handle<DailyRewardsController> dailyRewardsController;
    // The product card of the current prize.
    engine::Handle<Objects::Controllers::DailyPrize::ProductController> currentContainer;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    // Starts the after-game submission on the host; raises PrizeEntriesPosted, then
    // DailyPrizeSubmissionComplete once the submission and its follow-up are finished.
    void SubmitDailyPrize(bool autoPop);
    // Starts the bonus-entries task on the host: PUT "/v1/prize/bonus/<category>"; a readable answer
    // updates the entries (and the footer's count when `updateEntries`), keeps a reached maximum in
    // the stored cache and calls onComplete with the entries awarded; a failed or unreadable answer
    // changes and calls nothing.
    // `reportFailure`: a failed or unreadable answer still calls `onComplete(0)`, for callers that
    // wait for the answer (the hub's forwarder); otherwise a failure calls nothing.
    void SubmitPrizeBonus(int entries, bool updateEntries, std::function<void(int)> onComplete,
                          bool reportFailure = false);
    // Opens the panel; fully opened, it shows the entries panel and, when asked, the rewards streak;
    // the prize card's value pulses at the end of the opening.
    void PopUi(bool partial, bool popDailyRewards);
    // Closes the panel; DailyPrizeSwivelClosed follows 0.5 s into the closing, and the prize card's
    // information overlay closes once the panel has faded out.
    void HideUi();
    static constexpr float PanelFadeOutDuration = 1.0f;
    // The how-it-works panel over the panel's body, and back.
    void PopMoreInfo();
    void CloseMoreInfo();
    bool IsPanelOpen() const { return _panelOpen; }
    void PopPrizeReveal(float delay);
    void PopPrizeRevealDev(bool withWinner);
    void PopWelcomeEntries(float delay, bool forceShow);
    // Whether the welcome popup is due today (and there is one to show).
    bool IsDailyRewardsAvailable() const;
    // The offer after earned entries: the doubler for the daily drawing, the fixed reward otherwise.
    void PopDoublerUi();
    // The doubler offer's answer: accepted, the doubling is claimed and then the video plays (the
    // accepted screen follows whether it plays, fails or is missing); declined, the decline is sent.
    void DoublerDecision(bool accept);
    // The accepted screen of a recorded doubling; the footer goes back and takes taps again.
    void ShowDoublerAnimationSequence();
    // Shows the footer as it was before its last change (Full, Partial or None), animated.
    void ReturnFooterToPreviousState();
    // The doubler (or fixed) offer is possible: the server offers it, the bonus maximum is not
    // reached and a rewarded video of the doubler group is there.
    static bool IsDoublerEligible();
    engine::Handle<Objects::Controllers::DailyPrize::DailyDoublerController> dailyDoublerController;
    void PlayFooterAttractAnimation(bool popDoubler, bool doublerOnly);
    void ShowFooter(bool animate, bool animateGiftBox);
    void ShowGiftBox(bool animate, bool animateGiftBox);
    void HideFooter(bool animate);
    // The footer's prize button takes taps again.
    void EnableFooterInteractions();
    // Closes the panel first when `hideUI`; the footer's prize button stops taking taps.
    void DisableFooterInteractions(bool hideUI);
    bool FooterInteractable() const { return _footerInteractable; }
    Qor::DailyPrizeFooterState GetFooterState() const;
    // The footer's top above the screen's bottom, as a fraction of the screen height (0 without a
    // footer).
    float CalculatePrizeFooterVerticalInsetScreenProportion() const;
    // Raises a popup panel's bottom anchor inside its safe area until the panel clears the prize
    // footer with a small gap; a panel already above it stays where it is.
    static void KeepPanelAboveFooter(engine::ui::RectTransform* safeArea, engine::ui::RectTransform* container);
    // Reloads the prize status and the prize manifest when connected and no submission is running
    // (queued by the navigation bar's reload, awaited by the after-load steps), then applies both.
    engine::Task<void> RefreshDailyPrize();
    // One attempt of the retry while the daily prize is off: reloads the configuration and runs the
    // refresh, then keeps the next attempt away for 60 seconds. Started by the frame update.
    engine::Task<void> StartPrizeStatusRefresh();
    // Starts the configuration reload and the refresh on this object without waiting for them; with
    // `loop`, again every 60 seconds while the daily prize is off, and once more when it is on.
    engine::Task<void> RefreshPrizeData(bool loop);
    static constexpr float PrizeRefreshInterval = 60.0f;
    // Whether the remote configuration turns the daily prize off (false without a configuration).
    static bool IsDailyPrizeDisabled();

    // One tick of the footer's countdown to `drawTime` (universal time): the labels of each list show
    // the time left (hours, minutes and seconds for the daily prize or under a day, else days, hours
    // and minutes); the next tick follows a second later. Once the drawing has passed or the hour of
    // the time left has changed, the countdown ends: the panel closes and the prize is refreshed,
    // which starts a new countdown.
    using TimerLabels = std::vector<engine::Handle<engine::text::Label>>;
    static engine::Task<void> UpdateTimer(TimerLabels labels, TimerLabels daysLabels, TimerLabels hoursLabels,
                                          TimerLabels minsLabels, TimerLabels secsLabels,
                                          engine::DateTime drawTime);
    // The running footer countdown (empty before the first).
    static const engine::TaskHandle& CurrentTimer() { return _currentTimerCo; }
    static PrizeState CurrentPrizeState() { return _currentPrizeState; }

    // The drawing the panel shows and the one before it, from the last usable manifest.
    static const std::optional<Responses::Contest>& CurrentPrize() { return _currentPrize; }
    static const std::optional<Responses::Contest>& PreviousPrize() { return _previousPrize; }

    // Each daily prize event starts with the analytics word of the shown prize (PrizeTrackingString).
    // "_Entry_Earned" with "Value" and, when not empty, "Location"; "_Entry_Earned_Max" with the
    // entry record's three maxima.
    static void TrackEntriesEarned(int value, const std::string& location);
    static void TrackMaxEntriesReached();
    // "_Swivel_Open" with its "Method", "_Swivel_Help", and "_Swivel_MoreInfo" with the prize's "Name".
    static void TrackSwivelOpen(const std::string& method);
    // "_<bonus word>_Offer", "_Accept" and "_Reject" of the doubler or fixed-reward offer.
    static void TrackDoublerOfferShown();
    static void TrackDoublerOfferAccepted();
    static void TrackDoublerOfferRejected();
    static void TrackSwivelHelp();
    static void TrackSwivelMoreInfo(const std::string& prizeName);
    // The prize's tracking name (the featured prize category of the configuration).
    static std::string TrackingName();
    // The analytics word of the shown prize: "DailyPrize", "WeeklyPrize" or "GrandPrize".
    static const std::string& PrizeTrackingString() { return _prizeTrackingString; }
    // The prize type of a featured prize category: "dailyprize" Daily, "weeklyprize" Weekly, else Monthly.
    static Qor::PrizeType PrizeTypeOf(const std::string& featuredPrize);
    // Plays every clip of the daily prize's list with that name.
    static void PlaySoundEffectStatic(const std::string& clipName);

    static void ResetStatics();

    // --- reward offers and reveals -------------------------------------------------------------------
    engine::Handle<Objects::Controllers::DailyPrize::FixedRewardController> fixedRewardController;
    engine::Handle<Objects::Controllers::DailyPrize::PrizeRevealPopupController> prizeRevealPopupController;
    // The reveal's bonus reward: the first status reward whose name starts with it.
    static constexpr const char* PrizeRevealRewardName = "vxr_hufgq_xawheo_psvvehd";

    // PUT "/v1/prize/reward/<featured prize>" of a named reward (sent when accepted or when the name is
    // empty); a decline is counted and raises DailyPrizeSubmissionComplete. A readable answer updates
    // the entries and calls onComplete; a failed or unreadable one does not.
    void SubmitPrizeRewardsByName(bool accept, const std::string& rewardId, std::function<void()> onComplete);
    // The fixed-reward offer's decision: the claim, then the video, then FixedRewardAccepted.
    void FixedDecision(bool accept, const std::string& rewardId);
    void FixedRewardAccepted();
    // The fixed-reward offer of a promo's named reward.
    void OfferFixedFromPromo(const std::string& rewardId);
    // The footer's glow to `alpha`.
    engine::Sequence FadeFooterGlow(float alpha, float duration);
    // The footer counts up to the entries total; at max entries the max-entries popup opens.
    void AwardEntries(bool maxEntries, bool autoPop);
    // The last prize status read (null before the first).
    static const std::shared_ptr<const Responses::GetDailyPrizeStatusResponse>& PrizeStatus() { return _prizeStatus; }
    static void SetPrizeStatus(std::shared_ptr<const Responses::GetDailyPrizeStatusResponse> status)
    {
        _prizeStatus = std::move(status);
    }
    static void ResetRewardStatics();

    // --- more winners --------------------------------------------------------------------------------
    // The box of one earlier drawing and the list the boxes go under.
    engine::Template<PrizeBoxView> moreWinnersPrizeBox;
    engine::Handle<engine::Transform> moreWinnersContainer;
    // The boxes made for the list, the previous drawing's first.
    std::vector<engine::Handle<engine::Object>> moreWinnersTransforms;
    // The usable drawings older than the previous one, newest first, then any filler drawings.
    static inline std::vector<Responses::Contest> PreviousPrizeData;
    // The configuration's own drawings (newest first) that fill a list shorter than its filler count;
    // empty until a list needed them.
    std::vector<Responses::Contest> fillerContestData;
    // The previous drawing's picture; null until downloaded.
    static inline std::shared_ptr<engine::Texture> previousPrizeTexture;

protected:
    void Awake() override;
    void Start() override;
    // While the daily prize is off, starts the retry whenever none is running.
    void Update() override;
    void OnDestroy() override;

    // The rules and facts links of the featured prize ("dailyprize", "weeklyprize", else the grand
    // prize's), read from the remote configuration when asked; empty without one.
    static std::string PrivacyUrl();
    static std::string RulesUrl();
    static std::string FactsUrl();

private:
    static void TrackOffer(const std::string& suffix);
    // The start-up on the framework host: the panel hidden and its buttons bound, then, once the
    // remote configuration is there, the daily prize on (footer shown, IsInitialized) unless the
    // configuration turns it off, the header's links, and the footer hidden until the game shows it.
    engine::Task<void> Init();
    // The header's links and the three link buttons.
    void ApplyHeaderLinks();
    // A status call answered: the daily prize is on, unless the configuration turns it off.
    void StatusSucceeded();
    // The footer's prize button gets PopUi(false, false) as its only listener.
    void BindFooterButton();
    void ShowFooterAfterExchange();
    engine::Task<void> SubmitTask(bool autoPop);
    engine::Task<void> BonusTask(int entries, bool updateEntries, std::function<void(int)> onComplete,
                                 bool reportFailure);
    engine::Task<void> DoublerTask(bool accept);
    void CheckDoublerEligibility(bool doublerEligible, bool autoPop);
    void AwardAfterMaxEntriesClosed();
    Objects::Controllers::DailyPrize::DailyDoublerController* Doubler();
    // The doubler eligibility and auto-pop of the award waiting for the max-entries popup.
    bool _awardDoublerEligible = false;
    bool _awardAutoPop = false;
    engine::Task<void> LoadDailyPrizesStatus();
    engine::Task<void> LoadDailyPrizes();
    // A manifest without a drawing to show: logged, the daily prize off and its footer hidden.
    void PrizeDataUnusable(const char* message);
    // Appends the configuration's filler drawings to a more-winners list shorter than its filler count.
    void AddFillerWinners();
    void SetStatusData();
    engine::Task<void> SetPrizesData();
    DailyPrizeView* View() const;
    // Plays the view's `steps` and then `then`; without a view, `then` runs at once.
    void AfterViewSequence(engine::Sequence (DailyPrizeView::*steps)(), std::function<void()> then);

    // The footer's state and the one it had when its last show or hide began.
    struct FooterState
    {
        Qor::DailyPrizeFooterState current = Qor::DailyPrizeFooterState::None;
        Qor::DailyPrizeFooterState previous = Qor::DailyPrizeFooterState::None;
        FooterState& operator=(Qor::DailyPrizeFooterState state)
        {
            previous = current;
            current = state;
            return *this;
        }
        operator Qor::DailyPrizeFooterState() const { return current; }
    };
    FooterState _footerState;
    bool _footerInteractable = true;
    bool _panelOpen = false;
    // This controller has asked for a status read.
    bool _statusRequested = false;
    // A status read or an entry submission is in flight: the refresh chain does nothing meanwhile.
    static inline bool _dailyPrizeSubmitInProgress = false;
    // The retry's 60-second step is running.
    static inline bool _prizeRefreshRunning = false;

    // The footer countdown's task and the hours component it stops at (-1: not taken yet).
    static inline engine::TaskHandle _currentTimerCo;
    static inline int _currentTimerRefresh = -1;
    static inline PrizeState _currentPrizeState = PrizeState::PreProgress;
    static inline std::string _prizeUrl;
    static inline std::int64_t _timeToDrawing = 0;
    static inline std::optional<Responses::Contest> _currentPrize;
    static inline std::optional<Responses::Contest> _previousPrize;
    static inline std::string _prizeTrackingString = "DailyPrize";
    static inline std::shared_ptr<const Responses::GetDailyPrizeStatusResponse> _prizeStatus;
    engine::Task<void> RewardTask(bool accept, std::string rewardId, std::function<void()> onComplete);
    // PUT "/v1/prize/reward/<featured prize>" with the decision (and the reward's name, when it has
    // one); an answer that reads updates the entries info. False when there was no such answer.
    engine::Task<bool> SendRewardDecision(bool accept, std::string rewardName);
    engine::Task<void> FixedDecisionTask(bool accept, std::string rewardId);
    void OpenFixedReward(std::int32_t bonusAmount, const std::string& rewardId);
    // The fixed reward's video ended (played or failed): its one-use handler of both ad events.
    void OnFixedRewardAdDone();
    void OpenPrizeReveal(float delay);
    void OpenPrizeRevealDev(bool withWinner);
    std::int32_t RevealBonusEntries() const;
    void ShowMoreWinners();
    engine::Task<void> PopulateMoreWinners(Responses::Contest prize, bool mostRecentWinner);
    // Whether a footer show offers the doubler: doubler active and bonus entries not at their maximum.
    static bool FooterDoublerEligible();
    // The footer show that waits for the token exchange to close.
    bool _deferredFooterAnimate = false;
    bool _deferredFooterGiftBox = false;
    bool _deferredFooterPartial = false;
};

} // namespace qor
