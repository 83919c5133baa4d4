#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <deque>
#include <memory>

namespace qor
{

namespace Objects
{
struct Promo;
struct Transaction;
} // namespace Objects

// The promo manager: checks the promo service, queues the promos found and works through them. A
// promo the framework handles itself is shown here; any other goes to the game through the hub
// (TransactionToBeHandled / LaunchActivityToBeHandled) after processing has been switched off, and
// the game switches it on again when it has handled the item.
class PromoManager final : public engine::Component
{
public:
    static inline PromoManager* Instance = nullptr;

    std::deque<std::shared_ptr<Objects::Promo>> promoQueue;
    bool Processing = false;

    void Enable();
    void Disable();
    std::shared_ptr<Objects::Promo> Peek() const;
    void Skip();
    int NumPromos() const { return static_cast<int>(promoQueue.size()); }

    // Shows a transaction that the game hands back in the transaction popup; raises the hub's
    // CustomTransactionHandled once the popup has closed.
    void HandleCustomTransaction(std::shared_ptr<Objects::Transaction> transaction);

    // The promo check: waits for a loaded user, then raises PromoProcessingDone(a promo was found).
    engine::Task<void> CheckPromos();

    static void ResetStatics() { Instance = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<void> WaitForUser();
    engine::Task<void> ProcessPromos();
    engine::Task<void> ShowTransaction(std::shared_ptr<Objects::Transaction> transaction);
    engine::Task<void> CustomTransaction(std::shared_ptr<Objects::Transaction> transaction);

    engine::TaskHandle _processing;
};

} // namespace qor
