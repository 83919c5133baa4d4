// The token exchange's two ways in (the redeem link onto the list, one giveaway straight onto its
// detail), the weekly grand prize cell with its carousel, the featured cell's drawing countdown and
// the daily mystery gift's status.

#include "framework/exchange/RedemptionCenter.h"

#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/GiftBoxFanfare.h"
#include "framework/exchange/GiftBoxModule.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/exchange/WeeklyPrizeListing.h"
#include "framework/navigation/CompleteRegistration.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/MysteryGiftResponse.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

#include <string>
#include <vector>

namespace qor
{
namespace
{

using Objects::WeeklyPrizeListing;
using Responses::PrizeData;
using Comm = Utils::Communication;

constexpr const char* kMysteryGiftStatusPath = "/v1/rewards/status";
constexpr float kOpenFadeSeconds = 0.15f;

// A view at alpha 0 would still catch clicks meant for what lies beneath it, so raycast blocking
// goes off together with the alpha. The object itself stays active, and an unset group is simply
// skipped.
void HideView(const engine::Handle<engine::ui::CanvasGroup>& group)
{
    if (!group)
        return;
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
}

// Pads for the countdown, so 7 gives "07" and 12 gives "12". It expects values of zero or more,
// which holds because UpdateFeaturedTimer returns before formatting a negative time span.
std::string TwoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// With no user loaded the balance shows as 0 instead of leaving the label with stale text.
// Separators follow the current culture.
std::string UserTokenBalance()
{
    const std::int64_t balance = QorUserService::User ? QorUserService::User->TokenBalance : 0;
    return engine::Culture::Current().FormatInteger(balance, "N0");
}

// Which parts the status answer actually carried (the full record makes both up when absent).
struct MysteryGiftParts
{
    std::optional<Responses::MysteryGiftResponse::Module> module;
    std::optional<Responses::MysteryGiftResponse::LightBox> lightbox;

    // The strings are the JSON keys looked for at the top level of the answer. Each optional that
    // is still empty after the read marks a part the server left out.
    template <class V> void Fields(V& v)
    {
        v("module", module);
        v("lightbox", lightbox);
    }
};

// The status as the exchange acts on it: anything unreadable, and any part left out, stays locked;
// without a module part the light box stays locked too.
Responses::MysteryGiftResponse ReadMysteryGift(const std::string& text)
{
    Responses::MysteryGiftResponse response;
    if (text.empty())
        return response;
    // The size is tested before any parsing, so an oversized answer costs only this comparison. A
    // text of exactly MaxMysteryGiftBytes is still read.
    if (text.size() > RedemptionCenter::MaxMysteryGiftBytes)
    {
        Qor::Log("Mystery gift status is too large to read (" + std::to_string(text.size()) + " bytes)",
                 Qor::DebugLevel::Warning);
        return response;
    }
    // Parsing goes into a separate record, so a read that fails halfway cannot leave partial
    // values in the response returned below.
    Responses::MysteryGiftResponse parsed;
    MysteryGiftParts parts;
    // The same text is read twice: the first pass gives the values, the second only tells which
    // parts were present. Both must succeed before any value is used.
    if (!engine::json::FromJson(text, parsed) || !engine::json::FromJson(text, parts))
    {
        Qor::Log("Mystery gift status does not read", Qor::DebugLevel::Warning);
        return response;
    }
    response = std::move(parsed);
    // A light box sent without a module is discarded as well. For example, an answer holding only
    // an unlocked light box ends with both parts at their defaults.
    if (!parts.module)
    {
        response.module = {};
        response.lightbox = {};
    }
    else if (!parts.lightbox)
        response.lightbox = {};
    return response;
}

} // namespace

// --- opening on the list -----------------------------------------------------------------------------------

void RedemptionCenter::InternalRedeemLink(const std::string& /*redeemUrl*/)
{
    if (Uninav::Instance)
        Uninav::Instance->ClearDropdown();
    if (giftBoxFanfare)
        giftBoxFanfare->CloseFanfare();
    if (regPopup)
        regPopup->Hide();
    if (Uninav::Instance)
        Uninav::Instance->ToggleBlocker(true, "Loading Prizes...");
    // The remaining work runs as a task because it may have to wait several frames for the prize
    // feed, so this call returns before the list is set up.
    _open = true;
    Controller::GetInstance()->StartTask(RedeemLinkCo());
}

engine::Task<void> RedemptionCenter::RedeemLinkCo()
{
    const engine::Handle<RedemptionCenter> self(this);
    // Behind the loading blocker until the feed has come.
    while (!_rawPrizeData)
    {
        // The feed is looked for again once per frame. The object can be destroyed during any
        // suspension, and the loop condition reads one of its members, so the handle is tested
        // before going round again.
        co_await engine::NextFrame{};
        if (!self)
            co_return;
    }
    // Undoes what RedeemByPrize sets, so a visit through the list is not taken for a direct one.
    _directToPrize = false;
    // The status is requested only while the module counts as locked, so once it is unlocked
    // further openings make no request. It runs as its own task, and the list does not wait for
    // the answer.
    if (!_mysteryGiftModuleUnlocked)
        Controller::GetInstance()->StartTask(self->CheckMysteryGiftStatus());
    if (self->tokenBalance)
        self->tokenBalance->SetText(UserTokenBalance());
    _currentPage = 1;
    HideView(self->detailCanvasGroup);
    if (self->redemptionCenterAccessibility)
        self->redemptionCenterAccessibility->OpenMainView();
    HideView(self->confirmationCanvasGroup);
    // Hiding the view only affects sight and clicks. Its accessible group must be switched off
    // separately, or a screen reader could still reach the hidden confirmation.
    if (self->confirmationAccessibleUIGroupRoot)
        self->confirmationAccessibleUIGroupRoot->SetEnabled(false);
    self->ResetPrizeFooterData(true);
}

// --- opening on one giveaway -------------------------------------------------------------------------------

void RedemptionCenter::RedeemByPrize(std::int64_t giveawayNumber)
{
    std::optional<PrizeData> found;
    // The weekly prize is tested first and wins over a list entry with the same number. The match
    // is copied, so the rest of the method works on its own record and not on a reference into the
    // list.
    if (WeeklyPrize && WeeklyPrize->giveaway_number == giveawayNumber)
        found = *WeeklyPrize;
    else
        for (const PrizeData& prize : _groomedPrizes)
            if (prize.giveaway_number == giveawayNumber)
                found = prize; // the last one listed wins
    // An unknown number leaves before the event, the flags and the fade, so a bad link changes
    // nothing on screen.
    if (!found)
        return;

    if (!Qor::RedemptionCenterOpenedEvent.Empty())
        Qor::RedemptionCenterOpenedEvent.Invoke();
    _directToPrize = true;
    _open = true;

    // The fade and back button callbacks run after this method has returned. They hold this handle
    // and test it, since a plain pointer could outlive the exchange.
    const engine::Handle<RedemptionCenter> self(this);
    if (canvasGroup)
        engine::ui::UiTweens::Fade(*canvasGroup, 1.0f, kOpenFadeSeconds)
            .OnComplete(
                [self]
                {
                    if (!self)
                        return;
                    if (DailyPrize::IsInitialized && DailyPrize::Instance)
                        DailyPrize::Instance->HideFooter(true);
                    if (Uninav::Instance)
                        Uninav::Instance->ShowUi(0);
                    // Clicks are accepted only when the fade has finished, so nothing can be
                    // pressed on a half-visible page.
                    if (self->canvasGroup)
                        self->canvasGroup->SetBlocksRaycasts(true);
                    if (self->accessibleUIGroupRoot)
                        self->accessibleUIGroupRoot->SetEnabled(true);
                    // A detail that came in before the fade ended keeps the reader.
                    RedemptionCenterAccessibility* reader = self->redemptionCenterAccessibility.Get();
                    // The detail loads in its own task and may finish before or after the 0.15
                    // second fade. Opening the main view without this test could pull the reader
                    // away from a detail that is already showing.
                    if (reader && !(reader->detailViewGroupRoot && reader->detailViewGroupRoot->Enabled()))
                        reader->OpenMainView();
                });
    if (Uninav::Instance)
        Uninav::Instance->ShowBackBtn(
            [self]
            {
                if (self)
                    self->FadePrizes();
            });
    if (!_mysteryGiftModuleUnlocked)
        Controller::GetInstance()->StartTask(CheckMysteryGiftStatus());
    // The detail is wired before its Init task starts at the end of this method; keep that order,
    // as Init may run at once.
    WirePrizeDetail();
    HideView(confirmationCanvasGroup);
    if (confirmationAccessibleUIGroupRoot)
        confirmationAccessibleUIGroupRoot->SetEnabled(false);
    if (prizeDetail)
        Controller::GetInstance()->StartTask(prizeDetail->Init(*found));
}

// Finds giveaways by exact, case-sensitive title and hands each number to the overload above. Only
// the groomed list is searched for titles, so a title found there nowhere does nothing, even if
// the weekly prize bears it.
void RedemptionCenter::RedeemByPrize(const std::string& giveawayTitle)
{
    // The numbers first: opening a giveaway does not change the list, but nothing here relies on it.
    std::vector<std::int64_t> numbers;
    for (const PrizeData& prize : _groomedPrizes)
        if (prize.prize_name == giveawayTitle)
            numbers.push_back(prize.giveaway_number);
    for (std::int64_t number : numbers)
        RedeemByPrize(number);
}

// --- the weekly grand prize cell ---------------------------------------------------------------------------

engine::Task<void> RedemptionCenter::LoadWeeklyPrize(PrizePtr prizeData,
                                                     engine::Template<WeeklyPrizeListing> resource)
{
    // Builds the cell, waits for its picture, then wires the buttons and texts. The shared prize
    // pointer is held by the coroutine and later by the button callbacks, so the record outlives
    // both the download and this call.
    const engine::Handle<RedemptionCenter> self(this);
    if (!weeklyPrizeSlot || !prizeData)
        co_return;
    // Each redraw that shows the weekly prize makes its own cell: an earlier one goes first.
    engine::Object& slot = weeklyPrizeSlot->GetObject();
    slot.DestroyChildren();
    const engine::Handle<WeeklyPrizeListing> cell =
        resource.Instantiate(&slot, weeklyPrizeSlot->Position(), engine::Quaternion::Identity());
    if (!cell)
        co_return;

    const std::vector<std::string> featured = prizeData->images_featured.value_or(std::vector<std::string>{});
    // The plain image is the fallback when the record has no featured pictures, whether the list
    // is absent or empty.
    std::string url = prizeData->image;
    if (!featured.empty())
    {
        // The index is ours to keep in range, whatever the record holds.
        if (prizeData->imageIndex < 0 || static_cast<std::size_t>(prizeData->imageIndex) >= featured.size())
            prizeData->imageIndex = 0;
        url = featured[static_cast<std::size_t>(prizeData->imageIndex)];
    }
    std::shared_ptr<engine::Texture> picture;
    // The callback writes to a local by reference. That works because the local lives in the
    // coroutine frame, and the frame stays suspended at the await below until the download is
    // done.
    engine::Task<void> download = Comm::DownloadTexture(
        url, [&picture](std::shared_ptr<engine::Texture> texture) { picture = std::move(texture); });
    co_await download;
    // A redraw during the download destroys the slot's children, this cell included, so the cell
    // needs its own test beside the exchange.
    if (!self || !cell)
        co_return;

    // A missing picture skips only this block. The buttons and texts below are still set, so the
    // prize can be opened without its image.
    if (picture && cell->imageHolder)
    {
        cell->imageHolder->SetTexture(engine::ui::ToUiTexture(picture));
        auto* fitter = cell->imageHolder->GetObject().GetComponent<engine::ui::AspectRatioFitter>();
        // A height of zero would make the ratio below a division by zero.
        if (fitter && picture->Height() > 0)
        {
            // The longer side is derived from the shorter. An 800 by 400 picture gets ratio 2 with
            // height controlling width, and a 400 by 800 one gets 0.5 with width controlling
            // height. Square pictures take the second mode.
            fitter->SetAspectMode(picture->Width() > picture->Height()
                                      ? engine::ui::AspectRatioFitter::AspectMode::HeightControlsWidth
                                      : engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
            // Both sides are cast first, since whole-number division would turn 400 / 800 into 0.
            fitter->SetAspectRatio(static_cast<float>(picture->Width()) /
                                   static_cast<float>(picture->Height()));
        }
    }
    Rebind(cell->enterBtn,
           [self, cell, prizeData]
           {
               if (self && cell)
                   self->LoadPrizeDetail(cell.Get(), *prizeData);
           });
    // One picture or none leaves nothing to step through, so both arrows are hidden.
    const bool carousel = featured.size() > 1;
    const auto arrow = [&](const engine::Handle<engine::ui::Button>& button, int dir)
    {
        // The inner callback copies what it needs, unlike the outer lambda, because clicks arrive
        // after this coroutine's locals are gone.
        Rebind(button,
               [self, cell, prizeData, dir]
               {
                   if (self)
                       self->StartTask(self->UpdateWeeklyPrizeImage(dir, prizeData, cell));
               });
        if (button)
            button->GetObject().SetActive(carousel);
    };
    arrow(cell->prevImageBtn, -1);
    arrow(cell->nextImageBtn, +1);
    if (cell->prizeTitle)
        cell->prizeTitle->SetText(prizeData->prize_name);
    if (cell->subHeader)
        cell->subHeader->SetText("Guaranteed to be awarded on Tuesday");
}

engine::Task<void>
RedemptionCenter::UpdateWeeklyPrizeImage(int dir, PrizePtr data,
                                         engine::Handle<WeeklyPrizeListing> weeklyPrizeListing)
{
    // Steps the carousel by dir, -1 or +1, and swaps the picture in the existing cell without
    // rebuilding it.
    const engine::Handle<RedemptionCenter> self(this);
    const auto interactable = [&weeklyPrizeListing](bool on)
    {
        if (!weeklyPrizeListing)
            return;
        for (const auto& button : {weeklyPrizeListing->prevImageBtn, weeklyPrizeListing->nextImageBtn})
            if (button)
                button->SetInteractable(on);
    };
    // Both arrows are off while a picture loads, so quick clicks cannot start overlapping
    // downloads whose results might arrive out of order.
    interactable(false);
    // A null record and an absent picture list both count as zero, which also keeps the wrap below
    // from choosing an index in an empty list.
    const std::size_t count = data && data->images_featured ? data->images_featured->size() : 0;
    if (count == 0)
    {
        interactable(true);
        co_return;
    }
    // The index belongs to the exchange: a new weekly prize continues from where the last one was.
    _weeklyPrizeImageIndex += dir;
    if (_weeklyPrizeImageIndex < 0)
        _weeklyPrizeImageIndex = static_cast<int>(count) - 1;
    else if (static_cast<std::size_t>(_weeklyPrizeImageIndex) >= count)
        _weeklyPrizeImageIndex = 0;
    // Stored in the shared record so that LoadWeeklyPrize shows the same picture when a redraw
    // builds a new cell from it.
    data->imageIndex = _weeklyPrizeImageIndex;
    const std::string url = (*data->images_featured)[static_cast<std::size_t>(_weeklyPrizeImageIndex)];

    std::shared_ptr<engine::Texture> picture;
    engine::Task<void> download = Comm::DownloadTexture(
        url, [&picture](std::shared_ptr<engine::Texture> texture) { picture = std::move(texture); });
    co_await download;
    if (!self)
        co_return;
    // If the download brought nothing, the previous picture stays on the cell.
    if (picture && weeklyPrizeListing && weeklyPrizeListing->imageHolder)
        weeklyPrizeListing->imageHolder->SetTexture(engine::ui::ToUiTexture(picture));
    // Reached with or without a picture, so a failed download does not leave the arrows dead.
    interactable(true);
}

// --- the featured cell's countdown -------------------------------------------------------------------------

engine::Task<void> RedemptionCenter::UpdateFeaturedTimer(engine::Handle<Objects::PrizeListing> prizeListing,
                                                         engine::DateTime unlockTime)
{
    // Each run draws the time left once, waits a second and starts the next run as a new task. The
    // chain ends when the cell or the exchange is gone, or the unlock time has passed.
    const engine::Handle<RedemptionCenter> self(this);
    // A redraw removed the cell: the chain ends.
    if (!prizeListing)
        co_return;
    const engine::TimeSpan left = unlockTime - engine::DateTime::Now();
    // Exactly zero still counts as time left and is drawn as 00:00:00. Only a negative span stops
    // the chain.
    if (left.Ticks() < 0)
    {
        Qor::Log("whats going on now?", Qor::DebugLevel::Debug);
        co_return;
    }
    // These are the separate parts of the span, not totals: 1 day and 2 hours gives d = 1 and h =
    // 2, not 26 hours.
    const int d = left.Days();
    const int h = left.Hours();
    const int m = left.Minutes();
    const int s = left.Seconds();
    const std::string title = prizeListing->prizeTitle ? prizeListing->prizeTitle->Text() : std::string{};
    std::string label;
    std::string spoken;
    // On the last day the label counts seconds. With 5 hours, 7 minutes and 9 seconds left it
    // shows 05:07:09, while the spoken text uses the unpadded numbers.
    if (d == 0)
    {
        label = "DRAWING ENDS IN\n<size=+50>" + TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s) +
                "</size>\nHRS   MINS   SECS";
        spoken = title + " Drawing ends in " + std::to_string(h) + " hours " + std::to_string(m) +
                 " minutes " + std::to_string(s) + " seconds.";
    }
    else if (d <= 4)
    {
        label = "DRAWING ENDS IN\n<size=+50>" + TwoDigits(d) + ":" + TwoDigits(h) + ":" + TwoDigits(m) +
                "</size>\nDAYS   HRS   MINS";
        spoken = title + " Drawing ends in " + std::to_string(d) + " days " + std::to_string(h) + " hours " +
                 std::to_string(m) + " minutes.";
    }
    // Five days or more: the template's label stays.
    if (!label.empty())
    {
        if (prizeListing->endingTimeLabel)
            prizeListing->endingTimeLabel->SetText(label);
        if (prizeListing->accessibleMainContentLabel)
            prizeListing->accessibleMainContentLabel->SetText(spoken);
    }
    co_await engine::WaitSeconds(1.0);
    // The cell may have been removed during the wait, so both handles are tested before the next
    // run is started.
    if (self && prizeListing)
        Controller::GetInstance()->StartTask(self->UpdateFeaturedTimer(prizeListing, unlockTime));
}

// --- the mystery gift
// ----------------------------------------------------------------------------------------

engine::Task<void> RedemptionCenter::CheckMysteryGiftStatus()
{
    const engine::Handle<RedemptionCenter> self(this);
    // Stays empty when the request fails, and ReadMysteryGift turns empty text into its default
    // response. Failure therefore needs no branch of its own here.
    std::string text;
    // A failed request says nothing: the gift counts as locked.
    engine::Task<void> call = Comm::MakeServerCall(
        "GET", Comm::AppServicesUrl(kMysteryGiftStatusPath), {}, true, true,
        [&text](const std::string& answer) { text = answer; }, [](const std::string&) {});
    co_await call;
    if (!self)
        co_return;
    const Responses::MysteryGiftResponse response = ReadMysteryGift(text);
    // This flag also decides whether the next opening asks the server again: both ways in skip the
    // request once it is true.
    _mysteryGiftModuleUnlocked = !response.module.isLocked;
    _mysteryGiftLightBoxUnlocked = !response.lightbox.isLocked;
    // The module gets the response whether locked or not, while the fanfare below plays only for
    // an unlocked light box.
    if (self->giftBoxModule)
        self->giftBoxModule->LoadStatus(response);
    if (_mysteryGiftLightBoxUnlocked && self->giftBoxFanfare)
        self->giftBoxFanfare->PopGiftBoxFanfare(response.lightbox);
}

void RedemptionCenter::ResetMysteryBoxCalls()
{
    // Clearing the module flag makes the next opening request the status again.
    _mysteryGiftModuleUnlocked = false;
    _mysteryGiftLightBoxUnlocked = false;
}

void RedemptionCenter::ListViewScrolled(engine::Vector2 value)
{
    if (!giftBoxModule)
        return;
    // Without list content the offset counts as 0, so the low-end test below then depends on the
    // scroll value alone.
    const float contentY = listContent ? listContent->LocalPosition().y : 0.0f;
    // The gift module shows near either end of the scroll range, but at the low end only if the
    // content has moved less than 100 units. So 0.95 shows it and 0.5 hides it, while 0.05 shows
    // it at offset 40 and hides it at offset 300.
    const bool atAnEnd = value.y >= 0.9f || (value.y <= 0.1f && contentY < 100.0f);
    if (atAnEnd)
    {
        // Scrolling calls this repeatedly, so the current state is checked first and the module is
        // told to show or hide only when that changes something.
        if (giftBoxModule->IsHidden())
            giftBoxModule->UnHideModule();
    }
    else if (!giftBoxModule->IsHidden())
        giftBoxModule->HideModule();
}

} // namespace qor
