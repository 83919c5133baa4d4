/*
 * Places characters on a circle by turning each one's place across the text into an angle, which
 * sets both its position and its tilt.
 */
#include "engine/text/CurvedTextOnACircle.h"

#include "engine/text/TextInfo.h"

#include <algorithm>
#include <cmath>

namespace engine::text
{

bool CurvedTextOnACircle::ParametersHaveChanged()
{
    const bool changed = m_radius != m_oldRadius || m_arcDegrees != m_oldArcDegrees ||
                         m_angularOffset != m_oldAngularOffset || m_maxDegreesPerLetter != m_oldMaxDegreesPerLetter;
    m_oldRadius = m_radius;
    m_oldArcDegrees = m_arcDegrees;
    m_oldAngularOffset = m_angularOffset;
    m_oldMaxDegreesPerLetter = m_maxDegreesPerLetter;
    return changed;
}

engine::Matrix4x4 CurvedTextOnACircle::ComputeTransformationMatrix(engine::Vector3 /*charMidBaselinePos*/,
                                                                   float zeroToOnePos,
                                                                   const engine::text::TextInfo& textInfo,
                                                                   int charIdx)
{
    const int perLine = textInfo.lineCount > 0 ? textInfo.characterCount / textInfo.lineCount : 0;
    // The arc shrinks for short text so that letters do not spread too far: 20 characters on 2
    // lines at 8 degrees each allow at most 80 degrees.
    const float arc = std::min(m_arcDegrees, m_maxDegreesPerLetter * static_cast<float>(perLine));
    const float a = (m_angularOffset + (zeroToOnePos - 0.5f) * arc) * engine::Mathf::Deg2Rad;
    const float x0 = std::cos(a);
    const float y0 = std::sin(a);
    const float lineTop = textInfo.lineInfo.empty() ? 0.0f : textInfo.lineInfo.front().ascender;
    const int line = charIdx >= 0 && static_cast<size_t>(charIdx) < textInfo.characterInfo.size()
                         ? textInfo.characterInfo[static_cast<size_t>(charIdx)].lineNumber
                         : 0;
    // Each further line sits one first-line ascender closer to the centre: radius 100, ascender 12
    // and line number 2 give 76.
    const float r = m_radius - lineTop * static_cast<float>(line);
    const engine::Vector3 position{x0 * r, -y0 * r, 0};
    // Negating y0 makes angles run clockwise, and the rotation follows suit. At -90 degrees the
    // character is at the top, (0, r), with rotation 90 - 90 = 0, so it stands upright.
    const float rotation = -std::atan2(y0, x0) * engine::Mathf::Rad2Deg - 90.0f;
    return engine::Matrix4x4::TRS(position, engine::Quaternion::Euler(0, 0, rotation), engine::Vector3::One());
}

} // namespace engine::text

