/*
 * Works through a queue of promos: after Enable, ProcessPromos waits for a loaded user, takes one
 * promo at a time and either shows a transaction popup or hands the promo to the game through an
 * event. Promo data passed to ProcessPromoData goes to GetPromoResponse, which drops repeats of a
 * key for a while. Whatever has to wait is a coroutine, and the Processing flag keeps Enable from
 * starting a second queue loop.
 */
#include "framework/exchange/PromoManager.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/records/LaunchActivity.h"
#include "framework/records/Transaction.h"
#include "framework/rewards/TransactionPopup.h"

#include "framework/attribution/QorAppsFlyerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/sdk/Services.h"

namespace qor
{

VOR_REGISTER_STATICS("qor::PromoManager", engine::StaticState::Layer::Framework, &PromoManager::ResetStatics)

void PromoManager::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
}

void PromoManager::Awake()
{
    if (!Instance)
        Instance = this;
    // The engagement SDK's click receiver on this object: taps on in-app messages go to the
    // attribution manager, which owns the link handling.
    _engagement = &engine::sdk::Services::CustomerEngagement();
    // Kept because OnDestroy has to unregister under the name used here, even if the object is
    // renamed meanwhile.
    _clickReceiverName = GetObject().Name();
    _engagement->RegisterClickReceiver(_clickReceiverName, [](const engine::sdk::InAppClick& click) {
        if (QorAppsFlyerManager::Instance)
            QorAppsFlyerManager::Instance->HandleMoEInAppClick(click);
    });
}

void PromoManager::Start()
{
    if (Instance == this)
        IsInitialized = true;
}

void PromoManager::OnDestroy()
{
    // The stored pointer is compared before use, so a service that has been replaced is left
    // alone.
    if (_engagement && _engagement == &engine::sdk::Services::CustomerEngagement())
        _engagement->RegisterClickReceiver(_clickReceiverName, nullptr);
    _engagement = nullptr;
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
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
    // Stops the loop where it waits: a promo already taken from the queue isn't put back, and
    // PromoHandled doesn't fire for it.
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

void PromoManager::ProcessPromoData(const engine::sdk::Properties& promoData)
{
    _lastPromoData = promoData;
    StartTask(GetPromoResponse(promoData));
}

// The data is taken by value because the task can outlive the caller's reference while it waits
// for the user.
engine::Task<void> PromoManager::GetPromoResponse(std::optional<engine::sdk::Properties> promoData)
{
    co_await WaitForUser();
    if (!promoData)
        promoData = _promoData;
    const engine::sdk::Value* key = promoData ? engine::sdk::FindValue(*promoData, "promo-key") : nullptr;
    if (!key)
    {
        Qor::PromoProcessingDone.Invoke(false);
        co_return;
    }
    const std::string promoKey = engine::sdk::ValueText(*key);
    // A repeat of the remembered key ends here without PromoProcessingDone, until ReleaseKeyLater
    // clears it; a missing key reports false instead.
    if (promoKey == _processingPromoKey)
        co_return;
    _processingPromoKey = promoKey;
    StartTask(ReleaseKeyLater());
    // The check-promo call fills the queue through the promo service; its answer is handled there.
    _promoData.reset();
    Qor::PromoProcessingDone.Invoke(!promoQueue.empty());
}

engine::Task<void> PromoManager::ReleaseKeyLater()
{
    co_await engine::WaitSeconds(DuplicatePreventionTimeout);
    // Whatever key holds the lock by then: one key is remembered at a time.
    _processingPromoKey.clear();
}

engine::Task<void> PromoManager::ProcessPromos()
{
    while (Processing)
    {
        co_await WaitForUser();
        if (promoQueue.empty())
        {
            // Without this pause an empty queue would spin within one frame and nothing could be
            // added to it.
            co_await engine::NextFrame{};
            continue;
        }
        std::shared_ptr<Objects::Promo> promo = promoQueue.front();
        // Removed before it is shown, so Peek and Skip concern the next promo while this one is on
        // screen.
        promoQueue.pop_front();
        auto transaction = std::dynamic_pointer_cast<Objects::Transaction>(promo);
        auto launch = std::dynamic_pointer_cast<Objects::LaunchActivity>(promo);
        // A promo without Framework goes to the game: the rest of the queue waits until Enable is
        // called again, and PromoHandled isn't invoked here.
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
        // Waiting for the popup to close keeps queued popups from overlapping; other framework
        // promos, launch activities included, are reported as handled straight away.
        if (transaction)
            co_await ShowTransaction(transaction);
        Qor::PromoHandled.Invoke(promo);
    }
}

engine::Task<void> PromoManager::ShowTransaction(std::shared_ptr<Objects::Transaction> transaction)
{
    if (!transaction)
        co_return;
    engine::Handle<Objects::TransactionPopup> popup = transactionPopup;
    if (!popup)
    {
        // Callers aren't told: both go on to report the transaction as handled.
        engine::Log::Warning("PromoManager: no transaction popup to show the transaction in.");
        co_return;
    }
    popup->Initialize(*transaction);
    popup->OpenPopup();
    // Until the popup has finished closing (or is gone with its screen).
    while (popup && popup->Open)
        co_await engine::NextFrame{};
}

void PromoManager::HandleCustomTransaction(std::shared_ptr<Objects::Transaction> transaction)
{
    // Starts at once, outside the queue and whether or not Processing is on.
    StartTask(CustomTransaction(std::move(transaction)));
}

engine::Task<void> PromoManager::CustomTransaction(std::shared_ptr<Objects::Transaction> transaction)
{
    co_await ShowTransaction(transaction);
    Qor::CustomTransactionHandled.Invoke(transaction);
}

} // namespace qor
