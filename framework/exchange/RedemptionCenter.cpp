#include "framework/exchange/RedemptionCenter.h"

#include "framework/core/Controller.h"
#include "framework/records/GetPrizesResponse.h"

#include "engine/core/StaticState.h"

namespace qor
{

void RedemptionCenter::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
    PromotionalPrizes.clear();
    PromotionalPrize.reset();
    WeeklyPrize.reset();
    PrizeListLoaded = nullptr;
}
VOR_REGISTER_STATICS("qor::RedemptionCenter", engine::StaticState::Layer::Framework,
                     &RedemptionCenter::ResetStatics)

void RedemptionCenter::Awake()
{
    if (!Instance)
        Instance = this;
}

void RedemptionCenter::Start()
{
    // Redeem links open the exchange inside the app from now on.
    Qor::RedeemBtnClickEvent = engine::Bind(this, &RedemptionCenter::OnRedeemButton);
    IsInitialized = true;
}

void RedemptionCenter::OnDestroy()
{
    Qor::RedeemBtnClickEvent -= engine::Bind(this, &RedemptionCenter::OnRedeemButton);
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

void RedemptionCenter::OnRedeemButton(const std::string& /*url*/)
{
    // The bar raises RedemptionCenterOpenedEvent right after this; only the view opens here.
    _open = true;
}

void RedemptionCenter::Open()
{
    _open = true;
    Qor::RedemptionCenterOpenedEvent.Invoke();
}

void RedemptionCenter::Close()
{
    _open = false;
    _openDetail.reset();
    Qor::RedemptionCenterClosedEvent.Invoke();
}

void RedemptionCenter::RedeemByPrize(std::int64_t giveawayNumber)
{
    const Responses::PrizeData* found = nullptr;
    if (WeeklyPrize && WeeklyPrize->giveaway_number == giveawayNumber)
        found = WeeklyPrize.get();
    else
        for (const auto& prize : PromotionalPrizes)
            if (prize.giveaway_number == giveawayNumber)
                found = &prize; // the last one listed wins
    if (!found)
        return;
    Qor::RedemptionCenterOpenedEvent.Invoke();
    _open = true;
    _openDetail = giveawayNumber;
}

void RedemptionCenter::InitTestGiftBoxFanfare(const std::string& giftType)
{
    Controller::GetInstance()->StartTask(TestFanfare(giftType));
}

engine::Task<void> RedemptionCenter::TestFanfare(std::string giftType)
{
    Qor::Log("Test gift box fanfare: " + giftType, Qor::DebugLevel::Debug);
    co_return;
}

engine::Task<void> RedemptionCenter::ResetPrizeData()
{
    co_return;
}

void RedemptionCenter::ResetMysteryBoxCalls()
{
    _moduleUnlocked = false;
    _lightboxUnlocked = false;
}

engine::Task<void> RedemptionCenter::UpdateTokenBalance(std::string tokenBalance)
{
    _tokenBalanceText = std::move(tokenBalance);
    // The tray is widened to the drawn label once the label has been laid out.
    co_await engine::NextFrame{};
}

} // namespace qor
