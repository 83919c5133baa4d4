#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Utils
{

// Small helpers of the game: the version comparison behind the lobby's update check, the pruning of
// the disk cache of downloaded images, the list shuffle of the letter wheel and the hints, and the
// obsolete-device test of two tutorials.
class UtilFunctions final
{
public:
    UtilFunctions() = delete;

    // Apple device models too old for the tutorials' glow effects (55 entries, "iPad3,6" twice, in
    // the order the list has always had).
    static const std::vector<std::string>& ObsoleteDevices();
    // The platform's device model is on the list (never on Android).
    static bool IsObsolete();

    // -1, 0 or 1: the dotted versions compared piece by piece as decimal integers, a missing piece
    // counting as 0 ("1.2" equals "1.2.0"). A piece that is not a decimal integer also counts as 0
    // (with a warning), so a malformed version never stops the caller.
    static int CompareBuildNumbers(std::string_view currentBuild, std::string_view referenceBuild);

    // Deletes each file directly in `directory` (not in sub-folders) that the image cache wrote and
    // whose image is not in the game client's memory cache. Does nothing for a missing folder, for a
    // folder outside the cache area (the data folder itself included) and for files the cache did not
    // write.
    static void DeleteUnloadedTexturesInDirectory(const std::string& directory);
    // The same for the cache folder of an image URL; nothing when the URL has no cache folder (an
    // empty or path-less URL).
    static void DeleteUnloadedTexturesForUrl(std::string_view imageUrl);
    // Whether the image of a cache file is in the memory cache. Unset: the game client's
    // IsTextureLoaded (tests hand their own).
    static inline std::function<bool(const std::string& path)> TextureLoadedCheck;

    // Fisher-Yates from the end with the run's random source: while n > 1, draw k in [0, n), take one
    // off n and swap the elements at k and n. Empty and one-element lists stay as they are.
    template <class List>
    static void Shuffle(List& list)
    {
        using std::swap;
        int n = static_cast<int>(list.size());
        while (n > 1)
        {
            const int k = RandomIndex(n);
            --n;
            swap(list[k], list[n]);
        }
    }

    // A uniform index in [0, count) from the run's random source.
    static int RandomIndex(int count);

    // Forgets the memory-cache check (tests).
    static void ResetStatics();
};

} // namespace Utils
