#pragma once

#include "game/data/GameRewardResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <functional>
#include <string>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class ScreenShake;
}

namespace AnimationSequences
{

// Base of every end-of-game screen. The queue owner (the game scene's controller) starts a screen
// with Init, handing it three callbacks: play the next screen, put a screen at the front of the
// queue, drop a screen from the queue. A screen hides itself when its object starts, shows itself in
// Init and ends by calling EndSequence exactly once. Screen objects live as long as their scene and
// are reused for every game end (one may stand in the queue twice), so Init resets what it shows.
class BaseAnimationSequence : public engine::Component
{
public:
    using EndCallback = std::function<void()>;
    using QueueCallback = std::function<void(BaseAnimationSequence*)>;
    using RewardCallback = std::function<void(const Responses::GameRewardResponse*)>;

    // Screens shorter than this many units scale their content down.
    static constexpr float ReferenceHeight = 2847.0f;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::ui::RectTransform> loadIconRect;       // optional
    engine::Handle<engine::ui::CanvasGroup> contentCanvasGroup;   // optional
    engine::Handle<engine::ui::RectTransform> scalableContentRect; // optional
    engine::Handle<GameObjects::ScreenShake> screenShakeScript;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot; // optional

    // Hook run right before the screen is queued (only the top-prize screens use it).
    virtual void InitData() {}
    // Starts the screen. Overrides call this first, then show themselves with ToggleScreen(1, true).
    virtual void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation);
    // Loader icon on and spinning, content transparent; does not end the screen.
    virtual void PreEndSequence();
    // Hides the screen and plays the next one.
    virtual void EndSequence();
    // Ignored silently while no queue owner has handed its callbacks.
    virtual void AddToAnimation(BaseAnimationSequence* anim);
    virtual void RemoveFromAnimation(BaseAnimationSequence* anim);

    void ToggleScreen(float alpha, bool blockRaycasts);
    void LoaderIconSpin();
    // Redeems a reward token with PUT "/v1/game/reward"; `onReward` gets the parsed answer, or null
    // when there is none (failed call, empty body, or a body that is not a reward answer). Then the
    // lobby reloads when asked and the navigation bar always refreshes.
    engine::Task<void> GameReward(std::string rewardToken, RewardCallback onReward, bool refreshUserStatus);
    void ShakeScreen();

    bool IsShowing() const;
    int InitCount() const { return _initCount; }

    static constexpr const char* RewardPath = "/v1/game/reward";

    // Today's local date in the current culture's short date pattern ("d"), as the stored record
    // keeps the token-cap and offer dates.
    static std::string TodayShortDate();

protected:
    void Start() override;

    // While the start-up loader exists, the daily-prize footer is hidden without animation.
    static void HideDailyPrizeFooterWhenLoading();
    // Replaces the button's listeners by `action` (nothing without a button).
    static void BindButton(engine::ui::Button* button, std::function<void()> action);

    EndCallback _endOfSequence;
    QueueCallback _addAnimation;
    QueueCallback _removeAnimation;

private:
    int _initCount = 0;
};

} // namespace AnimationSequences
