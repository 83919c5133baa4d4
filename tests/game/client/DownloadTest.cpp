/*
 * Checks how the game client downloads images and audio and keeps them in memory and in files. The
 * helpers start one download on the runtime, wait for its end and collect what the callbacks
 * deliver. A test then compares the delivered objects, the memory maps, the cache files and the
 * requests the fake server recorded, which together tell where a result came from. Clearing a
 * memory map stands for a new run of the game, because the files stay.
 */
#include "ClientFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/io/Files.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace gameclient::testing
{
namespace
{

using ::testing::HasSubstr;
using Clip = std::shared_ptr<engine::audio::AudioClip>;

class DownloadTest : public ClientFixture
{
protected:
    // Each successful callback appends one entry, so the index is the order of delivery across the
    // whole test and a failed download leaves no gap.
    std::vector<std::shared_ptr<engine::Texture>> textures;
    std::vector<Clip> clips;

    // This is the bare host name without a scheme, so each test decides between http, https and
    // none. It is also the name of the host's folder in the cache.
    std::string Assets() const { return Host(Role::Assets); }
    std::string Art(std::string_view rest) const
    {
        return Assets() + FakeGameEndpoints::kArtPrefix + std::string(rest);
    }
    std::string Music(std::string_view rest) const
    {
        return Assets() + FakeGameEndpoints::kMusicPrefix + std::string(rest);
    }

    // The result only says that the task ended within the frame limit, not that an image arrived;
    // for that, look at textures. With withCallback false the client gets an empty callback, which
    // changes what it keeps.
    bool Texture(std::string url, bool withCallback = true, std::string prefix = {})
    {
        GameClient::TextureCallback onTexture;
        if (withCallback)
            onTexture = [this](std::shared_ptr<engine::Texture> t) { textures.push_back(std::move(t)); };
        return Run(GameClient::DownloadTexture(std::move(url), std::move(onTexture), std::move(prefix)));
    }

    // The counterpart for audio: true means the task ended, and the clips tell whether it
    // delivered.
    bool Audio(std::string url, bool withCallback = true, std::string prefix = {})
    {
        GameClient::AudioClipCallback onClip;
        if (withCallback)
            onClip = [this](Clip clip) { clips.push_back(std::move(clip)); };
        return Run(GameClient::DownloadAudio(std::move(url), std::move(onClip), std::move(prefix)));
    }

    std::size_t ArtRequests(std::string_view rest) const
    {
        // The count goes by path alone: requests for "tile.png?w=3" and "tile.png?w=5" both count
        // for "tile.png".
        return fake.CountOf("GET", std::string(FakeGameEndpoints::kArtPrefix) + std::string(rest));
    }

    static std::optional<engine::Texture> Decoded(const std::string& file)
    {
        // Empty if the bytes are no image, so it also serves as a check that a cache file is
        // intact.
        return engine::Texture::Decode(engine::Files::ReadBytes(file).bytes);
    }
};

TEST_F(DownloadTest, ImageComesFromTheNetworkThenMemoryThenDisk)
{
    // Plain http and a query: fetched over https, cached under the https URL with its query.
    ASSERT_TRUE(Texture("http://" + Art("level-1/background.png?w=3")));
    ASSERT_EQ(textures.size(), 1u);
    ASSERT_TRUE(textures[0]);
    // The fake server draws the image in the width the query asks for, so the width proves that
    // the query reached it.
    EXPECT_EQ(textures[0]->Width(), 3);
    const std::string key = "https://" + Art("level-1/background.png?w=3");
    EXPECT_EQ(textures[0]->Name(), key);
    ASSERT_EQ(GameClient::DownloadedTextures.count(key), 1u);

    std::optional<RecordedRequest> request =
        fake.LastRequestTo("GET", "/vorbalina/art/level-1/background.png");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->query, "w=3");
    // The header carries the time of the test's manual clock.
    EXPECT_EQ(request->Header("If-Modified-Since"), "03/15/2024 12:00:00");
    // Requests for art go out without the access headers that belong to the game's own services.
    EXPECT_FALSE(HasAccessHeaders(*request));

    std::optional<std::string> file = Utils::CacheFiles::FilePathFor(key);
    ASSERT_TRUE(file);
    // The query moves in front of the extension: "background.png?w=3" becomes
    // "background@w%3D3.png", with "=" escaped. The file keeps its type and each query gets a name
    // of its own.
    EXPECT_EQ(*file, DataFile(Assets() + "/vorbalina/art/level-1/background@w%3D3.png"));
    std::optional<engine::Texture> onDisk = Decoded(*file);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Pixels(), textures[0]->Pixels());
    EXPECT_TRUE(Utils::CacheFiles::IsCacheFile(*file));

    // Same run: memory, neither disk nor network.
    ASSERT_TRUE(engine::Files::Delete(*file));
    Texture(key);
    ASSERT_EQ(textures.size(), 2u);
    // This compares pointers: the second call delivers the very same texture. With the file
    // deleted and the request count still at 1, memory is the only source left.
    EXPECT_EQ(textures[1], textures[0]);
    EXPECT_EQ(ArtRequests("level-1/background.png"), 1u);

    // Without a callback a memory hit does nothing; after a new run the image is fetched and written
    // again but memory stays empty; with a callback the file is read instead of the network.
    ASSERT_TRUE(Texture(key, false));
    // From here on memory is empty and the file is gone, so the call without a callback has to go
    // to the network, which makes the second request.
    GameClient::DownloadedTextures.clear();
    Texture(key, false);
    EXPECT_TRUE(engine::Files::IsFile(*file));
    EXPECT_TRUE(GameClient::DownloadedTextures.empty());
    EXPECT_EQ(ArtRequests("level-1/background.png"), 2u);
    Texture(key);
    ASSERT_EQ(textures.size(), 3u);
    // A new object with equal pixels and no third request: this time the image was decoded from
    // the file.
    EXPECT_NE(textures[2], textures[0]);
    EXPECT_EQ(textures[2]->Pixels(), textures[0]->Pixels());
    EXPECT_EQ(ArtRequests("level-1/background.png"), 2u);
}

TEST_F(DownloadTest, UrlsThatDifferInTheirQueryKeepTheirOwnFilesAndEntries)
{
    Texture("https://" + Art("tile.png?w=3"));
    Texture("https://" + Art("tile.png?w=5"));
    EXPECT_EQ(GameClient::DownloadedTextures.size(), 2u);
    std::optional<std::string> first = Utils::CacheFiles::FilePathFor("https://" + Art("tile.png?w=3"));
    std::optional<std::string> second = Utils::CacheFiles::FilePathFor("https://" + Art("tile.png?w=5"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);

    GameClient::DownloadedTextures.clear(); // a new run
    Texture("https://" + Art("tile.png?w=3"));
    Texture("https://" + Art("tile.png?w=5"));
    // Entries 0 and 1 come from the first run, 2 and 3 from the second. Their widths 3 and 5 show
    // that each URL found its own file, and the count of 2 that neither was fetched again.
    ASSERT_EQ(textures.size(), 4u);
    EXPECT_EQ(textures[2]->Width(), 3);
    EXPECT_EQ(textures[3]->Width(), 5);
    EXPECT_EQ(ArtRequests("tile.png"), 2u);
}

TEST_F(DownloadTest, UrlWithoutSchemeIsFetchedOverHttps)
{
    // The blanks around the URL are cut off and https is put in front, so the memory key is the
    // same as for the full URL.
    ASSERT_TRUE(Texture("  " + Art("lobby.png") + " "));
    ASSERT_EQ(textures.size(), 1u);
    EXPECT_EQ(GameClient::DownloadedTextures.count("https://" + Art("lobby.png")), 1u);
    EXPECT_EQ(ArtRequests("lobby.png"), 1u);
}

TEST_F(DownloadTest, FailedImagesCallNothingAndCacheNothing)
{
    // Two kinds of failure: an error status, and a successful answer whose body is no image. Both
    // must end the same way.
    fake.Route("GET", "/vorbalina/art/notimage.png", Reply::Text(200, "not an image"));
    fake.Fail("GET", "/vorbalina/art/missing.png", FakeAppServices::Failure::NotFound);
    engine::LogCapture log;
    for (const char* name : {"missing.png", "notimage.png"})
    {
        SCOPED_TRACE(name);
        // The download still ends normally; the failure shows in the log and in the missing
        // callback.
        ASSERT_TRUE(Texture("https://" + Art(name)));
        EXPECT_TRUE(textures.empty());
        std::optional<std::string> file = Utils::CacheFiles::FilePathFor("https://" + Art(name));
        ASSERT_TRUE(file);
        // Bytes that are no image must not reach the cache, or a later run would find a broken
        // file.
        EXPECT_FALSE(engine::Files::Exists(*file));
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, name));
    }
    EXPECT_TRUE(GameClient::DownloadedTextures.empty());

    // No URL: nothing at all.
    fake.ClearRequests();
    // The request list was emptied just before, so any request at all would show here.
    ASSERT_TRUE(Texture(""));
    EXPECT_TRUE(textures.empty());
    EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(DownloadTest, DamagedCacheFileIsReplaced)
{
    const std::string url = "https://" + Art("damaged.png");
    std::optional<std::string> file = Utils::CacheFiles::FilePathFor(url);
    ASSERT_TRUE(file);
    // The client has not run yet, so the folder for the planted file does not exist and has to be
    // made first.
    ASSERT_TRUE(engine::Files::CreateDirectories(std::filesystem::path(*file).parent_path().string()));
    ASSERT_TRUE(engine::Files::WriteText(*file, "garbage"));
    Texture(url);
    ASSERT_EQ(textures.size(), 1u);
    // The file exists but cannot be decoded, so the client asks the server once. The file then
    // decodes, which means the garbage was overwritten and the next run can use it.
    EXPECT_EQ(ArtRequests("damaged.png"), 1u);
    EXPECT_TRUE(Decoded(*file));
}

TEST_F(DownloadTest, UnwritableCacheEndsTheDownloadWithoutCallback)
{
    // A file where the host's folder would be.
    ASSERT_TRUE(engine::Files::WriteText(DataFile(Assets()), "in the way"));
    engine::LogCapture log;
    Texture("https://" + Art("blocked.png"));
    Audio("https://" + Music("blocked.mp3"));
    // An image or clip that cannot be written is neither delivered nor kept in memory, even though
    // the server has it.
    EXPECT_TRUE(textures.empty());
    EXPECT_TRUE(clips.empty());
    EXPECT_TRUE(GameClient::DownloadedTextures.empty());
    EXPECT_TRUE(GameClient::DownloadedAudioClips.empty());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "could not be cached"));
}

TEST_F(DownloadTest, CachePathsStayInsideTheDataFolder)
{
    // The server passes an encoded "../" through unchanged; the file name is escaped.
    const std::string url = "https://" + Art("..%2F..%2F..%2Fescape.png");
    ASSERT_TRUE(Texture(url));
    ASSERT_EQ(textures.size(), 1u);
    std::optional<std::string> file = Utils::CacheFiles::FilePathFor(url);
    ASSERT_TRUE(file);
    EXPECT_TRUE(engine::Files::IsFile(*file));
    // The escaped name stays one single file name in the art folder. Taken as a path, the three
    // "../" would climb from host/vorbalina/art to the data folder itself, which is why
    // "escape.png" is also looked for there and one level above.
    EXPECT_EQ(std::filesystem::path(*file).parent_path(),
              std::filesystem::path(DataFile(Assets() + "/vorbalina/art")));
    EXPECT_FALSE(engine::Files::Exists(scope.DataFolder().Path() + "/../escape.png"));
    EXPECT_FALSE(engine::Files::Exists(DataFile("escape.png")));
}

TEST_F(DownloadTest, TwoDownloadsOfOneUrlShareTheFirstImage)
{
    GameClient::TextureCallback keep = [this](std::shared_ptr<engine::Texture> t)
    { textures.push_back(std::move(t)); };
    // Both tasks start before a frame runs, so the second cannot simply find the finished image of
    // the first in memory.
    engine::TaskHandle a =
        engine::Runtime::Current().StartTask(GameClient::DownloadTexture("https://" + Art("same.png"), keep));
    engine::TaskHandle b =
        engine::Runtime::Current().StartTask(GameClient::DownloadTexture("https://" + Art("same.png"), keep));
    ASSERT_TRUE(qor::testsupport::RunFramesUntil([&] { return !a.IsRunning() && !b.IsRunning(); }));
    ASSERT_EQ(textures.size(), 2u);
    // Both callbacks get the same object, and the map holds one entry. Without this, two copies of
    // one image would be in use.
    EXPECT_EQ(textures[0], textures[1]);
    EXPECT_EQ(GameClient::DownloadedTextures.size(), 1u);
}

TEST_F(DownloadTest, LoadedTexturesAreTheCacheFilesOfImagesInMemory)
{
    const std::string plain = "https://" + Art("loaded.png");
    const std::string queried = "https://" + Art("loaded.png?w=6");
    Texture(plain);
    Texture(queried);
    Texture(plain, true, "copy_");
    // Without a callback the image is written to its file but not kept in memory, which makes it
    // the unloaded case below.
    Texture("https://" + Art("unloaded.png"), false);
    const std::string plainFile = *Utils::CacheFiles::FilePathFor(plain);
    const std::string queriedFile = *Utils::CacheFiles::FilePathFor(queried);
    const std::string copyFile = *Utils::CacheFiles::FilePathFor(plain, "copy_");
    const std::string unloadedFile = *Utils::CacheFiles::FilePathFor("https://" + Art("unloaded.png"));

    EXPECT_TRUE(GameClient::IsTextureLoaded(plainFile));
    std::string backslashed = plainFile;
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    // A path counts as loaded whichever slash it uses, so callers may pass paths in the Windows
    // style.
    EXPECT_TRUE(GameClient::IsTextureLoaded(backslashed));
    EXPECT_TRUE(GameClient::IsTextureLoaded(queriedFile));
    // The prefix is part of the file name, so the "copy_" path is not taken for loaded although
    // the image of the plain URL is in memory.
    EXPECT_FALSE(GameClient::IsTextureLoaded(copyFile));
    EXPECT_FALSE(GameClient::IsTextureLoaded(unloadedFile));
    EXPECT_FALSE(GameClient::IsTextureLoaded(DataFile("nothing/here.png")));
    EXPECT_FALSE(GameClient::IsTextureLoaded(""));

    // The pruning of the cache folder asks the same question.
    Utils::UtilFunctions::DeleteUnloadedTexturesForUrl(plain);
    // Only the plain URL was given, yet "unloaded.png" goes too: the pruning covers the folder of
    // that URL and spares the files whose images are in memory.
    EXPECT_TRUE(engine::Files::IsFile(plainFile));
    EXPECT_TRUE(engine::Files::IsFile(queriedFile));
    EXPECT_FALSE(engine::Files::IsFile(copyFile));
    EXPECT_FALSE(engine::Files::IsFile(unloadedFile));
}

TEST_F(DownloadTest, AudioComesFromTheNetworkThenMemoryThenDisk)
{
    engine::LogCapture log;
    const std::string url = "https://" + Music("level-1.mp3");
    ASSERT_TRUE(Audio("http://" + Music("level-1.mp3")));
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_TRUE(clips[0]);
    EXPECT_EQ(clips[0]->Name(), url);
    // The format is recognised as MP3, and the clip is named after the https URL although http was
    // asked for.
    EXPECT_EQ(clips[0]->SourceFormat(), engine::audio::AudioClip::Format::Mp3);
    // The log line keeps the URL as the caller gave it, before the change to https.
    EXPECT_TRUE(log.Contains(engine::Log::Level::Info, "DownloadAudio: http://" + Music("level-1.mp3")));
    std::optional<RecordedRequest> request = fake.LastRequestTo("GET", "/vorbalina/music/level-1.mp3");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Header("If-Modified-Since"), "03/15/2024 12:00:00");

    // The file keeps the downloaded bytes unchanged.
    const std::string file = DataFile(Assets() + "/vorbalina/music/level-1.mp3");
    EXPECT_EQ(engine::Files::ReadBytes(file).bytes, FakeGameEndpoints::AudioBytes());

    Audio(url);
    ASSERT_EQ(clips.size(), 2u);
    // The same clip object comes back from memory, as with images.
    EXPECT_EQ(clips[1], clips[0]);

    GameClient::DownloadedAudioClips.clear(); // a new run: from the file
    Audio(url);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_NE(clips[2], clips[0]);
    EXPECT_EQ(clips[2]->Name(), url);
    // After three calls there is still one request: network first, then memory, then the file.
    EXPECT_EQ(fake.CountOf("GET", "/vorbalina/music/level-1.mp3"), 1u);
}

TEST_F(DownloadTest, AudioWithoutCallbackOnlyWritesTheFileAndFailuresCallNothing)
{
    Audio("https://" + Music("quiet.mp3"), false);
    EXPECT_TRUE(engine::Files::IsFile(DataFile(Assets() + "/vorbalina/music/quiet.mp3")));
    // A clip that nobody receives is not kept in memory; the call only fills the cache for later.
    EXPECT_TRUE(GameClient::DownloadedAudioClips.empty());

    engine::LogCapture log;
    fake.Fail("GET", "/vorbalina/music/gone.mp3", FakeAppServices::Failure::ServerError);
    Audio("https://" + Music("gone.mp3"));
    EXPECT_TRUE(clips.empty());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "gone.mp3"));
    // A failed download leaves no file behind, so a later call asks the server again.
    EXPECT_FALSE(engine::Files::Exists(DataFile(Assets() + "/vorbalina/music/gone.mp3")));

    fake.ClearRequests();
    Audio("");
    EXPECT_TRUE(clips.empty());
    // An empty URL ends before any request is made, but the call is still logged.
    EXPECT_TRUE(fake.Requests().empty());
    EXPECT_TRUE(log.Contains(engine::Log::Level::Info, "DownloadAudio: "));
}

} // namespace
} // namespace gameclient::testing
