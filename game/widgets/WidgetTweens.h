#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <optional>

namespace engine
{
class Transform;
}
namespace engine::ui
{
class Graphic;
}

namespace GameObjects
{

// The tweens the widgets build, with one rule the tween library lacks: a duration of zero or less
// applies the end value at once and gives a null tween (sequences skip it). Callers use a zero
// duration for "put it there now" and read the result in the same frame; a zero-length library
// tween would only land in the next frame's step. A negative duration counts as zero.
struct WidgetTweens
{
    static engine::Tween LocalMove(engine::Transform& transform, engine::Vector3 end, float duration,
                                   std::optional<engine::Ease> ease = std::nullopt);
    // To a scene (world) position.
    static engine::Tween Move(engine::Transform& transform, engine::Vector3 end, float duration,
                              std::optional<engine::Ease> ease = std::nullopt);
    static engine::Tween Scale(engine::Transform& transform, engine::Vector3 end, float duration,
                               std::optional<engine::Ease> ease = std::nullopt);
    static engine::Tween Fade(engine::ui::Graphic& graphic, float endAlpha, float duration,
                              std::optional<engine::Ease> ease = std::nullopt);
};

} // namespace GameObjects
