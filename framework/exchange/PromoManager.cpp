#include "framework/exchange/PromoManager.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/records/LaunchActivity.h"
#include "framework/records/Transaction.h"
#include "framework/rewards/TransactionPopup.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

namespace qor
{

void PromoManager::Awake()
{
    if (!Instance)
        Instance = this;
}

void PromoManager::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

void PromoManager::Enable()
{
    if (Processing)
        return;
    engine::Log::Info("Promo Processing Enabled.");
    Processing = true;
    _processing = StartTask(ProcessPromos());
}

void PromoManager::Disable()
{
    if (!Processing)
        return;
    engine::Log::Info("Promo Processing Disabled.");
    Processing = false;
    _processing.Stop();
}

std::shared_ptr<Objects::Promo> PromoManager::Peek() const
{
    return promoQueue.empty() ? nullptr : promoQueue.front();
}

void PromoManager::Skip()
{
    if (!promoQueue.empty())
        promoQueue.pop_front();
}

engine::Task<void> PromoManager::WaitForUser()
{
    while (!QorUserService::User || Qor::UserLoading())
        co_await engine::NextFrame{};
}

engine::Task<void> PromoManager::CheckPromos()
{
    co_await WaitForUser();
    // The check-promo call fills the queue through the promo service; its answer is handled there.
    Qor::PromoProcessingDone.Invoke(!promoQueue.empty());
}

engine::Task<void> PromoManager::ProcessPromos()
{
    while (Processing)
    {
        co_await WaitForUser();
        if (promoQueue.empty())
        {
            co_await engine::NextFrame{};
            continue;
        }
        std::shared_ptr<Objects::Promo> promo = promoQueue.front();
        promoQueue.pop_front();
        auto transaction = std::dynamic_pointer_cast<Objects::Transaction>(promo);
        auto launch = std::dynamic_pointer_cast<Objects::LaunchActivity>(promo);
        if (!promo->Framework)
        {
            // Off first, so the game's handler may switch processing on again at once. This task
            // ends by itself right after (it must not stop itself while running).
            engine::Log::Info("Promo Processing Disabled.");
            Processing = false;
            if (transaction)
                Qor::TransactionToBeHandled.Invoke(transaction);
            else if (launch)
                Qor::LaunchActivityToBeHandled.Invoke(launch);
            co_return;
        }
        if (transaction)
            co_await ShowTransaction(transaction);
        Qor::PromoHandled.Invoke(promo);
    }
}

engine::Task<void> PromoManager::ShowTransaction(std::shared_ptr<Objects::Transaction> transaction)
{
    auto* popup = Objects::TransactionPopup::Instance;
    if (!popup)
        co_return;
    popup->Open(std::move(transaction));
    while (Objects::TransactionPopup::Instance == popup && popup->IsOpen())
        co_await engine::NextFrame{};
}

void PromoManager::HandleCustomTransaction(std::shared_ptr<Objects::Transaction> transaction)
{
    StartTask(CustomTransaction(std::move(transaction)));
}

engine::Task<void> PromoManager::CustomTransaction(std::shared_ptr<Objects::Transaction> transaction)
{
    co_await ShowTransaction(transaction);
    Qor::CustomTransactionHandled.Invoke(transaction);
}

VOR_REGISTER_STATICS("qor::PromoManager", engine::StaticState::Layer::Framework, &PromoManager::ResetStatics)

} // namespace qor
