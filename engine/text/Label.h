#pragma once

#include "engine/core/Math.h"
#include "engine/text/ColorGradient.h"
#include "engine/text/FontAsset.h"
#include "engine/text/FontStyles.h"
#include "engine/text/ParsedText.h"
#include "engine/text/SpriteAsset.h"
#include "engine/text/TextInfo.h"
#include "engine/text/TextLayoutSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ITextDisplay.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine::text
{

// A rich-text label: a graphic that lays its text out inside its rectangle.
//
// Layout is lazy: setters only mark the label changed, and the next read of layout results
// (GetTextInfo, preferred sizes, bounds, link hit tests) recomputes everything once. The rectangle
// is compared on every read, so a parent resize is picked up too. The colour and alpha are the
// graphic's (SetColor / SetAlpha); rich-text colour tags replace them per character.
//
// HavePropertiesChanged() stays true from a change until the mesh is built for drawing: by
// ForceMeshUpdate(), or by the label itself at LateUpdate. Code that bends the mesh (curved text)
// watches it, calls ForceMeshUpdate(), edits GetTextInfo().mesh and calls UpdateVertexData(); the
// edits last until the next change.
//
// Without a rectangle transform the rectangle is empty (every element wraps onto its own line).
class Label : public ui::Graphic, public ui::ILayoutElement, public ui::ITextDisplay
{
public:
    using HorizontalAlignment = TextLayoutSettings::HorizontalAlignment;
    using VerticalAlignment = TextLayoutSettings::VerticalAlignment;
    using OverflowMode = TextLayoutSettings::OverflowMode;

    static constexpr int NoCharacterLimit = 99999;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    // The widgets' view of a text label (input fields, dropdown captions): the source text.
    std::string GetDisplayedText() const override { return _text; }
    void SetDisplayedText(const std::string& text) override { SetText(text); }

    // Never null: a label without a font of its own reads FontAsset::Default().
    const std::shared_ptr<const FontAsset>& Font() const;
    void SetFont(std::shared_ptr<const FontAsset> font);
    // The material the glyphs are drawn with: the label's own instance once FontMaterial() made one,
    // else the font's shared material (a change to it shows on every label of the font).
    const std::shared_ptr<ui::Material>& FontSharedMaterial() const;
    // The label's own copy of its font's material, made on first use; changing it touches no other
    // label. A new font drops the copy.
    const std::shared_ptr<ui::Material>& FontMaterial();
    bool HasFontMaterialInstance() const { return _fontMaterial != nullptr; }
    const std::shared_ptr<const SpriteAsset>& GetSpriteAsset() const { return _spriteAsset; }
    void SetSpriteAsset(std::shared_ptr<const SpriteAsset> sprites);

    // The size set for the label (what percent/em/relative size tags refer to without auto-sizing).
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    // The size the current layout uses: FontSize(), or the auto-sized one.
    float CurrentFontSize() const;
    FontStyles FontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyles style);

    HorizontalAlignment GetHorizontalAlignment() const { return _horizontalAlignment; }
    void SetHorizontalAlignment(HorizontalAlignment alignment);
    VerticalAlignment GetVerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(VerticalAlignment alignment);
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);

    bool EnableWordWrapping() const { return _enableWordWrapping; }
    void SetEnableWordWrapping(bool enable);
    OverflowMode GetOverflowMode() const { return _overflowMode; }
    void SetOverflowMode(OverflowMode mode);

    // Auto-sizing picks the largest size from fontSizeMax down to fontSizeMin, in steps of
    // TextLayout::AutoSizeStep, at which the text fits the rectangle; absolute size tags shrink
    // along by CurrentFontSize() / fontSizeMax.
    bool EnableAutoSizing() const { return _enableAutoSizing; }
    void SetEnableAutoSizing(bool enable);
    float FontSizeMin() const { return _fontSizeMin; }
    void SetFontSizeMin(float size);
    float FontSizeMax() const { return _fontSizeMax; }
    void SetFontSizeMax(float size);

    bool RichText() const { return _richText; }
    void SetRichText(bool enable);
    // Hundredths of an em added after every element / between lines.
    float CharacterSpacing() const { return _characterSpacing; }
    void SetCharacterSpacing(float spacing);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    // Elements from this index on are laid out but not drawn.
    int MaxVisibleCharacters() const { return _maxVisibleCharacters; }
    void SetMaxVisibleCharacters(int count);

    bool EnableVertexGradient() const { return _enableVertexGradient; }
    void SetEnableVertexGradient(bool enable);
    const ColorGradient& GetColorGradient() const { return _colorGradient; }
    void SetColorGradient(const ColorGradient& gradient);

    // Left, top, right, bottom insets of the text area.
    Vector4 Margins() const { return _margins; }
    void SetMargins(Vector4 margins);

    // Layout results (each lays out first when something changed).
    const TextInfo& GetTextInfo() const;
    // The same, for code that edits the mesh before UpdateVertexData().
    TextInfo& GetTextInfo();
    const ParsedText& GetParsed() const;
    std::string GetParsedText() const;
    // Around the visible quads, in local space.
    Rect Bounds() const { return GetTextInfo().bounds; }
    // Size of the visible quads' box (rendered width, height).
    Vector2 GetRenderedValues() const { return GetTextInfo().bounds.Size(); }

    // Preferred sizes measure at FontSize(), or at fontSizeMax when auto-sizing (the size the text
    // would like, not the one it was squeezed to), and ignore maxVisibleCharacters and overflow.
    // Width of the widest line without wrapping, plus the horizontal margins.
    float PreferredWidth() const override;
    // Height of all lines wrapped at the rectangle's width, plus the vertical margins.
    float PreferredHeight() const override;
    // The size the text needs when lines may be `width` wide (margins included); `height` is accepted
    // for symmetry and does not constrain anything.
    Vector2 GetPreferredValues() const;
    Vector2 GetPreferredValues(float width, float height) const;
    Vector2 GetPreferredValues(std::string_view text, float width, float height) const;

    bool HavePropertiesChanged() const;
    // Lays out now and marks the mesh built (drops mesh edits).
    void ForceMeshUpdate();
    // Tells the renderer the mesh of GetTextInfo() was edited.
    void UpdateVertexData() { SetAllDirty(); }
    // Grows with every new layout.
    unsigned long long LayoutVersion() const { return _layoutVersion; }

protected:
    void LateUpdate() override;
    void OnColorChanged() override { Changed(false); }

private:
    // `resizes`: the change may change the preferred size, so the layout above must be rebuilt.
    template <class T>
    void Set(T& field, T value, bool resizes = true)
    {
        if (!(field == value))
        {
            field = std::move(value);
            Changed(resizes);
        }
    }
    void Changed(bool resizes);
    void EnsureLayout() const;
    Rect CurrentRect() const;
    TextLayoutSettings Settings(const Rect& rect, float fontSize, float absoluteScale) const;
    ParsedText ParseText(std::string_view text) const;
    float LayoutBaseSize() const { return _enableAutoSizing ? _fontSizeMax : _fontSize; }

    std::string _text;
    std::shared_ptr<const FontAsset> _font;
    std::shared_ptr<ui::Material> _fontMaterial; // the label's own instance, or null
    std::shared_ptr<const SpriteAsset> _spriteAsset;
    float _fontSize = 36;
    FontStyles _fontStyle = FontStyles::Normal;
    HorizontalAlignment _horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment _verticalAlignment = VerticalAlignment::Top;
    bool _enableWordWrapping = true;
    OverflowMode _overflowMode = OverflowMode::Overflow;
    bool _enableAutoSizing = false;
    float _fontSizeMin = 18;
    float _fontSizeMax = 72;
    bool _richText = true;
    float _characterSpacing = 0;
    float _lineSpacing = 0;
    int _maxVisibleCharacters = NoCharacterLimit;
    bool _enableVertexGradient = false;
    ColorGradient _colorGradient;
    Vector4 _margins;

    // Caches of the lazy layout (filled by const reads).
    mutable bool _dirty = true;
    mutable bool _propertiesChanged = true;
    mutable Rect _layoutRect;
    // The transform's geometry version when its rectangle was last found equal to _layoutRect.
    mutable unsigned long long _checkedGeometryVersion = ~0ull;
    mutable ParsedText _parsed;
    // _parsed no longer matches the text or the rich-text switch (a relayout for a new rectangle or
    // font size reuses it).
    mutable bool _parseStale = true;
    mutable TextInfo _textInfo;
    mutable float _preferredWidth = 0;
    mutable float _preferredHeight = 0;
    // The preferred sizes depend on the text, the font, the sizes and spacings, the margins and the
    // rectangle's width only: a change that cannot resize the text (colour, alignment, visible count)
    // or a new rectangle of the same width keeps them. Set by every resizing change; the width and
    // font they were measured with are compared on each layout.
    mutable bool _measureStale = true;
    mutable float _measuredWidth = 0;
    mutable const FontAsset* _measuredFont = nullptr;
    mutable unsigned long long _layoutVersion = 0;
};

} // namespace engine::text
