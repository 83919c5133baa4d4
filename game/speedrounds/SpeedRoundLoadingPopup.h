#pragma once

#include "game/speedrounds/DailyChallengeController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::ui
{
class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
} // namespace engine::ui

namespace GameObjects
{

// The screen that covers the speed-round scene while a round starts: the art and description of the
// round's mode, up for at least the configured minimum time (loadSpeedRoundDuration of the game's
// remote configuration) while the scene waits for the round's data.
class SpeedRoundLoadingPopup final : public engine::Component
{
public:
    using Mode = Controller::DailyChallengeController::SpeedRoundMode;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> screenCanvasGroup;
    engine::Handle<engine::ui::Image> loadingBackgroundImage;
    // Index 0 Classic and Mystery Words, 1 Crossword Countdown, 2 Word Rush.
    std::vector<std::shared_ptr<engine::ui::Sprite>> loadingBackgroundSprites;
    engine::Handle<engine::Transform> loadingClassicSpeedRoundRect, loadingWordRushRect, loadingCrosswordCountdownRect,
        loadingMysteryWordsRect;
    engine::Handle<engine::ui::RectTransform> loadingClassicSpeedRoundDescriptionRect, loadingWordRushDescriptionRect,
        loadingCrosswordCountdownDescriptionRect, loadingMysteryWordsDescriptionRect;
    engine::Handle<engine::Transform> loadingClassicSpeedRoundTicketRect, loadingWordRushTicketRect,
        loadingCrosswordCountdownTicketRect, loadingMysteryWordsTicketRect;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleLabel> loadingClassicSpeedRoundNameLabelAda, loadingWordRushNameLabelAda,
        loadingCrosswordCountdownNameLabelAda, loadingMysteryWordsNameLabelAda;

    // The minimum wait counts as over at once (the scene's debug button flips it).
    bool SkipLoad = false;

    void ShowScreen(Mode mode);
    bool IsMinimumWaitTimeOver() const;
    void HideScreen(std::function<void()> callback);
    void ResetScreen();
    void HideAllLogosExcept(engine::Transform* logoToShow);
    void HideAllTicketsExcept(engine::Transform* ticketToShow);

    float CounterSeconds() const { return _counter; }
    bool IsShowing() const;
    // The configured minimum display time in whole seconds (the lobby's configuration, 5 without one).
    static int MinimumWaitSeconds();

private:
    engine::Task<void> Counter();

    float _counter = 0;
    engine::TaskHandle _counterTask;
    engine::Sequence _animation;
};

} // namespace GameObjects
