#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>

namespace engine
{
class Transform;
}

namespace qor::ParticleEffects::Utils
{

// One cubic Bezier curve whose four points are objects placed in the scene. The markers themselves
// are not shown: the object deactivates itself when it starts.
class BezierPath final : public engine::Component
{
public:
    engine::Handle<engine::Transform> startPoint;
    engine::Handle<engine::Transform> controlPoint1;
    engine::Handle<engine::Transform> controlPoint2;
    engine::Handle<engine::Transform> endPoint;

    // Only for drawing the curve in the editing tool.
    bool showGizmoPath = false;
    float pathSize = 0.01f;
    engine::Color pathColor = engine::Color(0, 1, 0, 1);

    // The global position of the start point (zero when it is not set).
    engine::Vector3 GetStartPoint() const;
    // End, first control and second control points, global: the order a cubic path tween takes
    // after its start.
    std::array<engine::Vector3, 3> GetBezierPoints() const;

    // B(t) for t in [0, 1] from this path's global points.
    engine::Vector3 Evaluate(float t) const;
    static engine::Vector3 Evaluate(engine::Vector3 start, engine::Vector3 control1, engine::Vector3 control2,
                                    engine::Vector3 end, float t);

protected:
    void Start() override;
};

} // namespace qor::ParticleEffects::Utils
