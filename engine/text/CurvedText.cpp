#include "engine/text/CurvedText.h"

#include "engine/text/GlyphQuads.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"

namespace engine::text
{

void CurvedText::Awake()
{
    m_TextComponent = GetComponent<engine::text::Label>();
}

void CurvedText::OnEnable()
{
    m_forceUpdate = true;
}

void CurvedText::Update()
{
    if (!m_TextComponent)
        return;
    engine::text::Label& label = *m_TextComponent;
    // The label's own end-of-frame build clears its changed flag; a layout made since the last bend
    // (text set after this update ran) still shows in its layout version.
    const bool labelChanged =
        label.HavePropertiesChanged() || (_hasBent && label.LayoutVersion() != _bentLayout);
    // The parameters are asked only when nothing else asks for a bend (asking remembers them).
    if (!m_forceUpdate && !labelChanged && !ParametersHaveChanged())
        return;
    m_forceUpdate = false;
    Bend();
}

bool CurvedText::Bend()
{
    if (!m_TextComponent)
        return false;
    engine::text::Label& label = *m_TextComponent;
    const bool bent = BendGlyphQuads(label, [this](const GlyphQuad& glyph) {
        const engine::Matrix4x4 matrix =
            ComputeTransformationMatrix(glyph.middle, glyph.position, *glyph.text, glyph.characterIndex);
        // The matrix holds the whole placement: the middle is not added back.
        for (int k = 0; k < 4; ++k)
            glyph.vertices[k] = matrix.MultiplyPoint(glyph.vertices[k]);
    });
    _bentLayout = label.LayoutVersion();
    _hasBent = true;
    return bent;
}

} // namespace engine::text
