#pragma once

#include "framework/core/Qor.h"
#include "framework/records/GetPrizesResponse.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qor
{

// The token exchange: prize feed, categories, entering with tokens, weekly and featured prizes.
// (Its screens and feeds come with their own code; here is the state and the hub's events.)
class RedemptionCenter final : public engine::Component
{
public:
    static inline RedemptionCenter* Instance = nullptr;
    static inline bool IsInitialized = false;
    static inline std::vector<Responses::PrizeData> PromotionalPrizes;
    static inline std::shared_ptr<Responses::PrizeData> PromotionalPrize;
    static inline std::shared_ptr<Responses::PrizeData> WeeklyPrize;

    // Opens the detail of the weekly prize or of the last listed prize with that giveaway number;
    // nothing when there is none.
    void RedeemByPrize(std::int64_t giveawayNumber);
    void InitTestGiftBoxFanfare(const std::string& giftType);

    // Opens the exchange inside the app (RedemptionCenterOpenedEvent) or closes it
    // (RedemptionCenterClosedEvent).
    void Open();
    void Close();
    bool IsOpen() const { return _open; }
    // The giveaway number of the prize whose detail is open.
    std::optional<std::int64_t> OpenPrizeDetail() const { return _openDetail; }

    // Resets category, filters and sort of the loaded prize list (queued by the navigation bar's
    // reload).
    engine::Task<void> ResetPrizeData();
    // Run after each successful prize-feed load with the featured prize; assigned (replacing) by
    // the navigation bar's configuration step.
    static inline std::function<void(const Responses::PrizeData&)> PrizeListLoaded;
    // Clears the mystery gift's module-unlocked and lightbox-unlocked flags (each user load).
    void ResetMysteryBoxCalls();
    bool MysteryBoxUnlocked() const { return _moduleUnlocked || _lightboxUnlocked; }
    // Writes the balance label (the user's balance, already formatted).
    engine::Task<void> UpdateTokenBalance(std::string tokenBalance);
    const std::string& TokenBalanceText() const { return _tokenBalanceText; }

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnRedeemButton(const std::string& url);
    engine::Task<void> TestFanfare(std::string giftType);

    bool _open = false;
    bool _moduleUnlocked = false;
    bool _lightboxUnlocked = false;
    std::string _tokenBalanceText;
    std::optional<std::int64_t> _openDetail;
};

} // namespace qor
