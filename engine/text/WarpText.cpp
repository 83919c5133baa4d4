#include "engine/text/WarpText.h"

#include "engine/text/GlyphQuads.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace engine::text
{

std::vector<engine::Handle<Label>> WarpText::CollectLabels(const engine::Object& object)
{
    std::vector<engine::Handle<Label>> labels;
    Label* own = object.GetComponent<Label>();
    if (own)
        labels.emplace_back(own);
    // The subtree walk includes the object itself: its label is already first in the list.
    for (Label* label : object.GetComponentsInChildren<Label>())
        if (label != own && label->IsActiveAndEnabled())
            labels.emplace_back(label);
    return labels;
}

void WarpText::Awake()
{
    _textComponents = CollectLabels(GetObject());
}

void WarpText::Start()
{
    StartTask(UpdateText());
}

engine::Curve WarpText::CopyAnimationCurve(const engine::Curve& curve)
{
    return engine::Curve(curve.Keys());
}

float WarpText::SecondKey(const engine::Curve& curve)
{
    return curve.Length() > 1 ? curve[1].value : 0.0f;
}

engine::Task<void> WarpText::UpdateText()
{
    // The curve already holds its end values outside [0, 1]; nothing to switch here.
    return Run(engine::Handle<WarpText>(this));
}

bool WarpText::BendLabel(engine::text::Label& label, const engine::Curve& curve, float heightFactor)
{
    return BendGlyphQuads(label, [&curve, heightFactor](const GlyphQuad& glyph) {
        const float minX = glyph.text->bounds.x;
        const float span = glyph.text->bounds.width;
        // A label whose visible quads have no width (one zero-advance glyph) bends at the start.
        const float x0 = glyph.position;
        const float x1 = x0 + 0.0001f;
        const float y0 = curve.Evaluate(x0) * heightFactor;
        const float y1 = curve.Evaluate(x1) * heightFactor;
        engine::Vector2 tangent{x1 * span + minX - glyph.middle.x, y1 - y0};
        const float length = tangent.Magnitude();
        tangent = length > 1e-5f ? engine::Vector2{tangent.x / length, tangent.y / length} : engine::Vector2{0, 0};
        const float dot = std::acos(std::clamp(tangent.x, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
        const float angle = tangent.y > 0 ? dot : 360.0f - dot;
        const engine::Matrix4x4 matrix = engine::Matrix4x4::TRS(
            {0, y0, 0}, engine::Quaternion::Euler(0, 0, angle), engine::Vector3::One());
        for (int k = 0; k < 4; ++k)
        {
            glyph.vertices[k] = matrix.MultiplyPoint(glyph.vertices[k]);
            glyph.vertices[k].x += glyph.middle.x;
            glyph.vertices[k].y += glyph.middle.y;
        }
    });
}

engine::Task<void> WarpText::Run(engine::Handle<WarpText> warp)
{
    if (!warp)
        co_return;
    const std::vector<engine::Handle<engine::text::Label>> labels = warp->_textComponents;
    for (const engine::Handle<engine::text::Label>& handle : labels)
    {
        if (!handle)
            continue;
        // The label counts as changed when the pass reaches it.
        bool marked = true;
        float oldScale = warp->curveScale * 10.0f;
        float oldKey = SecondKey(warp->vertexCurve);
        unsigned long long seenLayout = handle->LayoutVersion();
        while (true)
        {
            if (!warp || !handle)
                co_return;
            engine::text::Label& label = *handle;
            const float scale = warp->curveScale * 10.0f;
            // A change the label's own end-of-frame build already consumed still shows in its layout
            // version, so a text set late in a frame is not missed.
            const bool changed = marked || label.HavePropertiesChanged() || label.LayoutVersion() != seenLayout;
            marked = false;
            if (!changed && scale == oldScale && SecondKey(warp->vertexCurve) == oldKey)
            {
                co_await engine::NextFrame{};
                continue;
            }
            oldScale = scale;
            const engine::Curve curve = CopyAnimationCurve(warp->vertexCurve);
            oldKey = SecondKey(curve);
            const bool bent = BendLabel(label, curve, scale);
            seenLayout = label.LayoutVersion();
            if (bent)
                break;
        }
        co_await engine::WaitSeconds(LabelInterval);
    }
}

} // namespace engine::text
