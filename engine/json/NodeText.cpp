/*
 * Writes a Node tree as compact JSON text, with no white space between tokens and members in their
 * stored order. AppendNode walks the tree and hands each scalar to the matching function, which
 * can also be called directly. Everything is appended to the caller's string, and nothing already
 * in it is changed.
 */
#include "engine/json/detail/Node.h"
#include "engine/json/detail/TextScan.h"

// Only the number formatter of the JSON library, so that numbers with a fraction keep the exact text
// that stored files and request bodies have always had ("3.0", "1e+20", "0.1").
#include <nlohmann/detail/conversions/to_chars.hpp>
#include <nlohmann/detail/macro_unscope.hpp>

#include <charconv>
#include <cmath>

namespace engine::json::detail
{

namespace
{

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void AppendEscaped(std::string& out, unsigned char c)
{
    switch (c)
    {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
    {
        static constexpr char kHex[] = "0123456789abcdef";
        const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out.append(escaped, sizeof escaped);
        return;
    }
    }
}

} // namespace

// Copies unchanged text in runs: `run` is the first byte not yet written and `i` the byte being
// looked at. Well-formed UTF-8 stays in the run as it is; only an escape or a replacement ends
// one.
void AppendString(std::string& out, std::string_view text)
{
    out += '"';
    std::size_t run = 0;
    std::size_t i = 0;
    for (;;)
    {
        i = SkipPlainStringBytes(text, i);
        if (i == text.size())
            break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80)
        {
            if (const std::size_t length = Utf8SequenceLength(text, i))
            {
                i += length;
                continue;
            }
            // An ill-formed sequence becomes one U+FFFD: a byte that cannot start a sequence on its
            // own, otherwise the lead with the continuation bytes that fitted; the byte that broke
            // the sequence is looked at again. A sequence cut off by the end is one U+FFFD too.
            out.append(text.data() + run, i - run);
            out += kReplacement;
            // For the bytes E2 82 41 the prefix is 2, so one U+FFFD is written and the 'A' is read
            // as plain text. The step is at least 1, without which the loop would never end.
            const std::size_t prefix = ScanUtf8Prefix(text, i).valid;
            i += prefix == 0 ? 1 : prefix;
            run = i;
            continue;
        }
        out.append(text.data() + run, i - run);
        AppendEscaped(out, c);
        run = ++i;
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

void AppendDouble(std::string& out, double value)
{
    // JSON has no infinity or NaN, and the formatter below requires a finite value.
    if (!std::isfinite(value))
    {
        out += "null";
        return;
    }
    char buffer[64];
    // The formatter writes no terminating zero, so the length comes from the returned end.
    const char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, static_cast<std::size_t>(end - buffer));
}

void AppendInt(std::string& out, std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room and its error code needs no check.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

void AppendUint(std::string& out, std::uint64_t value)
{
    // The largest value, 18446744073709551615, also takes 20 characters.
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, written.ptr);
}

// Calls itself once per nesting level, so the stack used grows with the depth of the tree.
void AppendNode(std::string& out, const Node& node)
{
    switch (node.data.index())
    {
    case 1:
        out += std::get<bool>(node.data) ? "true" : "false";
        return;
    case 2:
        AppendInt(out, std::get<std::int64_t>(node.data));
        return;
    case 3:
        AppendUint(out, std::get<std::uint64_t>(node.data));
        return;
    case 4:
        AppendDouble(out, std::get<double>(node.data));
        return;
    case 5:
        AppendString(out, std::get<std::string>(node.data));
        return;
    case 6:
    {
        out += '[';
        bool first = true;
        for (const Node& element : *node.AsArray())
        {
            if (!first)
                out += ',';
            first = false;
            AppendNode(out, element);
        }
        out += ']';
        return;
    }
    case 7:
    {
        out += '{';
        bool first = true;
        for (const Member& member : *node.AsObject())
        {
            if (!first)
                out += ',';
            first = false;
            AppendString(out, member.key);
            out += ':';
            AppendNode(out, member.value);
        }
        out += '}';
        return;
    }
    default:
        out += "null";
        return;
    }
}

} // namespace engine::json::detail
