#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Utils
{

// The game's disk cache of downloaded images and clips: where a URL's file lives, and which files the
// cache itself wrote.
//
// Paths come from qor::Utils::TextureCache (the framework's rule, shared so both clients agree): the
// data folder, a folder for the host, the URL's folders, then the prefix and the file name, every
// name escaped so that no URL can reach outside the data folder, and the query kept in the file name
// so that URLs differing only in their query never share a file. A URL that names no file in a
// sub-folder (empty, host only, ending in "/", unparsable) has no cache file.
//
// The cache keeps an index of the files it wrote ("VorbalinaCacheIndex.json" in the data folder),
// persisted across runs. Pruning deletes only files of that index, so nothing else in the data folder
// (the enciphered store files above all) can ever be taken for a cache file.
class CacheFiles final
{
public:
    CacheFiles() = delete;

    static constexpr std::string_view kIndexFileName = "VorbalinaCacheIndex.json";

    // Every "http://" removed, white space trimmed, every "https://" removed, "https://" in front:
    // the key of the memory caches.
    static std::string NormaliseUrl(std::string_view url);

    // The cache file of a URL (normalised here) with `prefix` before its name; none as described above.
    static std::optional<std::string> FilePathFor(std::string_view url, std::string_view prefix = {});
    // The folder of that file; none when the URL has no cache file.
    static std::optional<std::string> FolderFor(std::string_view url);

    // True when `directory` lies strictly inside the data folder (the data folder itself is not a
    // cache folder). Backslashes count as slashes; "." and ".." are resolved first.
    static bool IsInsideCacheArea(std::string_view directory);

    // Holds the index's saves back while downloads are under way, so that a burst of downloads saves
    // the index once instead of after every file: RecordWritten then only notes the file, and the
    // index is saved when the last hold ends (Forget still saves at once, held changes included).
    // A run cut short before that leaves the files written meanwhile unknown to the index: pruning
    // keeps them, as it keeps any file the cache did not record. Main thread only.
    class IndexSaveHold final
    {
    public:
        IndexSaveHold();
        ~IndexSaveHold();
        IndexSaveHold(const IndexSaveHold&) = delete;
        IndexSaveHold& operator=(const IndexSaveHold&) = delete;

    private:
        // The hold count of the index this hold was taken on; expired once ResetStatics dropped it.
        std::weak_ptr<int> _holds;
    };

    // Notes a file the cache has just written for `url` (normalised here) with `prefix`. False when
    // the path is not inside the cache area or the index cannot be saved (the file then stays unknown
    // to pruning, which errs on the side of keeping it); true once noted while a hold defers the save.
    static bool RecordWritten(std::string_view path, std::string_view url, std::string_view prefix = {});
    // The cache wrote this file (and has not deleted it since).
    static bool IsCacheFile(std::string_view path);
    // The normalised URL whose memory-cache image the file stands for; none for unknown files and for
    // prefixed copies, which no memory-cache entry stands for.
    static std::optional<std::string> UrlOf(std::string_view path);
    // Drops a file from the index (after deleting it).
    static void Forget(std::string_view path);

    // Forgets the index held in memory, held-back changes and holds included; the next use reads it
    // from the data folder again (tests).
    static void ResetStatics();
};

} // namespace Utils
