#pragma once

#include "framework/dailyprize/DailyRewardsContainer.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::audio
{
class AudioClip;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class GridLayoutGroup;
class Image;
class Material;
class RectTransform;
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
    // The daily prize panel's frame: its vertical anchor span sizes the tiles.
    engine::Handle<engine::ui::RectTransform> prizeUITransform;
    engine::Handle<engine::Transform> rewardsPanel;
    engine::Handle<engine::Transform> transitionPanel;
    engine::Handle<engine::ui::GridLayoutGroup> gridLayoutGroup;
    engine::Handle<engine::ui::GridLayoutGroup> transitionGridLayoutGroup;
    engine::Handle<engine::ui::Image> backgroundImage;
    engine::Handle<engine::ui::Image> backgroundMirrorImage;
    engine::Handle<engine::text::Label> headerFgLabel;
    engine::Handle<engine::text::Label> headerBgLabel;
    engine::Handle<engine::text::Label> subtitleLabel;
    // The screen's sounds; the skin names the one the new cycle slides in with.
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;
    engine::Handle<engine::Object> backgroundShadow;
    engine::Template<DailyRewardsContainer> container;
    engine::Handle<Objects::Controllers::DailyPrize::MaxEntriesPopupController> maxEntriesPopupController;
    engine::Handle<engine::ui::Image> blurImage;

    void ShowUi();
    void EnableBlocker() { ToggleBlocker(true); }
    void HideUi();
    void ToggleCanvas(bool show);
    void ToggleBlocker(bool show);
    // Fonts, the background and the transition sound from the skin (or its default).
    void Reskin();
    // Plays every clip of the screen's list with that name, once at full volume.
    void PlaySoundEffect(const std::string& clipName);
    const std::string& TransitionSfx() const { return _transitionSfx; }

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
    // Scales both panels to the prize panel's height and, on screens off the design shape, their
    // grids' cells and spacing.
    void InitRewardsPanel();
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
    std::string _transitionSfx;
    std::function<void()> _dailyRewardsOpened;
    int _rewardedAmount = 0;
    int _maxRewardsCount = -1;
    std::vector<int> _maxRewardsRandomList;
    std::vector<engine::Handle<DailyRewardsContainer>> _rewards;
};

} // namespace qor
