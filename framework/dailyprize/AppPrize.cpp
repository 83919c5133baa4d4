#include "framework/dailyprize/AppPrize.h"

#include "framework/core/Qor.h"
#include "framework/records/AppPrizeV2.h"
#include "framework/records/ErrorResponse.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"

namespace qor
{

void AppPrize::ResetStatics()
{
    Instance = nullptr;
}
VOR_REGISTER_STATICS("qor::AppPrize", engine::StaticState::Layer::Framework, &AppPrize::ResetStatics)

AppPrize* AppPrize::GetInstance()
{
    if (!Instance)
        Instance = engine::Object::Create("[AppPrize]")->AddComponent<AppPrize>();
    return Instance;
}

void AppPrize::Awake()
{
    if (!Instance)
        Instance = this;
}

void AppPrize::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

// The requests go to "/v2/prize/status/", "/v2/prize/submit/" and "/v2/prize/reward/" + category
// through the framework's HTTP client; until a client answers, each ends with neither record.
engine::Task<void> AppPrize::AppPrizeStatus(std::string /*category*/)
{
    Qor::AppPrizeV2StatusComplete.Invoke(nullptr, nullptr);
    co_return;
}

engine::Task<void> AppPrize::AppPrizeSubmitEntries(std::string /*category*/, int /*entries*/)
{
    Qor::AppPrizeV2SubmitEntriesComplete.Invoke(nullptr, nullptr);
    co_return;
}

engine::Task<void> AppPrize::AppPrizeSubmitReward(std::string /*category*/, std::string /*rewardName*/,
                                                  bool /*accept*/)
{
    Qor::AppPrizeV2SubmitRewardComplete.Invoke(nullptr, nullptr);
    co_return;
}

} // namespace qor
