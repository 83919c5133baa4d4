/*
 * Stands between the lobby and the container that holds the round tiles: the day's rounds are
 * passed down to it, and questions about the current or next round are answered by it. Visibility
 * and sorting are handled here on the strip's own frame. With no container set, the rounds are
 * dropped and the getters return defaults.
 */
#include "game/lobby/SpeedRoundFeature.h"

#include "game/lobby/SpeedRoundsFeatureContainer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace LobbyComponents
{

void SpeedRoundFeature::InitSpeedRoundsContainer(const std::vector<Objects::UserSpeedRoundData>& speedRounds)
{
    if (auto* container = speedRoundFeatureContainer.Get())
        container->Init(speedRounds);
}

void SpeedRoundFeature::ShowSpeedRoundFeature()
{
    if (auto* group = frameCanvasGroup.Get())
    {
        group->SetAlpha(1);
        group->SetBlocksRaycasts(true);
    }
}

void SpeedRoundFeature::HideSpeedRoundFeature()
{
    if (auto* group = frameCanvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
}

void SpeedRoundFeature::OverrideSorting(bool flag)
{
    if (auto* canvas = frameCanvas.Get())
        canvas->SetOverrideSorting(flag);
}

// The fallback 0 cannot be told apart from a real index of 0, so the result does not prove that a
// container is present.
std::int32_t SpeedRoundFeature::GetCurrentRoundIndex() const
{
    const auto* container = speedRoundFeatureContainer.Get();
    return container ? container->GetCurrentSpeedRoundIndex() : 0;
}

engine::DateTime SpeedRoundFeature::GetNextSpeedRoundStartDate() const
{
    const auto* container = speedRoundFeatureContainer.Get();
    return container ? container->GetNextSpeedRoundStartDate() : engine::DateTime{};
}

// Callers must be ready for null, which is the answer when there is no container.
SpeedRoundFeatureIcon* SpeedRoundFeature::GetNextSpeedRoundIcon() const
{
    const auto* container = speedRoundFeatureContainer.Get();
    return container ? container->GetNextSpeedRoundIcon() : nullptr;
}

} // namespace LobbyComponents
