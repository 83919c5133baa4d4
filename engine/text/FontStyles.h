#pragma once

namespace engine::text
{

// Style flags of a run of text: a label's own style, combined with the <b>, <i>, <u> and <s> tags.
// A shared vocabulary type of the text layer (labels, parser and font metrics all speak it).
enum class FontStyles : unsigned
{
    Normal = 0,
    Bold = 1u << 0,
    Italic = 1u << 1,
    Underline = 1u << 2,
    Strikethrough = 1u << 3,
};

constexpr FontStyles operator|(FontStyles a, FontStyles b)
{
    return static_cast<FontStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b)
{
    return static_cast<FontStyles>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr FontStyles operator~(FontStyles a)
{
    return static_cast<FontStyles>(~static_cast<unsigned>(a) & 0xFu);
}
constexpr FontStyles& operator|=(FontStyles& a, FontStyles b) { return a = a | b; }
constexpr FontStyles& operator&=(FontStyles& a, FontStyles b) { return a = a & b; }
constexpr bool HasStyle(FontStyles set, FontStyles flag) { return (set & flag) == flag && flag != FontStyles::Normal; }

} // namespace engine::text
