/*
 * Keeps a label's text, its layout and its preferred sizes in step while doing as little work as
 * possible. Setters store a value and raise flags through Changed; EnsureLayout, called by the
 * reads of layout results, then parses, picks a size, builds the mesh and measures, skipping the
 * steps whose inputs did not change. Separate flags are needed because the steps depend on
 * different inputs: _parseStale on the text, _measureStale on what can resize it, _dirty on
 * everything set. _propertiesChanged outlives the layout, so that code watching the mesh still
 * learns of a change after some read has laid it out.
 */
#include "engine/text/Label.h"

#include "engine/text/RichTextParser.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace engine::text
{
namespace
{

// Sizes and spacings from callers: NaN and infinities would poison every position.
float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Equal as stored (tells 0 from -0, and a NaN equals itself).
bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

} // namespace

void Label::SetText(std::string text)
{
    // Compared before Set moves the text away. The flag is only ever raised here, so an earlier
    // change that has not been parsed yet is not forgotten when the same text is set twice.
    _parseStale = _parseStale || text != _text;
    Set(_text, std::move(text));
}

const std::shared_ptr<const FontAsset>& Label::Font() const { return _font ? _font : FontAsset::Default(); }

void Label::SetFont(std::shared_ptr<const FontAsset> font)
{
    // The instance was cloned from the old font's material, so it must not outlive that font. The
    // test comes first because the next statement moves `font` away.
    if (font != _font)
        _fontMaterial.reset();
    Set(_font, std::move(font));
}

const std::shared_ptr<ui::Material>& Label::FontSharedMaterial() const
{
    return _fontMaterial ? _fontMaterial : Font()->SharedMaterial();
}

const std::shared_ptr<ui::Material>& Label::FontMaterial()
{
    if (!_fontMaterial)
    {
        _fontMaterial = Font()->SharedMaterial()->Clone();
        _fontMaterial->SetName(_fontMaterial->Name() + " (Instance)");
    }
    return _fontMaterial;
}
void Label::SetSpriteAsset(std::shared_ptr<const SpriteAsset> sprites) { Set(_spriteAsset, std::move(sprites)); }
// A NaN or infinite size keeps the current one, and a negative size becomes 0: on a label of size
// 24, NaN leaves 24 and -5 gives 0.
void Label::SetFontSize(float size) { Set(_fontSize, std::max(0.0f, Finite(size, _fontSize))); }
void Label::SetFontStyle(FontStyles style) { Set(_fontStyle, style); }
// Alignment moves the glyphs without changing the room they need, so `false` keeps the measured
// sizes and spares the surrounding layout a rebuild.
void Label::SetHorizontalAlignment(HorizontalAlignment alignment) { Set(_horizontalAlignment, alignment, false); }
void Label::SetVerticalAlignment(VerticalAlignment alignment) { Set(_verticalAlignment, alignment, false); }
void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    SetHorizontalAlignment(horizontal);
    SetVerticalAlignment(vertical);
}
void Label::SetEnableWordWrapping(bool enable) { Set(_enableWordWrapping, enable); }
void Label::SetOverflowMode(OverflowMode mode) { Set(_overflowMode, mode); }
void Label::SetEnableAutoSizing(bool enable) { Set(_enableAutoSizing, enable); }
void Label::SetFontSizeMin(float size) { Set(_fontSizeMin, std::max(0.0f, Finite(size, _fontSizeMin))); }
void Label::SetFontSizeMax(float size) { Set(_fontSizeMax, std::max(0.0f, Finite(size, _fontSizeMax))); }
void Label::SetRichText(bool enable)
{
    _parseStale = _parseStale || enable != _richText;
    Set(_richText, enable);
}
void Label::SetCharacterSpacing(float spacing) { Set(_characterSpacing, Finite(spacing, 0.0f)); }
void Label::SetLineSpacing(float spacing) { Set(_lineSpacing, Finite(spacing, 0.0f)); }
void Label::SetMaxVisibleCharacters(int count) { Set(_maxVisibleCharacters, std::max(0, count), false); }
void Label::SetEnableVertexGradient(bool enable) { Set(_enableVertexGradient, enable, false); }
void Label::SetColorGradient(const ColorGradient& gradient) { Set(_colorGradient, gradient, false); }
void Label::SetMargins(Vector4 margins) { Set(_margins, margins); }

// Only raises flags and lays nothing out, so several setters in a row cost one layout at the next
// read. A change that cannot resize the text still redraws the label but leaves _measureStale as
// it was, which keeps an earlier resizing change pending.
void Label::Changed(bool resizes)
{
    _dirty = true;
    _propertiesChanged = true;
    SetAllDirty();
    if (resizes)
        _measureStale = true;
    if (resizes)
        if (ui::RectTransform* rect = GetRectTransform())
            ui::LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

Rect Label::CurrentRect() const
{
    const ui::RectTransform* rect = GetRectTransform();
    return rect ? rect->GetRect() : Rect{};
}

ParsedText Label::ParseText(std::string_view text) const
{
    return _richText ? RichTextParser::Parse(text) : RichTextParser::ParsePlain(text);
}

// Gathers the label's state for one layout or measuring pass. The font and sprite asset go in as
// raw pointers, so the result must not be kept beyond the time the label holds those assets.
TextLayoutSettings Label::Settings(const Rect& rect, float fontSize, float absoluteScale) const
{
    TextLayoutSettings s;
    s.font = Font().get();
    s.spriteAsset = _spriteAsset.get();
    s.fontSize = fontSize;
    s.absoluteSizeScale = absoluteScale;
    s.fontStyle = _fontStyle;
    s.color = GetColor();
    s.enableVertexGradient = _enableVertexGradient;
    s.colorGradient = _colorGradient;
    s.horizontalAlignment = _horizontalAlignment;
    s.verticalAlignment = _verticalAlignment;
    s.enableWordWrapping = _enableWordWrapping;
    s.overflowMode = _overflowMode;
    s.characterSpacing = _characterSpacing;
    s.lineSpacing = _lineSpacing;
    s.margins = _margins;
    s.rect = rect;
    s.maxVisibleCharacters = _maxVisibleCharacters;
    return s;
}

// Const because it fills only the mutable caches. Replacing _textInfo drops edits made to the
// mesh, and references handed out by GetTextInfo see the new content.
void Label::EnsureLayout() const
{
    Rect rect = CurrentRect();
    if (!_dirty && rect == _layoutRect)
        return;

    if (_parseStale)
    {
        _parsed = ParseText(_text);
        _parseStale = false;
    }
    float size = _fontSize;
    float absoluteScale = 1;
    if (_enableAutoSizing)
    {
        TextLayoutSettings probe = Settings(rect, _fontSizeMax, 1);
        size = TextLayout::FindAutoSize(_parsed, probe, _fontSizeMin, _fontSizeMax);
        // Absolute size tags were meant for the maximum size, so they shrink in proportion: a
        // maximum of 72 and a found size of 36 give 0.5. A maximum of 0 would divide by zero and
        // uses 1.
        absoluteScale = _fontSizeMax > 0 ? size / _fontSizeMax : 1.0f;
    }
    TextLayout::Extent built;
    _textInfo = TextLayout::Build(_parsed, Settings(rect, size, absoluteScale), &built);

    if (_measureStale || !SameBits(rect.width, _measuredWidth) || Font().get() != _measuredFont)
    {
        const float horizontalMargins = _margins.x + _margins.z;
        const float verticalMargins = _margins.y + _margins.w;
        const float available = rect.width - horizontalMargins;
        // Measures at the base size even when auto-sizing shrank the text; otherwise the preferred
        // size would follow the rectangle it is meant to determine.
        TextLayoutSettings base = Settings(rect, LayoutBaseSize(), 1);
        // The layout pass measured at the base size already when nothing was auto-sized and its
        // text area has exactly this width; a pass that wrapped no line measures the unlimited width.
        const bool sameAsBuilt = SameBits(size, LayoutBaseSize()) && absoluteScale == 1.0f
                              && SameBits(built.availableWidth, available);
        const TextLayout::Extent wrapped =
            sameAsBuilt ? built : TextLayout::MeasureExtent(_parsed, base, available);
        const Vector2 unlimited =
            wrapped.wrapped ? TextLayout::Measure(_parsed, base, TextLayout::NoLimit) : wrapped.size;
        // The margins were taken off for measuring and are added back here: a rectangle 200 wide
        // with side margins of 10 wraps at 180, and text whose longest line is 300 wide prefers
        // 320.
        _preferredWidth = unlimited.x + horizontalMargins;
        _preferredHeight = wrapped.size.y + verticalMargins;
        _measureStale = false;
        _measuredWidth = rect.width;
        _measuredFont = Font().get();
    }

    _layoutRect = rect;
    _dirty = false;
    // A rectangle change is noticed only by comparison, and storing the new rectangle above ends
    // that difference. Without this flag, a plain read after a resize would hide the change from
    // HavePropertiesChanged.
    _propertiesChanged = true;
    ++_layoutVersion;
}

float Label::CurrentFontSize() const { return GetTextInfo().fontSize; }

const TextInfo& Label::GetTextInfo() const
{
    EnsureLayout();
    return _textInfo;
}

TextInfo& Label::GetTextInfo()
{
    EnsureLayout();
    return _textInfo;
}

const ParsedText& Label::GetParsed() const
{
    EnsureLayout();
    return _parsed;
}

std::string Label::GetParsedText() const { return GetParsed().plainText; }

float Label::PreferredWidth() const
{
    EnsureLayout();
    return _preferredWidth;
}

float Label::PreferredHeight() const
{
    EnsureLayout();
    return _preferredHeight;
}

Vector2 Label::GetPreferredValues() const { return {PreferredWidth(), PreferredHeight()}; }

Vector2 Label::GetPreferredValues(float width, float height) const
{
    return GetPreferredValues(std::string_view(_text), width, height);
}

// Parses and measures from scratch without touching the label's caches, so asking about another
// text leaves the current layout alone. An infinite or NaN width means that lines are not limited.
Vector2 Label::GetPreferredValues(std::string_view text, float width, float /*height*/) const
{
    ParsedText parsed = ParseText(text);
    TextLayoutSettings base = Settings(CurrentRect(), LayoutBaseSize(), 1);
    const float horizontalMargins = _margins.x + _margins.z;
    float available = std::isfinite(width) ? width - horizontalMargins : TextLayout::NoLimit;
    Vector2 size = TextLayout::Measure(parsed, base, available);
    return {size.x + horizontalMargins, size.y + _margins.y + _margins.w};
}

bool Label::HavePropertiesChanged() const
{
    if (_dirty || _propertiesChanged)
        return true;
    // The rectangle is read again only when the transform's geometry moved on since it was last
    // found unchanged.
    const unsigned long long version = GetTransform().GeometryVersion();
    if (version == _checkedGeometryVersion)
        return false;
    // The version is not recorded on this path, so the answer stays true on later calls until a
    // layout takes over the new rectangle.
    if (CurrentRect() != _layoutRect)
        return true;
    _checkedGeometryVersion = GetTransform().GeometryVersion();
    return false;
}

void Label::ForceMeshUpdate()
{
    _dirty = true;
    EnsureLayout();
    // Must come after EnsureLayout, which raises the flag for every layout it makes.
    _propertiesChanged = false;
    SetAllDirty();
}

void Label::LateUpdate()
{
    // Stands in for the renderer's mesh build at the end of the frame.
    if (HavePropertiesChanged())
    {
        // Does nothing if a read has already laid the label out, so mesh edits made since then
        // survive.
        EnsureLayout();
        _propertiesChanged = false;
    }
}

} // namespace engine::text
