/*
 * Wraps the library's move, scale and fade tweens so that a duration can also mean "now". Each
 * method either sets the end value directly and returns an empty tween, or builds the library
 * tween and passes it through Eased.
 */
#include "game/widgets/WidgetTweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

namespace
{
engine::Tween Eased(engine::Tween tween, std::optional<engine::Ease> ease)
{
    // Without an ease the tween keeps the library's default.
    if (ease)
        tween.SetEase(*ease);
    return tween;
}
} // namespace

engine::Tween WidgetTweens::LocalMove(engine::Transform& transform, engine::Vector3 end, float duration,
                                      std::optional<engine::Ease> ease)
{
    // The negated test also sends a NaN duration down the immediate path, where the ease has no
    // effect. The other methods test the same way.
    if (!(duration > 0))
    {
        transform.SetLocalPosition(end);
        return {};
    }
    return Eased(engine::Tweens::LocalMove(transform, end, duration), ease);
}

engine::Tween WidgetTweens::Move(engine::Transform& transform, engine::Vector3 end, float duration,
                                 std::optional<engine::Ease> ease)
{
    if (!(duration > 0))
    {
        // Sets the scene position, matching the tween below; LocalMove works relative to the
        // parent.
        transform.SetPosition(end);
        return {};
    }
    return Eased(engine::Tweens::Move(transform, end, duration), ease);
}

engine::Tween WidgetTweens::Scale(engine::Transform& transform, engine::Vector3 end, float duration,
                                  std::optional<engine::Ease> ease)
{
    if (!(duration > 0))
    {
        transform.SetLocalScale(end);
        return {};
    }
    return Eased(engine::Tweens::Scale(transform, end, duration), ease);
}

engine::Tween WidgetTweens::Fade(engine::ui::Graphic& graphic, float endAlpha, float duration,
                                 std::optional<engine::Ease> ease)
{
    if (!(duration > 0))
    {
        // Changes alpha alone, as the fade would.
        graphic.SetAlpha(endAlpha);
        return {};
    }
    return Eased(engine::ui::UiTweens::Fade(graphic, endAlpha, duration), ease);
}

} // namespace GameObjects
