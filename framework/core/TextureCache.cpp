/*
 * Turns an image URL into a disk path made of the cache folder, one folder for the host, one for
 * each non-empty path folder, and a file name. CacheFilePath splits the parsed URL and passes
 * every piece through EscapeName before joining, so a separator inside a piece cannot add a folder
 * level. It expects a URL that NormaliseUrl has already treated, and touches neither disk nor
 * shared state.
 */
#include "framework/core/TextureCache.h"

#include "framework/core/Qor.h"
#include "framework/core/UrlParts.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace qor::Utils
{

std::string TextureCache::NormaliseUrl(std::string_view url)
{
    return Qor::NormaliseUrl(url);
}

std::string TextureCache::EscapeName(std::string_view name)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // A name such as ".." would mean a parent folder, so its dots become "%2E%2E"; in "a.png" the
    // dot stays. An empty name stays empty.
    bool onlyDots = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; });
    std::string out;
    out.reserve(name.size());
    for (char ch : name)
    {
        // The unsigned form is needed twice: isalnum is undefined for negative values, and c >> 4
        // must index kHex from 0 to 15. A space (0x20) gives "%20".
        auto c = static_cast<unsigned char>(ch);
        bool keep = std::isalnum(c) != 0 || c == '-' || c == '_' || (c == '.' && !onlyDots);
        if (keep)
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

std::optional<std::string> TextureCache::CacheFilePath(const std::string& folder, std::string_view normalisedUrl,
                                                       std::string_view prefix)
{
    std::optional<UrlParts> url = UrlParts::Parse(normalisedUrl);
    // User info has no place in the path built below, so a URL that carries it gets no file.
    if (!url || !url->userInfo.empty())
        return std::nullopt;

    std::vector<std::string> folders;
    std::string host = url->host;
    if (url->port >= 0)
        host += ":" + std::to_string(url->port);
    folders.push_back(EscapeName(host));

    std::vector<std::string_view> segments;
    std::string_view path = url->path;
    std::size_t start = 0;
    // The "<=" lets a trailing slash yield a last, empty segment: "/a/" gives "", "a", "", which
    // the file name test rejects, while "/a/b.png" ends in "b.png".
    while (start <= path.size())
    {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        segments.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    // The last segment names the file; a path ending in "/" names none.
    std::string_view fileName = segments.empty() ? std::string_view{} : segments.back();
    if (fileName.empty())
        return std::nullopt;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
    {
        if (!segments[i].empty())
            folders.push_back(EscapeName(segments[i]));
    }

    // prefix + stem [+ "@" + query] + extension, each part escaped on its own so the file keeps its
    // extension and "@" (always escaped inside a part) stays an unambiguous separator.
    std::size_t dot = fileName.rfind('.');
    // "a.tar.gz" splits into "a.tar" and ".gz"; in ".png" the dot comes first, so the whole name
    // is the stem.
    std::string_view stem = dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    std::string_view extension = stem.size() == fileName.size() ? std::string_view{} : fileName.substr(dot);
    std::string name = EscapeName(prefix) + EscapeName(stem);
    if (url->hasQuery)
        name += "@" + EscapeName(url->query);
    name += EscapeName(extension);
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; }))
        name = EscapeName(name);

    std::string filePath = folder;
    for (const std::string& f : folders)
    {
        // Measured after escaping, because one byte can grow to three.
        if (f.size() > kMaxNameBytes)
            return std::nullopt;
        filePath += "/" + f;
    }
    if (name.size() > kMaxNameBytes)
        return std::nullopt;
    filePath += "/" + name;
    return filePath;
}

} // namespace qor::Utils
