/*
 * Maps a bundle URL and a version hash to a path under the cache folder, and reads, writes and
 * deletes the files there. The operations on single versions get their path from the same
 * function, so a version stored under a URL and hash is found again with that same pair. An empty
 * path means that nothing can be cached: reading then reports a miss, storing an error, and
 * removing does nothing. The object holds no state besides the folder name.
 */
#include "framework/core/AssetBundleCache.h"

#include "engine/core/AsciiCase.h"

#include <cstdio>

namespace qor::Utils
{

namespace
{

// Bounds the readable part of a folder name. With the 17 characters of the hash suffix, an entry
// name has at most 97.
constexpr std::size_t kMaxReadableLength = 80;
constexpr std::size_t kMaxVersionLength = 64;
constexpr std::string_view kExtension = ".bundle";

bool IsAlnum(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// FNV-1a, 64 bits: stable across runs and builds, which std::hash is not.
std::uint64_t Fnv1a(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text)
    {
        // The cast matters where char is signed: a byte above 127 would otherwise be sign-extended
        // and alter the upper bits, giving other folder names on other platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

} // namespace

std::string AssetBundleCache::EntryName(std::string_view url)
{
    std::string_view readable = url;
    if (engine::StartsWithIgnoringAsciiCase(readable, "https://"))
        readable.remove_prefix(8);
    else if (engine::StartsWithIgnoringAsciiCase(readable, "http://"))
        readable.remove_prefix(7);

    std::string name;
    for (const char c : readable)
    {
        if (name.size() >= kMaxReadableLength)
            break;
        if (IsAlnum(c) || c == '-' || c == '_')
            name.push_back(c);
        else if (c == '.' && !name.empty() && name.back() != '.')
            name.push_back('.');
        else
            name.push_back('_');
    }
    char suffix[24];
    // Hashes the full URL, not the shortened text, so the http and https forms of one address get
    // different folders. A dash, 16 hex digits and the terminator take 18 of the 24 bytes.
    std::snprintf(suffix, sizeof suffix, "-%016llx", static_cast<unsigned long long>(Fnv1a(url)));
    return name + suffix;
}

std::string AssetBundleCache::VersionName(std::string_view hash)
{
    std::string name;
    // Other characters are skipped, not replaced: "ab-12" gives "ab12". Hashes that differ only in
    // skipped characters therefore share a file.
    for (const char c : hash)
        if (IsAlnum(c) && name.size() < kMaxVersionLength)
            name.push_back(c);
    return name;
}

std::string AssetBundleCache::PathFor(std::string_view url, std::string_view hash) const
{
    const std::string version = VersionName(hash);
    if (version.empty() || _folder.empty())
        return {};
    return _folder + "/" + EntryName(url) + "/" + version + std::string(kExtension);
}

std::optional<std::vector<std::uint8_t>> AssetBundleCache::Read(std::string_view url, std::string_view hash) const
{
    const std::string path = PathFor(url, hash);
    if (path.empty())
        return std::nullopt;
    engine::Files::ReadResult read = engine::Files::ReadBytes(path);
    // Any read failure counts as a miss, so the caller needs no separate error path.
    if (!read.IsOk())
        return std::nullopt;
    return std::move(read.bytes);
}

engine::Files::Result AssetBundleCache::Store(std::string_view url, std::string_view hash,
                                              std::span<const std::uint8_t> bytes) const
{
    const std::string path = PathFor(url, hash);
    if (path.empty())
        return {false, "no usable version hash for the bundle cache"};
    const std::string entryFolder = _folder + "/" + EntryName(url);
    // The new version is written before the old ones are deleted, so a failed write returns with
    // the earlier files still in place.
    if (engine::Files::Result written = engine::Files::WriteBytes(path, bytes, engine::Files::Durability::Atomic,
                                                                  engine::Files::MissingFolder::Create);
        !written)
        return written;
    const std::string keep = VersionName(hash) + std::string(kExtension);
    for (const std::string& file : engine::Files::ListFiles(entryFolder))
        if (file != keep)
            engine::Files::Delete(entryFolder + "/" + file);
    // Results of the deletions above are not looked at: a leftover old version does not make the
    // store fail.
    return {};
}

engine::Files::Result AssetBundleCache::Remove(std::string_view url, std::string_view hash) const
{
    const std::string path = PathFor(url, hash);
    if (path.empty())
        return {};
    return engine::Files::Delete(path);
}

engine::Files::Result AssetBundleCache::Clear() const
{
    // Keeps an empty folder name from reaching the recursive delete.
    if (_folder.empty())
        return {};
    return engine::Files::DeleteTree(_folder);
}

} // namespace qor::Utils
