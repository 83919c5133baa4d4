/*
 * Checks how a URL becomes a file path below the persistent data folder, how an index remembers
 * which files the cache wrote, and how pruning uses both to decide what may be deleted. A file
 * goes only if the index knows it, it lies directly in the pruned folder and its texture is not
 * loaded. The index lives in memory and on disk, so tests call ResetStatics to imitate a new run
 * that must read it back. Files placed at the top of the data folder act as sentinels that must
 * survive.
 */
#include "ShellFixture.h"

#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"

#include <set>

using Utils::CacheFiles;
using Utils::UtilFunctions;

namespace
{

class CacheFilesTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        data.UseAsPersistentDataPath();
        // Stand-ins for the enciphered store files that live directly in the data folder.
        for (const char* name : {"LocalVorbalinaDataZ11.dat", "PROD_LocalQorDataZ11.dat", "b.png"})
            ASSERT_TRUE(engine::Files::WriteText(data.File(name), "secret"));
    }

    // Writes a cache file for `url` as the game client does, and records it.
    std::string Cache(const std::string& url, const std::string& prefix = {})
    {
        auto path = CacheFiles::FilePathFor(url, prefix);
        // GoogleTest's ASSERT macros can only return from void functions, so a missing path is
        // reported with EXPECT and the helper then leaves with an empty string.
        EXPECT_TRUE(path.has_value()) << url;
        if (!path)
            return {};
        // The order matters: the folder must exist before the write, and the file is recorded last
        // so that the index does not name a file that was never written.
        EXPECT_TRUE(engine::Files::CreateDirectories(*CacheFiles::FolderFor(url)));
        EXPECT_TRUE(engine::Files::WriteText(*path, "png"));
        EXPECT_TRUE(CacheFiles::RecordWritten(*path, url, prefix));
        return *path;
    }

    void ExpectStoreFilesIntact()
    {
        for (const char* name : {"LocalVorbalinaDataZ11.dat", "PROD_LocalQorDataZ11.dat", "b.png"})
            EXPECT_TRUE(engine::Files::IsFile(data.File(name))) << name;
    }

    engine::TempFolder data;
};

TEST_F(CacheFilesTest, PathsFollowTheUrlUnderAHostFolder)
{
    // The scheme is not part of the path and surrounding blanks are trimmed, so these two URLs
    // share a file. A prefix goes before the file name and not the folder: lobby_ and b.png give
    // a/lobby_b.png.
    EXPECT_EQ(CacheFiles::FilePathFor("http://cdn.example.com/a/b.png"), data.File("cdn.example.com/a/b.png"));
    EXPECT_EQ(CacheFiles::FilePathFor("  https://cdn.example.com/a/b.png "), data.File("cdn.example.com/a/b.png"));
    EXPECT_EQ(CacheFiles::FilePathFor("cdn.example.com/a/b.png", "lobby_"),
              data.File("cdn.example.com/a/lobby_b.png"));
    EXPECT_EQ(CacheFiles::FolderFor("https://cdn.example.com/a/b.png"), data.File("cdn.example.com/a"));
}

TEST_F(CacheFilesTest, UrlsDifferingInTheQueryDoNotShareAFile)
{
    const auto plain = CacheFiles::FilePathFor("https://cdn.example.com/a/b.png");
    const auto v2 = CacheFiles::FilePathFor("https://cdn.example.com/a/b.png?v=2");
    const auto v3 = CacheFiles::FilePathFor("https://cdn.example.com/a/b.png?v=3");
    ASSERT_TRUE(plain && v2 && v3);
    // A set drops equal entries, so a size of 3 means that no two of the paths are the same. If
    // they shared a file, version 3 could be answered with the image saved for version 2.
    EXPECT_EQ(std::set<std::string>({*plain, *v2, *v3}).size(), 3u);
    // Same folder for all: pruning that folder sees them side by side.
    EXPECT_EQ(CacheFiles::FolderFor("https://cdn.example.com/a/b.png?v=2"), data.File("cdn.example.com/a"));
}

TEST_F(CacheFilesTest, HostileUrlsStayInsideTheirCacheFolder)
{
    for (const char* url : {"https://cdn.example.com/../../etc/passwd", "https://cdn.example.com/a/..%2F..%2Fx.png",
                            "https://cdn.example.com/a/b\\..\\..\\x.png", "https://cdn.example.com/a/../LocalVorbalinaDataZ11.dat",
                            "https://cdn.example.com/./.."})
    {
        const auto path = CacheFiles::FilePathFor(url);
        if (!path)
            continue; // refusing is fine too
        // The closing slash is part of the check: without it, a sibling folder whose name merely
        // begins with the host's name would pass.
        EXPECT_TRUE(path->starts_with(data.File("cdn.example.com/"))) << url << " -> " << *path;
        // The prefix test alone would accept a path that enters the host folder and leaves it
        // again, so a remaining parent step is ruled out separately.
        EXPECT_EQ(path->find("/../"), std::string::npos) << *path;
        EXPECT_NE(*path, data.File("LocalVorbalinaDataZ11.dat"));
    }
}

TEST_F(CacheFilesTest, UrlsWithoutASubFolderHaveNoCacheFile)
{
    for (const char* url : {"", "   ", "https://", "http://", "https://cdn.example.com", "https://cdn.example.com/",
                            "b.png", "https://user:pw@cdn.example.com/a/b.png", "not a url at all"})
    {
        // A URL with no folder gives no value instead of falling back to the data folder. That
        // matters for b.png, which is also the name of a sentinel at the top, and it is why the
        // delete call after this line must do nothing.
        EXPECT_EQ(CacheFiles::FolderFor(url), std::nullopt) << url;
        UtilFunctions::DeleteUnloadedTexturesForUrl(url);
    }
    ExpectStoreFilesIntact();
}

TEST_F(CacheFilesTest, PruningTheDataFolderItselfDeletesNothing)
{
    // What a caller gets by taking the folder part of "<data>/" + an empty URL.
    UtilFunctions::DeleteUnloadedTexturesInDirectory(data.Path());
    UtilFunctions::DeleteUnloadedTexturesInDirectory(data.Path() + "/");
    // Entering a folder and leaving it again ends at the data folder, with slashes or backslashes.
    // The guard therefore has to judge the resolved path, since the text alone looks like a
    // sub-folder.
    UtilFunctions::DeleteUnloadedTexturesInDirectory(data.Path() + "/cdn.example.com/..");
    UtilFunctions::DeleteUnloadedTexturesInDirectory(data.Path() + "\\x\\..");
    UtilFunctions::DeleteUnloadedTexturesInDirectory("");
    UtilFunctions::DeleteUnloadedTexturesInDirectory("/");
    ExpectStoreFilesIntact();
    // Even files wrongly recorded at the top are refused by the index.
    EXPECT_FALSE(CacheFiles::RecordWritten(data.File("LocalVorbalinaDataZ11.dat"), "https://x/LocalVorbalinaDataZ11.dat"));
    // The refused record left no trace, so a later prune cannot take the store file for a cache
    // file.
    EXPECT_FALSE(CacheFiles::IsCacheFile(data.File("LocalVorbalinaDataZ11.dat")));
}

TEST_F(CacheFilesTest, PruningKeepsLoadedImagesAndDeletesOnlyUnloadedCacheFiles)
{
    // The files differ in one respect each: bg1.png is loaded, bg0.png is not, one copy has a
    // query, one has a prefix, notes.txt was never recorded, and bg9.png lies a folder deeper.
    const std::string loaded = Cache("https://cdn.example.com/art/bg1.png");
    const std::string unloaded = Cache("https://cdn.example.com/art/bg0.png");
    const std::string otherQuery = Cache("https://cdn.example.com/art/bg1.png?v=2");
    const std::string prefixed = Cache("https://cdn.example.com/art/bg1.png", "tile_");
    const std::string foreign = data.File("cdn.example.com/art/notes.txt");
    ASSERT_TRUE(engine::Files::WriteText(foreign, "not the cache's"));
    const std::string nested = Cache("https://cdn.example.com/art/deeper/bg9.png");

    // The client's memory cache holds exactly this URL; prefixed copies stand for no entry.
    std::set<std::string> memory{"https://cdn.example.com/art/bg1.png"};
    // The check goes from path back to URL through the index. The tile_ copy was recorded with the
    // loaded URL and is still deleted, so UrlOf must not return that plain URL for a prefixed
    // file.
    UtilFunctions::TextureLoadedCheck = [&memory](const std::string& path) {
        const auto url = CacheFiles::UrlOf(path);
        return url && memory.contains(*url);
    };

    // The URL picks the folder to prune, not the file to delete: bg1.png itself survives because
    // it is loaded, while its unloaded neighbours go.
    UtilFunctions::DeleteUnloadedTexturesForUrl("https://cdn.example.com/art/bg1.png");

    EXPECT_TRUE(engine::Files::IsFile(loaded));
    EXPECT_FALSE(engine::Files::IsFile(unloaded));
    EXPECT_FALSE(engine::Files::IsFile(otherQuery));
    EXPECT_FALSE(engine::Files::IsFile(prefixed));
    EXPECT_TRUE(engine::Files::IsFile(foreign));  // the cache never wrote it
    EXPECT_TRUE(engine::Files::IsFile(nested));   // sub-folders are not pruned
    // Deleting a file also takes it out of the index, so the index does not keep claiming files
    // that are gone.
    EXPECT_FALSE(CacheFiles::IsCacheFile(unloaded));
    EXPECT_TRUE(CacheFiles::IsCacheFile(loaded));
    ExpectStoreFilesIntact();
}

TEST_F(CacheFilesTest, TheIndexSurvivesARestartAndAnUnreadableOneDeletesNothing)
{
    const std::string old = Cache("https://cdn.example.com/art/old.png");
    CacheFiles::ResetStatics(); // a new run reads the index from disk
    // Memory was just cleared, so only the index on disk can tell that old.png belongs to the
    // cache. Its deletion proves that the record was saved and read back.
    UtilFunctions::DeleteUnloadedTexturesInDirectory(data.File("cdn.example.com/art"));
    EXPECT_FALSE(engine::Files::IsFile(old));

    const std::string kept = Cache("https://cdn.example.com/art/kept.png");
    // The JSON breaks off in the middle of a key. The reset after it is needed, or the intact
    // index in memory would be used and the damaged file never read.
    ASSERT_TRUE(engine::Files::WriteText(data.File(std::string(CacheFiles::kIndexFileName)), "{\"files\":[{\"pa"));
    CacheFiles::ResetStatics();
    {
        engine::LogCapture log;
        UtilFunctions::DeleteUnloadedTexturesInDirectory(data.File("cdn.example.com/art"));
    }
    // Without a readable index no file counts as the cache's own, so pruning errs on the side of
    // keeping.
    EXPECT_TRUE(engine::Files::IsFile(kept));
}

TEST_F(CacheFilesTest, HeldSavesReachTheIndexWhenTheLastHoldEnds)
{
    const std::string indexFile = data.File(std::string(CacheFiles::kIndexFileName));
    // Clearing memory first makes the answer come from disk. It has a side effect that the later
    // blocks rely on: holds that are open at that moment are dropped too.
    const auto knownAfterRestart = [](const std::string& path)
    {
        CacheFiles::ResetStatics();
        return CacheFiles::IsCacheFile(path);
    };
    std::string first;
    std::string second;
    {
        const CacheFiles::IndexSaveHold outer;
        {
            // Holds nest: when this one ends the outer one is still open, so the entry for one.png
            // stays unsaved until both are gone.
            const CacheFiles::IndexSaveHold inner;
            first = Cache("https://cdn.example.com/art/one.png");
        }
        second = Cache("https://cdn.example.com/art/two.png");
        EXPECT_TRUE(CacheFiles::IsCacheFile(first)) << "known at once in memory";
        EXPECT_FALSE(engine::Files::Exists(indexFile)) << "saved only when the last hold ends";
    }
    EXPECT_TRUE(knownAfterRestart(first));
    EXPECT_TRUE(knownAfterRestart(second));

    // Pruning saves at once, held changes included.
    std::string third;
    {
        const CacheFiles::IndexSaveHold hold;
        third = Cache("https://cdn.example.com/art/three.png");
        ASSERT_TRUE(engine::Files::Delete(first));
        // Forget writes the index at once despite the open hold, and it writes all of it. That is
        // why three.png, recorded while held, is known after the restart and one.png is not.
        CacheFiles::Forget(first);
        EXPECT_TRUE(knownAfterRestart(third));
        EXPECT_FALSE(CacheFiles::IsCacheFile(first));

        // The reset above dropped this hold: its end saves nothing, and saves are no longer held.
        const std::string fourth = Cache("https://cdn.example.com/art/four.png");
        EXPECT_TRUE(knownAfterRestart(fourth));
    }

    // Held changes go to the data folder they belong to, even when the folder changes first.
    engine::TempFolder other;
    std::string fifth;
    {
        const CacheFiles::IndexSaveHold hold;
        fifth = Cache("https://cdn.example.com/art/five.png");
        // Moving the data path also changes which index is consulted, so five.png is unknown here
        // although its entry is still waiting to be saved.
        other.UseAsPersistentDataPath();
        EXPECT_FALSE(CacheFiles::IsCacheFile(fifth));
    }
    // The path has to point back to the first folder before the restart check, since the index is
    // read from the current data folder.
    data.UseAsPersistentDataPath();
    EXPECT_TRUE(knownAfterRestart(fifth));
    // The hold ended while the other folder was current, so an index file here would mean that the
    // held entry had been written to the wrong place.
    EXPECT_FALSE(engine::Files::Exists(other.File(std::string(CacheFiles::kIndexFileName))));
}

TEST_F(CacheFilesTest, AMissingFolderIsNoError)
{
    engine::LogCapture log;
    // A folder that does not exist is an ordinary case: a URL can be pruned before anything from
    // its host has been cached.
    UtilFunctions::DeleteUnloadedTexturesInDirectory(data.File("cdn.example.com/none"));
    UtilFunctions::DeleteUnloadedTexturesForUrl("https://nowhere.example.com/x/y.png");
    EXPECT_FALSE(log.Contains(engine::Log::Level::Error, ""));
}

// Folders are judged by their normal form, whatever way of writing them.
TEST_F(CacheFilesTest, OnlyFoldersStrictlyInsideTheDataFolderAreCacheFolders)
{
    const std::string& d = data.Path();
    // No cache folder exists at this point, so the paths are judged by their text alone. Resolving
    // comes first: a/../cdn.example.com counts as inside, cdn.example.com/.. does not. The entry
    // with x added to the data path begins with the same characters but is a sibling, so comparing
    // plain prefixes would be wrong.
    const std::pair<std::string, bool> cases[] = {
        {d + "/cdn.example.com", true},         {d + "/cdn.example.com/art", true},
        {d + "/./cdn.example.com", true},       {d + "//cdn.example.com/", true},
        {d + "/a/../cdn.example.com", true},    {d + "/cdn.example.com/..", false},
        {d + "/..", false},                     {d + "x/cdn.example.com", false},
        {d, false},                             {d + "/", false},
        {d + "/.", false},                      {"/elsewhere/cdn.example.com", false},
    };
    for (const auto& [folder, inside] : cases)
        EXPECT_EQ(CacheFiles::IsInsideCacheArea(folder), inside) << folder;
    // The same file however its path is written.
    const std::string path = Cache("https://cdn.example.com/art/bg.png");
    EXPECT_TRUE(CacheFiles::IsCacheFile(d + "/cdn.example.com/./art//bg.png"));
    // The lookup resolves the path before searching, so a detour through a folder x that was never
    // created still finds the entry.
    EXPECT_EQ(CacheFiles::UrlOf(d + "/x/../cdn.example.com/art/bg.png"), "https://cdn.example.com/art/bg.png");
}

TEST_F(CacheFilesTest, BackslashedPathsNameTheSameFiles)
{
    const std::string path = Cache("https://cdn.example.com/art/bg.png");
    std::string windows = path;
    // Every separator is turned round, including those of the data folder's own path, so the whole
    // path has to be normalised and not just the part below that folder.
    std::replace(windows.begin(), windows.end(), '/', '\\');
    EXPECT_TRUE(CacheFiles::IsCacheFile(windows));
    EXPECT_EQ(CacheFiles::UrlOf(windows), "https://cdn.example.com/art/bg.png");
    // This file was never recorded: sharing a folder with a cached file is not enough to have a
    // URL.
    EXPECT_EQ(CacheFiles::UrlOf(data.File("cdn.example.com/art/other.png")), std::nullopt);
}

} // namespace
