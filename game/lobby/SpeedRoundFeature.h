/*
 * Declares the strip as a thin front: its frame handles control how the strip is shown, and its
 * container handle supplies the answers about rounds.
 */
#pragma once

#include "game/data/UserSpeedRoundData.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"

#include <cstdint>
#include <vector>

namespace engine::ui
{
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace LobbyComponents
{

// Declaring the name is enough to return a pointer; code that uses the tile must include its
// header.
class SpeedRoundFeatureIcon;
class SpeedRoundsFeatureContainer;

// The lobby's speed-round strip: the day's rounds as a horizontal list of tiles.
class SpeedRoundFeature final : public engine::Component
{
public:
    engine::Handle<engine::ui::Canvas> frameCanvas;
    engine::Handle<engine::ui::RectTransform> frameRect;
    engine::Handle<engine::ui::CanvasGroup> frameCanvasGroup;
    // Must be set before InitSpeedRoundsContainer is called, as rounds passed earlier are not kept
    // for later.
    engine::Handle<SpeedRoundsFeatureContainer> speedRoundFeatureContainer;

    void InitSpeedRoundsContainer(const std::vector<Objects::UserSpeedRoundData>& speedRounds);
    void ShowSpeedRoundFeature();
    void HideSpeedRoundFeature();
    void OverrideSorting(bool flag);
    std::int32_t GetCurrentRoundIndex() const;
    engine::DateTime GetNextSpeedRoundStartDate() const;
    SpeedRoundFeatureIcon* GetNextSpeedRoundIcon() const;
};

} // namespace LobbyComponents
