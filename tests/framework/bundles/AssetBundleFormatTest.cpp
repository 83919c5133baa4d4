/*
 * Exercises the bundle container, the manifest and the disk cache directly, with no server
 * involved. Pack output goes back through FromBytes, ToText output back through FromAsset, and
 * hand-built damaged input must come back as a failed result with a prefixed message. The cache
 * tests then follow a URL and a hash as they become a folder name and a file name, first as plain
 * string work and finally with real files below a TempFolder. The tests share no state, so their
 * order does not matter.
 */
#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleCache.h"
#include "framework/core/AssetBundleManifest.h"

#include "engine/io/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace qor::Utils
{
namespace
{

using ::testing::ElementsAre;

// Takes the characters without a terminator. A literal converted to string_view ends at its first
// NUL, so content holding a zero byte has to be given as a byte list instead.
std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(AssetBundleTest, PackedBundlesReadBack)
{
    // The three assets cover a payload with a zero byte, an asset of no bytes at all, and text.
    // The names are deliberately not in alphabetical order, so the ElementsAre check below also
    // proves that packing order survives.
    const std::vector<std::uint8_t> packed =
        AssetBundle::Pack("chests/gold", {{"lid.png", {0x89, 0x50, 0x00}}, {"empty", {}}, {"loot.json", Bytes("{}")}});
    AssetBundle::LoadResult loaded = AssetBundle::FromBytes(packed);
    ASSERT_TRUE(loaded) << loaded.error;
    AssetBundle& bundle = *loaded.bundle;
    EXPECT_EQ(bundle.Name(), "chests/gold");
    EXPECT_THAT(bundle.GetAllAssetNames(), ElementsAre("lid.png", "empty", "loot.json"));
    ASSERT_NE(bundle.LoadAsset("lid.png"), nullptr);
    EXPECT_EQ(*bundle.LoadAsset("lid.png"), (std::vector<std::uint8_t>{0x89, 0x50, 0x00}));
    // A zero-length asset still counts as present; size 0 must not be taken for "missing".
    EXPECT_TRUE(bundle.Contains("empty"));
    EXPECT_EQ(bundle.LoadAssetText("loot.json"), "{}");
    // Lookup is case-sensitive: the packed name is lid.png, so LID.PNG finds nothing.
    EXPECT_EQ(bundle.LoadAsset("LID.PNG"), nullptr);

    // The object outlives its content. After Unload, lookups answer null and the name list is
    // empty, so callers holding the bundle can still query it.
    bundle.Unload();
    EXPECT_FALSE(bundle.IsLoaded());
    EXPECT_EQ(bundle.LoadAsset("lid.png"), nullptr);
    EXPECT_TRUE(bundle.GetAllAssetNames().empty());
}

TEST(AssetBundleTest, MalformedContainersAreRefused)
{
    // Writes the container by hand: magic, index length in decimal, newline, index, payload. The
    // length is computed, so "{name" is announced as 5 and a case built here fails for what its
    // index says, not for a wrong length.
    auto withIndex = [](std::string index, std::string payload) {
        return Bytes(std::string(AssetBundle::kMagic) + std::to_string(index.size()) + "\n" + index + payload);
    };
    // The payload is 3 bytes. Dropping one leaves 2 and adding one makes 4, and both must fail:
    // the payload has to match the index sizes exactly, with no tolerance for trailing bytes.
    const std::vector<std::uint8_t> good = AssetBundle::Pack("b", {{"a", Bytes("xyz")}});
    std::vector<std::uint8_t> cut = good;
    cut.pop_back();
    std::vector<std::uint8_t> longer = good;
    longer.push_back('!');

    // The length cases break different steps: 999 parses but only 2 bytes follow, while the twenty
    // nines exceed the largest 64-bit value, 18446744073709551615, and must not wrap round to a
    // small number. In the duplicate case the sizes add up to the 2 payload bytes, so the repeated
    // name is the sole reason to refuse.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"wrong magic", Bytes("PK\x03\x04 not a bundle")},
        {"html error page", Bytes("<html>404</html>")},
        {"no length", Bytes(std::string(AssetBundle::kMagic) + "\n{}")},
        {"length past the end", Bytes(std::string(AssetBundle::kMagic) + "999\n{}")},
        {"huge length", Bytes(std::string(AssetBundle::kMagic) + "99999999999999999999\n")},
        {"payload cut short", cut},
        {"bytes after the payload", longer},
        {"index not JSON", withIndex("{name", "")},
        {"size missing", withIndex(R"({"name":"b","assets":[{"name":"a"}]})", "")},
        {"negative size", withIndex(R"({"name":"b","assets":[{"name":"a","size":-1}]})", "")},
        {"unnamed asset", withIndex(R"({"name":"b","assets":[{"name":"","size":1}]})", "x")},
        {"duplicate asset", withIndex(R"({"name":"b","assets":[{"name":"a","size":1},{"name":"a","size":1}]})", "xy")},
        {"size is text", withIndex(R"({"name":"b","assets":[{"name":"a","size":"1"}]})", "x")},
    };
    for (const auto& [label, bytes] : cases)
    {
        const AssetBundle::LoadResult loaded = AssetBundle::FromBytes(bytes);
        EXPECT_FALSE(loaded) << label;
        EXPECT_THAT(loaded.error, ::testing::StartsWith("not an asset bundle: ")) << label;
    }
}

TEST(AssetBundleManifestTest, ListsHashesByBundlePath)
{
    const std::string text = AssetBundleManifest::ToText({{"chests/gold", "abc123"}, {"wheel", "ff00"}});
    std::optional<AssetBundleManifest> manifest = AssetBundleManifest::FromAsset(Bytes(text));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAssetBundleHash("chests/gold"), "abc123");
    // "chests" is merely the start of a listed path. Matching is on the whole path, and an
    // unlisted bundle yields an empty hash, which the cache treats as unusable.
    EXPECT_EQ(manifest->GetAssetBundleHash("chests"), "");
    EXPECT_THAT(manifest->GetAllAssetBundles(), ElementsAre("chests/gold", "wheel"));

    // In turn: no text, a top level that is not an object, no bundles entry, bundles as an array,
    // and a hash that is a number.
    for (const char* bad : {"", "[]", "{}", R"({"bundles":[1]})", R"({"bundles":{"a":1}})"})
    {
        std::string error;
        EXPECT_FALSE(AssetBundleManifest::FromAsset(Bytes(bad), &error)) << bad;
        EXPECT_THAT(error, ::testing::StartsWith("bad asset-bundle manifest")) << bad;
    }
}

// States the naming rule independently of the cache code: letters, digits, dot, dash and
// underscore, no leading dot and no ".." anywhere. The cast is needed because std::isalnum is
// undefined for negative char values, which bytes such as \xC3 can be.
bool IsSafeName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find("..") != std::string::npos || name.front() == '.')
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_')
            return false;
    return true;
}

TEST(AssetBundleCacheTest, NamesFromServerTextNeverLeaveTheFolder)
{
    // Path building needs no real folder, so /cache is never created or touched here.
    const AssetBundleCache cache("/cache");
    for (const char* url : {"https://cdn.test/b/Android/chests/gold", "https://cdn.test/b/../../../etc/passwd",
                            "/etc/passwd", "..", ".", "", "file:///root/.ssh/id", "https://cdn.test/a%2F..%2Fb",
                            "C:\\Windows\\system32", "https://cdn.test/\xC3\xA9\n\t\"*?<>|", "...hidden"})
    {
        const std::string entry = AssetBundleCache::EntryName(url);
        EXPECT_TRUE(IsSafeName(entry)) << url << " -> " << entry;
        EXPECT_LE(entry.size(), 100u);
    }
    for (const char* hash : {"../../x", "/abs", "a/b", "0123abcd"})
    {
        const std::string version = AssetBundleCache::VersionName(hash);
        EXPECT_TRUE(IsSafeName(version)) << hash;
        const std::string path = cache.PathFor("https://cdn.test/b", hash);
        // rfind with position 0 can match only at the start, which makes it a starts-with test.
        EXPECT_EQ(path.rfind("/cache/", 0), 0u) << path;
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
    }
    // Nothing usable remains of a hash made of dots and slashes. The empty name then makes PathFor
    // return an empty path.
    EXPECT_EQ(AssetBundleCache::VersionName("../../"), "");
    EXPECT_EQ(cache.PathFor("https://cdn.test/b", "/.."), ""); // no usable hash: no cache file
    // However long the URL, the entry stops at 97 characters, within the limit of 100 checked
    // above.
    EXPECT_EQ(AssetBundleCache::EntryName(std::string(5000, 'a')).size(), 80u + 17u);
}

TEST(AssetBundleCacheTest, OnlyALeadingSchemeIsDroppedAndQueriesKeepFilesApart)
{
    const std::string plain = AssetBundleCache::EntryName("https://cdn.test/b?u=http://other.test/x");
    EXPECT_EQ(plain.rfind("cdn.test_b_u_http___other.test_x-", 0), 0u) << plain;
    EXPECT_EQ(AssetBundleCache::EntryName("HTTP://cdn.test/b").rfind("cdn.test_b-", 0), 0u);
    EXPECT_EQ(AssetBundleCache::EntryName("ftp://cdn.test/b").rfind("ftp___cdn.test_b-", 0), 0u);

    // Several of these look the same once made readable: b?v=1 and b_v=1 both give b_v_1, http and
    // https lose their scheme, and the two long ones differ only beyond the cut. The names stay
    // distinct only if the ending depends on the full URL.
    const std::vector<std::string> urls = {"https://cdn.test/b?v=1", "https://cdn.test/b?v=2", "https://cdn.test/b",
                                           "https://cdn.test/b_v=1", "http://cdn.test/b?v=1",
                                           "https://cdn.test/" + std::string(100, 'a') + "?v=1",
                                           "https://cdn.test/" + std::string(100, 'a') + "?v=2"};
    std::set<std::string> entries;
    for (const std::string& url : urls)
        entries.insert(AssetBundleCache::EntryName(url));
    EXPECT_EQ(entries.size(), urls.size());
    EXPECT_EQ(AssetBundleCache::EntryName(urls[0]), AssetBundleCache::EntryName(urls[0])); // stable
}

TEST(AssetBundleCacheTest, StoreKeepsOnlyTheNewestVersion)
{
    engine::TempFolder temp;
    const AssetBundleCache cache(temp.File("cache"));
    const std::string url = "https://cdn.test/b/Android/wheel";
    const std::vector<std::uint8_t> first = Bytes("first"), second = Bytes("second");

    EXPECT_FALSE(cache.Read(url, "aa01"));
    ASSERT_TRUE(cache.Store(url, "aa01", first));
    EXPECT_EQ(cache.Read(url, "aa01"), first);
    // The hash alone does not identify a file; the same hash under another URL is a miss.
    EXPECT_FALSE(cache.Read("https://cdn.test/b/Android/wheel?v=2", "aa01"));

    ASSERT_TRUE(cache.Store(url, "bb02", second));
    EXPECT_EQ(cache.Read(url, "bb02"), second);
    EXPECT_FALSE(cache.Read(url, "aa01"));
    // One file left in the entry's folder shows that storing bb02 deleted aa01, rather than Read
    // merely ignoring it.
    EXPECT_EQ(engine::Files::ListFiles(temp.File("cache") + "/" + AssetBundleCache::EntryName(url)).size(), 1u);

    // Without a hash there is no file name, so Store reports failure instead of writing.
    EXPECT_FALSE(cache.Store(url, "", first));
    ASSERT_TRUE(cache.Clear());
    EXPECT_FALSE(engine::Files::Exists(temp.File("cache")));
}

} // namespace
} // namespace qor::Utils
