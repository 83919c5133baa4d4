#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

#include <cstdint>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
}
namespace GameObjects
{
class ConfettiController;
}

namespace LevelComponents
{

// The points overlay of a bonus word: logo, stars and confetti with the points. Complete, but the
// level game does not show it.
class BonusWordFound final : public engine::Component
{
public:
    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::CanvasGroup* mainCanvasGroup = nullptr;
    engine::text::Label* pointsDisplay = nullptr;
    engine::ui::RectTransform* logo = nullptr;
    engine::ui::RectTransform* starCluster = nullptr;
    engine::ui::RectTransform* starLeft = nullptr;
    engine::ui::RectTransform* starRight = nullptr;
    GameObjects::ConfettiController* starConfetti = nullptr;

    engine::Sequence ShowScreen(std::int32_t points);
    void ResetScreen();
    void ToggleScreen(float alpha, bool raycasts);

protected:
    void Start() override;

private:
    engine::Sequence seq;
};

} // namespace LevelComponents
