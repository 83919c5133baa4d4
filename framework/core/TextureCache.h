#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qor::Utils
{

// Where downloaded images are kept on disk, by URL. Pure path arithmetic; the downloads and the
// memory cache are qor::Utils::Communication's.
//
// A URL is attacker-controlled text (it comes from server answers), so every folder and file name
// taken from it is escaped: bytes other than letters, digits, "-", "_" and "." become "%XX", and a
// name made only of dots is escaped whole, so no URL can reach a path outside the cache folder. The
// query is part of the file name (after "@"), so two URLs that differ only in their query never
// share a file; a URL without a query keeps its plain file name.
class TextureCache final
{
public:
    TextureCache() = delete;

    // The hub's form (Qor::NormaliseUrl: blanks trimmed, a leading "http://" or "https://" replaced
    // by "https://"; a URL inside the query is kept): the form that keys both caches.
    static std::string NormaliseUrl(std::string_view url);

    // The cache file of a normalised URL under `folder`: folder / host / path folders / prefix + name.
    // Nothing when the URL does not parse, names no file (ends in "/") or a name grows too long for
    // the file system; such images are kept in memory only.
    static std::optional<std::string> CacheFilePath(const std::string& folder, std::string_view normalisedUrl,
                                                    std::string_view prefix);

    // The escaping described above, for one folder or file name.
    static std::string EscapeName(std::string_view name);

    static constexpr std::size_t kMaxNameBytes = 200;
};

} // namespace qor::Utils
