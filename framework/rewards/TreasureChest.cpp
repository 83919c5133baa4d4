#include "framework/rewards/TreasureChest.h"

#include "framework/core/Communication.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/records/QorUser.h"
#include "framework/records/TreasureChestResponse.h"

#include "engine/core/AsciiCase.h"
#include "engine/core/StaticState.h"
#include "engine/json/Record.h"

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
    const Qor::UserPtr user = QorUserService::User;
    if (!Qor::IsConnected || !IsInitialized || (user && user->RegLevel == Qor::UserRegLevels::FULL_REG_SILVER) ||
        _shown)
        co_return;
    engine::Task<std::string> call = Utils::Communication::ServerCallText(
        "GET", Utils::Communication::AppServicesUrl("/v1/chest/status"), {}, true, true);
    const std::string text = co_await call;
    Responses::TreasureChestResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer))
    {
        _ready = false;
        co_return;
    }
    const std::string status = engine::ToLowerAscii(answer.status);
    // "closed": a chest is waiting to be opened.
    _ready = status == "closed";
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
