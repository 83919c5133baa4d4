#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"

#include <string>

namespace qor
{

// The prize API v2: status, entry submission and offer rewards by prize category. Each request ends
// by raising its hub event with the parsed answer and the parsed error body (either may be null).
class AppPrize final : public engine::Component
{
public:
    static inline AppPrize* Instance = nullptr;
    // The component; creates the object "[AppPrize]" with it on first use.
    static AppPrize* GetInstance();

    engine::Task<void> AppPrizeStatus(std::string category);
    engine::Task<void> AppPrizeSubmitEntries(std::string category, int entries);
    engine::Task<void> AppPrizeSubmitReward(std::string category, std::string rewardName, bool accept);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace qor
