/*
 * Moves a ribbon along joined Bezier paths in two steps: placement gathers the points and puts the
 * ribbon at the start, then flight turns the points into a tween. The static functions do the work
 * on what they are given; the member functions apply them to this component's ribbon and keep the
 * points between calls, so SetupRibbonValue has to run before PopRibbon.
 */
#include "game/widgets/RibbonTrail.h"

#include "game/widgets/VorbalinaBezierPath.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

std::vector<engine::Vector3> RibbonTrail::PlaceOnPath(
    engine::ui::RectTransform* ribbon, const std::vector<engine::Handle<Utils::VorbalinaBezierPath>>& paths)
{
    std::vector<engine::Vector3> points = Utils::VorbalinaBezierPath::JoinPoints(paths);
    if (!ribbon)
        return points;
    const Utils::VorbalinaBezierPath* first = nullptr;
    // Empty handles are passed over: with the list {null, A, B} the ribbon starts at A.
    for (const auto& path : paths)
        if (path)
        {
            first = path.Get();
            break;
        }
    if (!first)
        return points;
    ribbon->GetObject().SetActive(false);
    ribbon->SetPosition(first->GetStartPoint());
    ribbon->GetObject().SetActive(true);
    return points;
}

engine::Tween RibbonTrail::Fly(engine::ui::RectTransform* ribbon, const std::vector<engine::Vector3>& points,
                               float duration)
{
    if (!ribbon || points.empty())
        return {};
    return engine::Tweens::Path(*ribbon, points, duration, engine::Tweens::PathType::CubicBezier, 10)
        .SetEase(engine::Ease::Linear);
}

void RibbonTrail::SetupRibbonValue()
{
    _RibbonPathPoints = PlaceOnPath(ribbon.Get(), ribbonPath);
}

engine::Tween RibbonTrail::PopRibbon()
{
    return Fly(ribbon.Get(), _RibbonPathPoints, FlightTime);
}

} // namespace GameObjects
