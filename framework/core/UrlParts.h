#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

// An absolute URL split into its parts, for decisions that must rest on the real host (which headers
// a request may carry) rather than on a look at the text. Strict on purpose: anything unusual in the
// authority (white space, control bytes, backslashes, user info) is either refused or kept apart, so
// that a text can never look like one host to this check and like another to the HTTP library.
struct UrlParts
{
    std::string scheme;   // lower case
    std::string userInfo; // the part before "@" in the authority; empty when none
    std::string host;     // lower case
    int port = -1;        // -1 when the URL names none
    std::string path;     // from the first "/" after the authority up to "?" or "#"; may be empty
    std::string query;    // after "?", without it, up to "#"
    bool hasQuery = false;
    std::string fragment; // after "#", without it

    // Nothing for a text that is not an absolute URL with a host of letters, digits, dots and
    // hyphens (or an IPv6 literal in brackets).
    static std::optional<UrlParts> Parse(std::string_view url);
};

// The same parts as views into the URL's text, with the scheme and host as written (compare them
// ignoring ASCII case): for a check that needs no copies. Parse accepts exactly what
// UrlParts::Parse accepts; the views live as long as the text.
struct UrlView
{
    std::string_view scheme;
    std::string_view userInfo;
    std::string_view host;
    int port = -1;
    std::string_view path;
    std::string_view query;
    bool hasQuery = false;
    std::string_view fragment;

    // True when the scheme is `lowerCase` (given in lower case), in whatever case the URL wrote it.
    bool SchemeIs(std::string_view lowerCase) const;

    static std::optional<UrlView> Parse(std::string_view url);
};

// Percent-encodes every byte except the unreserved letters, digits, "-", ".", "_" and "~"
// (upper-case hexadecimal), as a query key or value needs.
std::string PercentEncode(std::string_view text);

// The URL with the values of the query parameters named (case-insensitively) replaced by "***", for
// log lines. A text that is no URL is masked the same way from its first "?" on.
std::string MaskUrlQuery(std::string_view url, const std::vector<std::string_view>& names);
// The same, masking every parameter whose key `masked` accepts.
std::string MaskUrlQuery(std::string_view url, const std::function<bool(std::string_view key)>& masked);

} // namespace qor::Utils
