#include "tests/fuzz/FuzzCheck.h"

#include "framework/core/TextureCache.h"

#include <filesystem>
#include <string>

// Whatever URL a server names, its cache file lies strictly inside the cache folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using qor::Utils::TextureCache;
    const std::string_view text = fuzz::Text(data, size);
    const std::string folder = "/data/app";
    for (const std::string& url : {TextureCache::NormaliseUrl(text), std::string(text)})
    {
        const auto path = TextureCache::CacheFilePath(folder, url, "lobby_");
        if (!path)
            continue;
        const std::filesystem::path normal = std::filesystem::path(*path).lexically_normal();
        // A name may start with dots ("..cdn.example"); only a ".." step leaves the folder.
        const std::filesystem::path relative = normal.lexically_relative(folder);
        FUZZ_CHECK(!relative.empty() && relative != "." && *relative.begin() != "..", "a cache path leaves its folder");
        FUZZ_CHECK(normal.generic_string() == *path, "a cache path that is not in normal form");
        FUZZ_CHECK(path->find('\0') == std::string::npos, "a cache path with a zero byte");
    }
    return 0;
}
