#pragma once

namespace engine::text
{

// The value of a <size=...> tag. It is kept unresolved by the parser because percent, em and
// relative sizes depend on the label's base size, which auto-sizing only settles at layout time.
struct TextSize
{
    enum class Unit
    {
        Inherit,  // no size tag: the base size
        Pixels,   // <size=40> or <size=40px>
        Percent,  // <size=80%>, of the base size
        Em,       // <size=1.5em>, times the base size
        Relative, // <size=+10> / <size=-10>, added to the base size
    };

    Unit unit = Unit::Inherit;
    float value = 0;

    // `base` is the label's font size; `absoluteScale` shrinks absolute pixel sizes along with an
    // auto-sized base (1 when the label does not auto-size). Never negative.
    float Resolve(float base, float absoluteScale = 1.0f) const
    {
        float size = base;
        switch (unit)
        {
        case Unit::Inherit:
            break;
        case Unit::Pixels:
            size = value * absoluteScale;
            break;
        case Unit::Percent:
            size = base * value / 100.0f;
            break;
        case Unit::Em:
            size = base * value;
            break;
        case Unit::Relative:
            size = base + value * absoluteScale;
            break;
        }
        return size > 0 ? size : 0.0f;
    }

    bool operator==(const TextSize&) const = default;
};

} // namespace engine::text
