#include "framework/core/LogMasking.h"

#include "framework/core/UrlParts.h"

#include <algorithm>
#include <cctype>

namespace qor::Utils
{
namespace
{

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Index just past the string that starts with the quote at `start` (or the text's end when it is
// never closed). `content` receives the raw characters between the quotes.
std::size_t SkipString(std::string_view text, std::size_t start, std::string* content)
{
    std::size_t i = start + 1;
    while (i < text.size())
    {
        char c = text[i];
        if (c == '\\')
        {
            if (content != nullptr && i + 1 < text.size())
            {
                content->push_back(c);
                content->push_back(text[i + 1]);
            }
            i += 2;
            continue;
        }
        if (c == '"')
            return i + 1;
        if (content != nullptr)
            content->push_back(c);
        ++i;
    }
    return text.size();
}

// Index just past the value that starts at `start`: a string, a nested object or array (matched
// bracket by bracket, strings skipped), or a bare word up to the next delimiter.
std::size_t SkipValue(std::string_view text, std::size_t start)
{
    if (start >= text.size())
        return start;
    char c = text[start];
    if (c == '"')
        return SkipString(text, start, nullptr);
    if (c == '{' || c == '[')
    {
        int depth = 0;
        std::size_t i = start;
        while (i < text.size())
        {
            char d = text[i];
            if (d == '"')
            {
                i = SkipString(text, i, nullptr);
                continue;
            }
            if (d == '{' || d == '[')
                ++depth;
            else if (d == '}' || d == ']')
            {
                --depth;
                if (depth == 0)
                    return i + 1;
            }
            ++i;
        }
        return text.size();
    }
    std::size_t i = start;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i]))
        ++i;
    return i;
}

} // namespace

bool IsSecretKey(std::string_view key)
{
    // Compared without making a lower-case copy: a logged answer has a key for every few bytes.
    auto is = [](std::string_view text, std::string_view lower) {
        return text.size() == lower.size() &&
               std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
                   return static_cast<char>(std::tolower(static_cast<unsigned char>(a))) == b;
               });
    };
    auto endsWith = [&](std::string_view end) {
        return key.size() >= end.size() && is(key.substr(key.size() - end.size()), end);
    };
    return is(key, "token") || is(key, "ticket") || is(key, "gmt") || is(key, "emh") || is(key, "security_token") ||
           is(key, "password") || is(key, "client_secret") || endsWith("_token") || endsWith("_ticket") ||
           endsWith("_secret");
}

namespace
{

// Appends the text to `out` with the value of every member whose key `hide` accepts replaced by "***".
template <class Hide> void AppendMaskedMembers(std::string& out, std::string_view text, Hide hide)
{
    out.reserve(out.size() + text.size());
    // Text is copied in runs, up to each masked value, rather than piece by piece.
    std::size_t copied = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != '"')
        {
            // Nothing to look at up to the next string.
            i = std::min(text.find('"', i), text.size());
            continue;
        }
        const std::size_t start = i;
        const std::size_t afterString = SkipString(text, i, nullptr);
        i = afterString;
        // A string followed by ":" is a member key.
        std::size_t j = i;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        // A key is a closed string (a ':' follows it), so its characters are those between the quotes,
        // escapes as written.
        if (j >= text.size() || text[j] != ':' || !hide(text.substr(start + 1, afterString - start - 2)))
            continue;
        ++j;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        if (j >= text.size())
        {
            i = j;
            continue;
        }
        out.append(text.substr(copied, j - copied));
        out += "\"***\"";
        i = SkipValue(text, j);
        copied = i;
    }
    out.append(text.substr(copied));
}

template <class Hide> std::string MaskMembers(std::string_view text, Hide hide)
{
    std::string out;
    AppendMaskedMembers(out, text, hide);
    return out;
}

bool EndsPairKey(char c)
{
    return c == '=' || c == '&' || c == '?' || c == '#' || c == '"' || c == '\'' || IsSpace(c);
}

bool EndsPairValue(char c) { return c == '&' || c == '#' || c == '"' || c == '\'' || c == '\\' || IsSpace(c); }

// Every "key=value" pair at the start of the text or behind "?" or "&" whose key is a link credential
// keeps its key and loses its value, wherever it stands (a URL, a query inside a JSON string).
std::string MaskCredentialPairs(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const bool pairStart = i == 0 || text[i - 1] == '?' || text[i - 1] == '&';
        if (pairStart)
        {
            std::size_t keyEnd = i;
            while (keyEnd < text.size() && !EndsPairKey(text[keyEnd]))
                ++keyEnd;
            if (keyEnd < text.size() && text[keyEnd] == '=' && keyEnd > i &&
                IsLinkCredentialKey(text.substr(i, keyEnd - i)))
            {
                out.append(text.substr(i, keyEnd + 1 - i));
                out += "***";
                i = keyEnd + 1;
                while (i < text.size() && !EndsPairValue(text[i]))
                    ++i;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

} // namespace

std::string MaskSecretsInText(std::string_view text) { return MaskMembers(text, IsSecretKey); }

void AppendMaskedSecrets(std::string& out, std::string_view text) { AppendMaskedMembers(out, text, IsSecretKey); }

bool IsLinkCredentialKey(std::string_view key)
{
    const std::string k = Lower(key);
    return k == "gmt" || k == "e" || k == "emh" || k == "encsso" || k == "tid";
}

std::string MaskLinkCredentials(std::string_view text)
{
    return MaskCredentialPairs(MaskMembers(text, [](std::string_view key) { return IsLinkCredentialKey(key); }));
}

std::string MaskLinkEntryForLog(std::string_view key, std::string_view value)
{
    return IsLinkCredentialKey(key) ? std::string("***") : MaskLinkCredentials(value);
}

std::string MaskUrlForLog(std::string_view url)
{
    return MaskUrlQuery(url, [](std::string_view key) { return IsLinkCredentialKey(key) || IsSecretKey(Lower(key)); });
}

void AppendUrlForLog(std::string& out, std::string_view url)
{
    // Without a query there is nothing to mask (the usual API call).
    if (url.find('?') == std::string_view::npos)
        out.append(url);
    else
        out += MaskUrlForLog(url);
}

} // namespace qor::Utils
