#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <array>
#include <utility>
#include <vector>

namespace engine
{
class Transform;
}

namespace Utils
{

// One cubic Bezier segment laid out in a screen as four marker objects (P0 start, P1 and P2
// controls, P3 end): B(t) = (1-t)^3 P0 + 3(1-t)^2 t P1 + 3(1-t) t^2 P2 + t^3 P3.
//
// Points are read from the markers on every call, so moving a marker changes the next flight
// that asks. The object switches itself off when it starts so the markers are never drawn; their
// positions stay readable. A missing marker reads as the origin.
class VorbalinaBezierPath final : public engine::Component
{
public:
    // What the editor preview draws: dots along the curve and the two control handles.
    struct Preview
    {
        std::vector<engine::Vector3> dots;
        float dotRadius = 0;
        engine::Color color;
        std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
    };

    bool showGizmoPath = false;
    float pathSize = 0.01f;
    engine::Color pathColor{0, 1, 0, 1};
    engine::Handle<engine::Transform> startPoint;
    engine::Handle<engine::Transform> controlPoint1;
    engine::Handle<engine::Transform> controlPoint2;
    engine::Handle<engine::Transform> endPoint;

    // Scene position of the start marker.
    engine::Vector3 GetStartPoint() const;
    engine::Vector3 GetLocalStartPoint() const;
    // One segment in the waypoint layout of the cubic path tween, in scene positions: the end point,
    // then the control near the start, then the control near the end.
    std::array<engine::Vector3, 3> GetBezierPoints() const;
    std::array<engine::Vector3, 3> GetLocalBezierPoints() const;

    // The curve at t (scene positions).
    engine::Vector3 PointAt(float t) const;
    static engine::Vector3 Evaluate(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                    float t);

    // The editor preview: empty unless showGizmoPath. Dots at t = 0, 0.05, ... while t <= 1 (t summed
    // in single precision, so 20 dots up to 0.95), lines start-to-control1 and control2-to-end in the
    // x/y plane.
    Preview BuildPreview();

    // Every path's three points in list order (missing paths are skipped): the waypoints of one
    // joined flight.
    static std::vector<engine::Vector3> JoinPoints(const std::vector<engine::Handle<VorbalinaBezierPath>>& paths);

protected:
    void Start() override;

private:
    static engine::Vector3 WorldOf(const engine::Handle<engine::Transform>& marker);
    static engine::Vector3 LocalOf(const engine::Handle<engine::Transform>& marker);

    engine::Vector3 _gizmoPosition;
};

} // namespace Utils
