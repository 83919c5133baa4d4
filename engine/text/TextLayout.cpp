/*
 * Turns parsed text into positioned elements, lines and a quad mesh for a label. RunPass measures
 * the elements at one base size, lets BreakLines split them into lines and sums up the extent. The
 * plain measuring calls return that extent, and FindAutoSize repeats the pass in a binary search
 * over font sizes. Build runs one pass, then cuts what overflows, places lines and quads, and
 * emits the vertices. Its stages share the pass and the pen positions and depend on their order,
 * since cutting rewrites lines, measurements and visibility that placement then reads.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/DefaultFontMetrics.h"
#include "engine/text/FontAsset.h"
#include "engine/text/SpriteAsset.h"

#include <algorithm>
#include <cmath>

namespace engine::text
{
namespace
{

// Room for float error when comparing widths against the area (a line that fits exactly must fit).
constexpr float FitEpsilon = 1e-3f;
// A single code point, so an ellipsis can take over one existing element and the element count
// never changes.
constexpr char32_t Ellipsis = U'\u2026';

using ElementType = ParsedCharacter::ElementType;

// A carriage return is not a break here but a blank, so a CR LF pair ends one line and the CR adds
// nothing to the line's visible width.
bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\u2028'; }
bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u00A0' || (c >= U'\u2000' && c <= U'\u200B') || c == U'\u3000'
        || c == U'\r';
}
// Blanks where a line may end (the no-break space keeps its neighbours together).
bool IsBreakingBlank(char32_t c) { return IsBlank(c) && c != U'\u00A0'; }

// Per-element measurements at one base size.
struct Measured
{
    // The resolved size of this element. The advance, spacing and vertical values below are
    // already multiplied by it.
    float size = 0;
    float advance = 0; // glyph width
    float spacing = 0; // extra room after it
    float ascender = 0, descender = 0, lineHeight = 0;
    // Blanks move the pen but are not drawn, and a line's width stops before trailing ones.
    bool blank = false;
    bool lineBreak = false;
    // A line may break in front of a wide element, even with no blank there.
    bool wide = false;
    bool breakAfter = false;
};

// A run of consecutive elements, both ends inclusive. A line break belongs to the line it ends,
// and an empty line has last equal to first - 1.
struct Line
{
    int first = 0;
    int last = -1;
    float width = 0;
    float ascender = 0, descender = 0, lineHeight = 0;
};

// The result of one layout at one base size. Build later edits the lines and measurements in place
// when it cuts, so maxWidth and height keep describing the uncut text.
struct Pass
{
    std::vector<Measured> measured;
    std::vector<Line> lines;
    float maxWidth = 0;
    float height = 0;
    float lineGap = 0; // the lineSpacing extra, in pixels
    bool wrapped = false; // some line ended for lack of room
};

// Falls back to the default font when the settings name none. The result is a reference, so the
// font has to outlive the layout call.
const IFontMetrics& MetricsOf(const TextLayoutSettings& settings)
{
    return (settings.font ? *settings.font : *FontAsset::Default()).Metrics();
}

// The font's vertical metrics per unit of size (read once per pass, not per element).
struct VerticalMetrics
{
    float ascender, descender, lineHeight;
    explicit VerticalMetrics(const IFontMetrics& font)
        : ascender(font.Ascender()), descender(font.Descender()), lineHeight(font.LineHeight())
    {
    }
};

// Resolves the element's own size first, since each other measure is a multiple of it. The label's
// style flags are merged with those from the tags because the glyph advance depends on the
// combined style.
Measured MeasureElement(const ParsedCharacter& element, const TextLayoutSettings& settings, const IFontMetrics& font,
                        const VerticalMetrics& vertical, float baseSize)
{
    Measured m;
    m.size = element.style.size.Resolve(baseSize, settings.absoluteSizeScale);
    FontStyles style = settings.fontStyle | element.style.fontStyle;
    m.ascender = vertical.ascender * m.size;
    m.descender = vertical.descender * m.size;
    m.lineHeight = vertical.lineHeight * m.size;
    if (element.elementType == ElementType::Sprite)
    {
        // A sprite is a square, so its width equals its ascender-to-descender height: with 0.9 and
        // -0.3 per unit at size 20, it is 24 wide.
        m.advance = (vertical.ascender - vertical.descender) * m.size;
        m.wide = true;
    }
    else
    {
        char32_t c = element.codePoint;
        m.lineBreak = IsLineBreak(c);
        m.blank = IsBlank(c);
        // A line break takes no width and no spacing, whatever advance the font has for that code
        // point.
        m.advance = m.lineBreak ? 0.0f : font.Advance(c, style) * m.size;
        m.wide = DefaultFontMetrics::IsWide(c);
        m.breakAfter = c == U'-' || m.wide || IsBreakingBlank(c);
    }
    // Character spacing is in hundredths of the element's size: 10 at size 40 adds 4. It therefore
    // scales along with the text when auto-sizing.
    m.spacing = m.lineBreak ? 0.0f : settings.characterSpacing / 100.0f * m.size;
    return m;
}

// Greedy line breaking. A line ends at a line break; with wrapping, before the element that would
// stick out past `width`: at the last break opportunity of the line, else right there (a word
// longer than the line is cut). Blanks at the end of a line never force a break (they hang).
std::vector<Line> BreakLines(const std::vector<Measured>& m, float width, bool wrap, bool& wrapped)
{
    // With advances of 10, no spacing and a width of 30, "ab cd" reaches pen 30 after the blank
    // and records a break at 3. The 'c' would end at 40, so the first line is elements 0 to 2,
    // hanging blank included, and the next starts at 3. In "abcd" no break was recorded, so the
    // line is cut right before 'd'.
    std::vector<Line> lines;
    wrapped = false;
    const int n = static_cast<int>(m.size());
    int lineStart = 0;
    while (lineStart < n)
    {
        float pen = 0;
        // Index of the element that would start the next line, or -1 while the line offers no
        // place to break.
        int lastBreak = -1;
        int end = n; // one past the line's last element
        int next = n;
        for (int j = lineStart; j < n; ++j)
        {
            const Measured& e = m[static_cast<size_t>(j)];
            if (e.lineBreak)
            {
                end = j + 1;
                next = j + 1;
                break;
            }
            // Handled before the width test, so a blank past the edge never wraps. A no-break
            // space comes through here too but records no break, which keeps the words around it
            // on one line.
            if (e.blank)
            {
                pen += e.advance + e.spacing;
                if (e.breakAfter)
                    lastBreak = j + 1;
                continue;
            }
            // The break lies before this element, so it has to be recorded ahead of the width test
            // below. It is skipped at the line start, where it would give an empty line.
            if (e.wide && j > lineStart)
                lastBreak = j;
            // Requiring j > lineStart leaves at least one element on each line. Without it, an
            // area narrower than one glyph would never advance lineStart and the outer loop would
            // not end. The spacing after the element is left out of the test, since nothing
            // follows it at the edge.
            if (wrap && j > lineStart && pen + e.advance > width + FitEpsilon)
            {
                int at = lastBreak > lineStart ? lastBreak : j;
                end = at;
                next = at;
                wrapped = true;
                break;
            }
            pen += e.advance + e.spacing;
            if (e.breakAfter)
                lastBreak = j + 1;
        }
        lines.push_back(Line{lineStart, end - 1});
        lineStart = next;
    }
    // A text ending in a line break has an empty last line.
    if (n > 0 && m.back().lineBreak)
        lines.push_back(Line{n, n - 1});
    return lines;
}

// Breaks and measures lines at one base size.
Pass RunPass(const ParsedText& text, const TextLayoutSettings& settings, float baseSize, float width)
{
    Pass pass;
    const IFontMetrics& font = MetricsOf(settings);
    const VerticalMetrics vertical(font);
    pass.measured.reserve(text.characters.size());
    for (const ParsedCharacter& element : text.characters)
        pass.measured.push_back(MeasureElement(element, settings, font, vertical, baseSize));
    // An infinite width means no limit, so only line breaks end lines then.
    bool wrap = settings.enableWordWrapping && std::isfinite(width);
    pass.lines = BreakLines(pass.measured, width, wrap, pass.wrapped);
    // Line spacing is in hundredths of the base size, not of the sizes set by tags: 20 at base
    // size 30 adds 6 between lines.
    pass.lineGap = settings.lineSpacing / 100.0f * baseSize;

    for (size_t k = 0; k < pass.lines.size(); ++k)
    {
        Line& line = pass.lines[k];
        float pen = 0;
        // The first element replaces the zero defaults instead of being compared with them, so a
        // line's extents come from its own elements only. The line break counts as one of them, so
        // a line holding nothing else still has a height.
        bool any = false;
        for (int j = line.first; j <= line.last; ++j)
        {
            const Measured& e = pass.measured[static_cast<size_t>(j)];
            // Blanks advance the pen without widening the line, so inner blanks count once
            // something visible follows and trailing ones do not.
            if (!e.blank && !e.lineBreak)
                line.width = std::max(line.width, pen + e.advance);
            pen += e.advance + e.spacing;
            if (!any || e.ascender > line.ascender)
                line.ascender = e.ascender;
            if (!any || e.descender < line.descender)
                line.descender = e.descender;
            if (!any || e.lineHeight > line.lineHeight)
                line.lineHeight = e.lineHeight;
            any = true;
        }
        // Reached for the empty line that follows a final line break, as any other line holds at
        // least one element.
        if (!any)
        {
            // An empty line takes the size of the line break before it (or the base size).
            Measured e = line.first > 0 ? pass.measured[static_cast<size_t>(line.first - 1)]
                                        : Measured{baseSize, 0, 0, font.Ascender() * baseSize,
                                                   font.Descender() * baseSize, font.LineHeight() * baseSize};
            line.ascender = e.ascender;
            line.descender = e.descender;
            line.lineHeight = e.lineHeight;
        }
        pass.maxWidth = std::max(pass.maxWidth, line.width);
        // The gap goes between lines, not after the last: three lines of 12 with a gap of 6 make
        // 48.
        pass.height += line.lineHeight + (k > 0 ? pass.lineGap : 0.0f);
    }
    return pass;
}

struct Area
{
    float left, right, bottom, top;
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

// Margins are read as x left, y top, z right and w bottom, with y growing upwards. A rect from x
// -50, 100 wide, with left margin 5 and right margin 10 gives left -45, right 40 and width 85.
// Nothing is clamped, so margins larger than the rect give a negative width or height.
Area AreaOf(const TextLayoutSettings& s)
{
    return Area{s.rect.x + s.margins.x, s.rect.x + s.rect.width - s.margins.z, s.rect.y + s.margins.w,
                s.rect.y + s.rect.height - s.margins.y};
}

// A zero reference size gives a factor of 1 rather than a division by zero.
float AutoScale(float size, float reference) { return reference > 0 ? size / reference : 1.0f; }

} // namespace

Vector2 TextLayout::Measure(const ParsedText& text, const TextLayoutSettings& settings, float availableWidth)
{
    return MeasureExtent(text, settings, availableWidth).size;
}

// Measures against availableWidth and ignores the rect, margins and overflow mode of the settings.
// The width and the wrapped flag are returned with the size, so a caller can see under which limit
// it was obtained.
TextLayout::Extent TextLayout::MeasureExtent(const ParsedText& text, const TextLayoutSettings& settings,
                                             float availableWidth)
{
    Pass pass = RunPass(text, settings, settings.fontSize, availableWidth);
    return Extent{{pass.maxWidth, pass.height}, availableWidth, pass.wrapped};
}

// Returns the largest stepped size whose text fits the area in both directions, or the minimum
// when not even that fits. Negative bounds are raised to 0, and a maximum below the minimum is
// raised to it.
float TextLayout::FindAutoSize(const ParsedText& text, const TextLayoutSettings& settings, float fontSizeMin,
                               float fontSizeMax)
{
    fontSizeMin = std::max(0.0f, fontSizeMin);
    fontSizeMax = std::max(fontSizeMin, fontSizeMax);
    Area area = AreaOf(settings);
    // Capped so that an absurd range cannot overflow the step count (the search is logarithmic anyway).
    const float range = std::min((fontSizeMax - fontSizeMin) / AutoSizeStep, 1e6f);
    // The small subtraction keeps float noise from adding a step: a range of 20.00003 still gives
    // 20 steps. Equal bounds give 0 steps, leaving the minimum as the only candidate.
    const int steps = static_cast<int>(std::ceil(range - 1e-4f));
    // Step 0 is the maximum and sizes fall from there. The last step returns the minimum itself,
    // even when the range is not a whole number of steps.
    auto sizeAt = [&](int k) { return k >= steps ? fontSizeMin : fontSizeMax - static_cast<float>(k) * AutoSizeStep; };
    auto fits = [&](float size) {
        TextLayoutSettings trial = settings;
        trial.fontSize = size;
        // Absolute tag sizes shrink in proportion to the trial: at 36 with a maximum of 72 their
        // scale is halved. Build repeats the winning trial only if its settings carry both this
        // size and the matching scale.
        trial.absoluteSizeScale = settings.absoluteSizeScale * AutoScale(size, fontSizeMax);
        Pass pass = RunPass(text, trial, size, area.Width());
        return pass.maxWidth <= area.Width() + FitEpsilon && pass.height <= area.Height() + FitEpsilon;
    };
    // Every measure scales with the size and greedy breaking never needs more lines in relatively
    // more room, so "fits" is monotone over the steps: binary search for the first step that fits.
    int lo = 0, hi = steps;
    // Testing the smallest size first sets up the search invariant that sizeAt(hi) fits.
    if (!fits(sizeAt(hi)))
        return fontSizeMin;
    // With 10 steps and step 3 the first that fits, mid runs 5 (fits), 2 (fails), 4 (fits), 3
    // (fits), and lo ends at 3.
    while (lo < hi)
    {
        int mid = (lo + hi) / 2;
        if (fits(sizeAt(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    return sizeAt(lo);
}

// Positions the text in the label's rect. Elements that are cut or hidden stay in characterInfo,
// so its indices match text.characters throughout. The optional extent receives the uncut
// measurements of the same pass, which spares the caller a second one.
TextInfo TextLayout::Build(const ParsedText& text, const TextLayoutSettings& settings, Extent* extent)
{
    TextInfo info;
    info.fontSize = settings.fontSize;
    const IFontMetrics& font = MetricsOf(settings);
    const Area area = AreaOf(settings);
    Pass pass = RunPass(text, settings, settings.fontSize, area.Width());
    if (extent)
        *extent = Extent{{pass.maxWidth, pass.height}, area.Width(), pass.wrapped};
    const int n = static_cast<int>(text.characters.size());

    info.characterInfo.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const ParsedCharacter& element = text.characters[static_cast<size_t>(i)];
        const Measured& m = pass.measured[static_cast<size_t>(i)];
        CharacterInfo& c = info.characterInfo[static_cast<size_t>(i)];
        c.character = element.codePoint;
        c.index = element.sourceIndex;
        c.elementType = element.elementType;
        c.spriteIndex = element.spriteIndex;
        if (element.elementType == ElementType::Sprite)
        {
            ++info.spriteCount;
            // Only sprites without an index are looked up by name. An unknown name leaves -1, and
            // the element still takes up its square.
            if (c.spriteIndex < 0 && settings.spriteAsset)
                c.spriteIndex = settings.spriteAsset->IndexOf(element.spriteName);
        }
        c.pointSize = m.size;
        c.style = settings.fontStyle | element.style.fontStyle;
        // Tags pick the red, green and blue; the label's own alpha always multiplies in, so that
        // fading a label fades its coloured words too.
        Color tagged = element.style.color ? *element.style.color : settings.color.WithAlpha(1);
        // An alpha tag replaces the alpha a colour tag brought. The fallback colour above starts
        // at alpha 1 because the label's alpha is multiplied in below: with a label alpha of 0.5,
        // untagged text gets 0.5 and text tagged with alpha 0.5 gets 0.25.
        if (element.style.alpha)
            tagged.a = *element.style.alpha;
        c.color = tagged.WithAlpha(tagged.a * settings.color.a);
        c.linkIndex = element.style.linkIndex;
        // A character with no advance is not drawn, as its quad would have no width.
        c.isVisible = element.elementType == ElementType::Sprite || (!m.blank && !m.lineBreak && m.advance > 0);
    }

    // Overflow: which lines are kept vertically. The first line always stays, so that a label
    // that is too small still shows something.
    const bool cutting = settings.overflowMode != TextLayoutSettings::OverflowMode::Overflow;
    size_t keptLines = pass.lines.size();
    if (cutting && !pass.lines.empty())
    {
        float height = 0;
        keptLines = 0;
        for (size_t k = 0; k < pass.lines.size(); ++k)
        {
            // Adds up heights as RunPass does. Three lines of 12 without a gap in a height of 30
            // reach 12, 24 and 36, so two are kept.
            height += pass.lines[k].lineHeight + (k > 0 ? pass.lineGap : 0.0f);
            if (k > 0 && height > area.Height() + FitEpsilon)
                break;
            keptLines = k + 1;
        }
    }

    // Pen positions relative to each line's start.
    std::vector<float> pen(static_cast<size_t>(n), 0.0f);
    for (const Line& line : pass.lines)
    {
        float x = 0;
        for (int j = line.first; j <= line.last; ++j)
        {
            pen[static_cast<size_t>(j)] = x;
            const Measured& m = pass.measured[static_cast<size_t>(j)];
            x += m.advance + m.spacing;
        }
    }

    // Horizontal cuts and ellipses. A cut line keeps the longest prefix whose right edge (plus the
    // ellipsis) fits; the element right after the kept prefix turns into the ellipsis.
    const bool useEllipsis = settings.overflowMode == TextLayoutSettings::OverflowMode::Ellipsis;
    struct EllipsisSlot
    {
        int at;
        float size;
        size_t line;
    };
    std::vector<EllipsisSlot> ellipses;
    // Shortens one line in place. With lastKept set, lines below were dropped, so in ellipsis mode
    // the line gets its ellipsis even if it fits by itself.
    auto cutLine = [&](size_t lineIndex, bool lastKept) {
        Line& line = pass.lines[lineIndex];
        const float limit = area.Width() + FitEpsilon;
        if (!lastKept && line.width <= limit)
            return;
        // The ellipsis takes the size of the line's last element, so it is no taller than the line
        // and the line's height stays valid. An empty line uses the element before it.
        int sizeFrom = std::clamp(line.last >= line.first ? line.last : line.first - 1, 0, std::max(0, n - 1));
        float size = n > 0 ? pass.measured[static_cast<size_t>(sizeFrom)].size : settings.fontSize;
        float ellipsisWidth = useEllipsis ? font.Advance(Ellipsis, settings.fontStyle) * size : 0.0f;
        int keep = line.first;
        float width = 0;
        for (int j = line.first; j <= line.last; ++j)
        {
            const Measured& m = pass.measured[static_cast<size_t>(j)];
            float right = pen[static_cast<size_t>(j)] + m.advance;
            bool ink = !m.blank && !m.lineBreak;
            // In a width of 50 with glyphs and ellipsis 10 wide, "abcdefgh" keeps "abcd": 'd' ends
            // at 40 and leaves room for 10 more, while 'e' ends at 50 and does not. Blanks pass
            // without a test and are trimmed below.
            if (ink && right + ellipsisWidth > limit)
                break;
            keep = j + 1;
            if (ink)
                width = right;
        }
        if (useEllipsis)
        {
            // Blanks before the ellipsis go too.
            while (keep > line.first && (pass.measured[static_cast<size_t>(keep - 1)].blank
                                         || pass.measured[static_cast<size_t>(keep - 1)].lineBreak))
                --keep;
            // The slot must be an existing element. It is used even when nothing else is kept, so
            // in a very narrow area the ellipsis alone may stick out.
            if (keep < n)
            {
                float x = 0;
                if (keep > line.first)
                {
                    const Measured& before = pass.measured[static_cast<size_t>(keep - 1)];
                    x = pen[static_cast<size_t>(keep - 1)] + before.advance + before.spacing;
                }
                // Happens only when the whole line fitted and lines below are dropped. An
                // over-wide line stops the loop above at one of its own elements, which then
                // serves as the slot.
                if (keep > line.last)
                {
                    // The slot is the first element of the next line: it moves up to this one.
                    line.last = keep;
                    // Giving the slot away keeps each element in one line. Otherwise the placement
                    // loop would visit it again and overwrite its position with that of the
                    // dropped line.
                    if (lineIndex + 1 < pass.lines.size())
                        pass.lines[lineIndex + 1].first = keep + 1;
                }
                pen[static_cast<size_t>(keep)] = x;
                width = x + ellipsisWidth;
                ellipses.push_back(EllipsisSlot{keep, size, lineIndex});
                keep += 1;
            }
        }
        // Alignment below uses this shortened width, so a centred or right-aligned line is placed
        // by what remains of it.
        line.width = width;
        for (int j = keep; j <= line.last; ++j)
            info.characterInfo[static_cast<size_t>(j)].isVisible = false;
        info.isTruncated = true;
    };

    if (cutting && !pass.lines.empty())
    {
        const bool dropsLines = keptLines < pass.lines.size();
        for (size_t k = 0; k < keptLines; ++k)
            cutLine(k, dropsLines && k + 1 == keptLines);
        if (dropsLines)
        {
            info.isTruncated = true;
            // Starts after the last kept line's current end, which cutLine may have moved to
            // include the ellipsis slot.
            for (int j = pass.lines[keptLines - 1].last + 1; j < n; ++j)
                info.characterInfo[static_cast<size_t>(j)].isVisible = false;
        }
    }
    // Turns the slots into ordinary measured characters so that placement and mesh need no special
    // case. This runs after the cuts, which read the original measurements. The source index,
    // colour and link of the replaced element stay.
    for (const EllipsisSlot& slot : ellipses)
    {
        CharacterInfo& c = info.characterInfo[static_cast<size_t>(slot.at)];
        Measured& m = pass.measured[static_cast<size_t>(slot.at)];
        c.character = Ellipsis;
        c.elementType = ElementType::Character;
        c.spriteIndex = -1;
        c.pointSize = slot.size;
        m = Measured{};
        m.size = slot.size;
        m.advance = font.Advance(Ellipsis, settings.fontStyle) * slot.size;
        m.ascender = font.Ascender() * slot.size;
        m.descender = font.Descender() * slot.size;
        m.lineHeight = font.LineHeight() * slot.size;
        c.isVisible = true;
    }

    // Vertical placement of the kept block.
    float blockHeight = 0;
    // Only kept lines count, so alignment centres or lowers what is actually shown.
    for (size_t k = 0; k < keptLines; ++k)
        blockHeight += pass.lines[k].lineHeight + (k > 0 ? pass.lineGap : 0.0f);
    float top = area.top;
    switch (settings.verticalAlignment)
    {
    case TextLayoutSettings::VerticalAlignment::Top:
        break;
    case TextLayoutSettings::VerticalAlignment::Middle:
        // Half the block goes above the area's centre: from -50 to 50 with a block of 40, the top
        // is 20.
        top = (area.top + area.bottom) * 0.5f + blockHeight * 0.5f;
        break;
    case TextLayoutSettings::VerticalAlignment::Bottom:
        top = area.bottom + blockHeight;
        break;
    }

    bool anyVisible = false;
    Vector2 boundsMin, boundsMax;
    info.lineInfo.reserve(pass.lines.size());
    // Dropped lines are placed as well, below the kept block, and appear in lineInfo with no
    // visible characters.
    for (size_t k = 0; k < pass.lines.size(); ++k)
    {
        const Line& line = pass.lines[k];
        if (k > 0)
            top -= pass.lineGap;
        LineInfo out;
        out.firstCharacterIndex = line.first;
        out.lastCharacterIndex = line.last;
        out.characterCount = line.last - line.first + 1;
        out.width = line.width;
        out.lineHeight = line.lineHeight;
        out.ascender = top;
        // Y grows upwards, so each step down subtracts. With top 20, ascender 9, descender -3 and
        // line height 14, the baseline is 11, the descender 8 and the next line starts at 6 before
        // the gap.
        out.baseline = top - line.ascender;
        out.descender = out.baseline + line.descender;
        // The gap of a line sits under its descender.
        top -= line.lineHeight;
        switch (settings.horizontalAlignment)
        {
        case TextLayoutSettings::HorizontalAlignment::Left:
            out.left = area.left;
            break;
        case TextLayoutSettings::HorizontalAlignment::Center:
            // The width excludes trailing blanks, so hanging ones do not pull the text off centre.
            // A line wider than the area overhangs equally on both sides.
            out.left = area.left + (area.Width() - line.width) * 0.5f;
            break;
        case TextLayoutSettings::HorizontalAlignment::Right:
            out.left = area.right - line.width;
            break;
        }

        for (int j = line.first; j <= line.last; ++j)
        {
            CharacterInfo& c = info.characterInfo[static_cast<size_t>(j)];
            const Measured& m = pass.measured[static_cast<size_t>(j)];
            c.lineNumber = static_cast<int>(k);
            // Elements of different sizes on a line share its baseline, while each quad uses its
            // own ascender and descender. Spacing moves the pen but does not widen the quad.
            c.origin = out.left + pen[static_cast<size_t>(j)];
            c.xAdvance = c.origin + m.advance + m.spacing;
            c.baseLine = out.baseline;
            c.ascender = out.baseline + m.ascender;
            c.descender = out.baseline + m.descender;
            c.bottomLeft = {c.origin, c.descender, 0};
            c.topLeft = {c.origin, c.ascender, 0};
            c.topRight = {c.origin + m.advance, c.ascender, 0};
            c.bottomRight = {c.origin + m.advance, c.descender, 0};
            // Compares the element's index, so blanks and line breaks count towards the limit. It
            // acts after line breaking and alignment, so raising the limit step by step reveals
            // text without moving it.
            if (j >= settings.maxVisibleCharacters)
                c.isVisible = false;
            if (c.isVisible)
            {
                ++out.visibleCharacterCount;
                Vector2 lo{c.bottomLeft.x, c.bottomLeft.y}, hi{c.topRight.x, c.topRight.y};
                // The first visible quad seeds the bounds. Comparing it with the zero defaults
                // would stretch them to the origin.
                boundsMin = anyVisible ? Vector2{std::min(boundsMin.x, lo.x), std::min(boundsMin.y, lo.y)} : lo;
                boundsMax = anyVisible ? Vector2{std::max(boundsMax.x, hi.x), std::max(boundsMax.y, hi.y)} : hi;
                anyVisible = true;
            }
        }
        info.lineInfo.push_back(out);
    }
    if (anyVisible)
        info.bounds = Rect{boundsMin.x, boundsMin.y, boundsMax.x - boundsMin.x, boundsMax.y - boundsMin.y};

    // The mesh, with the gradient applied per quad.
    size_t visible = 0;
    for (const CharacterInfo& c : info.characterInfo)
        visible += c.isVisible ? 1 : 0;
    info.mesh.vertices.reserve(visible * 4);
    info.mesh.colors.reserve(visible * 4);
    for (CharacterInfo& c : info.characterInfo)
    {
        if (!c.isVisible)
            continue;
        // Taken before the insert, so it is the index of this quad's first vertex: 0, 4, 8 and so
        // on for the drawn elements.
        c.vertexIndex = static_cast<int>(info.mesh.vertices.size());
        info.mesh.vertices.insert(info.mesh.vertices.end(), {c.bottomLeft, c.topLeft, c.topRight, c.bottomRight});
        auto tint = [&](Color corner) {
            if (!settings.enableVertexGradient)
                return c.color;
            // Multiplies each channel, alpha included, so a white corner leaves the element's
            // colour as it is. The result goes to the mesh only.
            return Color{c.color.r * corner.r, c.color.g * corner.g, c.color.b * corner.b, c.color.a * corner.a};
        };
        const ColorGradient& g = settings.colorGradient;
        // The corner order has to match the vertices inserted above, or the gradient would turn on
        // the quad.
        info.mesh.colors.insert(info.mesh.colors.end(),
                                {tint(g.bottomLeft), tint(g.topLeft), tint(g.topRight), tint(g.bottomRight)});
    }

    // Link ranges carry over unchanged because cutting replaces or hides elements but removes
    // none. The link text stays complete even where the label shows less.
    info.linkInfo.reserve(text.links.size());
    for (const ParsedLink& link : text.links)
        info.linkInfo.push_back(LinkInfo{link.id, link.text, link.firstCharacterIndex, link.length});
    info.characterCount = n;
    info.lineCount = static_cast<int>(info.lineInfo.size());
    info.linkCount = static_cast<int>(info.linkInfo.size());
    return info;
}

} // namespace engine::text
