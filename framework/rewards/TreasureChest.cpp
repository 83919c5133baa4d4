#include "framework/rewards/TreasureChest.h"

#include "engine/core/StaticState.h"

namespace qor
{

void TreasureChest::Awake()
{
    if (!Instance)
        Instance = this;
}

void TreasureChest::Start()
{
    IsInitialized = true;
}

void TreasureChest::OnDestroy()
{
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

engine::Task<void> TreasureChest::ChestStatusServerCall()
{
    // GET "/v1/chest/status" goes through the framework's HTTP client; without it (or while not
    // connected) the call ends at once and the chest stays not ready.
    co_return;
}

void TreasureChest::ShowChest()
{
    if (!_ready)
        return;
    _shown = true;
}

VOR_REGISTER_STATICS("qor::TreasureChest", engine::StaticState::Layer::Framework,
                     &TreasureChest::ResetStatics)

} // namespace qor
