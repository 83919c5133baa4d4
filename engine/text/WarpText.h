#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/Curve.h"

#include <vector>

namespace engine::text
{

class Label;

// Bends labels along an editable curve over their width (x from 0 to 1, y times curveScale × 10).
//
// UpdateText passes over the labels once, one after another, 0.025 s apart. It waits frame by
// frame at a label with no characters until that label changes, or the curve's second key or the
// scale does, and only then bends it and the labels after it. Several passes may run at once (one
// from Start, one per group update); each bends from a freshly built mesh, so bends never stack.
class WarpText final : public engine::Component
{
public:
    static constexpr float LabelInterval = 0.025f;

    // Two humps over the width by default; held flat at its end values outside [0, 1].
    engine::Curve vertexCurve{{0, 0, 0, 0}, {0.25f, 2, 0, 0}, {0.5f, 0, 0, 0}, {0.75f, 2, 0, 0}, {1, 0, 0, 0}};
    // Kept for the layouts; nothing reads them.
    float angleMultiplier = 1.0f;
    float speedMultiplier = 1.0f;
    // The height factor of the bend.
    float curveScale = 1.0f;

    // A new task; the caller starts it. It ends early when the warp is destroyed.
    engine::Task<void> UpdateText();
    static engine::Curve CopyAnimationCurve(const engine::Curve& curve);

    // Bends one label's current mesh with the given curve and height factor; false when the label
    // has nothing to bend (the mesh is rebuilt first, so bends do not stack).
    static bool BendLabel(Label& label, const engine::Curve& curve, float heightFactor);

    // The labels a bend or a group works on: the object's own first, then the active ones below it.
    static std::vector<engine::Handle<Label>> CollectLabels(const engine::Object& object);

    // Collected when the object is created.
    const std::vector<engine::Handle<Label>>& TextComponents() const { return _textComponents; }

protected:
    void Awake() override;
    void Start() override;

private:
    static engine::Task<void> Run(engine::Handle<WarpText> warp);
    // The curve's second key value (0 for a curve with fewer keys): what a pass watches.
    static float SecondKey(const engine::Curve& curve);

    std::vector<engine::Handle<Label>> _textComponents;
};

} // namespace engine::text
