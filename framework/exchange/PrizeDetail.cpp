/*
 * Fills the view of one prize and turns the count typed into its field into a cost, an active
 * enter button or the not-enough-tokens panel. InitFor works in stages around two downloads, and
 * _fill tells each stage whether a newer prize has taken over. Typed counts, quick buttons and the
 * panel's offer all go through the input field, so OnEntryInputValueChanged is the one place that
 * compares cost with balance. The countdown and the counting cost run as tasks of their own, which
 * must be stopped before they are replaced.
 */
#include "framework/exchange/PrizeDetail.h"

#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/core/UrlParts.h"
#include "framework/exchange/InsufficientFunds.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/records/QorUser.h"
#include "framework/ui/BorderedCircle.h"

#include "engine/access/AccessibleElement.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <charconv>
#include <limits>
#include <memory>

namespace qor::Objects
{
namespace
{

using Comm = Utils::Communication;

void SetText(const engine::Handle<engine::text::Label>& label, std::string text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(std::move(text));
}

std::string Grouped(std::int64_t value)
{
    return engine::Culture::Current().FormatInteger(value, "N0");
}

std::string TwoDigits(int value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// The drawing date as sent, keeping its kind ("Z" stays universal time).
std::optional<engine::DateTime> ReadDrawingDate(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // Parsed with the invariant culture, so the result does not depend on the device's language.
    // Text that cannot be read gives no date, and the view then shows no countdown.
    return engine::Culture::Invariant().TryParseDateTime(text);
}

// The time left until `date` on the device's clock. A universal-time date is taken to local time
// first, so that both sides of the difference are on the same clock.
engine::TimeSpan TimeLeft(const engine::DateTime& date)
{
    const engine::DateTime end = date.GetKind() == engine::DateTime::Kind::Utc ? date.ToLocalTime() : date;
    return end - engine::DateTime::Now();
}

// The picture the carousel stands on: the entry of `images` at imageIndex when there is more than
// one, else the thumbnail.
std::string CurrentImageUrl(const Responses::PrizeData& prize)
{
    // Both bounds are checked because imageIndex comes in with the record. With a single picture
    // in the list the thumbnail is used, not that picture.
    if (prize.images && prize.images->size() > 1 && prize.imageIndex >= 0 &&
        static_cast<std::size_t>(prize.imageIndex) < prize.images->size())
        return (*prize.images)[static_cast<std::size_t>(prize.imageIndex)];
    return prize.image;
}

int ImageCount(const Responses::PrizeData& prize)
{
    return prize.images ? static_cast<int>(prize.images->size()) : 0;
}

// Downloads `url` and waits; the texture, or null when it did not come.
engine::Task<std::shared_ptr<engine::Texture>> Fetch(std::string url)
{
    // The callback can only store the texture, so this shared box carries it from there to the
    // return below. Both sides own the box, and it stays null when nothing is delivered.
    auto art = std::make_shared<std::shared_ptr<engine::Texture>>();
    auto keep = [art](std::shared_ptr<engine::Texture> texture) { *art = std::move(texture); };
    engine::Task<void> download = Comm::DownloadTexture(std::move(url), keep);
    co_await download;
    co_return *art;
}

void Show(const engine::Handle<engine::ui::RawImage>& image, const std::shared_ptr<engine::Texture>& texture)
{
    // A picture that did not come leaves the one shown.
    if (image && texture)
        image->SetTexture(engine::ui::ToUiTexture(texture));
}

std::int64_t UserBalance()
{
    // Without a user the balance counts as 0, so a count of a prize with a positive price leads to
    // the panel with an offer of 0.
    return QorUserService::User ? QorUserService::User->TokenBalance : 0;
}

} // namespace

void PrizeDetail::Awake()
{
    _inactiveBtnBgColor = engine::Color::FromHtml("#d0d3d6FF").value_or(engine::Color{});
    _activeBtnBgColor = engine::Color::FromHtml("#66cc66FF").value_or(engine::Color{});
}

// --- static texts
// --------------------------------------------------------------------------------------------

std::string PrizeDetail::GetDaySuffix(int day)
{
    // The days 11, 12 and 13 fall through to the default on purpose: they take "th", although 1, 2
    // and 3 do not.
    switch (day)
    {
    case 1:
    case 21:
    case 31:
        return "st";
    case 2:
    case 22:
        return "nd";
    case 3:
    case 23:
        return "rd";
    default:
        return "th";
    }
}

std::string PrizeDetail::FormatAwardDate(const engine::DateTime& date)
{
    const engine::Culture& culture = engine::Culture::Current();
    // The date is formatted in two pieces so that the suffix can stand right after the day number:
    // "Monday, March 3", then "rd", then ", 2025". The day and month names follow the current
    // culture, while the suffix is English in every culture.
    return culture.Format(date, "dddd, MMMM d") + GetDaySuffix(date.Day()) + culture.Format(date, ", yyyy");
}

std::optional<PrizeDetail::CountdownTexts> PrizeDetail::CountdownFor(engine::TimeSpan left)
{
    // The window runs from exactly zero up to, but not including, five whole days. With 4 days 23
    // hours left the text is shown; with 5 days, or once the date has passed, there is none.
    if (left < engine::TimeSpan::Zero() || left.Days() >= 5)
        return std::nullopt;
    const std::string d = TwoDigits(left.Days()), h = TwoDigits(left.Hours()), m = TwoDigits(left.Minutes()),
                      s = TwoDigits(left.Seconds());
    // The units change with the time left. 1 day, 2 hours and 3 minutes give "01:02:03" as days,
    // hours and minutes; 2 hours, 3 minutes and 4 seconds give "02:03:04" as hours, minutes and
    // seconds. The second text spells the units out for the accessible label.
    if (left.Days() >= 1)
        return CountdownTexts{"DRAWING ENDS IN\n<size=+50>" + d + ":" + h + ":" + m +
                                  "</size>\nDAYS   HRS   MINS",
                              "DRAWING ENDS IN " + d + " days " + h + " hours and " + m + " minutes"};
    return CountdownTexts{"DRAWING ENDS IN\n<size=+50>" + h + ":" + m + ":" + s +
                              "</size>\nHRS   MINS   SECS",
                          "DRAWING ENDS IN " + h + " hours " + m + " minutes and " + s + " seconds"};
}

// --- filling
// -------------------------------------------------------------------------------------------------

engine::Task<void> PrizeDetail::Init(Responses::PrizeData prizeData)
{
    // The work is done in a static coroutine on a handle, because the view can be destroyed during
    // a wait and a raw this could not be tested for that.
    return InitFor(engine::Handle<PrizeDetail>(this), std::move(prizeData));
}

engine::Task<void> PrizeDetail::InitFor(engine::Handle<PrizeDetail> self, Responses::PrizeData prizeData)
{
    if (!self)
        co_return;
    // Each fill takes the next number. If fill 1 is waiting for its icon when another Init makes
    // the number 2, fill 1 sees the mismatch at its next check and leaves without touching the new
    // prize's view.
    const int fill = ++self->_fill;
    // Still the latest fill of a live view.
    const auto current = [&self, fill] { return self && self->_fill == fill; };

    // 1. The texts, the links and the unlock icon.
    self->StopTimer();
    // Cleared without notifying, because a listener from an earlier fill may still be attached and
    // would run the count check while the old prize is stored.
    if (self->entryInput)
        self->entryInput->SetTextWithoutNotify("");
    // The enter button and the cost are reset before the new record is stored, so a count accepted
    // for the previous prize does not carry over to this one.
    self->DeactivateEnterBtn();
    self->ResetEntryCountAndCost();
    self->_prizeData = std::move(prizeData);
    const Responses::PrizeData& prize = *self->_prizeData;
    SetText(self->giveawayNumber, "GWY.# " + std::to_string(prize.giveaway_number) + " | ");
    const std::optional<engine::DateTime> drawing = ReadDrawingDate(prize.drawing_date);
    SetText(self->awardDate, drawing ? "AWARD DATE:\n<color=#ef970b>" + FormatAwardDate(*drawing) + "</color>"
                                     : std::string("AWARD DATE:"));
    SetText(self->prizeTitle, prize.prize_name);
    SetText(self->prizeDescription, prize.description);
    SetText(self->prizeValue,
            "PRIZE VALUE: <color=#ef970b>$" +
                engine::Culture::Current().FormatNumber(static_cast<double>(prize.cash_value), "N2") +
                "</color>");
    SetText(self->entryLabel,
            "TOKENS: <color=#ef970b>" + Grouped(prize.tokens_per_entry) + "</color> <i>PER ENTRY</i>");
    // The links are copied into the handlers, which outlive this coroutine and must not refer to
    // its locals or to a record that the next fill replaces.
    const std::string rules = prize.rules, facts = prize.facts;
    Rebind(self->officialRulesBtn, [rules] { Qor::LaunchUrlClickEvent(rules, false, false); });
    Rebind(self->sweepsFactsBtn, [facts] { Qor::LaunchUrlClickEvent(facts, false, false); });
    const std::string level = engine::ToLowerAscii(prize.unlock_level);
    engine::Task<std::shared_ptr<engine::Texture>> icon =
        Fetch(Comm::HostUrl(Utils::AppServicesHosts::Role::StaticContent,
                            std::string(LevelIconPath) + Utils::PercentEncode(level) + "@2x.png"));
    const std::shared_ptr<engine::Texture> iconTexture = co_await icon;
    // This check has to come before any further use of self: the view may have gone, or may show
    // another prize, since the download began. It is repeated after the second download.
    if (!current())
        co_return;
    Show(self->unlockIcon, iconTexture);

    // 2. The unlock level, the countdown and the picture.
    const Responses::PrizeData& shown = *self->_prizeData;
    SetText(self->unlockLabel,
            "UNLOCKS AT\n" + engine::Culture::Invariant().ToUpper(shown.unlock_level) + " LEVEL");
    // The task is kept in _entryTimer so that the next fill can stop it; otherwise two timers
    // would write different dates into the same labels. Without a readable date both countdown
    // labels are hidden.
    if (drawing)
        self->_entryTimer = self->StartTask(self->UpdateFeaturedTimer(self->endingTimer, *drawing));
    else
        self->ShowCountdown(false);
    const engine::Handle<PrizeDetail> view = self;
    Rebind(self->prevImageBtn,
           [view]
           {
               if (view)
                   view->StartTask(view->UpdateImage(-1));
           });
    Rebind(self->nextImageBtn,
           [view]
           {
               if (view)
                   view->StartTask(view->UpdateImage(+1));
           });
    const bool carousel = ImageCount(shown) > 1;
    for (const auto* button : {&self->prevImageBtn, &self->nextImageBtn})
        if (engine::ui::Button* b = button->Get())
            b->GetObject().SetActive(carousel);
    // An index outside the list is set back to 0 before the picture is chosen, so that the
    // picture, the highlighted dot and the next step of the carousel start from the same entry.
    if (carousel && (shown.imageIndex < 0 || shown.imageIndex >= ImageCount(shown)))
        self->_prizeData->imageIndex = 0;
    engine::Task<std::shared_ptr<engine::Texture>> picture = Fetch(CurrentImageUrl(*self->_prizeData));
    const std::shared_ptr<engine::Texture> pictureTexture = co_await picture;
    if (!current())
        co_return;
    Show(self->imageHolder, pictureTexture);

    // 3. The dots, the layout and the entry controls.
    self->InitProgressCircle();
    if (self->topContent)
    {
        // The height comes from the description as rendered, so its text has to be set before
        // this. A description 120 high with a _topContentHeight of 400 and a _contentBuffer of 20
        // would give 540.
        const float description =
            self->prizeDescription ? self->prizeDescription->GetRenderedValues().y : 0.0f;
        self->topContent->SetSizeDelta({0, description + self->_topContentHeight + self->_contentBuffer});
    }
    if (self->prizeFrame)
    {
        // Read back after the top part has been resized, so the frame's height is the sum of the
        // new top and the bottom. A part that is not set counts as 0.
        const float top = self->topContent ? self->topContent->SizeDelta().y : 0.0f;
        const float bottom = self->bottomContent ? self->bottomContent->Height() : 0.0f;
        self->prizeFrame->SetSizeDelta({self->prizeFrame->SizeDelta().x, top + bottom});
    }
    const std::pair<const engine::Handle<engine::ui::Button>*, int> quick[] = {
        {&self->entryBtn10, 10}, {&self->entryBtn25, 25}, {&self->entryBtn50, 50}, {&self->entryBtn100, 100}};
    for (const auto& [button, entries] : quick)
    {
        // Captured by value, so each button keeps its own number after the loop has ended.
        const int count = entries;
        Rebind(*button,
               [view, count]
               {
                   if (view)
                       view->OnEntryBtnClick(count);
               });
    }
    if (engine::ui::InputField* input = self->entryInput.Get())
    {
        // Every completed fill comes through here, so the old listener is removed first; otherwise
        // each refill would add one more run of the count check per change.
        input->onValueChanged.RemoveAllListeners();
        input->onValueChanged.AddListener(engine::Bind(self.Get(), &PrizeDetail::OnEntryInputValueChanged));
    }
    // Reached only by a fill that passed both checks, so a superseded one does not report that it
    // has loaded.
    if (self->ONLoadEvent)
        self->ONLoadEvent();
}

// --- carousel
// ------------------------------------------------------------------------------------------------

void PrizeDetail::InitProgressCircle()
{
    // The old dots are removed before the early return, so they also disappear when the new prize
    // has one picture or none.
    ResetProgressCircles();
    if (!_prizeData || ImageCount(*_prizeData) <= 1 || !progress || !progressCircle)
        return;
    for (int i = 0; i < ImageCount(*_prizeData); ++i)
        if (BorderedCircle* circle = progressCircle.Instantiate(&progress->GetObject()))
            progressCircles.emplace_back(circle);
    SetProgressCircle(_prizeData->imageIndex);
}

void PrizeDetail::ResetProgressCircles()
{
    for (const auto& circle : progressCircles)
        if (circle)
            circle->GetObject().Destroy();
    progressCircles.clear();
}

void PrizeDetail::SetProgressCircle(int circleIndex)
{
    // At most one dot gets the highlight colours and the rest go back to their defaults. An index
    // outside the list leaves no dot highlighted.
    for (int i = 0; i < static_cast<int>(progressCircles.size()); ++i)
    {
        BorderedCircle* circle = progressCircles[static_cast<std::size_t>(i)].Get();
        if (!circle)
            continue;
        if (i == circleIndex)
            circle->SetColors({1, 1, 1, 1}, {0.96f, 0.63f, 0.10f, 1});
        else
            circle->SetDefaultColors();
    }
}

void PrizeDetail::SetCarouselInteractable(bool interactable)
{
    for (const auto* button : {&prevImageBtn, &nextImageBtn})
        if (engine::ui::Button* b = button->Get())
            b->SetInteractable(interactable);
}

engine::Task<void> PrizeDetail::UpdateImage(int dir)
{
    return UpdateImageFor(engine::Handle<PrizeDetail>(this), dir);
}

engine::Task<void> PrizeDetail::UpdateImageFor(engine::Handle<PrizeDetail> self, int dir)
{
    if (!self || !self->_prizeData)
        co_return;
    const int count = ImageCount(*self->_prizeData);
    if (count == 0)
        co_return;
    // The arrows stay off until the download ends, so a second step cannot start while this one is
    // waiting and finish in the wrong order.
    self->SetCarouselInteractable(false);
    int index = self->_prizeData->imageIndex + dir;
    // The carousel wraps at both ends. With three pictures, a step of +1 from index 2 gives 3 and
    // becomes 0, and a step of -1 from index 0 gives -1 and becomes 2.
    if (index >= count)
        index = 0;
    else if (index < 0)
        index = count - 1;
    // The index and the dot move at once, ahead of the picture. If the download brings nothing,
    // the dot has moved on while the previous picture stays.
    self->_prizeData->imageIndex = index;
    self->SetProgressCircle(index);
    // Only remembered, not raised: a carousel step belongs to the current fill, and raising the
    // number would make an Init that is still waiting give up.
    const int fill = self->_fill;
    engine::Task<std::shared_ptr<engine::Texture>> picture =
        Fetch((*self->_prizeData->images)[static_cast<std::size_t>(index)]);
    const std::shared_ptr<engine::Texture> texture = co_await picture;
    if (!self)
        co_return;
    // A picture of a giveaway no longer shown is dropped; the buttons come back all the same.
    if (self->_fill == fill)
        Show(self->imageHolder, texture);
    self->SetCarouselInteractable(true);
}

// --- countdown
// -----------------------------------------------------------------------------------------------

void PrizeDetail::StopTimer()
{
    _entryTimer.Stop();
}

void PrizeDetail::ShowCountdown(bool shown)
{
    if (endingTimer)
        endingTimer->GetObject().SetActive(shown);
    if (accessibleTimerLabel)
        accessibleTimerLabel->GetObject().SetActive(shown);
}

engine::Task<void> PrizeDetail::UpdateFeaturedTimer(engine::Handle<engine::text::Label> endingTimeLabel,
                                                    engine::DateTime unlockTime)
{
    return TimerFor(engine::Handle<PrizeDetail>(this), std::move(endingTimeLabel), unlockTime);
}

engine::Task<void> PrizeDetail::TimerFor(engine::Handle<PrizeDetail> self,
                                         engine::Handle<engine::text::Label> label,
                                         engine::DateTime unlockTime)
{
    // One pass a second for as long as the drawing is inside the window.
    while (self)
    {
        // The time left is worked out afresh from the clock on each pass instead of being counted
        // down, so late wake-ups do not add up to an error.
        const std::optional<CountdownTexts> texts = CountdownFor(TimeLeft(unlockTime));
        // Outside the window both labels are hidden and the task ends. It does not resume by
        // itself; a new timer has to be started.
        if (!texts)
        {
            if (label)
                label->GetObject().SetActive(false);
            if (self->accessibleTimerLabel)
                self->accessibleTimerLabel->GetObject().SetActive(false);
            co_return;
        }
        if (label)
        {
            // Switched on again at each pass, because an earlier prize without a countdown may
            // have left the label hidden.
            label->GetObject().SetActive(true);
            label->SetText(texts->label);
        }
        if (self->accessibleTimerLabel)
        {
            self->accessibleTimerLabel->GetObject().SetActive(true);
            self->accessibleTimerLabel->SetText(texts->spoken);
        }
        co_await engine::WaitSeconds{1.0f};
    }
}

// --- entry count and cost
// ------------------------------------------------------------------------------------

std::optional<std::int32_t> PrizeDetail::ReadCount(const std::string& text)
{
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // The whole text must be a plain decimal number. "12a" stops before the end and is refused,
    // and "+5" or " 5" does not parse at all. Reading into 64 bits lets 2147483648 parse, so that
    // the range check below can refuse it.
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || text.empty())
        return std::nullopt;
    if (value <= 0 || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

void PrizeDetail::OnEntryBtnClick(int entries)
{
    if (entryInput)
        entryInput->SetText(std::to_string(entries));
}

void PrizeDetail::OnEntryInputValueChanged(const std::string& text)
{
    // An empty text, a count of 0 or less, or one beyond the 32-bit range buys nothing.
    const std::optional<std::int32_t> count = ReadCount(text);
    if (!count || !_prizeData)
    {
        ResetEntryCountAndCost();
        DeactivateEnterBtn();
        return;
    }
    const std::int64_t price = _prizeData->tokens_per_entry;
    const std::int64_t balance = UserBalance();
    std::int64_t cost = 0;
    // The product is taken in 64 bits with an overflow check. A cost too large to represent counts
    // as more than the balance instead of wrapping round to a small number that would be accepted.
    const bool overflow = __builtin_mul_overflow(static_cast<std::int64_t>(*count), price, &cost);
    // A cost equal to the balance is accepted. At 50 tokens per entry and a balance of 1000, 20
    // entries pass; 21 would cost 1050 and lead to the panel below.
    if (!overflow && balance >= cost)
    {
        if (engine::ui::RectTransform* frame = entryFrame.Get())
        {
            // A slide still running from the last change is ended first, so that two tweens do not
            // pull the frame in different directions. It then moves left by half its own width,
            // for example to -200 at a width of 400, while the cost fades in.
            engine::Tweens::Kill(frame);
            engine::Tweens::LocalMoveX(*frame, -0.5f * frame->Width(), SlideSeconds)
                .SetEase(engine::Ease::OutCubic);
        }
        if (engine::ui::CanvasGroup* canvas = entryCostCanvas.Get())
        {
            engine::Tweens::Kill(canvas);
            engine::ui::UiTweens::Fade(*canvas, 1.0f, CostFadeSeconds).SetEase(engine::Ease::OutCubic);
        }
        if (entryCostLabel)
            entryCostLabel->SetEnabled(true);
        // The counter of the previous count must stop before the new one starts, or both would
        // write to the cost label in turn.
        StopCostCounter();
        _costCounter = StartTask(CountEntryCost(cost));
        ActivateEnterBtn();
        return;
    }

    // Not enough tokens: the panel offers the largest count the balance pays for.
    ResetEntryCountAndCost();
    DeactivateEnterBtn();
    // Whole entries only, rounded down: a balance of 1030 at 50 tokens each gives 20. The test for
    // a positive price also keeps the division from being by zero, and an empty balance gives 0.
    std::int64_t affordable = price > 0 && balance > 0 ? balance / price : 0;
    if (affordable > std::numeric_limits<std::int32_t>::max())
        affordable = std::numeric_limits<std::int32_t>::max();
    const int amount = static_cast<int>(affordable);
    InsufficientFunds* panel = insufficientFunds.Get();
    if (panel)
    {
        SetText(panel->copy, "Sorry, you do not have enough\ntokens for " + text + " entries.");
        SetText(panel->btnCopy, std::to_string(amount));
        // The panel slides up to the height of the input field, so it needs that field as well as
        // its own transform.
        if (engine::ui::RectTransform* rect = panel->rectTransform.Get(); rect && entryInput)
        {
            engine::Tweens::Kill(rect);
            engine::Tweens::MoveY(*rect, entryInput->GetTransform().Position().y, SlideSeconds)
                .SetEase(engine::Ease::OutCubic);
        }
    }
    if (redemptionCenterAccessibility)
    {
        redemptionCenterAccessibility->OpenInsufficientFunds();
        redemptionCenterAccessibility->SetInsufficientFundsBodyLabel(amount);
    }
    const engine::Handle<PrizeDetail> self(this);
    // Builds the handler for each way out of the panel. The offer button passes the affordable
    // amount, while the close button and the blocker behind pass 0, which empties the field.
    const auto resolve = [self](int entries)
    {
        return [self, entries]
        {
            if (self)
                self->InsufficientFundsResolved(entries);
        };
    };
    if (panel)
    {
        Rebind(panel->btn, resolve(amount));
        Rebind(panel->closeBtn, resolve(0));
    }
    if (engine::ui::CanvasGroup* blocker = prizeDetailBlockerBtnCanvas.Get())
    {
        // The fade may finish after the canvas has been destroyed, so its callback holds a handle.
        // The blocker starts to catch clicks only when it has fully faded in.
        const engine::Handle<engine::ui::CanvasGroup> group(blocker);
        engine::Tweens::Kill(blocker);
        engine::ui::UiTweens::Fade(*blocker, 1.0f, FadeSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete(
                [group]
                {
                    if (group)
                        group->SetBlocksRaycasts(true);
                });
    }
    Rebind(prizeDetailBlockerBtn, resolve(0));
    _insufficientOpen = true;
}

void PrizeDetail::StopCostCounter()
{
    _costCounter.Stop();
}

void PrizeDetail::ResetEntryCountAndCost()
{
    // A count still running would write over the reset.
    StopCostCounter();
    if (engine::ui::CanvasGroup* canvas = entryCostCanvas.Get())
    {
        // The fade is ended before the alpha is set; a fade still running would bring the cost
        // back into view.
        engine::Tweens::Kill(canvas);
        canvas->SetAlpha(0);
    }
    if (entryCostLabel)
        entryCostLabel->SetEnabled(false);
    if (engine::ui::RectTransform* frame = entryFrame.Get())
    {
        engine::Tweens::Kill(frame);
        // The frame glides back to its resting place at 0, although the cost itself vanishes at
        // once.
        engine::Tweens::LocalMoveX(*frame, 0.0f, SlideSeconds).SetEase(engine::Ease::OutCubic);
    }
}

engine::Task<void> PrizeDetail::CountEntryCost(std::int64_t costTotal)
{
    return CountFor(engine::Handle<PrizeDetail>(this), costTotal);
}

engine::Task<void> PrizeDetail::CountFor(engine::Handle<PrizeDetail> self, std::int64_t costTotal)
{
    const auto show = [&self](std::int64_t value)
    {
        if (self)
            SetText(self->entryCost, Grouped(value) + "\nTokens");
    };
    // A fifth of the total per step, but at least 1 so that small totals still advance. 1000 runs
    // 0, 200, 400, 600, 800, 1000; a total of 3 runs 0, 1, 2, 3. A total of 0 is shown once and
    // the loop is not entered.
    const std::int64_t step = std::max<std::int64_t>(1, costTotal / 5);
    std::int64_t value = 0;
    show(value);
    while (value < costTotal)
    {
        co_await engine::WaitSeconds{CostStepSeconds};
        if (!self)
            co_return;
        // The remainder is compared before adding, so the count lands exactly on the total and
        // never passes it: with 1003 the step is 200, and after 1000 the last step adds only 3.
        value = costTotal - value <= step ? costTotal : value + step;
        show(value);
    }
}

void PrizeDetail::ActivateEnterBtn()
{
    // Called again for each accepted count; rebinding replaces the handler, so one click runs
    // OnEnterBtnClick once.
    Rebind(enterBtn, engine::Bind(this, &PrizeDetail::OnEnterBtnClick));
    if (enterBtnBg)
        enterBtnBg->SetColor(_activeBtnBgColor);
    _enterActive = true;
}

void PrizeDetail::DeactivateEnterBtn()
{
    // An empty handler leaves the button without an action, so the grey background is not the only
    // thing that marks it as off.
    Rebind(enterBtn, {});
    if (enterBtnBg)
        enterBtnBg->SetColor(_inactiveBtnBgColor);
    _enterActive = false;
}

void PrizeDetail::InsufficientFundsResolved(int newEntryAmount)
{
    // The field is set first, so the count check handles the choice: a positive amount shows its
    // cost and turns the enter button on, and an empty text resets both.
    if (newEntryAmount > 0)
        OnEntryBtnClick(newEntryAmount);
    else if (entryInput)
        entryInput->SetText("");
    if (engine::ui::CanvasGroup* blocker = prizeDetailBlockerBtnCanvas.Get())
    {
        const engine::Handle<engine::ui::CanvasGroup> group(blocker);
        engine::Tweens::Kill(blocker);
        engine::ui::UiTweens::Fade(*blocker, 0.0f, FadeSeconds)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete(
                [group]
                {
                    // On the way out the blocker keeps catching clicks until it has faded
                    // completely, the reverse of its opening.
                    if (group)
                        group->SetBlocksRaycasts(false);
                });
    }
    if (InsufficientFunds* panel = insufficientFunds.Get())
    {
        // Handlers are taken off before the panel slides away, so a second click during the slide
        // cannot resolve it again.
        Rebind(panel->btn, {});
        Rebind(panel->closeBtn, {});
        if (engine::ui::RectTransform* rect = panel->rectTransform.Get())
        {
            engine::Tweens::Kill(rect);
            // The resting place is the panel's own height plus PanelRestOffset below its anchor,
            // so it follows the panel's size.
            engine::ui::UiTweens::AnchorPosY(*rect, -rect->Height() - PanelRestOffset, SlideSeconds)
                .SetEase(engine::Ease::OutCubic);
        }
    }
    Rebind(prizeDetailBlockerBtn, {});
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->CloseInsufficientFunds();
    _insufficientOpen = false;
}

void PrizeDetail::OnEnterBtnClick()
{
    const auto& user = QorUserService::User;
    // The registration level is tested at the click, not when the button is activated. Without a
    // user, or below the required level, the registration popup is requested and nothing is
    // posted.
    if (!user || user->RegLevel < Qor::UserRegLevels::FULL_REG_GOLD)
    {
        if (RedemptionCenter::Instance)
            RedemptionCenter::Instance->ShowRegistrationPopup();
        return;
    }
    if (!_prizeData || !entryInput)
        return;
    // The count is read again from the field, so what is posted is the number on screen. The
    // balance is not compared here: this handler is bound only after a count has passed that
    // check. Without a PostEntry callback the click has no effect.
    const std::optional<std::int32_t> count = ReadCount(entryInput->Text());
    if (count && PostEntry)
        PostEntry(_prizeData->giveaway_number, *count, _prizeData->rules_id);
}

} // namespace qor::Objects
