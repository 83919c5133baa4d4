#pragma once

#include "framework/dailyprize/DailyRewardsContainer.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::ui
{
class CanvasGroup;
class Image;
class Material;
} // namespace engine::ui
namespace qor::Objects::Controllers::DailyPrize
{
class MaxEntriesPopupController;
}

namespace qor
{

// The daily rewards streak inside the daily prize panel: six day tiles of the consecutive-visit run,
// the collected days marked, today's tile animated, then the panel closes and the footer counts the
// claimed entries up (or the max-entries popup opens), after which the day's rewards are finished.
class DailyRewardsController final : public engine::Component
{
public:
    static constexpr const char* BlurAmount = "_BlurAmount";
    // Today's tile animates this long after the streak shows.
    static constexpr float RewardDelay = 1.3f;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::CanvasGroup> blockerCanvasGroup;
    engine::Handle<engine::Transform> rewardsPanel;
    engine::Handle<engine::Transform> transitionPanel;
    engine::Handle<engine::Object> backgroundShadow;
    engine::Template<DailyRewardsContainer> container;
    engine::Handle<Objects::Controllers::DailyPrize::MaxEntriesPopupController> maxEntriesPopupController;
    engine::Handle<engine::ui::Image> blurImage;

    void ShowUi();
    void EnableBlocker() { ToggleBlocker(true); }
    void HideUi();
    void ToggleCanvas(bool show);
    void ToggleBlocker(bool show);

    // The first day the panel shows for a visit count, and whether today opens a new cycle.
    struct Layout
    {
        int start = 1;
        bool transition = false;
    };
    static Layout LayoutFor(int consecutive);

    const std::vector<engine::Handle<DailyRewardsContainer>>& Rewards() const { return _rewards; }
    int RewardedAmount() const { return _rewardedAmount; }
    const std::shared_ptr<engine::ui::Material>& BlurMaterial() const { return _blurMat; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void InitRewards();
    void InitMaxRewardList();
    void InitReward(int day, bool transition, int consecutive, const std::vector<int>& values);
    void AnimateRewards(DailyRewardsContainer* tile, float delay);
    void AnimateTransition(DailyRewardsContainer* tile);
    engine::Sequence AnimateBlur(float target);
    void AwardEntries();
    void FinishDailyRewards();
    void OnMaxEntriesClosed();
    void HideOnSwivelClosed();

    std::shared_ptr<engine::ui::Material> _blurMat;
    std::function<void()> _dailyRewardsOpened;
    int _rewardedAmount = 0;
    int _maxRewardsCount = -1;
    std::vector<int> _maxRewardsRandomList;
    std::vector<engine::Handle<DailyRewardsContainer>> _rewards;
};

} // namespace qor
