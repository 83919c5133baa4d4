// Entering a prize with tokens: the checks before a giveaway's detail opens, the detail and
// confirmation views, the purchase and the way back to the list.

#include "framework/ads/AdManager.h"
#include "framework/core/Communication.h"
#include "framework/core/Controller.h"
#include "framework/core/QorUserService.h"
#include "framework/exchange/GiftBoxModule.h"
#include "framework/exchange/PrizeConfirmation.h"
#include "framework/exchange/PrizeDetail.h"
#include "framework/exchange/PrizeListing.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/navigation/CompleteRegistration.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/PrizeEntry.h"
#include "framework/records/QorUser.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/json/Reader.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <optional>

namespace qor
{
namespace
{

using Responses::PrizeData;
using RewardsLevel = Qor::UserRewardsLevels;
using VipLevel = Qor::UserVipLevels;

// An unlock level that does not parse counts as not reached. This looks at the rewards level
// alone; LoadPrizeDetail tests the VIP status separately.
bool ReachesLevelOf(const PrizeData& prize)
{
    const std::optional<RewardsLevel> level = RedemptionCenter::UnlockLevelOf(prize);
    return level && QorUserService::CompareUserLevels(*level);
}

// Fades a view's group; when the fade is over the group takes touches (or stops) and `after` runs.
void FadeView(const engine::Handle<engine::ui::CanvasGroup>& view, bool in, std::function<void()> after = {})
{
    engine::ui::CanvasGroup* group = view.Get();
    if (!group)
    {
        // Without a view there is nothing to wait for, so the follow-up runs at once and the flow
        // goes on.
        if (after)
            after();
        return;
    }
    // A fade still running on this group would pull the alpha the other way, for example when Back
    // is tapped during the fade-in.
    engine::Tweens::Kill(group);
    // The view can be destroyed before the fade ends, so the callback holds a handle instead of
    // the raw pointer. In that case `after` does not run.
    const engine::Handle<engine::ui::CanvasGroup> target(group);
    engine::ui::UiTweens::Fade(*group, in ? 1.0f : 0.0f, RedemptionCenter::ViewFadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [target, in, after = std::move(after)]
            {
                if (!target)
                    return;
                // Until this point the group keeps the touch setting it had: a view fading out
                // goes on blocking what lies behind it, and a hidden view fading in takes no taps
                // yet.
                target->SetBlocksRaycasts(in);
                if (after)
                    after();
            });
}

void Select(const engine::Handle<engine::access::AccessibleElement>& element)
{
    if (engine::access::AccessibleElement* e = element.Get())
        e->Select();
}

void ToggleBarBlocker(bool status, const std::string& copy)
{
    if (Uninav::Instance)
        Uninav::Instance->ToggleBlocker(status, copy);
}

// "RESERVED \nFOR VIP ELITE", "RESERVED \nFOR SUPERSTAR" ...
std::string VipBannerText(VipLevel vip)
{
    if (vip == VipLevel::elite)
        return "RESERVED \nFOR VIP ELITE";
    return "RESERVED \nFOR " + engine::ToUpperAscii(engine::EnumName(vip));
}

// A hex text that does not parse leaves the banner's colour as it is.
void ColourBanner(Objects::PrizeListing& cell, const char* hex)
{
    if (engine::ui::Image* banner = cell.lockedBanner.Get())
        if (const std::optional<engine::Color> colour = engine::Color::FromHtml(hex))
            banner->SetColor(*colour);
}

} // namespace

// --- before the detail opens -------------------------------------------------------------------------------

void RedemptionCenter::LoadPrizeDetail(Objects::PrizeListing* prize, const Responses::PrizeData& prizeData)
{
    const Qor::UserPtr& user = QorUserService::User;
    // The comparison relies on the registration levels being declared in ascending order. A
    // missing user is treated like one below the required level.
    if (!user || user->RegLevel < Qor::UserRegLevels::FULL_REG_GOLD)
    {
        ShowRegistrationPopup();
        return;
    }
    const std::optional<RewardsLevel> level = RedemptionCenter::UnlockLevelOf(prizeData);
    const std::optional<VipLevel> vip = RedemptionCenter::UnlockVipOf(prizeData);
    if (!level || !vip)
    {
        // The list never shows such a giveaway; a direct call gets nothing.
        engine::Log::Warning("Exchange: giveaway " + std::to_string(prizeData.giveaway_number) +
                             " names an unknown unlock level");
        return;
    }
    // Kept in a variable because it also picks the banner of a locked prize: with the VIP status
    // met, the rewards level is what is missing; otherwise the banner names the VIP requirement,
    // even if the level is missing too.
    const bool vipMet = QorUserService::CompareUserVipStatus(*vip);
    if (vipMet && QorUserService::CompareUserLevels(*level))
    {
        if (Objects::PrizeDetail* detail = prizeDetail.Get())
        {
            // The order matters. The image index is saved while the detail still holds the
            // previous giveaway, and the handlers are set before Init starts, so that its load
            // event finds OnPrizeDetailLoaded in place.
            KeepDetailImageIndex();
            WirePrizeDetail();
            Controller::GetInstance()->StartTask(detail->Init(prizeData));
        }
        if (giftBoxModule)
            giftBoxModule->HideModule();
        Qor::PreloadFirstInterstitialVideos();
        return;
    }
    // From here on the prize is locked and the answer is drawn on its cell, so a call without a
    // cell ends here.
    if (!prize)
        return;
    if (vipMet)
    {
        // The colour table is indexed by the enum's value, so its order must follow that of the
        // rewards levels.
        ColourBanner(*prize, UserRewardsHexColors[static_cast<std::size_t>(*level)]);
        if (prize->lockedBannerLabel)
            prize->lockedBannerLabel->SetText(LockedLevelText(*level));
    }
    else
    {
        const int v = static_cast<int>(*vip);
        // VIP value 1 takes colour 0, since the table has no entry for "none". The clamp keeps the
        // index within 0 to 3: a value of 6 would take colour 3.
        ColourBanner(*prize, UserRewardsVipHexColors[static_cast<std::size_t>(std::clamp(v - 1, 0, 3))]);
        const std::string text = VipBannerText(*vip);
        if (prize->lockedBannerLabel)
            prize->lockedBannerLabel->SetText(text);
        engine::access::ScreenReader::Instance().Speak(text, true);
    }
    if (engine::ui::RectTransform* banner = prize->lockedBannerTransform.Get())
    {
        engine::Tweens::Kill(banner);
        // The banner opens by its height; the current width is passed back unchanged.
        engine::ui::UiTweens::SizeDelta(*banner, {banner->SizeDelta().x, LockedBannerHeight}, ViewFadeSeconds)
            .SetEase(engine::Ease::OutCubic);
    }
    // A default cell moves its Enter button along with the banner; the other styles keep theirs
    // where it is.
    if (prizeData.module_style == "default")
        if (engine::ui::RectTransform* enter = prize->enterBtnTransform.Get())
        {
            engine::Tweens::Kill(enter);
            engine::ui::UiTweens::AnchorPosY(*enter, LockedEnterButtonY, ViewFadeSeconds)
                .SetEase(engine::Ease::OutCubic);
        }
}

// Assigns the detail's callbacks and back button anew for each opening: PostEntry starts the
// purchase, the load event fades the view in, and the button leads to BackToList.
void RedemptionCenter::WirePrizeDetail()
{
    Objects::PrizeDetail* detail = prizeDetail.Get();
    if (!detail)
        return;
    detail->PostEntry = engine::Bind(this, &RedemptionCenter::OnPostEntry);
    detail->ONLoadEvent = engine::Bind(this, &RedemptionCenter::OnPrizeDetailLoaded);
    Rebind(detail->backBtn, engine::Bind(this, &RedemptionCenter::BackToList));
}

// Undoes the locked look that LoadPrizeDetail animates: the banner shrinks to height 0 and the
// Enter button goes to y 0. The cell's style is not asked for, as a button already resting at 0
// just stays there.
void RedemptionCenter::HideEnterLockedBanner(Objects::PrizeListing* prize)
{
    if (!prize)
        return;
    if (engine::ui::RectTransform* banner = prize->lockedBannerTransform.Get())
    {
        engine::Tweens::Kill(banner);
        engine::ui::UiTweens::SizeDelta(*banner, {banner->SizeDelta().x, 0.0f}, ViewFadeSeconds)
            .SetEase(engine::Ease::OutCubic);
    }
    if (engine::ui::RectTransform* enter = prize->enterBtnTransform.Get())
    {
        engine::Tweens::Kill(enter);
        engine::ui::UiTweens::AnchorPosY(*enter, 0.0f, ViewFadeSeconds).SetEase(engine::Ease::OutCubic);
    }
}

void RedemptionCenter::ShowRegistrationPopup()
{
    if (Objects::CompleteRegistration* popup = regPopup.Get())
        popup->Show();
}

// Bound to the detail's ONLoadEvent, so the view fades in when that event comes and not when the
// prize is tapped.
void RedemptionCenter::OnPrizeDetailLoaded()
{
    if (engine::ui::LayoutGroup* layout = detailLayoutGroup.Get())
        layout->SetPadding(layout->Padding()); // lays the children out again
    // Puts the content back at its origin, so that a scroll offset left by the giveaway shown
    // before does not carry over.
    if (engine::ui::RectTransform* content = detailContent.Get())
        content->SetLocalPosition({0, 0, 0});
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->OpenDetailView();
    // The start element is selected after the fade, through a handle, since the detail may be gone
    // by then.
    const engine::Handle<Objects::PrizeDetail> detail = prizeDetail;
    FadeView(detailCanvasGroup, true,
             [detail]
             {
                 if (detail)
                     Select(detail->startElement);
             });
}

// --- the purchase ------------------------------------------------------------------------------------------

void RedemptionCenter::OnPostEntry(std::int64_t /*giveawayNumber*/, std::int32_t entries,
                                   const std::string& rulesId)
{
    // A second tap while the first purchase is on its way would buy twice. (During the ad the bar's
    // blocker is up.)
    if (_purchasePending)
        return;
    // Held until AwardEntriesFor has its answer. The blocker raised below stays up through the ad
    // and comes down in LoadPrizeConfirmation.
    _purchasePending = true;
    KeepDetailImageIndex();
    ToggleBarBlocker(true, "Submitting your " + std::to_string(entries) + " entries...");
    Controller::GetInstance()->StartTask(AwardEntries(rulesId, entries));
}

// Passes a handle to the coroutine, which reaches the screen through it and not through `this`,
// because the screen can be destroyed while the request is on its way.
engine::Task<void> RedemptionCenter::AwardEntries(std::string rulesId, std::int32_t entries)
{
    return AwardEntriesFor(engine::Handle<RedemptionCenter>(this), std::move(rulesId), entries);
}

engine::Task<void> RedemptionCenter::AwardEntriesFor(engine::Handle<RedemptionCenter> self,
                                                     std::string rulesId, std::int32_t entries)
{
    Payloads::PostEntriesPayload payload;
    payload.rules_id = std::move(rulesId);
    payload.qty = entries;
    // No error handler: a failed request raises the hub's connection failure.
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "POST", Utils::Communication::AppServicesUrl("/v1/rewards/entry"), engine::json::ToJson(payload),
        true, true);
    const std::string text = co_await call;
    // Nothing of the screen may be touched between the await and this check.
    if (!self)
        co_return;
    // Cleared before the answer is judged, so an unreadable answer does not block the next
    // purchase.
    self->_purchasePending = false;
    auto answer = std::make_shared<Responses::PrizeEntryData>();
    // The size is checked before parsing, so an oversized answer never reaches the JSON reader.
    const bool read =
        !text.empty() && text.size() <= MaxEntryAnswerBytes && engine::json::FromJson(text, *answer);
    // Set on failure too: the null keeps the answer of an earlier purchase from being confirmed
    // again.
    _prizeEntryResponse = read ? answer : nullptr;
    if (!read)
    {
        if (!text.empty())
            engine::Log::Warning("Exchange: the entry answer does not read");
        co_return;
    }
    // The balance shown is the one named in the answer, not a local subtraction of the price.
    Controller::GetInstance()->StartTask(
        self->UpdateTokenBalance(engine::Culture::Current().FormatInteger(answer->tokens, "N0")));
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    // The confirmation is not opened here; it follows the ad's outcome, through
    // PostEntryAdComplete.
    self->ShowPostEntryAd();
}

void RedemptionCenter::ShowPostEntryAd()
{
    // The flag and both handlers are set before the ad is asked for, so an outcome reported from
    // inside the play call is counted too. Completion and failure share one handler: when the ad
    // fails, the confirmation still opens.
    _awaitingPostEntryAd = true;
    Qor::AdCompleteEvent = engine::Bind(this, &RedemptionCenter::PostEntryAdComplete);
    Qor::AdFailedEvent = engine::Bind(this, &RedemptionCenter::PostEntryAdComplete);
    AdManager::PlayTokenExchangeInterstitialVideo("TokenExchange");
}

void RedemptionCenter::PostEntryAdComplete()
{
    // The handlers stay assigned until another caller takes them: only the first outcome after a
    // purchase counts.
    if (!_awaitingPostEntryAd)
        return;
    _awaitingPostEntryAd = false;
    LoadPrizeConfirmation(_prizeEntryResponse);
}

void RedemptionCenter::LoadPrizeConfirmation(std::shared_ptr<Responses::PrizeEntryData> entryData)
{
    // Lowered whatever entryData holds. With null, no confirmation is set up and just the gift
    // check below can follow.
    ToggleBarBlocker(false, "");
    if (entryData)
    {
        // SetPrizeList keeps the weekly prize out of _groomedPrizes, so it is compared here first.
        // The giveaway number alone picks the branch: a weekly prize whose level is not reached
        // does not go on to the list search.
        if (WeeklyPrize && WeeklyPrize->giveaway_number == entryData->giveaway_number)
        {
            if (ReachesLevelOf(*WeeklyPrize))
                SetupPrizeConfirmation(*entryData, *WeeklyPrize);
        }
        else
        {
            // Matching records are copied out first, so the setup calls do not run while
            // _groomedPrizes is being iterated.
            std::vector<PrizeData> matches;
            for (const PrizeData& prize : _groomedPrizes)
                if (prize.giveaway_number == entryData->giveaway_number && ReachesLevelOf(prize))
                    matches.push_back(prize);
            for (const PrizeData& prize : matches)
                SetupPrizeConfirmation(*entryData, prize);
        }
    }
    // Entering a giveaway unlocks the next day's mystery gift.
    if (!_mysteryGiftModuleUnlocked)
        Controller::GetInstance()->StartTask(CheckMysteryGiftStatus());
}

// Fills the confirmation from both records, the prize as listed and the purchase answer, and fades
// it in. The detail is not faded out here, which is why BackToList later closes both views.
void RedemptionCenter::SetupPrizeConfirmation(const Responses::PrizeEntryData& entryData,
                                              const Responses::PrizeData& prizeData)
{
    Objects::PrizeConfirmation* confirmation = prizeConfirmation.Get();
    if (!confirmation)
        return;
    Rebind(confirmation->backBtn, engine::Bind(this, &RedemptionCenter::BackToList));
    Rebind(confirmation->enterAgainBtn, engine::Bind(this, &RedemptionCenter::BackToPrize));
    Controller::GetInstance()->StartTask(confirmation->Init(prizeData, entryData));
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->OpenConfirmationView();
    const engine::Handle<Objects::PrizeConfirmation> view(confirmation);
    FadeView(confirmationCanvasGroup, true,
             [view]
             {
                 if (view)
                     Select(view->startElement);
             });
}

// --- the way back ------------------------------------------------------------------------------------------

void RedemptionCenter::BackToPrize()
{
    // The reader moves to the detail at once, while the confirmation is still fading out over it.
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->OpenDetailView();
    const engine::Handle<Objects::PrizeDetail> detail = prizeDetail;
    FadeView(detailCanvasGroup, true,
             [detail]
             {
                 if (detail)
                     Select(detail->startElement);
             });
    // A copy of the handle goes into the callback, so the callback does not depend on this screen
    // still being there.
    const engine::Handle<engine::access::AccessibleGroupRoot> group = confirmationAccessibleUIGroupRoot;
    FadeView(confirmationCanvasGroup, false,
             [group]
             {
                 if (group)
                     group->SetEnabled(false);
             });
}

// Serves the back buttons of both the detail and the confirmation, so it fades out both views
// whichever was in front. The reader's list groups come on when the detail's fade is over, not at
// the tap.
void RedemptionCenter::BackToList()
{
    KeepDetailImageIndex();
    const engine::Handle<RedemptionCenterAccessibility> access = redemptionCenterAccessibility;
    FadeView(detailCanvasGroup, false,
             [access]
             {
                 if (access)
                     access->OpenMainView();
             });
    const engine::Handle<engine::access::AccessibleGroupRoot> group = confirmationAccessibleUIGroupRoot;
    FadeView(confirmationCanvasGroup, false,
             [group]
             {
                 if (group)
                     group->SetEnabled(false);
             });
    if (_directToPrize)
        Controller::GetInstance()->StartTask(RedeemLinkCo());
    // Runs the scroll handler with the unchanged position, so that what it derives from the
    // position is brought up to date without a scroll by the user.
    if (engine::ui::ScrollRect* scroll = listView.Get())
        ListViewScrolled(scroll->NormalizedPosition());
}

// Writes the image index of the giveaway held by the detail back into the stored records. The feed
// and the displayed list hold separate copies, so both are updated; changing the displayed one
// alone would lose the index at the next SetPrizeList. With no giveaway held, nothing is written.
void RedemptionCenter::KeepDetailImageIndex()
{
    const Objects::PrizeDetail* detail = prizeDetail.Get();
    const Responses::PrizeData* shown = detail ? detail->Prize() : nullptr;
    if (!shown)
        return;
    const auto keep = [shown](PrizeData& record)
    {
        if (record.giveaway_number == shown->giveaway_number)
            record.imageIndex = shown->imageIndex;
    };
    if (_rawPrizeData)
        std::for_each(_rawPrizeData->begin(), _rawPrizeData->end(), keep);
    std::for_each(_groomedPrizes.begin(), _groomedPrizes.end(), keep);
}

} // namespace qor
