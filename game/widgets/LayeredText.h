#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::text
{
class Label;
}

namespace GameObjects
{

// A label drawn as two stacked texts, a background text and a foreground text over it, that
// always carry the same string.
class LayeredText final : public engine::Component
{
public:
    // Passed to SetRectBorders for an axis whose offsets stay as they are.
    static constexpr float KeepOffsets = 123.0f;

    engine::Handle<engine::text::Label> background;
    engine::Handle<engine::text::Label> foreground;

    void Init(const std::string& text);
    // The background's text ("" without a background).
    std::string GetStringValue() const;
    // The background label's rect: both horizontal edge offsets become xOffset (the rect keeps its
    // width and shifts), and the vertical edges grow outwards by yOffset (bottom -yOffset, top
    // +yOffset). KeepOffsets on an axis leaves it alone. Logs "Setting ys to: {y} - {y}".
    void SetRectBorders(float xOffset, float yOffset);
    // The largest auto-size font size of both layers.
    void SetFontSize(float size);

protected:
    void Start() override;
};

} // namespace GameObjects
