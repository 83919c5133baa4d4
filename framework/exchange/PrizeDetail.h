#pragma once

#include "framework/records/GetPrizesResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleElement;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class Image;
class InputField;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace qor
{
class RedemptionCenterAccessibility;
}

namespace qor::Objects
{

class BorderedCircle;
class InsufficientFunds;

// The exchange's view of one giveaway: picture carousel, title, description, value, award date,
// drawing countdown, price and unlock level, and the choice of how many entries to buy (quick
// buttons or a typed count) with the running cost, the not-enough-tokens panel and the enter button,
// which hands the purchase to the exchange (PostEntry). The exchange opens the view, binds its back
// button and posts the entry; the view only fills and animates itself.
//
// The enter button is inactive (grey, unbound) until an affordable count of 1 or more is chosen.
class PrizeDetail final : public engine::Component
{
public:
    // --- events -------------------------------------------------------------------------------------
    // (giveaway number, entries, the prize's rules id); assigned by the exchange.
    std::function<void(std::int64_t, std::int32_t, const std::string&)> PostEntry;
    // Raised when Init has filled the view.
    std::function<void()> ONLoadEvent;

    // --- layout references --------------------------------------------------------------------------
    engine::Handle<engine::ui::RectTransform> prizeFrame;
    engine::Handle<engine::ui::RectTransform> topContent;
    engine::Handle<engine::ui::RectTransform> bottomContent;
    // Slides left while a cost shows.
    engine::Handle<engine::ui::RectTransform> entryFrame;
    // Parent of the carousel's position dots, made from progressCircle.
    engine::Handle<engine::Transform> progress;
    engine::Template<BorderedCircle> progressCircle;
    engine::Handle<engine::ui::Button> backBtn;

    engine::Handle<engine::text::Label> giveawayNumber;
    engine::Handle<engine::text::Label> awardDate;
    engine::Handle<engine::text::Label> prizeTitle;
    engine::Handle<engine::text::Label> prizeDescription;
    engine::Handle<engine::text::Label> prizeValue;
    engine::Handle<engine::text::Label> entryLabel;
    engine::Handle<engine::text::Label> entryCost;
    engine::Handle<engine::text::Label> endingTimer;
    engine::Handle<engine::text::Label> unlockLabel;
    // What the reader says for the countdown.
    engine::Handle<engine::access::AccessibleElement> accessibleTimerLabel;

    engine::Handle<engine::ui::RawImage> imageHolder;
    engine::Handle<engine::ui::RawImage> unlockIcon;

    engine::Handle<engine::ui::Button> officialRulesBtn;
    engine::Handle<engine::ui::Button> sweepsFactsBtn;
    engine::Handle<engine::ui::Button> prevImageBtn;
    engine::Handle<engine::ui::Button> nextImageBtn;
    engine::Handle<engine::ui::Button> entryBtn10;
    engine::Handle<engine::ui::Button> entryBtn25;
    engine::Handle<engine::ui::Button> entryBtn50;
    engine::Handle<engine::ui::Button> entryBtn100;
    engine::Handle<engine::ui::InputField> entryInput;
    engine::Handle<engine::ui::Button> enterBtn;
    engine::Handle<engine::ui::Image> enterBtnBg;
    // The dimmer behind the not-enough-tokens panel: a tap on it closes the panel.
    engine::Handle<engine::ui::Button> prizeDetailBlockerBtn;
    engine::Handle<engine::ui::CanvasGroup> prizeDetailBlockerBtnCanvas;
    engine::Handle<engine::ui::CanvasGroup> entryCostCanvas;
    engine::Handle<engine::text::Label> entryCostLabel;

    engine::Handle<InsufficientFunds> insufficientFunds;
    engine::Handle<RedemptionCenterAccessibility> redemptionCenterAccessibility;
    engine::Handle<engine::access::AccessibleElement> startElement;

    // The created position dots, in image order.
    std::vector<engine::Handle<BorderedCircle>> progressCircles;

    static constexpr float SlideSeconds = 0.75f;
    static constexpr float FadeSeconds = 0.25f;
    static constexpr float CostFadeSeconds = 1.0f;
    static constexpr float CostStepSeconds = 0.1f;
    // The panel rests this far below its own height while closed.
    static constexpr float PanelRestOffset = 400.0f;
    static constexpr const char* LevelIconPath = "/rewards/dist/images/sprites/levels/192x192/";

    // --- operations ---------------------------------------------------------------------------------
    // Fills the view for `prizeData` (a copy is kept), waits for the unlock icon and the picture, lays
    // the content out and raises ONLoadEvent. A later Init supersedes one still running: the earlier
    // one stops at its next wait.
    engine::Task<void> Init(Responses::PrizeData prizeData);
    // Moves the carousel by dir (-1 or +1), wrapping at both ends.
    engine::Task<void> UpdateImage(int dir);
    void InitProgressCircle();
    void ResetProgressCircles();
    void SetProgressCircle(int circleIndex);
    // The drawing countdown, once a second, while the drawing is 0 to 4 whole days away; hidden
    // otherwise.
    engine::Task<void> UpdateFeaturedTimer(engine::Handle<engine::text::Label> endingTimeLabel,
                                           engine::DateTime unlockTime);
    // Writes the count into the input, which runs OnEntryInputValueChanged.
    void OnEntryBtnClick(int entries);
    void OnEntryInputValueChanged(const std::string& text);
    void ResetEntryCountAndCost();
    void ActivateEnterBtn();
    void DeactivateEnterBtn();
    // Counts the shown cost up from 0 to costTotal in fifths, one step every CostStepSeconds.
    engine::Task<void> CountEntryCost(std::int64_t costTotal);
    // Closes the not-enough-tokens panel; a positive amount is written into the input first.
    void InsufficientFundsResolved(int newEntryAmount);
    void OnEnterBtnClick();

    // "st", "nd", "rd" or "th" for a day of the month.
    static std::string GetDaySuffix(int day);
    // The award date line's date: "Friday, March 1st, 2024".
    static std::string FormatAwardDate(const engine::DateTime& date);
    // The countdown's label and spoken copy for a time left; nullopt outside the 0 to 4 day window.
    struct CountdownTexts
    {
        std::string label;
        std::string spoken;
    };
    static std::optional<CountdownTexts> CountdownFor(engine::TimeSpan left);

    // The giveaway shown (null before the first Init); its imageIndex follows the carousel.
    const Responses::PrizeData* Prize() const { return _prizeData ? &*_prizeData : nullptr; }
    // The enter button is bound (green).
    bool EnterActive() const { return _enterActive; }
    bool InsufficientFundsOpen() const { return _insufficientOpen; }

protected:
    void Awake() override;

private:
    static engine::Task<void> InitFor(engine::Handle<PrizeDetail> self, Responses::PrizeData prizeData);
    static engine::Task<void> UpdateImageFor(engine::Handle<PrizeDetail> self, int dir);
    static engine::Task<void> TimerFor(engine::Handle<PrizeDetail> self,
                                       engine::Handle<engine::text::Label> label,
                                       engine::DateTime unlockTime);
    static engine::Task<void> CountFor(engine::Handle<PrizeDetail> self, std::int64_t costTotal);
    void StopTimer();
    void StopCostCounter();
    void SetCarouselInteractable(bool interactable);
    void ShowCountdown(bool shown);
    // The typed count as a whole number from 1 to the 32-bit limit; nullopt for anything else.
    static std::optional<std::int32_t> ReadCount(const std::string& text);

    std::optional<Responses::PrizeData> _prizeData;
    engine::TaskHandle _entryTimer;
    engine::TaskHandle _costCounter;
    // Bumped by every Init: a superseded fill stops at its next wait.
    int _fill = 0;
    float _topContentHeight = 2750;
    float _contentBuffer = 100;
    engine::Color _inactiveBtnBgColor;
    engine::Color _activeBtnBgColor;
    bool _enterActive = false;
    bool _insufficientOpen = false;
};

} // namespace qor::Objects
