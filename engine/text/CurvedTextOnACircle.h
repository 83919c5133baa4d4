#pragma once

#include "engine/text/CurvedText.h"

#include <limits>

namespace engine::text
{

// Lays a label's characters on a circular arc: the label's width spans at most m_arcDegrees
// (m_maxDegreesPerLetter per character of a line at most), centred on m_angularOffset, at
// m_radius (each further line one line-top lower).
class CurvedTextOnACircle final : public CurvedText
{
public:
    float m_radius = 10.0f;
    float m_arcDegrees = 90.0f;
    float m_angularOffset = -90.0f;
    float m_maxDegreesPerLetter = 360.0f;

    bool ParametersHaveChanged() override;
    engine::Matrix4x4 ComputeTransformationMatrix(engine::Vector3 charMidBaselinePos, float zeroToOnePos,
                                                  const engine::text::TextInfo& textInfo, int charIdx) override;

private:
    // The largest float, so that the first check reports a change.
    float m_oldRadius = std::numeric_limits<float>::max();
    float m_oldArcDegrees = std::numeric_limits<float>::max();
    float m_oldAngularOffset = std::numeric_limits<float>::max();
    float m_oldMaxDegreesPerLetter = std::numeric_limits<float>::max();
};

} // namespace engine::text
