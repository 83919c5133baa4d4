#pragma once

#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <vector>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace GameObjects
{

class ConfettiController;

// The full-screen all-words-found celebration: "great" and "job", a trophy dropping in, two text
// lines, two confetti bursts, a shake and a spoken line. Up from PlayCelebration until HideScreen; it
// blocks the screen reader's input from 0.2 s to 2.9 s and calls back at 3.0 s.
class DailyChallengeGoalWordsFinish final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> mainCanvas;
    engine::Handle<engine::ui::Image> great, job, trophy;
    engine::Handle<engine::text::Label> topCopy, bottomCopy;
    engine::Handle<ConfettiController> starsConfetti, looseConfetti;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    static constexpr const char* SpokenText = "Great Job. You found all the words";

    engine::Sequence PlayCelebration(std::function<void()> callBack);
    void HideScreen();
    void SetComponents();
    void PlaySoundEffect(Controller::AudioController::DailyChallengeSounds clipName);

protected:
    void Start() override;

private:
    engine::Vector3 _trophyInitialPos, _topCopyInitialPos, _bottomCopyInitialPos;
    engine::Sequence _sequence;
};

} // namespace GameObjects
