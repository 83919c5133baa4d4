/*
 * Reads four scene markers as a cubic Bezier curve, taking their positions anew on each call, so
 * moving a marker changes the next result; a marker that is not set counts as the zero vector.
 */
#include "framework/dailyprize/BezierPath.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace qor::ParticleEffects::Utils
{

namespace
{
engine::Vector3 PositionOf(const engine::Handle<engine::Transform>& point)
{
    const engine::Transform* transform = point.Get();
    return transform ? transform->Position() : engine::Vector3();
}
} // namespace

void BezierPath::Start()
{
    GetObject().SetActive(false);
}

engine::Vector3 BezierPath::GetStartPoint() const
{
    return PositionOf(startPoint);
}

std::array<engine::Vector3, 3> BezierPath::GetBezierPoints() const
{
    return {PositionOf(endPoint), PositionOf(controlPoint1), PositionOf(controlPoint2)};
}

engine::Vector3 BezierPath::Evaluate(float t) const
{
    return Evaluate(PositionOf(startPoint), PositionOf(controlPoint1), PositionOf(controlPoint2), PositionOf(endPoint),
                    t);
}

engine::Vector3 BezierPath::Evaluate(engine::Vector3 start, engine::Vector3 control1, engine::Vector3 control2,
                                     engine::Vector3 end, float t)
{
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. t is not clamped, so
    // values outside [0, 1] continue the curve past its ends.
    const float u = 1 - t;
    return start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + end * (t * t * t);
}

} // namespace qor::ParticleEffects::Utils
