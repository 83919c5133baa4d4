#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine
{
class Transform;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// Coins that fly from their places into a target, in waves. Each flight starts the coin at its
// place, unturned and visible, moves it to the target while it turns towards z = 220 degrees, and
// fades it out over its last 0.1 s.
class FlyingCoins final : public engine::Component
{
public:
    static constexpr float CoinTurnDegrees = 220.0f;
    static constexpr float FadeTime = 0.1f;

    // --- set in the scene ---------------------------------------------------------------------------
    std::vector<engine::Handle<engine::ui::RectTransform>> coinsRect;
    engine::Handle<engine::Transform> target;

    // setLoopCount waves of flights (a fraction counts as a whole wave: 2.5 gives three), each
    // `duration` long; coin k of a wave starts k × duration / setLoopCount after the wave. In every
    // wave after the first, coin 0 starts together with coin 1. No waves: an empty sequence.
    engine::Sequence StartCoins(float duration, float setLoopCount);
    // One coin's flight from startPosition to targetPosition (local positions).
    engine::Sequence MoveCoin(engine::ui::RectTransform& coin, engine::ui::CanvasGroup* coinCanvas,
                              engine::Vector3 startPosition, engine::Vector3 targetPosition, float duration);

    const std::vector<engine::Handle<engine::ui::CanvasGroup>>& CoinsCanvasGroups() const { return _coinsCanvasGroup; }
    const std::vector<engine::Vector3>& CoinPositions() const { return _coinPositions; }

protected:
    void Start() override;

private:
    std::vector<engine::Handle<engine::ui::CanvasGroup>> _coinsCanvasGroup;
    std::vector<engine::Vector3> _coinPositions;
};

} // namespace GameObjects
