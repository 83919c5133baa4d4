#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <string>

namespace qor
{

// The prize API v2: status, entry submission and reward decisions for any prize category. It keeps
// no prize state; each call ends by raising its hub event (AppPrizeV2StatusComplete,
// AppPrizeV2SubmitEntriesComplete, AppPrizeV2SubmitRewardComplete) with the parsed answer and the
// parsed error body, either of which may be null:
//   success                    (answer, null)    an empty answer gives (null, null)
//   failed call with a body    (null, error)     a failed call without a body gives (null, null)
// An answer or error body that does not parse ends the call with the parser's error in the log and
// no event. Failures never reach the hub's ConnectionFail.
//
// The tasks run on the "[AppPrize]" object (GetInstance): when it goes away during a call, the call
// ends without an event. The request itself runs on the framework host.
class AppPrize final : public engine::Component
{
public:
    static inline AppPrize* Instance = nullptr;
    // The component; creates the object "[AppPrize]" with it when there is none.
    static AppPrize* GetInstance();

    // GET "/v2/prize/status/" + category.
    static engine::Task<void> AppPrizeStatus(std::string prizeCategoryName);
    // PUT "/v2/prize/submit/" + category with {"entries": entries}.
    static engine::Task<void> AppPrizeSubmitEntries(std::string prizeCategoryName, std::int32_t entries);
    // PUT "/v2/prize/reward/" + category with {"reward_name": rewardName, "accept": accept}.
    static engine::Task<void> AppPrizeSubmitReward(std::string prizeCategoryName, std::string rewardName,
                                                   bool accept);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace qor
