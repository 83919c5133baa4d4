#pragma once

// The on-disk cache of downloaded asset bundles: one folder per bundle URL, one file per version
// hash inside it, and only the newest version kept.
//
// Every name on disk is derived from server-given text (the URL, the manifest's hash), so it is
// sanitised before it touches a path: the URL's leading "http://" or "https://" is dropped (only
// there: a scheme inside the query stays part of the name), every character outside [A-Za-z0-9._-]
// becomes "_", dot runs are broken up so no ".." survives, and a hash of the whole URL is appended so
// that URLs that sanitise alike, or differ only in their query, never share a file. No derived name
// holds a "/" or is absolute, so nothing can be written outside the cache folder.

#include "engine/io/Files.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

class AssetBundleCache final
{
public:
    explicit AssetBundleCache(std::string folder) : _folder(std::move(folder)) {}

    const std::string& Folder() const { return _folder; }

    // The folder name for a bundle URL (never empty, never "." or "..", no "/").
    static std::string EntryName(std::string_view url);
    // The file name stem for a version hash: its letters and digits only (at most 64); empty when the
    // hash has none, which means "do not cache".
    static std::string VersionName(std::string_view hash);
    // Folder/EntryName(url)/VersionName(hash).bundle, or empty when the hash is not usable.
    std::string PathFor(std::string_view url, std::string_view hash) const;

    // The cached bytes of that version, if present.
    std::optional<std::vector<std::uint8_t>> Read(std::string_view url, std::string_view hash) const;
    // Writes that version and removes the URL's other versions.
    engine::Files::Result Store(std::string_view url, std::string_view hash, std::span<const std::uint8_t> bytes) const;
    // Removes that version (a missing file is fine).
    engine::Files::Result Remove(std::string_view url, std::string_view hash) const;
    // Removes the whole cache folder.
    engine::Files::Result Clear() const;

private:
    std::string _folder;
};

} // namespace qor::Utils
