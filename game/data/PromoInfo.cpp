#include "game/data/PromoInfo.h"

#include "engine/core/Log.h"

namespace PersistentData
{

void PromoInfo::ClearData()
{
    engine::Log::Info("Promo ClearData");
    DeeplinkLocation.clear();
    Transactions.clear();
}

void PromoInfo::ClearDeepLinkData()
{
    engine::Log::Info("Promo ClearDeepLinkData");
    DeeplinkLocation.clear();
}

void PromoInfo::ClearTransactionsData()
{
    engine::Log::Info("Promo ClearTransactionsData");
    Transactions.clear();
}

void PromoInfo::ResetStatics()
{
    DeeplinkLocation.clear();
    Transactions.clear();
}

} // namespace PersistentData
