#pragma once

#include "game/data/PromoTransaction.h"

#include <string>
#include <vector>

namespace PersistentData
{

// Deep-link and promo hand-over between the framework host and the routing (not stored). Main
// thread only.
class PromoInfo final
{
public:
    PromoInfo() = delete;

    // Location of the last launch activity; written only by the framework host's launch-activity
    // handler, cleared by the routing once used. Empty when none.
    static inline std::string DeeplinkLocation;
    static inline std::vector<PromoTransaction> Transactions;

    // Logs "Promo ClearData", forgets the deep link and empties the transactions.
    static void ClearData();
    // Logs "Promo ClearDeepLinkData" and forgets the deep link.
    static void ClearDeepLinkData();
    // Logs "Promo ClearTransactionsData" and empties the transactions.
    static void ClearTransactionsData();

    // Back to the start state without logging (tests).
    static void ResetStatics();
};

} // namespace PersistentData
