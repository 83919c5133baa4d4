#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::text
{

class Label;
struct TextInfo;

// Base of components that lay a label's characters along a shape. Every frame, when the label
// changed, the component was (re-)enabled or the shape's parameters changed, it rebuilds the
// label's mesh and places each visible character by the matrix the derived shape computes.
// Switching the object off and on forces a new bend.
class CurvedText : public engine::Component
{
public:
    // The label on the same object, looked up when the object is created.
    engine::Handle<Label> m_TextComponent;
    // Set whenever the component is enabled.
    bool m_forceUpdate = false;

    // True when the shape's parameters differ from the ones last seen (and remembers them).
    virtual bool ParametersHaveChanged() = 0;
    // The placement of one character, whose quad has been moved so that its baseline middle is at
    // the origin. zeroToOnePos is the middle's place across the label's bounds.
    virtual engine::Matrix4x4 ComputeTransformationMatrix(engine::Vector3 charMidBaselinePos, float zeroToOnePos,
                                                          const TextInfo& textInfo, int charIdx) = 0;

    // One bend now, whatever changed; false when the label has no characters.
    bool Bend();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    unsigned long long _bentLayout = 0;
    bool _hasBent = false;
};

} // namespace engine::text
