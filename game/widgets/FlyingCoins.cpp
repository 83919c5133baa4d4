/*
 * Builds a timeline in which a set of coins flies to one target in staggered waves. Start hides
 * the coins and records a canvas group and a resting position for each, by index. StartCoins walks
 * waves and coins, works out each start time and inserts one MoveCoin flight there. The recorded
 * position goes into every flight, so a later wave does not depend on where the previous one left
 * the coin.
 */
#include "game/widgets/FlyingCoins.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>

namespace GameObjects
{

void FlyingCoins::Start()
{
    _coinsCanvasGroup.clear();
    _coinPositions.clear();
    // The lists stay index-aligned with coinsRect; a missing coin keeps an empty slot.
    for (const auto& coin : coinsRect)
    {
        engine::ui::CanvasGroup* group = nullptr;
        if (coin)
        {
            group = coin->GetObject().GetOrAddComponent<engine::ui::CanvasGroup>();
            group->SetAlpha(0);
            group->SetBlocksRaycasts(false);
        }
        // Pushed for a missing coin too, since StartCoins looks groups up by the coin's index.
        _coinsCanvasGroup.emplace_back(group);
    }
    for (const auto& coin : coinsRect)
        _coinPositions.push_back(coin ? coin->LocalPosition() : engine::Vector3::Zero());
}

engine::Sequence FlyingCoins::MoveCoin(engine::ui::RectTransform& coin, engine::ui::CanvasGroup* coinCanvas,
                                       engine::Vector3 startPosition, engine::Vector3 targetPosition, float duration)
{
    engine::Sequence flight = engine::Tweens::CreateSequence();
    engine::Handle<engine::ui::RectTransform> coinHandle(&coin);
    engine::Handle<engine::ui::CanvasGroup> canvasHandle(coinCanvas);
    // Runs before the tweens at 0 capture their start values (same time, inserted first), so every
    // wave turns and flies from the coin's place again.
    flight.InsertCallback(0,
                          [coinHandle, canvasHandle, startPosition]
                          {
                              if (coinHandle)
                              {
                                  coinHandle->SetLocalRotation(engine::Quaternion::Identity());
                                  coinHandle->SetLocalPosition(startPosition);
                              }
                              if (canvasHandle)
                                  canvasHandle->SetAlpha(1);
                          });
    // A negative duration becomes zero, so the tweens below never get a negative length.
    const float length = std::max(0.0f, duration);
    flight.Insert(0, engine::Tweens::LocalMove(coin, targetPosition, length).SetEase(engine::Ease::Linear));
    flight.Join(engine::Tweens::LocalRotate(coin, {0, 0, CoinTurnDegrees}, length).SetEase(engine::Ease::Linear));
    if (coinCanvas)
    {
        // A flight shorter than the fade fades over the whole flight.
        const float fadeStart = std::max(0.0f, length - FadeTime);
        // With a length of 0.5 the fade runs from 0.4 to 0.5; with 0.06 it starts at 0 and lasts
        // 0.06.
        flight.Insert(fadeStart, engine::ui::UiTweens::Fade(*coinCanvas, 0, length - fadeStart)
                                     .SetEase(engine::Ease::Linear));
    }
    return flight;
}

engine::Sequence FlyingCoins::StartCoins(float duration, float setLoopCount)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Worked out once per call in this object's local space, so coins should be its direct
    // children, and a target that moves later is not followed.
    const engine::Vector3 endPoint = target ? GetTransform().InverseTransformPoint(target->Position())
                                            : engine::Vector3::Zero();
    // The negated comparison also rejects NaN; an infinite count would keep the wave loop from
    // ending.
    if (!(setLoopCount > 0) || !std::isfinite(setLoopCount))
        return sequence;
    const float interval = duration / setLoopCount;
    for (int wave = 0; static_cast<float>(wave) < setLoopCount; ++wave)
    {
        const float waveStart = static_cast<float>(wave) * duration;
        for (size_t k = 0; k < coinsRect.size(); ++k)
        {
            engine::ui::RectTransform* coin = coinsRect[k].Get();
            if (!coin)
                continue;
            // With duration 1, two waves and three coins the interval is 0.5: the first wave
            // starts at 0, 0.5 and 1, the second at 1.5, 1.5 and 2.
            float at = waveStart + static_cast<float>(k) * interval;
            if (wave > 0 && k == 0)
                at += interval;
            // Before Start has run the lists are empty; a coin then flies without a fade, from
            // where it is now.
            engine::ui::CanvasGroup* group = k < _coinsCanvasGroup.size() ? _coinsCanvasGroup[k].Get() : nullptr;
            const engine::Vector3 from = k < _coinPositions.size() ? _coinPositions[k] : coin->LocalPosition();
            sequence.Insert(at, MoveCoin(*coin, group, from, endPoint, duration));
        }
    }
    return sequence;
}

} // namespace GameObjects
