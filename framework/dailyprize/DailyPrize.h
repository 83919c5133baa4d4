#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/time/DateTime.h"

#include <functional>
#include <string>

namespace qor
{

// The daily prize: its footer, panel, entry submission after a game, bonus entries and reveals.
// (The screens and server calls come with their own code; here is the state and the events that
// other subsystems rely on.)
class DailyPrize final : public engine::Component
{
public:
    static inline DailyPrize* Instance = nullptr;
    // Tested by the hub's forwarders: false means "the daily prize is off".
    static inline bool IsInitialized = false;

    // The footer's ticket icon, target of flying-ticket animations.
    engine::ui::RectTransform* FooterTicketTransform = nullptr;

    // Starts the after-game submission on the host; raises PrizeEntriesPosted, then
    // DailyPrizeSubmissionComplete once the submission and its follow-up are finished.
    void SubmitDailyPrize(bool autoPop);
    // Starts the bonus-entries task on the host; calls onComplete with the entries awarded.
    void SubmitPrizeBonus(int entries, bool updateEntries, std::function<void(int)> onComplete);
    void PopUi(bool partial, bool popDailyRewards);
    void PopPrizeReveal(float delay);
    void PopPrizeRevealDev(bool withWinner);
    void PopWelcomeEntries(float delay, bool forceShow);
    bool IsDailyRewardsAvailable() const { return _dailyRewardsAvailable; }
    void PlayFooterAttractAnimation(bool popDoubler, bool doublerOnly);
    void ShowFooter(bool animate, bool animateGiftBox);
    void ShowGiftBox(bool animate, bool animateGiftBox);
    void HideFooter(bool animate);
    void EnableFooterInteractions() { _footerInteractable = true; }
    void DisableFooterInteractions() { _footerInteractable = false; }
    bool FooterInteractable() const { return _footerInteractable; }
    Qor::DailyPrizeFooterState GetFooterState() const { return _footerState; }
    // Reloads the prize status when connected and no submission is running (queued by the
    // navigation bar's reload, awaited by the after-load steps).
    engine::Task<void> RefreshDailyPrize();
    // Before the daily prize has started: loads the configuration and the prize status on this
    // object, outside the framework queue; further calls within 60 seconds do nothing.
    void StartPrizeStatusRefresh();

    // "<tracking name>_Entry_Earned" with "Value" and, when not empty, "Location".
    static void TrackEntriesEarned(int value, const std::string& location);
    static void TrackMaxEntriesReached();
    // The prize's tracking name (the featured prize category of the configuration).
    static std::string TrackingName();

    // What the last entries answer said (maximum flags of the day).
    bool maxGamePlay = false;
    bool maxEntries = false;
    bool maxBonus = false;
    int totalEntries = 0;

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowFooterAfterExchange();
    engine::Task<void> SubmitTask(bool autoPop);
    engine::Task<void> BonusTask(int entries, bool updateEntries, std::function<void(int)> onComplete);

    Qor::DailyPrizeFooterState _footerState = Qor::DailyPrizeFooterState::None;
    bool _footerInteractable = true;
    bool _panelOpen = false;
    bool _dailyRewardsAvailable = false;
    bool _submitting = false;
    engine::DateTime _statusRefreshBlockedUntil;
};

} // namespace qor
