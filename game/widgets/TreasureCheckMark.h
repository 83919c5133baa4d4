#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine::ui
{
class Canvas;
class Image;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// One check mark of the treasure chest's progress: a disc in a ring, grey until earned.
class TreasureCheckMark final : public engine::Component
{
public:
    static constexpr engine::Color kActiveBorder{0.51f, 1, 1, 1};
    static constexpr engine::Color kActiveBg{0.85f, 0.35f, 0.6f, 1};
    static constexpr engine::Color kInactiveBorder{0.75f, 0.75f, 0.75f, 1};
    static constexpr engine::Color kInactiveBg{0.6f, 0.6f, 0.6f, 1};
    static constexpr float kColorTime = 0.1f;
    // A popping mark draws above its neighbours.
    static constexpr int kPopSortingOrder = 20;

    engine::Handle<engine::ui::RectTransform> frame;
    engine::Handle<engine::ui::Image> bgBorder;
    engine::Handle<engine::ui::Image> bg;

    void Init(bool active);
    // Earned colours over 0.1 s.
    void SetCheckMarkToActive();
    // Grey at once.
    void SetCheckMarkToInactive();
    // At 0.25 s the mark turns earned and jumps to three times its size, then shrinks back over
    // 0.5 s with `ease`; it draws on a canvas of its own until the pop ends.
    engine::Sequence PopCheckMark(engine::Ease ease);
    // A quick squeeze and an overshooting spring back.
    engine::Sequence CollapsePop();
    void DestroyCanvas();

    bool HasCanvas() const { return static_cast<bool>(_canvas); }
    engine::ui::Canvas* PopCanvas() const { return _canvas.Get(); }

private:
    engine::Transform& FrameTransform() const;

    engine::Handle<engine::ui::Canvas> _canvas;
};

} // namespace GameObjects
