#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/sdk/Value.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace engine::sdk
{
class ICustomerEngagement;
}

namespace qor
{

namespace Objects
{
struct Promo;
struct Transaction;
class TransactionPopup;
} // namespace Objects

// The promo manager: checks the promo service, queues the promos found and works through them. A
// promo the framework handles itself is shown here; any other goes to the game through the hub
// (TransactionToBeHandled / LaunchActivityToBeHandled) after processing has been switched off, and
// the game switches it on again when it has handled the item.
class PromoManager final : public engine::Component
{
public:
    static inline PromoManager* Instance = nullptr;
    // Set on the manager's first frame; before that nobody hands it promo data.
    static inline bool IsInitialized = false;
    // How long a promo key stays locked against a second check after its check started.
    static constexpr double DuplicatePreventionTimeout = 5.0;

    // The popup of the screen's layout that shows every transaction, the framework's and the game's.
    engine::Handle<Objects::TransactionPopup> transactionPopup;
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

    // Starts the promo check of attribution or link data (GetPromoResponse) as a task of the manager.
    void ProcessPromoData(const engine::sdk::Properties& promoData);
    // The promo check: waits until a user is loaded and no user load runs. Without data it takes the
    // data put aside (none: PromoProcessingDone(false)); data without "promo-key" raises
    // PromoProcessingDone(false); the key whose check is in progress ends it without an event; a new
    // key is locked for DuplicatePreventionTimeout and checked, ending with PromoProcessingDone(a
    // promo was found).
    engine::Task<void> GetPromoResponse(std::optional<engine::sdk::Properties> promoData);

    // The data of the latest check started by ProcessPromoData (inspection); none before the first.
    const std::optional<engine::sdk::Properties>& LastPromoData() const { return _lastPromoData; }

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Task<void> WaitForUser();
    engine::Task<void> ProcessPromos();
    engine::Task<void> ShowTransaction(std::shared_ptr<Objects::Transaction> transaction);
    engine::Task<void> CustomTransaction(std::shared_ptr<Objects::Transaction> transaction);

    engine::Task<void> ReleaseKeyLater();

    engine::TaskHandle _processing;
    std::string _processingPromoKey;
    std::optional<engine::sdk::Properties> _promoData;
    std::optional<engine::sdk::Properties> _lastPromoData;
    // The engagement SDK whose in-app taps this manager hands to the attribution manager.
    engine::sdk::ICustomerEngagement* _engagement = nullptr;
    std::string _clickReceiverName;
};

} // namespace qor
