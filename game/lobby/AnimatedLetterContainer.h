#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine::ui
{
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// A hand that draws a word across a row of letter tiles: the tiles grow one after another while the
// hand moves from tile to tile and fills the connector between them. Connector i joins tile i and
// tile i + 1, so there is one connector fewer than tiles.
class AnimatedLetterContainer final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> playAreaCanvasGroup;
    engine::Handle<engine::ui::RectTransform> hand;
    std::vector<engine::Handle<engine::ui::RectTransform>> letterBgs;
    std::vector<engine::Handle<engine::ui::Image>> letterConnectors;

    // Hand off to the right of the screen, tiles at scale 0, connectors empty (at once).
    void ResetAnimation();
    // Plays the drawing and returns its sequence.
    engine::Sequence DrawWord();
    // Every tile and connector shown at once.
    void ShowPlayArea();
    void HidePlayArea();

protected:
    void Start() override { ResetAnimation(); }

private:
    engine::Sequence _sequence;
};

} // namespace GameObjects
