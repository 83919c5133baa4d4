/*
 * Turns label text into a flat list of styled elements in one forward pass. At each '<' the parser
 * looks for a complete tag, splits it into name, value and attributes, and applies it to its style
 * state: depth counters for b, i, u and s, stacks for size, colour and alpha, and one current
 * link. Each element takes a snapshot of that state when it is made. A tag that is refused must
 * leave the state untouched, because its '<' then becomes ordinary text and scanning goes on at
 * the next byte. Runs are built last, from the finished elements.
 */
#include "engine/text/RichTextParser.h"

#include "engine/core/AsciiCase.h"
#include "engine/text/Utf8.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

namespace engine::text
{
namespace
{

// Longer "tags" are treated as text: it bounds the look-ahead and no real tag comes near it.
constexpr size_t MaxTagLength = 256;
// A literal U+FFFC in the text decodes to the same value, so elementType, not the code point,
// tells a sprite from a character.
constexpr char32_t ObjectReplacement = U'\uFFFC';

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Bytes that start a UTF-8 sequence: the decoded characters of valid text (a reservation hint).
size_t CodePointCount(std::string_view s)
{
    size_t count = 0;
    // Continuation bytes have the form 10xxxxxx, which the mask turns into 0x80. The three bytes
    // 61 C3 A9 ("a" and "é") therefore count as 2.
    for (char c : s)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::optional<float> ParseFloat(std::string_view s)
{
    if (s.empty())
        return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string has to be the number, so "12x" is refused. from_chars also reads "inf" and
    // "nan", which the last test keeps out of the layout.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view s)
{
    if (s.empty())
        return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing characters and values outside the range of int are refused; a minus sign is
    // accepted, so callers check for negative numbers themselves.
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

// The pieces of the inside of one tag: name[=value] [key=value ...].
struct Tag
{
    bool closing = false;
    std::string name; // lower case
    bool hasValue = false;
    std::string value;
    std::vector<std::pair<std::string, std::string>> attributes; // keys lower case

    const std::string* Attribute(std::string_view key) const
    {
        for (const auto& [k, v] : attributes)
            if (k == key)
                return &v;
        return nullptr;
    }
};

// Reads a value at `pos`: "quoted", 'quoted' or bare up to the next blank. False on an open quote.
bool ReadValue(std::string_view s, size_t& pos, std::string& out)
{
    out.clear();
    if (pos < s.size() && (s[pos] == '"' || s[pos] == '\''))
    {
        char quote = s[pos];
        // There are no escapes: the value ends at the next quote of the same kind, and the other
        // kind may stand inside it.
        size_t close = s.find(quote, pos + 1);
        if (close == std::string_view::npos)
            return false;
        out.assign(s.substr(pos + 1, close - pos - 1));
        pos = close + 1;
        return true;
    }
    // A bare value may be empty, as in "key=" at the end of a tag; this still counts as success,
    // and the caller decides whether empty is acceptable.
    size_t start = pos;
    while (pos < s.size() && !IsSpace(s[pos]))
        ++pos;
    out.assign(s.substr(start, pos - start));
    return true;
}

// Splits the text between '<' and '>' without judging whether the tag is known; that is left to
// Parser::Apply. No result means the form is wrong, and the tag is then shown as text.
std::optional<Tag> SplitTag(std::string_view s)
{
    Tag tag;
    if (s.empty())
        return std::nullopt;
    if (s[0] == '/')
    {
        tag.closing = true;
        std::string_view name = s.substr(1);
        if (name.empty())
            return std::nullopt;
        // A closing tag is a slash and letters only, so "</b >" and "</>" stay text.
        for (char c : name)
            if (!IsAlpha(c))
                return std::nullopt;
        tag.name = ToLowerAscii(name);
        return tag;
    }
    if (s[0] == '#') // <#RRGGBB> colour shorthand
    {
        tag.name = "color";
        tag.hasValue = true;
        tag.value.assign(s);
        return tag;
    }

    size_t pos = 0;
    while (pos < s.size() && IsAlpha(s[pos]))
        ++pos;
    // Needing a letter right after '<' keeps text such as "<3>" from being read as a tag.
    if (pos == 0)
        return std::nullopt;
    tag.name = ToLowerAscii(s.substr(0, pos));
    if (pos < s.size() && s[pos] == '=')
    {
        ++pos;
        tag.hasValue = true;
        if (!ReadValue(s, pos, tag.value))
            return std::nullopt;
    }
    while (pos < s.size())
    {
        if (IsSpace(s[pos]))
        {
            ++pos;
            continue;
        }
        if (s[pos] == '/' && pos + 1 == s.size()) // <br/>
        {
            ++pos;
            continue;
        }
        size_t keyStart = pos;
        while (pos < s.size() && IsAlpha(s[pos]))
            ++pos;
        // Each pass must use up at least one byte or give up here. It is what refuses "<b2>": the
        // name ends at "b", and '2' cannot start an attribute.
        if (pos == keyStart)
            return std::nullopt;
        std::string key = ToLowerAscii(s.substr(keyStart, pos - keyStart));
        std::string value;
        if (pos < s.size() && s[pos] == '=')
        {
            ++pos;
            if (!ReadValue(s, pos, value))
                return std::nullopt;
        }
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return tag;
}

// Reads "20" and "20px" as pixels, "150%" as percent, "1.5em" as em, and "+10" or "-4px" as
// relative sizes of 10 and -4. The sign is taken off first and multiplied back at the end, so the
// number itself has to be unsigned.
std::optional<TextSize> ParseSize(std::string_view v)
{
    TextSize size;
    bool relative = false;
    float sign = 1;
    if (!v.empty() && (v[0] == '+' || v[0] == '-'))
    {
        relative = true;
        sign = v[0] == '-' ? -1.0f : 1.0f;
        v.remove_prefix(1);
    }
    std::string lower = ToLowerAscii(v);
    std::string_view number = lower;
    TextSize::Unit unit = TextSize::Unit::Pixels;
    if (number.ends_with("px"))
        number.remove_suffix(2);
    else if (number.ends_with("%"))
    {
        unit = TextSize::Unit::Percent;
        number.remove_suffix(1);
    }
    else if (number.ends_with("em"))
    {
        unit = TextSize::Unit::Em;
        number.remove_suffix(2);
    }
    // A sign on a number that is not a pixel count has no clear meaning: refuse it.
    if (relative && unit != TextSize::Unit::Pixels)
        return std::nullopt;
    // One sign has been removed already, so a second one, as in "+-5", is refused here.
    if (!number.empty() && (number[0] == '+' || number[0] == '-'))
        return std::nullopt;
    auto value = ParseFloat(number);
    if (!value || *value < 0)
        return std::nullopt;
    size.unit = relative ? TextSize::Unit::Relative : unit;
    size.value = sign * *value;
    return size;
}

class Parser
{
public:
    explicit Parser(std::string_view text) : _text(text) {}

    ParsedText Run()
    {
        // Tags aside, every code point becomes one element.
        const size_t codePoints = CodePointCount(_text);
        _out.characters.reserve(codePoints);
        _out.plainText.reserve(_text.size());
        size_t pos = 0;
        while (pos < _text.size())
        {
            if (_text[pos] == '<')
            {
                // A valid tag takes at least its two brackets, so 0 is free to mean that there is
                // no tag here.
                if (size_t used = TryTag(pos))
                {
                    pos += used;
                    continue;
                }
            }
            size_t length = 1;
            char32_t c = Utf8::DecodeAt(_text, pos, length);
            EmitCharacter(c, pos, length);
            pos += length;
        }
        BuildRuns();
        // Moves the result out, so Run can be called only once on a parser.
        return std::move(_out);
    }

private:
    // Bytes taken by a valid tag starting at `pos`, or 0 when the '<' is literal text.
    size_t TryTag(size_t pos)
    {
        size_t end = FindTagEnd(pos);
        if (end == std::string_view::npos)
            return 0;
        std::string_view inside = _text.substr(pos + 1, end - pos - 1);
        // Counts both brackets: for "<b>" at 0 the end is 2, the inside is "b" and 3 bytes are
        // used.
        size_t used = end - pos + 1;
        // Inside noparse only the exact closing tag, in upper or lower case, is recognised. It
        // clears the flag and is swallowed; any other tag returns 0 and appears as written.
        if (_noParse)
            return ToLowerAscii(inside) == "/noparse" ? (_noParse = false, used) : 0;
        auto tag = SplitTag(inside);
        if (!tag || !Apply(*tag, pos, used))
            return 0;
        return used;
    }

    // Finds the '>' that closes the tag at `pos`, passing over those inside quotes, so that
    // <link="a>b"> stays whole. It may lie at most MaxTagLength bytes after the '<'; an open quote
    // that never closes runs to that limit or to the end of the text and finds nothing.
    size_t FindTagEnd(size_t pos) const
    {
        char quote = 0;
        for (size_t i = pos + 1; i < _text.size() && i - pos <= MaxTagLength; ++i)
        {
            char c = _text[i];
            if (quote)
            {
                if (c == quote)
                    quote = 0;
                continue;
            }
            if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                return i;
            else if (c == '<')
                return std::string_view::npos;
        }
        return std::string_view::npos;
    }

    static bool Plain(const Tag& tag) { return !tag.hasValue && tag.attributes.empty(); }

    // Returns false for a tag that is to be shown as text. Each branch checks the whole tag before
    // it changes any state, since a half-applied tag would both style the text and appear in it.
    bool Apply(const Tag& tag, size_t pos, size_t used)
    {
        if (tag.closing)
            return Close(tag.name);

        if (tag.name == "b" || tag.name == "i" || tag.name == "u" || tag.name == "s")
        {
            if (!Plain(tag))
                return false;
            // Counts instead of setting a flag, so nested tags work: in "<b><b>x</b>y</b>" the
            // depth is still 1 at y, which stays bold.
            ++*Depth(tag.name);
            return true;
        }
        if (tag.name == "br")
        {
            if (!Plain(tag))
                return false;
            // The line break is a real element whose source range is the whole tag, 4 bytes for
            // "<br>", and it also goes into the plain text.
            EmitCharacter(U'\n', pos, used);
            return true;
        }
        if (tag.name == "noparse")
        {
            if (!Plain(tag))
                return false;
            _noParse = true;
            return true;
        }
        if (tag.name == "size")
        {
            auto size = tag.hasValue && tag.attributes.empty() ? ParseSize(tag.value) : std::nullopt;
            if (!size)
                return false;
            // Pushed as written, even when relative. The parser adds no sizes up: only the
            // innermost entry reaches an element's style.
            _sizes.push_back(*size);
            return true;
        }
        if (tag.name == "color")
        {
            auto color = tag.hasValue && tag.attributes.empty() ? RichTextParser::ParseColor(tag.value)
                                                                 : std::nullopt;
            if (!color)
                return false;
            _colors.push_back(*color);
            return true;
        }
        if (tag.name == "alpha")
        {
            const std::string& v = tag.value;
            if (!tag.hasValue || !tag.attributes.empty() || v.size() != 3 || v[0] != '#' || HexDigitValue(v[1]) < 0
                || HexDigitValue(v[2]) < 0)
                return false;
            // Two hex digits give 0 to 255, scaled to 0..1: "#80" is 8 * 16 + 0 = 128, and 128 /
            // 255 is about 0.5.
            _alphas.push_back(static_cast<float>(HexDigitValue(v[1]) * 16 + HexDigitValue(v[2])) / 255.0f);
            return true;
        }
        if (tag.name == "link")
        {
            if (!tag.attributes.empty())
                return false;
            // Taken before the push, so it is the index the new link will have. Links do not nest:
            // a second opening tag replaces the current link, and one closing tag ends it.
            _link = static_cast<int>(_out.links.size());
            ParsedLink link;
            link.id = tag.value;
            link.firstCharacterIndex = static_cast<int>(_out.characters.size());
            _out.links.push_back(std::move(link));
            return true;
        }
        if (tag.name == "sprite")
            return ApplySprite(tag, pos, used);
        return false;
    }

    // An index may come from the tag's value or from the index attribute, and the later one wins:
    // <sprite=3 index=5> gives 5. An unknown attribute, or an empty name, refuses the whole tag.
    bool ApplySprite(const Tag& tag, size_t pos, size_t used)
    {
        int index = -1;
        bool named = false;
        // <sprite=3> gives an index; <sprite="asset" ...> names an asset, which the label's sprite
        // asset stands in for.
        if (tag.hasValue)
        {
            if (auto n = ParseInt(tag.value))
                index = *n;
            else if (tag.value.empty())
                return false;
        }
        std::string name;
        for (const auto& [key, value] : tag.attributes)
        {
            if (key == "index")
            {
                auto n = ParseInt(value);
                if (!n)
                    return false;
                index = *n;
            }
            else if (key == "name" && !value.empty())
            {
                name = value;
                named = true;
            }
            else if (key != "tint" && key != "color")
                return false;
        }
        // Something has to identify the sprite. A name alone is enough and leaves the index at -1,
        // while <sprite="asset"> with neither is shown as text.
        if (index < 0 && !named)
            return false;
        ParsedCharacter element = MakeElement(ObjectReplacement, pos, used);
        element.elementType = ParsedCharacter::ElementType::Sprite;
        element.spriteIndex = index;
        element.spriteName = std::move(name);
        // Uses Push directly instead of EmitCharacter, which would append U+FFFC to the plain
        // text.
        Push(std::move(element));
        return true;
    }

    // A closing tag of a known kind is swallowed even when nothing is open, so a stray "</b>"
    // never shows. Names without a closing form, such as br and sprite, return false and stay
    // text.
    bool Close(const std::string& name)
    {
        if (name == "b" || name == "i" || name == "u" || name == "s")
        {
            int* depth = Depth(name);
            // Stopping at 0 keeps a surplus closing tag from cancelling the next opening one.
            if (*depth > 0)
                --*depth;
            return true;
        }
        // Pops whatever is innermost of its kind. The kinds are independent, so tags may overlap:
        // in "<b><size=20>x</b>y</size>" y keeps the size without the bold.
        auto pop = [](auto& stack) {
            if (!stack.empty())
                stack.pop_back();
            return true;
        };
        if (name == "size")
            return pop(_sizes);
        if (name == "color")
            return pop(_colors);
        if (name == "alpha")
            return pop(_alphas);
        if (name == "link")
        {
            _link = -1;
            return true;
        }
        if (name == "noparse")
            return true;
        return false;
    }

    // Callers must pass b, i, u or s; the default case takes s, so the pointer is never null.
    int* Depth(const std::string& name)
    {
        switch (name[0])
        {
        case 'b':
            return &_bold;
        case 'i':
            return &_italic;
        case 'u':
            return &_underline;
        default:
            return &_strike;
        }
    }

    // Where nothing is open, size, colour and alpha keep the defaults of CharacterStyle. Alpha is
    // kept apart from colour, so a colour tag inside an alpha tag does not undo it.
    CharacterStyle CurrentStyle() const
    {
        CharacterStyle style;
        if (_bold > 0)
            style.fontStyle |= FontStyles::Bold;
        if (_italic > 0)
            style.fontStyle |= FontStyles::Italic;
        if (_underline > 0)
            style.fontStyle |= FontStyles::Underline;
        if (_strike > 0)
            style.fontStyle |= FontStyles::Strikethrough;
        if (!_sizes.empty())
            style.size = _sizes.back();
        if (!_colors.empty())
            style.color = _colors.back();
        if (!_alphas.empty())
            style.alpha = _alphas.back();
        style.linkIndex = _link;
        return style;
    }

    ParsedCharacter MakeElement(char32_t c, size_t pos, size_t length) const
    {
        ParsedCharacter element;
        element.codePoint = c;
        element.sourceIndex = static_cast<int>(pos);
        element.sourceLength = static_cast<int>(length);
        element.style = CurrentStyle();
        return element;
    }

    void EmitCharacter(char32_t c, size_t pos, size_t length)
    {
        Push(MakeElement(c, pos, length));
        Utf8::Append(_out.plainText, c);
    }

    void Push(ParsedCharacter element)
    {
        if (_link >= 0)
        {
            // Looked up by index on each call, because the vector may move its links when another
            // one is added.
            ParsedLink& link = _out.links[static_cast<size_t>(_link)];
            // Sprites count towards the length but add no text, so a link's length can exceed the
            // number of characters in its text.
            ++link.length;
            if (element.elementType == ParsedCharacter::ElementType::Character)
                Utf8::Append(link.text, element.codePoint);
        }
        _out.characters.push_back(std::move(element));
    }

    // Joins neighbours of equal style, so the runs cover all elements in order without gaps:
    // "a<b>bc</b>d" gives runs starting at 0, 1 and 3 with lengths 1, 2 and 1. Tags that change
    // nothing in between, as in "a<b></b>b", do not split a run.
    void BuildRuns()
    {
        for (size_t i = 0; i < _out.characters.size(); ++i)
        {
            const CharacterStyle& style = _out.characters[i].style;
            if (!_out.runs.empty() && _out.runs.back().style == style)
                ++_out.runs.back().length;
            else
                _out.runs.push_back(TextRun{static_cast<int>(i), 1, style});
        }
    }

    std::string_view _text;
    ParsedText _out;
    int _bold = 0, _italic = 0, _underline = 0, _strike = 0;
    std::vector<TextSize> _sizes;
    std::vector<Color> _colors;
    std::vector<float> _alphas;
    // Index into _out.links of the link being filled, or -1 outside links.
    int _link = -1;
    bool _noParse = false;
};

} // namespace

ParsedText RichTextParser::Parse(std::string_view text)
{
    // Only '<' can start a tag: text without one parses to its plain characters in one run.
    if (text.find('<') == std::string_view::npos)
        return ParsePlain(text);
    return Parser(text).Run();
}

// Takes every '<' literally. All elements keep the default style, so a single run covers them
// without comparing styles; empty text gives no run at all.
ParsedText RichTextParser::ParsePlain(std::string_view text)
{
    ParsedText out;
    out.characters.reserve(CodePointCount(text));
    out.plainText.reserve(text.size());
    // Declared outside the loop because its step reads the length that DecodeAt stored for the
    // current character.
    size_t length = 1;
    for (size_t pos = 0; pos < text.size(); pos += length)
    {
        ParsedCharacter element;
        element.codePoint = Utf8::DecodeAt(text, pos, length);
        element.sourceIndex = static_cast<int>(pos);
        element.sourceLength = static_cast<int>(length);
        out.characters.push_back(element);
        Utf8::Append(out.plainText, element.codePoint);
    }
    if (!out.characters.empty())
        out.runs.push_back(TextRun{0, static_cast<int>(out.characters.size()), CharacterStyle{}});
    return out;
}

std::string RichTextParser::GetParsedText(std::string_view text) { return Parse(text).plainText; }

// Takes '#' followed by hex digits, or one of the names below in upper or lower case. No result
// makes the colour tag appear as text.
std::optional<Color> RichTextParser::ParseColor(std::string_view value)
{
    if (value.empty())
        return std::nullopt;
    if (value[0] == '#')
        return Color::FromHexDigits(value.substr(1));
    struct Named
    {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"black", Color::Black()},
        {"white", Color::White()},
        {"red", Color::Red()},
        {"green", Color::Green()},
        {"blue", Color::Blue()},
        {"yellow", Color::FromBytes(255, 255, 0)},
        {"orange", Color::FromBytes(255, 128, 0)},
        {"purple", Color::FromBytes(160, 32, 240)},
        {"grey", Color::FromBytes(128, 128, 128)},
        {"gray", Color::FromBytes(128, 128, 128)},
        {"cyan", Color::FromBytes(0, 255, 255)},
        {"magenta", Color::FromBytes(255, 0, 255)},
        {"clear", Color::Clear()},
    };
    // The names in the table are lower case, so only the input has to be converted. Blanks are not
    // trimmed, and a quoted " red" matches nothing.
    std::string lower = ToLowerAscii(value);
    for (const Named& n : names)
        if (lower == n.name)
            return n.color;
    return std::nullopt;
}

} // namespace engine::text
