#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace engine::ui
{
class RectTransform;
}
namespace Utils
{
class VorbalinaBezierPath;
}

namespace GameObjects
{

// One ribbon flying along joined Bezier paths (laid out end to start).
class RibbonTrail final : public engine::Component
{
public:
    static constexpr float FlightTime = 0.45f;

    engine::Handle<engine::ui::RectTransform> ribbon;
    std::vector<engine::Handle<Utils::VorbalinaBezierPath>> ribbonPath;

    // Copies the paths' points (three per path, in list order) and puts the ribbon on the first
    // path's start point, switching it off and on around the jump. With no paths the ribbon stays.
    void SetupRibbonValue();
    // The ribbon's flight through the copied points: 0.45 s, linear. Null without points.
    engine::Tween PopRibbon();

    const std::vector<engine::Vector3>& RibbonPathPoints() const { return _RibbonPathPoints; }

    // Puts `ribbon` on the start of the first path of `paths` (switched off and on around the jump)
    // and returns the joined points. Shared with the chest flourish.
    static std::vector<engine::Vector3> PlaceOnPath(engine::ui::RectTransform* ribbon,
                                                    const std::vector<engine::Handle<Utils::VorbalinaBezierPath>>& paths);
    // The cubic path tween of a ribbon through joined points; null when there are none.
    static engine::Tween Fly(engine::ui::RectTransform* ribbon, const std::vector<engine::Vector3>& points,
                             float duration);

private:
    std::vector<engine::Vector3> _RibbonPathPoints;
};

} // namespace GameObjects
