/*
 * Splits an absolute URL into its parts, and separately percent-encodes text or masks query values
 * in it. UrlView::Parse does the splitting: it refuses bad bytes first, cuts off the scheme, then
 * the authority, then takes fragment and query off the remaining tail, returning nothing at the
 * first failed check. UrlParts::Parse calls it and copies the views into strings, with scheme and
 * host lowered. Masking does not go through the parser, so it also works on text that Parse would
 * refuse.
 */
#include "framework/core/UrlParts.h"

#include "engine/core/AsciiCase.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace qor::Utils
{
namespace
{

// ASCII only, whatever the process's locale: URLs are parsed the same everywhere.
constexpr bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsAsciiAlnum(char c) { return IsAsciiAlpha(c) || (c >= '0' && c <= '9'); }

constexpr bool IsSchemeChar(char c) { return IsAsciiAlnum(c) || c == '+' || c == '-' || c == '.'; }

constexpr bool IsHostChar(char c) { return IsAsciiAlnum(c) || c == '.' || c == '-'; }

// The classes above as one table look-up per character (a URL is checked byte by byte three times).
enum CharClass : unsigned char
{
    kRefused = 1, // white space, control bytes and backslashes: where parsers disagree
    kScheme = 2,
    kHost = 4
};
// Built at compile time, so it is ready before any static initializer runs. The classes are bits
// because they overlap: "-" is both kScheme and kHost (2 + 4 = 6), while "+" is kScheme alone.
// Bytes from 0x80 up get no bit, so they are turned away in a scheme or an unbracketed host but
// pass in a path or query.
constexpr std::array<unsigned char, 256> kCharClass = [] {
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
    {
        const char c = static_cast<char>(i);
        if (i <= 0x20 || i == 0x7f || c == '\\')
            table[i] |= kRefused;
        if (IsSchemeChar(c))
            table[i] |= kScheme;
        if (IsHostChar(c))
            table[i] |= kHost;
    }
    return table;
}();

// The cast matters where char is signed: byte 0xC3 would otherwise be negative and index outside
// the table.
bool Is(char c, CharClass charClass) { return (kCharClass[static_cast<unsigned char>(c)] & charClass) != 0; }

// Masks "name=value" pairs of a query text (without its "?").
std::string MaskQueryText(std::string_view query, const std::function<bool(std::string_view)>& isMasked)
{
    std::string out;
    std::size_t start = 0;
    // With "<=" an empty query or a trailing "&" still gives one last empty pair, so separators
    // are kept: "a=1&" comes out with its "&". The break below ends the loop once a pair reaches
    // the end of the text.
    while (start <= query.size())
    {
        std::size_t end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        std::string_view pair = query.substr(start, end - start);
        std::size_t equals = pair.find('=');
        // Without "=", equals is npos and the whole pair becomes the key, so a bare masked "key"
        // is written as "key=***".
        std::string_view key = pair.substr(0, equals);
        if (isMasked(key))
        {
            out += key;
            out += "=***";
        }
        else
        {
            out += pair;
        }
        if (end == query.size())
            break;
        out += '&';
        start = end + 1;
    }
    return out;
}

} // namespace

std::optional<UrlView> UrlView::Parse(std::string_view url)
{
    // White space and control bytes are where parsers disagree; refuse them outright.
    if (std::any_of(url.begin(), url.end(), [](char c) { return Is(c, kRefused); }))
        return std::nullopt;
    // The first "://" counts. Refusing position 0 also ensures that scheme.front() below has a
    // character to read.
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return std::nullopt;
    UrlView parts;
    std::string_view scheme = url.substr(0, schemeEnd);
    if (!IsAsciiAlpha(scheme.front()) ||
        !std::all_of(scheme.begin(), scheme.end(), [](char c) { return Is(c, kScheme); }))
        return std::nullopt;
    parts.scheme = scheme;

    std::string_view rest = url.substr(schemeEnd + 3);
    // Three memchr scans, where find_first_of("/?#") makes one call per character.
    std::size_t authorityEnd = std::min({rest.find('/'), rest.find('?'), rest.find('#')});
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

    // The last "@" ends the user info; a forward memchr scan first, as most URLs have none.
    std::size_t at = authority.find('@') == std::string_view::npos ? std::string_view::npos : authority.rfind('@');
    if (at != std::string_view::npos)
    {
        parts.userInfo = authority.substr(0, at);
        authority = authority.substr(at + 1);
    }

    std::string_view hostText;
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[')
    {
        // The colons inside an IPv6 literal are not port separators, so the closing bracket is
        // found first. "[::1]:80" gives the host "[::1]", brackets kept, and the port text "80";
        // anything but ":" after the bracket is refused.
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        hostText = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty())
        {
            if (after.front() != ':')
                return std::nullopt;
            portText = after.substr(1);
        }
    }
    else
    {
        // Cutting at the first colon leaves a second one in the port text, where the digit check
        // refuses it: "a:b:80" gives the port text "b:80".
        std::size_t colon = authority.find(':');
        hostText = authority.substr(0, colon);
        if (colon != std::string_view::npos)
            portText = authority.substr(colon + 1);
        if (hostText.empty() || !std::all_of(hostText.begin(), hostText.end(), [](char c) { return Is(c, kHost); }))
            return std::nullopt;
    }
    parts.host = hostText;
    if (!portText.empty())
    {
        // At most five digits means at most 99999, which fits an int, so the from_chars result
        // needs no check and only the upper port limit remains to be tested: 65535 passes, 65536
        // does not.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c)) != 0;
            }))
            return std::nullopt;
        std::from_chars(portText.data(), portText.data() + portText.size(), parts.port);
        if (parts.port > 65535)
            return std::nullopt;
    }
    else if (authority.find(':') != std::string_view::npos && authority.front() != '[')
    {
        return std::nullopt; // "host:" with an empty port
    }

    // The fragment comes off before the query is looked for, because a "?" after "#" belongs to
    // the fragment: "/a#b?c" has the fragment "b?c" and no query.
    std::size_t hash = tail.find('#');
    if (hash != std::string_view::npos)
    {
        parts.fragment = tail.substr(hash + 1);
        tail = tail.substr(0, hash);
    }
    std::size_t question = tail.find('?');
    if (question != std::string_view::npos)
    {
        // Tells "/a?" from "/a", since the query is empty in both.
        parts.hasQuery = true;
        parts.query = tail.substr(question + 1);
        tail = tail.substr(0, question);
    }
    parts.path = tail;
    return parts;
}

bool UrlView::SchemeIs(std::string_view lowerCase) const
{
    return engine::EqualsIgnoringAsciiCase(scheme, lowerCase);
}

std::optional<UrlParts> UrlParts::Parse(std::string_view url)
{
    std::optional<UrlView> view = UrlView::Parse(url);
    if (!view)
        return std::nullopt;
    // Filled where it is returned from, rather than moved there at the end.
    std::optional<UrlParts> result(std::in_place);
    UrlParts& parts = *result;
    // From here on the views are copied into owned strings, so the result may outlive the URL
    // text.
    parts.scheme = engine::ToLowerAscii(view->scheme);
    parts.userInfo = view->userInfo;
    parts.host = engine::ToLowerAscii(view->host);
    parts.port = view->port;
    parts.path = view->path;
    parts.query = view->query;
    parts.hasQuery = view->hasQuery;
    parts.fragment = view->fragment;
    return result;
}

std::string PercentEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
    {
        // Unsigned, so that isalnum gets a value it accepts and the shift below yields an index
        // from 0 to 15. A space (0x20) becomes "%20", and a two-byte UTF-8 character becomes two
        // escapes, such as "%C3%A9".
        auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~')
        {
            out += static_cast<char>(c);
        }
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string MaskUrlQuery(std::string_view url, const std::vector<std::string_view>& names)
{
    // The lambda converts to std::function and not to a vector, so this picks the other overload
    // and does not recurse. It holds the names by reference, which is enough because the predicate
    // is used only during this call.
    return MaskUrlQuery(url,
                        [&names](std::string_view key)
                        {
                            return std::any_of(names.begin(), names.end(),
                                               [&](std::string_view n)
                                               { return engine::EqualsIgnoringAsciiCase(n, key); });
                        });
}

std::string MaskUrlQuery(std::string_view url, const std::function<bool(std::string_view key)>& masked)
{
    std::size_t question = url.find('?');
    if (question == std::string_view::npos)
        return std::string(url);
    std::string_view query = url.substr(question + 1);
    std::string_view fragment;
    std::size_t hash = query.find('#');
    if (hash != std::string_view::npos)
    {
        // The fragment keeps its "#" here, unlike in UrlView, so it can be appended unchanged:
        // masking "key" in "h?a=1&key=2#f" gives "h?a=1&key=***#f".
        fragment = query.substr(hash);
        query = query.substr(0, hash);
    }
    std::string out(url.substr(0, question + 1));
    out += MaskQueryText(query, masked);
    out += fragment;
    return out;
}

} // namespace qor::Utils
