/*
 * Lets a callback reshape a label's mesh one character at a time, moving each quad to the origin
 * first so that the callback can rotate and place it freely.
 */
#include "engine/text/GlyphQuads.h"

#include "engine/text/Label.h"

#include <vector>

namespace engine::text
{

bool BendGlyphQuads(engine::text::Label& label, const std::function<void(const GlyphQuad&)>& bend)
{
    // Starts from a fresh mesh, since bending vertices that were already bent would add the two
    // bends up.
    label.ForceMeshUpdate();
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
        // With minX -50 and a span of 200, a middle at x = 50 gives position (50 + 50) / 200 =
        // 0.5.
        bend({&info, quad, mid, span > 0 ? (mid.x - minX) / span : 0.0f, index});
    }
    label.UpdateVertexData();
    return true;
}

} // namespace engine::text
