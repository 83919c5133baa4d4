/*
 * Turns four marker transforms into curve data. WorldOf and LocalOf read the markers for the other
 * methods, which either pass the points on for a path tween, evaluate the curve themselves through
 * Evaluate, or collect dots and lines for the preview. No curve is cached.
 */
#include "game/widgets/VorbalinaBezierPath.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Utils
{

void VorbalinaBezierPath::Start()
{
    GetObject().SetActive(false);
}

engine::Vector3 VorbalinaBezierPath::WorldOf(const engine::Handle<engine::Transform>& marker)
{
    return marker ? marker->Position() : engine::Vector3::Zero();
}

engine::Vector3 VorbalinaBezierPath::LocalOf(const engine::Handle<engine::Transform>& marker)
{
    // Relative to the marker's own parent, so local points fit together only when the markers
    // share one.
    return marker ? marker->LocalPosition() : engine::Vector3::Zero();
}

engine::Vector3 VorbalinaBezierPath::GetStartPoint() const
{
    return WorldOf(startPoint);
}

engine::Vector3 VorbalinaBezierPath::GetLocalStartPoint() const
{
    return LocalOf(startPoint);
}

std::array<engine::Vector3, 3> VorbalinaBezierPath::GetBezierPoints() const
{
    // The end point comes first here, unlike in Evaluate, which takes the points in curve order.
    return {WorldOf(endPoint), WorldOf(controlPoint1), WorldOf(controlPoint2)};
}

std::array<engine::Vector3, 3> VorbalinaBezierPath::GetLocalBezierPoints() const
{
    return {LocalOf(endPoint), LocalOf(controlPoint1), LocalOf(controlPoint2)};
}

engine::Vector3 VorbalinaBezierPath::Evaluate(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                              engine::Vector3 p3, float t)
{
    const float u = 1.0f - t;
    // The four weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125. With x
    // values 0, 0, 10 and 10 that gives 5. t is not clamped.
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

engine::Vector3 VorbalinaBezierPath::PointAt(float t) const
{
    return Evaluate(WorldOf(startPoint), WorldOf(controlPoint1), WorldOf(controlPoint2), WorldOf(endPoint), t);
}

VorbalinaBezierPath::Preview VorbalinaBezierPath::BuildPreview()
{
    Preview preview;
    if (!showGizmoPath)
        return preview;
    preview.dotRadius = pathSize;
    preview.color = pathColor;
    // Summed, not multiplied: 20 steps of 0.05f overshoot 1 by a hair, so the last dot is t = 0.95.
    for (float t = 0; t <= 1; t += 0.05f)
    {
        _gizmoPosition = PointAt(t);
        preview.dots.push_back(_gizmoPosition);
    }
    // Only the handle lines are flattened; the dots keep their z.
    const auto flat = [](engine::Vector3 p) { return engine::Vector3{p.x, p.y, 0}; };
    preview.lines.emplace_back(flat(WorldOf(startPoint)), flat(WorldOf(controlPoint1)));
    preview.lines.emplace_back(flat(WorldOf(controlPoint2)), flat(WorldOf(endPoint)));
    return preview;
}

std::vector<engine::Vector3> VorbalinaBezierPath::JoinPoints(
    const std::vector<engine::Handle<VorbalinaBezierPath>>& paths)
{
    // Start points are left out, so two paths give six points and a flight must get its starting
    // position elsewhere.
    std::vector<engine::Vector3> points;
    points.reserve(paths.size() * 3);
    for (const auto& path : paths)
        if (path)
            for (const engine::Vector3& p : path->GetBezierPoints())
                points.push_back(p);
    return points;
}

} // namespace Utils
