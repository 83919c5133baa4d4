#pragma once

#include "game/shell/VorbalinaScenes.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine
{
class Object;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace Utils
{
class VorbalinaBezierPath;
}

namespace GameObjects
{

class AnimatedLetterContainer;
class ConfettiController;

// The lobby's speed-round hero: a clock and a tilted word board fly in along curved paths, each with
// a hand drawing a word, the logo slides together, coins burst from the clock, and at the end the
// daily prize footer comes up (when the lobby is on show).
class DailyChallengeLobbyHero final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> frameRect;
    engine::Handle<engine::ui::CanvasGroup> frameCanvasGroup;
    engine::Handle<engine::ui::RectTransform> clock;
    engine::Handle<Utils::VorbalinaBezierPath> clockPath;
    engine::Handle<engine::Object> coinParticleCluster;
    engine::Handle<engine::ui::RectTransform> tiltedBoardRect;
    engine::Handle<Utils::VorbalinaBezierPath> tiltedBoardPath;
    engine::Handle<engine::ui::RectTransform> logoTop;
    engine::Handle<engine::ui::RectTransform> logoTokens;
    engine::Handle<engine::ui::RectTransform> logoCircleBg1;
    engine::Handle<engine::ui::RectTransform> logoCircleBg2;
    engine::Handle<engine::ui::RectTransform> logoCircleConnector;
    engine::Handle<ConfettiController> coinConfetti;
    engine::Handle<AnimatedLetterContainer> animatedLettersClock;
    engine::Handle<AnimatedLetterContainer> animatedLettersTilted;

    engine::Sequence tiltedBoardSeq;
    engine::Sequence clockSeq;
    engine::Sequence logoSeq;

    void PlayAnimation();
    // Kills the three sequences without completing them.
    void StopAnimation();
    void SetAnimationStartPositions();

protected:
    // The hero plays while the lobby is on show and stops when another scene takes over.
    void Start() override;
    void OnDestroy() override;

private:
    void HandleSceneChange(Controller::VorbalinaScenes scene);
    // A path's points (end, control near the start, control near the end) in this object's space.
    std::vector<engine::Vector3> LocalPoints(const Utils::VorbalinaBezierPath* path) const;
    engine::Vector3 LocalStart(const Utils::VorbalinaBezierPath* path) const;

    std::vector<engine::Vector3> _clockPath;
    std::vector<engine::Vector3> _tiltedBoardPath;
    engine::Vector3 _logoTopPosition;
    engine::Vector3 _logoTokensPosition;
};

} // namespace GameObjects
