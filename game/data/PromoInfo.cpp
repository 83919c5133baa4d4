/*
 * Empties the promo hand-over, whole or one half at a time, and logs each clear.
 */
#include "game/data/PromoInfo.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"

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

// Repeats the two clears instead of calling ClearData, which would write a log line.
void PromoInfo::ResetStatics()
{
    DeeplinkLocation.clear();
    Transactions.clear();
}
VOR_REGISTER_STATICS("PersistentData::PromoInfo", engine::StaticState::Layer::Game, &PromoInfo::ResetStatics)

} // namespace PersistentData
