/*
 * Turns JSON text into a Node tree in one forward pass. ParseNode optionally cleans the text,
 * skips leading white space, lets a Parser read one value, and then checks what follows it. The
 * Parser's methods share a single position, `_at`: each one starts on the first byte of its piece
 * and, on success, leaves `_at` just after it. A false return goes straight up through the
 * callers, so the error recorded by the deepest call is the one reported. The caller's node is
 * written only after the whole parse has succeeded.
 */
#include "engine/json/detail/Node.h"
#include "engine/core/Math.h"
#include "engine/json/detail/TextScan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine::json::detail
{

namespace
{

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Writes one code point as one to four bytes, with the high bits in the lead byte and six bits in
// each byte after it. For 0xE9 the lead is 0xC0 | 3 = 0xC3 and the second byte is 0x80 | 0x29 =
// 0xA9. Surrogates must be combined or refused before this call, since they are not checked here.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A recursive descent over the text, one call level per nesting level (bounded by kMaxDepth). The
// first problem stops it; its message names the line and column but never quotes the text, which
// can hold a piece of a secret (a token in a damaged file).
class Parser final
{
public:
    explicit Parser(std::string_view text) : _text(text) {}

    // Chooses the form from the first byte alone, so the caller must have skipped white space.
    // `depth` is the number of containers already open around this value.
    bool ParseValue(Node& out, std::size_t depth)
    {
        if (AtEnd())
            return Fail("unexpected end of input; expected a value");
        switch (_text[_at])
        {
        case '{':
            // The depth is checked before the container is created and entered, so hostile or
            // damaged nesting ends in an error instead of using up the call stack.
            return Nest(depth) && ParseObject(out.data.emplace<Node::Object>(), depth + 1);
        case '[':
            return Nest(depth) && ParseArray(out.data.emplace<Node::Array>(), depth + 1);
        case '"':
            return ParseString(out.data.emplace<std::string>());
        case 't':
            // The comma expression stores the value and then yields true, so that storing false or
            // null still counts as success.
            return ParseLiteral("true") && (out.data = true, true);
        case 'f':
            return ParseLiteral("false") && (out.data = false, true);
        case 'n':
            return ParseLiteral("null") && (out.data = nullptr, true);
        default:
            if (_text[_at] == '-' || IsDigit(_text[_at]))
                return ParseNumber(out);
            return Fail("unexpected character; expected a value");
        }
    }

    void SkipSpace()
    {
        while (_at < _text.size() && IsJsonSpace(_text[_at]))
            ++_at;
    }

    std::size_t At() const { return _at; }
    bool AtEnd() const { return _at == _text.size(); }
    const std::string& Error() const { return _error; }

private:
    // The top-level value has depth 0, so exactly kMaxDepth containers may be open at once. This
    // message is set directly and, unlike those from Fail, carries no line or column.
    bool Nest(std::size_t depth)
    {
        if (depth < kMaxDepth)
            return true;
        _error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }

    bool ParseObject(Node::Object& members, std::size_t depth)
    {
        ++_at; // '{'
        SkipSpace();
        if (!AtEnd() && _text[_at] == '}')
        {
            ++_at;
            return true;
        }
        // Room for a few entries at once instead of growing from one: most objects and lists in
        // records have more than one (a tree that a reader walks and drops, so the slack is brief).
        members.reserve(4);
        for (;;)
        {
            if (AtEnd())
                return Fail("unexpected end of input; expected a member name");
            // This also refuses a trailing comma: after "," the loop comes back here and finds '}'
            // where a name must start.
            if (_text[_at] != '"')
                return Fail("unexpected character; expected a member name");
            // The reference stays valid while the value is parsed, because nested values grow
            // their own containers and not `members`.
            Member& member = members.emplace_back();
            if (!ParseString(member.key))
                return false;
            SkipSpace();
            if (AtEnd() || _text[_at] != ':')
                return Fail(AtEnd() ? "unexpected end of input; expected ':'"
                                    : "unexpected character; expected ':'");
            ++_at;
            SkipSpace();
            if (!ParseValue(member.value, depth))
                return false;
            SkipSpace();
            if (AtEnd())
                return Fail("unexpected end of input; expected ',' or '}'");
            if (_text[_at] == ',')
            {
                ++_at;
                SkipSpace();
                continue;
            }
            if (_text[_at] != '}')
                return Fail("unexpected character; expected ',' or '}'");
            ++_at;
            // Merging waits for the closing brace, since the last value of a name is known only
            // then. Reader::Enter relies on names being unique.
            MergeRepeatedNames(members);
            return true;
        }
    }

    bool ParseArray(Node::Array& elements, std::size_t depth)
    {
        ++_at; // '['
        SkipSpace();
        if (!AtEnd() && _text[_at] == ']')
        {
            ++_at;
            return true;
        }
        elements.reserve(4);
        for (;;)
        {
            // An element is required on each pass, so "[1,]" fails when ParseValue meets the ']'.
            if (!ParseValue(elements.emplace_back(), depth))
                return false;
            SkipSpace();
            if (AtEnd())
                return Fail("unexpected end of input; expected ',' or ']'");
            if (_text[_at] == ',')
            {
                ++_at;
                SkipSpace();
                continue;
            }
            if (_text[_at] != ']')
                return Fail("unexpected character; expected ',' or ']'");
            ++_at;
            return true;
        }
    }

    bool ParseLiteral(std::string_view word)
    {
        // substr shortens at the end of the text, so a cut-off "tru" simply compares unequal. What
        // follows the word is left to the caller: in "truex" the 'x' is refused by whoever looks
        // at the next byte.
        if (_text.substr(_at, word.size()) != word)
            return Fail("invalid literal");
        _at += word.size();
        return true;
    }

    // Strict JSON numbers. Whole numbers that fit 64 bits stay whole (non-negative ones unsigned);
    // larger ones are read as doubles; a double that overflows is an error.
    bool ParseNumber(Node& out)
    {
        const std::size_t start = _at;
        const auto digits = [&]
        {
            const std::size_t from = _at;
            while (_at < _text.size() && IsDigit(_text[_at]))
                ++_at;
            return _at > from;
        };
        const bool negative = _text[_at] == '-';
        if (negative)
            ++_at;
        // A leading zero stands alone. "012" stops after the 0, and the caller then finds a '1'
        // where a comma, a closing bracket or the end should be.
        if (_at < _text.size() && _text[_at] == '0')
            ++_at;
        else if (!digits())
            return Fail("invalid number");
        bool whole = true;
        if (_at < _text.size() && _text[_at] == '.')
        {
            ++_at;
            whole = false;
            if (!digits())
                return Fail("invalid number");
        }
        if (_at < _text.size() && (_text[_at] == 'e' || _text[_at] == 'E'))
        {
            ++_at;
            whole = false;
            if (_at < _text.size() && (_text[_at] == '+' || _text[_at] == '-'))
                ++_at;
            if (!digits())
                return Fail("invalid number");
        }
        const char* first = _text.data() + start;
        const char* last = _text.data() + _at;
        if (whole)
        {
            // The sign picks the stored type: "5" becomes unsigned 5, "-5" signed -5, and "-0"
            // signed 0. A failed conversion falls through to the double below, so
            // 18446744073709551616, one more than 64 bits hold, becomes about 1.8e19.
            if (negative)
            {
                std::int64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc())
                {
                    out.data = value;
                    return true;
                }
            }
            else
            {
                std::uint64_t value = 0;
                if (std::from_chars(first, last, value).ec == std::errc())
                {
                    out.data = value;
                    return true;
                }
            }
        }
        double value = 0;
        const auto parsed = std::from_chars(first, last, value);
        if (parsed.ec == std::errc::result_out_of_range)
        {
            // Tiny numbers round to zero (or a subnormal), huge ones are refused: strtod tells
            // the two apart.
            const std::string copy(first, last);
            value = std::strtod(copy.c_str(), nullptr);
        }
        else if (parsed.ec != std::errc())
            return Fail("invalid number");
        // With strtod's result, 1e-999 arrives as 0 and is kept, while 1e999 arrives as infinity
        // and is refused here.
        if (!std::isfinite(value))
            return Fail("number out of range");
        out.data = value;
        return true;
    }

    // Copies plain text in runs instead of byte by byte. `run` marks the first byte not yet
    // copied; a run is flushed at an escape or at the closing quote. For a\nb written with an
    // escape, "a" is copied, then the line feed is added, then "b" is copied. The text is
    // appended, so `out` should start empty.
    bool ParseString(std::string& out)
    {
        ++_at; // '"'
        std::size_t run = _at;
        for (;;)
        {
            _at = SkipPlainStringBytes(_text, _at);
            if (AtEnd())
                return Fail("unexpected end of input; expected '\"'");
            const auto c = static_cast<unsigned char>(_text[_at]);
            if (c == '"')
            {
                out.append(_text.data() + run, _at - run);
                ++_at;
                return true;
            }
            if (c == '\\')
            {
                out.append(_text.data() + run, _at - run);
                if (!ParseEscape(out))
                    return false;
                // The escape has already been written in decoded form, so the next run must start
                // after it or its raw bytes would be copied too.
                run = _at;
            }
            else if (c < 0x20)
                return Fail("invalid string: control characters must be escaped");
            else if (c < 0x80)
                ++_at;
            else
            {
                // The sequence is only measured here and stays part of the run. A length of 0
                // means it is ill-formed.
                const std::size_t length = Utf8SequenceLength(_text, _at);
                if (length == 0)
                    return Fail("invalid string: ill-formed UTF-8");
                _at += length;
            }
        }
    }

    bool ParseEscape(std::string& out)
    {
        ++_at; // '\'
        if (AtEnd())
            return Fail("unexpected end of input; expected an escape");
        const char c = _text[_at++];
        switch (c)
        {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            // Steps back so that the reported column is that of the unknown letter and not of the
            // byte after it.
            --_at;
            return Fail("invalid string: unknown escape");
        }
        std::uint32_t code = 0;
        if (!ReadHex4(code))
            return false;
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Fail("invalid string: a low surrogate without a high one");
        if (code >= 0xD800 && code <= 0xDBFF)
        {
            std::uint32_t low = 0;
            if (_text.substr(_at, 2) != "\\u")
                return Fail("invalid string: a high surrogate must be followed by a low one");
            _at += 2;
            if (!ReadHex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail("invalid string: a high surrogate must be followed by a low one");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    // Shifts in four bits per digit, so "00e9" gives 0xE9. `code` must be zero on entry. At a bad
    // digit or the end of the text, `_at` stays there for the error message.
    bool ReadHex4(std::uint32_t& code)
    {
        for (int k = 0; k < 4; ++k, ++_at)
        {
            const int digit = _at < _text.size() ? HexDigitValue(_text[_at]) : -1;
            if (digit < 0)
                return Fail("invalid string: '\\u' must be followed by 4 hex digits");
            code = (code << 4) | static_cast<std::uint32_t>(digit);
        }
        return true;
    }

    bool Fail(std::string_view reason)
    {
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < _at && i < _text.size(); ++i)
            if (_text[i] == '\n')
            {
                ++line;
                lineStart = i + 1;
            }
        _error = "JSON does not parse: ";
        _error.append(reason);
        _error += " at line " + std::to_string(line) + ", column " + std::to_string(_at - lineStart + 1);
        return false;
    }

    std::string_view _text;
    std::size_t _at = 0;
    std::string _error;
};

} // namespace

ParseResult ParseNode(std::string_view text, const ParseOptions& options, Node& out)
{
    // `text` is pointed at this string below, so it must outlive the parser. Positions in error
    // messages then refer to the cleaned text, where a replacement may have shifted the columns.
    std::string cleaned;
    if (options.replaceInvalidUtf8)
    {
        cleaned = ReplaceInvalidUtf8(text);
        text = cleaned;
    }

    Parser parser(text);
    parser.SkipSpace();
    const std::size_t first = parser.At();
    // Parsing into a local node keeps `out` unchanged on every failure, including one found after
    // the value.
    Node node;
    if (!parser.ParseValue(node, 0))
        return ParseResult::Failure(parser.Error());

    std::size_t after = parser.At();
    if (options.ignoreTrailing)
    {
        // Whatever follows may be padding; only a bare number or literal must end where a value
        // can end, so that "12abc" is not taken for 12.
        const char opener = text[first];
        // Containers and strings end with their own closing mark, so any byte may follow them.
        // Numbers and literals have none, which is why the next byte decides: "12 abc" passes as
        // 12 because of the space.
        const bool bare = opener != '{' && opener != '[' && opener != '"';
        if (bare && after < text.size())
        {
            const char next = text[after];
            if (!IsJsonSpace(next) && next != ',' && next != ']' && next != '}' && next != '\0')
                return ParseResult::Failure(
                    "JSON does not parse: unexpected bytes after the value at offset " +
                    std::to_string(after));
        }
    }
    else
    {
        parser.SkipSpace();
        after = parser.At();
        if (!parser.AtEnd())
            return ParseResult::Failure("JSON does not parse: unexpected bytes after the value at offset " +
                                        std::to_string(after));
    }
    out = std::move(node);
    return ParseResult::Success();
}

} // namespace engine::json::detail
