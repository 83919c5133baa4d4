#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

namespace engine::ui
{
class CanvasGroup;
class RectTransform;
}

namespace LevelComponents
{

// The puzzle-complete banner: the logo bounces in, "Well Done!" is spoken, and after 1.5 s the
// sequence completes (the level game continues from its completion).
class WellDone final : public engine::Component
{
public:
    static constexpr float Length = 1.5f;

    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::CanvasGroup* mainCanvasGroup = nullptr;
    engine::ui::RectTransform* logo = nullptr;

    engine::Sequence ShowScreen();
    // Hidden, no input, sequence killed, logo at scale 0.
    void ResetScreen();
    void ToggleScreen(float alpha, bool raycasts);

private:
    engine::Sequence _seq;
};

} // namespace LevelComponents
