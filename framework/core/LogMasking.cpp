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

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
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
    std::string k = Lower(key);
    return k == "token" || k == "ticket" || k == "gmt" || k == "emh" || k == "security_token" || k == "password" || k == "client_secret" ||
           EndsWith(k, "_token") || EndsWith(k, "_ticket") || EndsWith(k, "_secret");
}

std::string MaskSecretsInText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != '"')
        {
            out += text[i++];
            continue;
        }
        std::string key;
        std::size_t afterString = SkipString(text, i, &key);
        out.append(text.substr(i, afterString - i));
        i = afterString;
        // A string followed by ":" is a member key.
        std::size_t j = i;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        if (j >= text.size() || text[j] != ':' || !IsSecretKey(key))
            continue;
        ++j;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        out.append(text.substr(i, j - i));
        if (j >= text.size())
        {
            i = j;
            continue;
        }
        out += "\"***\"";
        i = SkipValue(text, j);
    }
    return out;
}

std::string MaskUrlForLog(std::string_view url)
{
    return MaskUrlQuery(url, [](std::string_view key)
                        {
                            const std::string k = Lower(key);
                            return k == "gmt" || k == "emh" || k == "e" || IsSecretKey(k);
                        });
}

} // namespace qor::Utils
