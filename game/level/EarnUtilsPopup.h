#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::access
{
class AccessibleElement;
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
class LayoutGroup;
}

namespace GameObjects
{

// The earn popup of one booster button: offers a rewarded ad that pays boosters, or, when no ad
// can be shown, grants the daily allowance through the button (`_noAds`) and, once that is used up,
// says that no more are available. It also carries the two loot calls of the boosters: the new
// totals are posted and the server's totals replace the local ones.
class EarnUtilsPopup final : public engine::Component
{
public:
    using AwardCallback = std::function<void(int)>;
    using Action = std::function<void()>;
    using UpdateCallback = std::function<void(int)>;

    static constexpr const char* AdGroup = "vorbalina_ads_max";
    static constexpr const char* AdContent = "game_hints";
    static constexpr float OfferHeaderFontSize = 153;
    static constexpr float NoMoreHeaderFontSize = 125;
    static constexpr int OfferBottomMargin = 120;
    static constexpr int NoMoreBottomMargin = 200;

    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::LayoutGroup* mainGroup = nullptr;
    engine::ui::CanvasGroup* popupCanvas = nullptr;
    engine::text::Label* headerMessage = nullptr;
    engine::text::Label* headerMessageBg = nullptr;
    engine::text::Label* footerMessage = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::ui::Button* acceptButton = nullptr;
    engine::access::AccessibleGroupRoot* groupRoot = nullptr;
    engine::access::AccessibleElement* headerLabelAda = nullptr;

    // --- configuration (the owning button sets it when it starts) ------------------------------
    AwardCallback _accept;
    Action _noAds;
    std::string _childName;
    bool _trackAdDeclined = false;
    std::string _headerCopyAd;
    std::string _footerCopyAd;
    std::string _headerCopyNoAd;
    std::string _footerCopyNoAd;
    int _rewardedAdResponse = 0;

    // Where the popup asks for rewarded ads. Empty entries go to the hub's forwarders (and so to the
    // ad manager); tests put an ad "in stock" here.
    struct RewardedAds
    {
        std::function<int(const std::string& group, const std::string& content, bool tokenReward,
                          bool bypassLimits)>
            getNext;
        std::function<void(const std::string& group, const std::string& content, const std::string& placement)>
            play;
    };
    static inline RewardedAds Ads;
    static void ResetStatics() { Ads = {}; }

    void Init(std::string childName, std::string headerTextAd, std::string footerTextAd, std::string headerTextNoAd,
              std::string footerTextNoAd, AwardCallback awarded, Action noAds);

    void OfferAd();
    void AcceptAd();
    void DeclineAd();
    void AdNotAvailable();
    void AdComplete();
    void ShowScreen() { ToggleScreen(true); }
    void HideScreen() { ToggleScreen(false); }
    void ToggleScreen(bool show);

    // Changes the local balances at once, posts the new totals and takes the server's totals. A
    // post that brings no usable answer resynchronises both balances from the server's GET; in
    // every case `onUpdate` then runs with -1, so that a caller waiting to re-arm its button always
    // does.
    engine::Task<void> UpdateUserGameInfo(std::int32_t hintChange, std::int32_t shuffleChange, UpdateCallback onUpdate);
    // Reloads the balances from the server; only the kinds with a callback are replaced. Nothing runs
    // without a usable answer.
    engine::Task<void> UpdateUserGameInfoFromServer(UpdateCallback onUpdateShuffle, UpdateCallback onUpdateHint);

    bool Showing() const { return _showing; }

protected:
    void Start() override;

private:
    // GET "/vorbalina/v1/loot"; true when a usable answer came. `showErrorScreen` false passes an
    // error callback so that a follow-up call does not raise a second error screen.
    engine::Task<void> LoadLoot(UpdateCallback onUpdateShuffle, UpdateCallback onUpdateHint, bool showErrorScreen);
    void SetBottomMargin(int margin);
    bool AllowanceLeft() const;

    bool _showing = false;
};

} // namespace GameObjects
