#pragma once

#include "framework/core/Qor.h"
#include "framework/exchange/PrizeFooter.h"
#include "framework/records/GetPrizeCategoriesResponse.h"
#include "framework/records/GetPrizesResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/time/DateTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
} // namespace engine::ui

namespace engine
{
class Texture;
}
namespace engine::ui
{
class LayoutGroup;
}
namespace qor::Objects
{
class InsufficientFunds;
class PrizeConfirmation;
} // namespace qor::Objects

namespace qor::Responses
{
struct PrizeEntryData;
}
namespace qor::Objects
{
class CompleteRegistration;
class GiftBoxFanfare;
class GiftBoxModule;
class PrizeDetail;
class PrizeListing;
class WeeklyPrizeListing;
} // namespace qor::Objects

namespace qor
{

class RedemptionCenterAccessibility;

// The token exchange: one full-screen component, made once with the framework's screens and hidden
// until it is opened. It loads the giveaway feed and its categories (once per run, as soon as the
// remote configuration names them), keeps them in process-wide state, grooms the giveaways into the
// list the player pages through and publishes its weekly, featured and promotional prizes.
//
// Main thread only. Server and waiting tasks run on the framework host, so that they outlive the
// hidden screen; each of them checks that the exchange still exists after every wait.
class RedemptionCenterAccessibility;

class RedemptionCenter final : public engine::Component
{
public:
    using PrizePtr = std::shared_ptr<Responses::PrizeData>;

    // --- layout references ------------------------------------------------------------------------
    // The whole screen.
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    // The list view.
    engine::Handle<engine::ui::ScrollRect> listView;
    engine::Handle<engine::Transform> listContent;
    engine::Handle<engine::ui::CanvasGroup> listContentCanvasGroup;
    engine::Handle<engine::Transform> navigation;
    engine::Handle<engine::ui::Button> prevBtn;
    engine::Handle<engine::ui::Button> nextBtn;
    engine::Handle<engine::Transform> weeklyPrizeSlot;
    engine::Handle<engine::text::Label> noResultsMessage;
    engine::Handle<engine::ui::Button> resetFiltersBtn;
    engine::Handle<engine::text::Label> tokenBalance;
    engine::Handle<engine::ui::RectTransform> tokenBalanceTray;
    engine::Handle<engine::ui::Button> listBlockerBtn;
    engine::Handle<engine::ui::CanvasGroup> listBlockerBtnCanvas;
    // The detail view and the dimmer of its not-enough-tokens panel.
    engine::Handle<engine::ui::CanvasGroup> detailCanvasGroup;
    engine::Handle<engine::ui::RectTransform> detailContent;
    engine::Handle<engine::ui::CanvasGroup> prizeDetailBlockerBtnCanvas;
    // The confirmation view.
    engine::Handle<engine::ui::CanvasGroup> confirmationCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> confirmationAccessibleUIGroupRoot;

    // --- process-wide state -----------------------------------------------------------------------
    static inline RedemptionCenter* Instance = nullptr;
    // Set once the exchange has started; callers test it before calling in.
    static inline bool IsInitialized = false;
    // The giveaway feed as received; null until it has loaded.
    static inline std::shared_ptr<std::vector<Responses::PrizeData>> _rawPrizeData;
    // The category feed; null until it has loaded.
    static inline std::shared_ptr<std::vector<Responses::Category>> _prizeCategories;
    // The list as displayed.
    static inline std::vector<Responses::PrizeData> _groomedPrizes;
    // The page shown, from 1.
    static inline int _currentPage = 1;
    // The chosen category id (1: all).
    static inline int CurrentCategory = 0;
    // The chosen prize-value and token-price ranges and ending-date bounds, in the order chosen.
    static inline std::vector<Objects::PrizeFooter::Range> CurrentPrizeFinderPrizeValues;
    static inline std::vector<Objects::PrizeFooter::Range> CurrentPrizeFinderTokenValues;
    static inline std::vector<engine::DateTime> CurrentPrizeFinderDateValues;
    static inline Objects::PrizeFooter::SortValues CurrentSortValue = Objects::PrizeFooter::SortValues::Default;
    // The special prizes the grooming found (each replaced only when a grooming finds one).
    static inline PrizePtr WeeklyPrize;
    static inline PrizePtr FeaturedPrize;
    static inline PrizePtr PromotionalPrize;
    // The giveaways the app offers outside the exchange.
    static inline std::vector<Responses::PrizeData> PromotionalPrizes;
    // Runs after each successful giveaway-feed load with the featured or the weekly prize (either may
    // be null); assigned, replacing any earlier handler, by the navigation bar's configuration step.
    static inline std::function<void(std::shared_ptr<const Responses::PrizeData>)> PrizeListLoaded;
    // The answer of the last entry purchase.
    static inline std::shared_ptr<Responses::PrizeEntryData> _prizeEntryResponse;
    // The last known mystery gift state; cleared after each user load.
    static inline bool _mysteryGiftModuleUnlocked = false;
    static inline bool _mysteryGiftLightBoxUnlocked = false;
    // The exchange was opened straight at one giveaway.
    static inline bool _directToPrize = false;

    // Banner colour per rewards level (indexed by Qor::UserRewardsLevels) and per VIP level (value
    // minus 1, star first).
    static constexpr std::array<const char*, 12> UserRewardsHexColors = {
        "#d68249", "#afaeae", "#ceab49", "#8b8a8a", "#a9dbb5", "#c36cd8",
        "#6195f2", "#f46767", "#91acc9", "#c9bc1c", "#787777", "#c64242"};
    static constexpr std::array<const char*, 4> UserRewardsVipHexColors = {"#ffffff", "#ffffff", "#6f7275",
                                                                           "#2d2b28"};
    // Prize cells per page without and with the screen reader.
    static constexpr int PrizesPerPage = 18;
    static constexpr int AccessiblePrizesPerPage = 6;

    // Feeds larger than these are not read at all; longer lists keep their first entries.
    static constexpr std::size_t MaxFeedBytes = 8u * 1024u * 1024u;
    static constexpr std::size_t MaxFeedPrizes = 2000;
    static constexpr std::size_t MaxFeedCategories = 500;
    // The token tray is this much wider than its label.
    static constexpr float TokenTrayPadding = 550.0f;

    // --- operations -------------------------------------------------------------------------------
    // Waits for the feed addresses of the remote configuration, then queues both feed loads on the
    // framework host, takes the hub's redeem link over and wires the page buttons.
    engine::Task<void> Init();
    // GET the category feed; keeps it, notes the weekly grand prize's category, fills the footer.
    engine::Task<void> LoadPrizeCategories();
    // GET the giveaway feed; keeps it, resets the choices, grooms and reports the featured or weekly
    // prize to PrizeListLoaded.
    engine::Task<void> LoadPrizesCo();
    // The navigation bar's refresh of everything: the stored feed groomed anew with the default
    // choices (nothing is fetched again).
    engine::Task<void> ResetPrizeData();
    // Writes the balance label (already formatted, "N0"), then fits the tray once it is laid out.
    engine::Task<void> UpdateTokenBalance(std::string tokenBalance);
    // The tray's width from the label's rendered width (the list redraw uses it too).
    void FitTokenBalanceTray();
    // The transparent button over the list while a footer menu is open: a tap on it closes the menu.
    void ToggleListBlocker(bool showBlocker);
    // Closes the exchange (the navigation bar's back button).
    void FadePrizes();

    // The grooming pass: live giveaways of the chosen category, the special prizes picked out.
    void SetPrizeList();
    // Fills the footer's menus from the category feed and the footer's tables.
    void AddItemsToFooter();
    // The footer's choice handlers: the choice kept, the entry highlighted, the list groomed again
    // (category and sort also close their menu).
    void UpdateCurrentCategory(PrizeFooterItem* item, int category);
    void UpdateCurrentSortValue(PrizeFooterItem* item, Objects::PrizeFooter::SortValues sortValue);
    void UpdatePrizeFinderPrizeValues(PrizeFooterItem* item, Objects::PrizeFooter::Range finderValue);
    void UpdatePrizeFinderTokenValues(PrizeFooterItem* item, Objects::PrizeFooter::Range finderValue);
    void UpdatePrizeFinderDateValues(PrizeFooterItem* item, engine::DateTime finderDate);
    // Every choice back to its default and the list groomed again.
    void ResetPrizeFooterData(bool callShowPrizes);

    void InitTestGiftBoxFanfare(const std::string& giftType);
    bool MysteryBoxUnlocked() const { return _mysteryGiftModuleUnlocked || _mysteryGiftLightBoxUnlocked; }

    // True from an opening (a redeem link or one giveaway) until the exchange closes.
    bool IsOpen() const { return _open; }
    int WeeklyPrizeId() const { return _weeklyPrizeId; }

    // --- opening, the weekly and featured cells, the mystery gift (RedemptionCenterOpening.cpp) ----
    // The weekly grand prize cell's template.
    engine::Template<Objects::WeeklyPrizeListing> weeklyPrize;
    engine::Handle<Objects::PrizeDetail> prizeDetail;
    // The complete-registration popup.
    engine::Handle<Objects::CompleteRegistration> regPopup;
    engine::Handle<Objects::GiftBoxModule> giftBoxModule;
    engine::Handle<Objects::GiftBoxFanfare> giftBoxFanfare;
    engine::Handle<RedemptionCenterAccessibility> redemptionCenterAccessibility;

    // Larger mystery gift answers are not read.
    static constexpr std::size_t MaxMysteryGiftBytes = 64u * 1024u;

    // The hub's redeem link (the URL is not used): the loading blocker, then the list once the feed
    // is there.
    void InternalRedeemLink(const std::string& redeemUrl);
    // Waits for the giveaway feed, then draws the list with the default choices.
    engine::Task<void> RedeemLinkCo();
    // Opens the detail of the weekly prize or of the last listed giveaway with that number, straight
    // over the exchange; nothing when there is none.
    void RedeemByPrize(std::int64_t giveawayNumber);
    // RedeemByPrize for each listed giveaway of exactly that name (the bar's prize dropdown).
    void RedeemByPrize(const std::string& giveawayTitle);
    // Makes the weekly cell under its slot (replacing an earlier one), with its first picture.
    engine::Task<void> LoadWeeklyPrize(PrizePtr prizeData,
                                       engine::Template<Objects::WeeklyPrizeListing> resource);
    // Moves the weekly carousel by `dir` (-1 or +1), wrapping at both ends.
    engine::Task<void> UpdateWeeklyPrizeImage(int dir, PrizePtr data,
                                              engine::Handle<Objects::WeeklyPrizeListing> weeklyPrizeListing);
    // One second of the featured cell's drawing countdown; it starts the next until its cell is gone.
    engine::Task<void> UpdateFeaturedTimer(engine::Handle<Objects::PrizeListing> prizeListing,
                                           engine::DateTime unlockTime);
    // Asks whether tomorrow's gift is unlocked or today's can be revealed, and tells the tab and the
    // lightbox.
    engine::Task<void> CheckMysteryGiftStatus();
    // Clears the mystery gift's flags, so that the next opening asks again (each user load).
    void ResetMysteryBoxCalls();
    // The list's scroll position (1 at the top): the gift tab shows at either end, hides in between.
    void ListViewScrolled(engine::Vector2 value);

    static void ResetStatics();
    // A giveaway's unlock requirements, read in any case; null for a name that is no level. An empty
    // VIP text means none.
    static std::optional<Qor::UserRewardsLevels> UnlockLevelOf(const Responses::PrizeData& prize);
    static std::optional<Qor::UserVipLevels> UnlockVipOf(const Responses::PrizeData& prize);
    // A locked cell's banner text: "Available at\nYELLOW DIAMOND LEVEL".
    static std::string LockedLevelText(Qor::UserRewardsLevels level);

    // --- the prize list: paging and cells ---------------------------------------------------------
    // The cell templates by display style ("default", "featured", "promotion").
    engine::Template<Objects::PrizeListing> standardPrize;
    engine::Template<Objects::PrizeListing> featuredPrize;
    engine::Template<Objects::PrizeListing> promotionPrize;
    // The list view's fades.
    static constexpr float ListFadeSeconds = 0.15f;
    // Cells per page: fewer while the screen reader is on.
    static int CellsPerPage();
    // Redraws the list view on the current page: the old cells cleared, the page buttons set, the
    // weekly grand prize on the first page (when asked for and the category shows it), one cell per
    // giveaway of the page, then the screen shown and usable. Announces the exchange as open. A newer
    // redraw supersedes one still running.
    engine::Task<void> ShowPrizes(bool showWeekly);
    // ShowPrizes started on the framework host.
    void StartShowPrizes(bool showWeekly);
    // Makes one cell from `resource` under the list and fills it for `resourceType` ("StandardPrize",
    // "FeaturedPrize" or "PromotionPrize") once its thumbnail has arrived (or failed to).
    engine::Task<void> LoadPrize(Responses::PrizeData prizeData,
                                 engine::Template<Objects::PrizeListing> resource, std::string resourceType);

private:
    static engine::Task<void> ShowPrizesFor(engine::Handle<RedemptionCenter> self, bool showWeekly);
    static engine::Task<void> LoadPrizeFor(engine::Handle<RedemptionCenter> self,
                                           Responses::PrizeData prizeData,
                                           engine::Template<Objects::PrizeListing> resource,
                                           std::string resourceType);
    void FinishShowPrizes();
    void FillPrize(Objects::PrizeListing& cell, const Responses::PrizeData& prizeData,
                   const std::string& resourceType, const std::shared_ptr<engine::Texture>& picture);
    // Counts the redraws; a running one that is no longer the latest stops.
    int _redraws = 0;
    // --- end of the prize list's members ----------------------------------------------------------

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Task<void> InitFor(engine::Handle<RedemptionCenter> self);
    static engine::Task<void> LoadPrizeCategoriesFor(engine::Handle<RedemptionCenter> self);
    static engine::Task<void> LoadPrizesFor(engine::Handle<RedemptionCenter> self);
    static engine::Task<void> ResetPrizeDataFor(engine::Handle<RedemptionCenter> self);
    static engine::Task<void> UpdateTokenBalanceFor(engine::Handle<RedemptionCenter> self, std::string balance);
    // Once the feeds are named: both loads queued, the redeem link taken over, the buttons bound.
    void WireUp();
    void OnPrevBtn();
    void OnNextBtn();
    int PageCount() const;
    engine::Task<void> TestFanfare(std::string giftType);

    // Id of the weekly grand prize category; picture shown in the weekly cell.
    int _weeklyPrizeId = 0;
    int _weeklyPrizeImageIndex = 0;
    bool _open = false;

    // --- entering a prize: the detail and confirmation views and the purchase -------------------------
public:
    engine::Handle<engine::ui::LayoutGroup> detailLayoutGroup;
    engine::Handle<Objects::InsufficientFunds> insufficientFunds;
    engine::Handle<Objects::PrizeConfirmation> prizeConfirmation;

    // Banner sizes of a locked cell: the open banner's height and the enter button's offset.
    static constexpr float LockedBannerHeight = 224.0f;
    static constexpr float LockedEnterButtonY = 235.0f;
    static constexpr float ViewFadeSeconds = 0.25f;
    // A purchase answer larger than this is not read.
    static constexpr std::size_t MaxEntryAnswerBytes = 64u * 1024u;

    // A tap on a cell's enter button (`prize` is the cell; it may be null when there is none): users
    // below full registration get the registration prompt; a giveaway whose rewards level and VIP
    // requirement the user meets opens its detail; otherwise the cell's locked banner opens.
    void LoadPrizeDetail(Objects::PrizeListing* prize, const Responses::PrizeData& prizeData);
    // A tap on a cell's picture closes its locked banner.
    void HideEnterLockedBanner(Objects::PrizeListing* prize);
    void ShowRegistrationPopup();
    // The detail has filled itself: it is laid out anew and fades in.
    void OnPrizeDetailLoaded();
    // The detail's enter button: the blocker with "Submitting your N entries..." and the purchase. A
    // purchase already on its way ignores further ones.
    void OnPostEntry(std::int64_t giveawayNumber, std::int32_t entries, const std::string& rulesId);
    // POST "/v1/rewards/entry"; a readable answer refreshes the balance and the navigation bar, then
    // the interstitial plays.
    engine::Task<void> AwardEntries(std::string rulesId, std::int32_t entries);
    void ShowPostEntryAd();
    // The ad has finished (shown, failed or none configured): the confirmation, once per purchase.
    void PostEntryAdComplete();
    void LoadPrizeConfirmation(std::shared_ptr<Responses::PrizeEntryData> entryData);
    void SetupPrizeConfirmation(const Responses::PrizeEntryData& entryData,
                                const Responses::PrizeData& prizeData);
    // The confirmation's "enter again": back to the same detail, not filled again.
    void BackToPrize();
    // The detail's and the confirmation's back buttons: back to the list.
    void BackToList();
    bool PurchasePending() const { return _purchasePending; }

private:
    static engine::Task<void> AwardEntriesFor(engine::Handle<RedemptionCenter> self, std::string rulesId,
                                              std::int32_t entries);
    // The picture the detail shows is kept in the exchange's records of that giveaway, so that it
    // reopens there.
    void KeepDetailImageIndex();
    // The detail's purchase, load and back button go to this exchange.
    void WirePrizeDetail();

    bool _purchasePending = false;
    bool _awaitingPostEntryAd = false;
};

} // namespace qor
