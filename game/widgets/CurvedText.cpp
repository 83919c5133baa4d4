#include "game/widgets/CurvedText.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"

namespace Utils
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
    label.ForceMeshUpdate();
    _bentLayout = label.LayoutVersion();
    _hasBent = true;
    engine::text::TextInfo& info = label.GetTextInfo();
    if (info.characterCount == 0)
        return false;

    const float minX = info.bounds.x;
    const float span = info.bounds.width;
    std::vector<engine::Vector3>& vertices = info.mesh.vertices;
    for (int index = 0; index < static_cast<int>(info.characterInfo.size()); ++index)
    {
        const engine::text::CharacterInfo& character = info.characterInfo[static_cast<size_t>(index)];
        if (!character.isVisible || character.vertexIndex < 0 ||
            static_cast<size_t>(character.vertexIndex) + 4 > vertices.size())
            continue;
        engine::Vector3* quad = &vertices[static_cast<size_t>(character.vertexIndex)];
        const engine::Vector3 mid{(quad[0].x + quad[2].x) * 0.5f, character.baseLine, 0};
        for (int k = 0; k < 4; ++k)
        {
            quad[k].x -= mid.x;
            quad[k].y -= mid.y;
        }
        const float zeroToOnePos = span > 0 ? (mid.x - minX) / span : 0.0f;
        const engine::Matrix4x4 matrix = ComputeTransformationMatrix(mid, zeroToOnePos, info, index);
        // The matrix holds the whole placement: the middle is not added back.
        for (int k = 0; k < 4; ++k)
            quad[k] = matrix.MultiplyPoint(quad[k]);
    }
    label.UpdateVertexData();
    return true;
}

} // namespace Utils
