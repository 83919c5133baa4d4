#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine::ui
{
class RectTransform;
}

namespace Controller
{

// One connector line of the wheel: closed between two selected letters, or open from the last
// selected letter to the finger. The line graphic grows along its local up axis from its pivot, so
// a height and a turn make it reach a point.
class LetterConnectorController final : public engine::Component
{
public:
    // The line follows the pointer (the open line).
    bool Updating = false;

    // Remembers the letter the line starts at and puts the line there (global position).
    void CreateLine(engine::ui::RectTransform* letterRect, engine::Vector3 connectorStart);
    // Ends the line at another letter; it no longer follows the pointer.
    void CloseLine(engine::ui::RectTransform* closeLetterRect);
    // Length 0 (screen-reader mode, after a step back).
    void ShrinkLine();
    void ActivateLine() { Updating = true; }
    // Height = distance, turned about the depth axis towards movePos (local to the start letter).
    void UpdateLine(engine::Vector2 movePos, float distance);

    engine::ui::RectTransform* LetterRect() const { return _letterRect.Get(); }

protected:
    // A line starts open and under the letters. Done at creation rather than at the first frame: a
    // line can be closed in the frame it was made (two input events delivered together), and a
    // later start must not reopen it.
    void Awake() override;
    void LateUpdate() override;

private:
    engine::ui::RectTransform* _rect = nullptr;
    engine::Handle<engine::ui::RectTransform> _letterRect;
    bool _disableConnectorRendering = false;
};

} // namespace Controller
