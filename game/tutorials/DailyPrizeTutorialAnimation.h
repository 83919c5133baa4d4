#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// Points the player at the featured prize with an arrow and a headline; hides itself while the
// daily prize panel is open. One reusable, paused sequence, played by restarting it.
class DailyPrizeTutorialAnimation final : public engine::Component
{
public:
    engine::Event<> animationFinished;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::text::Label> headline1;
    engine::Handle<engine::ui::RectTransform> arrow;
    // Seconds the overlay stays up once it has come in.
    float holdSeconds = 4.0f;

    // Once per instance: records the headline place, stops catching input, prepares the sequence and
    // subscribes to the daily prize panel's open event.
    void Init();
    void SetAnimation();
    void StartAnimation();
    void PauseCoaching();
    void UnpauseCoaching();
    void FinishAnimation();

    bool Initialized() const { return _initialized; }
    engine::Sequence AnimationSequence() const { return _animationSequence; }
    // The headline for the framework's featured prize.
    static const char* HeadlineFor(const std::string& featuredPrize);

protected:
    void OnDestroy() override;

private:
    engine::Sequence _animationSequence;
    bool _initialized = false;
    engine::Vector3 _headLinePosition1;
    engine::Vector3 _headLineAnimationStartPosition;
};

} // namespace GameObjects
