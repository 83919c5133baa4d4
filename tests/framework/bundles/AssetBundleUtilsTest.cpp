/*
 * Runs the bundle loader from start to callback, against a loopback HTTP server and then against
 * local files. A remote load obtains the manifest bundle once, keeps it in static state, looks up
 * the hash of the wanted bundle and takes the bundle from the disk cache or downloads it. Failures
 * show up as log lines and a missing callback, so the tests watch the log, the received list and
 * the server's request counts together. The statics are shared by the whole process and are reset
 * around each test.
 */
#include "framework/core/AssetBundleCache.h"
#include "framework/core/AssetBundleUtils.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "tests/engine/net/LoopbackFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/io/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace qor::Utils
{
namespace
{

using engine::testsupport::Reply;

// URLs are root, platform folder, bundle path. The manifest bundle is named after the platform
// folder itself, hence the repeated "Android".
constexpr const char* kManifestPath = "/bundles/Android/Android";
constexpr const char* kGoldPath = "/bundles/Android/chests/gold";

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// The manifest travels as one asset inside an ordinary bundle, so the loader has to unpack a
// container before it can parse any JSON.
std::vector<std::uint8_t> ManifestBundle(const std::map<std::string, std::string>& hashes)
{
    return AssetBundle::Pack("Android", {{AssetBundleUtils::kManifestAssetName, Bytes(AssetBundleManifest::ToText(hashes))}});
}

// Points the loader's statics at this fixture's client and temporary cache, and serves a manifest
// listing chests/gold as a1b2 along with that bundle. Tests override a route by registering it
// again.
class AssetBundleUtilsTest : public engine::testsupport::LoopbackFixture
{
protected:
    engine::TempFolder temp;
    // Filled by the load callback in order of arrival. A failed load adds nothing.
    std::vector<std::shared_ptr<AssetBundle>> received;

    void SetUp() override
    {
        LoopbackFixture::SetUp();
        engine::Runtime::Reset();
        // The reset has to come before the client and cache folder are set, as it would discard
        // them otherwise.
        AssetBundleUtils::ResetStatics();
        Uninav::ResetStatics();
        AssetBundleUtils::SetHttpClient(&client);
        AssetBundleUtils::SetCacheFolder(temp.File("cache"));
        SetRoot(CdnUrl("/bundles/"));
        server.On("GET", kManifestPath, Reply::Bytes(200, ManifestBundle({{"chests/gold", "a1b2"}})));
        server.On("GET", kGoldPath, Reply::Bytes(200, GoldBundle("v1")));
    }

    void TearDown() override
    {
        // The loader was given a plain pointer to this fixture's client, so the statics must let
        // go of it before the fixture is destroyed.
        AssetBundleUtils::ResetStatics();
        Uninav::ResetStatics();
    }

    static std::vector<std::uint8_t> GoldBundle(std::string_view version)
    {
        return AssetBundle::Pack("chests/gold", {{"lid.png", Bytes(version)}, {"loot.json", Bytes("[1,2]")}});
    }

    // Replaces the whole stored config, so a test can change the root halfway. The params are
    // optional and must be created before the path is assigned.
    static void SetRoot(std::string root)
    {
        auto config = std::make_shared<Responses::GetAppServicesConfigResponse>();
        config->app_params.emplace();
        config->app_params->newAssetBundlePath = std::move(root);
        Uninav::ConfigResponse = config;
    }

    // The callback captures this, so a task using it must not run beyond the fixture's life.
    AssetBundleUtils::BundleCallback Collect()
    {
        return [this](std::shared_ptr<AssetBundle> bundle) { received.push_back(std::move(bundle)); };
    }

    engine::TaskHandle Start(std::string bundlePath)
    {
        return engine::Runtime::Current().StartTask(AssetBundleUtils::LoadAssetBundle(std::move(bundlePath), Collect()));
    }

    // Steps frames and polls the client until the task has ended.
    bool RunToEnd(const engine::TaskHandle& task)
    {
        // Both halves are needed: polling the client brings in replies, and stepping the runtime
        // lets the waiting task go on. True means the task ended, not that it succeeded, which is
        // why tests also look at received.
        return engine::testsupport::PumpUntil(client, [&] {
            engine::Runtime::Current().Step(0.016f);
            return !task.IsRunning();
        });
    }

    // Counts exact path matches whatever the reply was, so failed attempts are included.
    std::size_t RequestsTo(const std::string& path) const
    {
        std::size_t count = 0;
        for (const auto& request : server.Requests())
            count += request.path == path ? 1 : 0;
        return count;
    }
};

TEST_F(AssetBundleUtilsTest, FirstLoadFetchesTheManifestThenTheBundle)
{
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    ASSERT_EQ(received.size(), 1u);
    ASSERT_TRUE(received[0]);
    EXPECT_EQ(received[0]->Name(), "chests/gold");
    EXPECT_EQ(received[0]->LoadAssetText("lid.png"), "v1");

    // The order matters as well as the number: the manifest has to be known before the bundle is
    // requested, because its hash decides whether the cache can answer.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, kManifestPath);
    EXPECT_EQ(requests[1].path, kGoldPath);
    ASSERT_TRUE(AssetBundleUtils::Manifest());
    EXPECT_EQ(AssetBundleUtils::Manifest()->GetAssetBundleHash("chests/gold"), "a1b2");
}

TEST_F(AssetBundleUtilsTest, TheManifestComesOnceAndAnUnchangedBundleFromTheCache)
{
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    // The second load finds the manifest in static memory and the bundle on disk under its URL and
    // a1b2, so neither count rises above 1.
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1]->LoadAssetText("lid.png"), "v1");
    EXPECT_EQ(RequestsTo(kManifestPath), 1u);
    EXPECT_EQ(RequestsTo(kGoldPath), 1u);

    // A later run whose manifest names a new version downloads it and drops the old file.
    AssetBundleUtils::ResetStatics();
    // The reset forgot the client, the cache folder and the manifest, much like a restart. The
    // root lives in Uninav and the cached files live on disk, so both carry over.
    AssetBundleUtils::SetHttpClient(&client);
    AssetBundleUtils::SetCacheFolder(temp.File("cache"));
    server.On("GET", kManifestPath, Reply::Bytes(200, ManifestBundle({{"chests/gold", "c3d4"}})));
    server.On("GET", kGoldPath, Reply::Bytes(200, GoldBundle("v2")));
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2]->LoadAssetText("lid.png"), "v2");
    // One download for a1b2 and one for c3d4. The cached v1 file cannot serve the second run
    // because its hash no longer matches.
    EXPECT_EQ(RequestsTo(kGoldPath), 2u);
    const std::string entry = temp.File("cache") + "/" + AssetBundleCache::EntryName(CdnUrl(kGoldPath));
    EXPECT_THAT(engine::Files::ListFiles(entry), ::testing::ElementsAre("c3d4.bundle"));
}

TEST_F(AssetBundleUtilsTest, LoadsStartedTogetherShareOneManifestDownload)
{
    // The 50 ms delay keeps the manifest in flight while both loads are started, so the second has
    // to join the first one's download instead of sending its own.
    server.On("GET", kManifestPath,
              Reply::Bytes(200, ManifestBundle({{"chests/gold", "a1b2"}})).After(std::chrono::milliseconds(50)));
    server.On("GET", "/bundles/Android/wheel", Reply::Bytes(200, AssetBundle::Pack("wheel", {})));
    engine::TaskHandle first = Start("chests/gold");
    engine::TaskHandle second = Start("wheel");
    // Stepping the runtime moves both tasks forward, so the second may already be done when the
    // first wait returns. The test therefore checks how many bundles arrived, not their order.
    ASSERT_TRUE(RunToEnd(first));
    ASSERT_TRUE(RunToEnd(second));
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(RequestsTo(kManifestPath), 1u);
}

TEST_F(AssetBundleUtilsTest, AFailedManifestIsLoggedAndTriedAgainNextTime)
{
    server.On("GET", kManifestPath, Reply::Text(503, "down"));
    {
        // The capture is limited to this block so that the later, successful load is not part of
        // the single expected line.
        engine::LogCapture log;
        ASSERT_TRUE(RunToEnd(Start("chests/gold")));
        EXPECT_TRUE(received.empty());
        EXPECT_FALSE(AssetBundleUtils::Manifest());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::Log::Level::Error);
        EXPECT_THAT(log.Lines()[0].text, ::testing::StartsWith("error: "));
        EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("503"));
    }
    // With no manifest the loader gives up at once and never asks for the bundle.
    EXPECT_EQ(RequestsTo(kGoldPath), 0u);

    server.On("GET", kManifestPath, Reply::Bytes(200, ManifestBundle({{"chests/gold", "a1b2"}})));
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    EXPECT_EQ(received.size(), 1u);
    // One failed request and one good one: a failure is not remembered as "already fetched".
    EXPECT_EQ(RequestsTo(kManifestPath), 2u);
}

TEST_F(AssetBundleUtilsTest, ManifestBundlesWithoutAUsableManifestFail)
{
    // Each case fails one step later than the one before: opening the container, finding the
    // manifest asset, parsing its text.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"not a bundle", Bytes("<html>oops</html>")},
        {"no manifest asset", AssetBundle::Pack("Android", {{"other", Bytes("{}")}})},
        {"manifest not JSON", AssetBundle::Pack("Android", {{AssetBundleUtils::kManifestAssetName, Bytes("{")}})},
    };
    for (const auto& [label, bytes] : cases)
    {
        // Since a failed manifest is not kept, each round really requests the new reply.
        server.On("GET", kManifestPath, Reply::Bytes(200, bytes));
        engine::LogCapture log;
        ASSERT_TRUE(RunToEnd(Start("chests/gold"))) << label;
        EXPECT_TRUE(received.empty()) << label;
        EXPECT_FALSE(AssetBundleUtils::Manifest()) << label;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "error: ")) << label;
    }
    EXPECT_EQ(RequestsTo(kGoldPath), 0u);
}

TEST_F(AssetBundleUtilsTest, BundleFailuresAreLoggedWithoutACallback)
{
    // The last case arrives with status 200, so HTTP success is not enough; the content has to
    // parse as a bundle too.
    const std::vector<std::pair<const char*, Reply>> cases = {
        {"http error", Reply::Text(404, "no route")},
        {"dropped connection", Reply::Dropped()},
        {"not a bundle", Reply::Bytes(200, Bytes("garbage"))},
    };
    for (const auto& [label, reply] : cases)
    {
        server.On("GET", kGoldPath, reply);
        engine::LogCapture log;
        ASSERT_TRUE(RunToEnd(Start("chests/gold"))) << label;
        EXPECT_TRUE(received.empty()) << label;
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "error: ")) << label;
    }
    EXPECT_EQ(RequestsTo(kManifestPath), 1u); // the manifest survived the bundle failures
    // Even the folder is absent, so the bytes are checked before the cache is asked to store them.
    EXPECT_FALSE(engine::Files::Exists(temp.File("cache"))); // nothing bad was cached
}

TEST_F(AssetBundleUtilsTest, ADamagedCacheFileIsReplaced)
{
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    const AssetBundleCache cache(temp.File("cache"));
    // Uses the same URL and hash as the first load, so the next lookup hits this file and fails
    // only on parsing it.
    ASSERT_TRUE(cache.Store(CdnUrl(kGoldPath), "a1b2", Bytes("scribbled over")));
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1]->LoadAssetText("lid.png"), "v1");
    // One download for the first load and one to replace the unreadable file. The check below
    // confirms that the fresh bytes were written back under the same hash.
    EXPECT_EQ(RequestsTo(kGoldPath), 2u);
    EXPECT_EQ(cache.Read(CdnUrl(kGoldPath), "a1b2"), GoldBundle("v1"));
}

TEST_F(AssetBundleUtilsTest, BundlesTheManifestDoesNotListAreNotCached)
{
    server.On("GET", "/bundles/Android/wheel", Reply::Bytes(200, AssetBundle::Pack("wheel", {})));
    ASSERT_TRUE(RunToEnd(Start("wheel")));
    // The manifest has no hash for wheel, and without a hash there is no cache file name. A
    // repeated load therefore goes to the server again, giving 2 requests.
    ASSERT_TRUE(RunToEnd(Start("wheel")));
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(RequestsTo("/bundles/Android/wheel"), 2u);
}

TEST_F(AssetBundleUtilsTest, HostileNamesCannotWriteOutsideTheCache)
{
    // Both inputs to the cache path try to climb out: the bundle path, which becomes part of the
    // URL, and the hash, which becomes the file name.
    server.On("GET", kManifestPath, Reply::Bytes(200, ManifestBundle({{"../../../escape", "../../../../tmp/x"}})));
    // Answers whatever has no route, so the test does not depend on how "../" in the URL is
    // finally sent.
    server.SetFallback([](const engine::testsupport::RecordedRequest&) {
        return Reply::Bytes(200, AssetBundle::Pack("escape", {{"a", {1}}}));
    });
    ASSERT_TRUE(RunToEnd(Start("../../../escape")));
    ASSERT_EQ(received.size(), 1u);

    const std::string cacheRoot = temp.File("cache") + "/";
    std::size_t files = 0;
    // Walks the whole temporary folder, not just the cache, to catch a file written beside it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
    {
        if (!entry.is_regular_file())
            continue;
        ++files;
        EXPECT_EQ(entry.path().string().rfind(cacheRoot, 0), 0u) << entry.path();
        // The raw text is not proof enough: "cache/../x" starts with the cache root, yet
        // normalises to a path outside it.
        EXPECT_EQ(entry.path().lexically_normal().string().rfind(cacheRoot, 0), 0u) << entry.path();
    }
    // Exactly one file shows that the bundle was cached and that the loop had something to check.
    EXPECT_EQ(files, 1u);
}

TEST_F(AssetBundleUtilsTest, RootsJoinWithOneSeparator)
{
    EXPECT_EQ(AssetBundleUtils::JoinUrl("https://a.test/b/", "Android"), "https://a.test/b/Android");
    EXPECT_EQ(AssetBundleUtils::JoinUrl("https://a.test/b", "Android"), "https://a.test/b/Android");
    EXPECT_EQ(AssetBundleUtils::JoinUrl("https://a.test/b/", "/x"), "https://a.test/b/x");
    // An empty root adds no separator, so the second part comes back unchanged.
    EXPECT_EQ(AssetBundleUtils::JoinUrl("", "x"), "x");

    SetRoot(CdnUrl("/bundles")); // no trailing separator
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(AssetBundleUtilsTest, NothingHappensWithoutAPlatformFolderOrRoot)
{
    // An empty platform folder means bundles are switched off: the task ends without a log line,
    // unlike the missing root below, which is an error.
    AssetBundleUtils::SetPlatformFolder("");
    {
        engine::LogCapture log;
        ASSERT_TRUE(RunToEnd(Start("chests/gold")));
        EXPECT_TRUE(log.Lines().empty());
    }
    AssetBundleUtils::SetPlatformFolder(AssetBundleUtils::kDefaultPlatformFolder);

    // The first round has no config at all, the second a config whose root is empty. Both must end
    // in a logged error before any request is sent.
    for (bool withParams : {false, true})
    {
        Uninav::ConfigResponse.reset();
        if (withParams)
            SetRoot("");
        engine::LogCapture log;
        ASSERT_TRUE(RunToEnd(Start("chests/gold")));
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "error: "));
    }
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(AssetBundleUtilsTest, StoppingTheTaskCancelsItsDownload)
{
    server.On("GET", kManifestPath,
              Reply::Bytes(200, ManifestBundle({{"chests/gold", "a1b2"}})).After(std::chrono::milliseconds(200)));
    engine::TaskHandle task = Start("chests/gold");
    // One step is enough to get the manifest request out; the 200 ms delay keeps it pending so
    // that Stop has something to cancel.
    engine::Runtime::Current().Step(0.016f);
    ASSERT_EQ(client.PendingCount(), 1u);
    task.Stop();
    EXPECT_EQ(client.PendingCount(), 0u);
    engine::testsupport::PumpFor(client, 30);
    engine::Runtime::Current().RunFrames(2);
    EXPECT_TRUE(received.empty());

    // The abandoned manifest download does not block the next load.
    server.On("GET", kManifestPath, Reply::Bytes(200, ManifestBundle({{"chests/gold", "a1b2"}})));
    // Loads can wait on a manifest download that another load began, so a stopped task has to
    // release that claim. Otherwise this load would wait for a reply that never comes.
    ASSERT_TRUE(RunToEnd(Start("chests/gold")));
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(AssetBundleUtilsTest, ACallbackIsOptional)
{
    ASSERT_TRUE(RunToEnd(engine::Runtime::Current().StartTask(AssetBundleUtils::LoadAssetBundle("chests/gold", nullptr))));
    // The request count shows that a null callback does not cut the load short; the bundle is
    // still downloaded.
    EXPECT_EQ(RequestsTo(kGoldPath), 1u);
}

// Covers loading from a file path, which needs no HTTP client, root or cache folder. The reset in
// SetUp also brings back the default platform folder, without which the loader does nothing.
class AssetBundleLocalTest : public ::testing::Test
{
protected:
    engine::TempFolder temp;
    std::vector<std::shared_ptr<AssetBundle>> received;

    void SetUp() override
    {
        engine::Runtime::Reset();
        AssetBundleUtils::ResetStatics();
    }
    void TearDown() override { AssetBundleUtils::ResetStatics(); }

    // Returns nothing about success; callers judge by received and by the log.
    void Load(const std::string& path)
    {
        auto collect = [this](std::shared_ptr<AssetBundle> bundle) { received.push_back(std::move(bundle)); };
        engine::TaskHandle task = engine::Runtime::Current().StartTask(AssetBundleUtils::LoadAssetBundleLocal(path, collect));
        engine::Runtime::Current().RunUntil([&] { return !task.IsRunning(); }, 10);
    }
};

TEST_F(AssetBundleLocalTest, LoadsABundleFile)
{
    ASSERT_TRUE(engine::Files::WriteBytes(temp.File("wheel.bundle"), AssetBundle::Pack("wheel", {{"a", Bytes("x")}})));
    Load(temp.File("wheel.bundle"));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]->LoadAssetText("a"), "x");
}

TEST_F(AssetBundleLocalTest, MissingOrBrokenFilesAreLogged)
{
    ASSERT_TRUE(engine::Files::WriteText(temp.File("broken.bundle"), "not a bundle"));
    // A path that does not exist, a file that is not a bundle, and a directory. All three end in
    // the same message and no callback.
    for (const std::string& path : {temp.File("missing.bundle"), temp.File("broken.bundle"), temp.Path()})
    {
        engine::LogCapture log;
        Load(path);
        EXPECT_TRUE(log.Contains(engine::Log::Level::Error, "Failed to load AssetBundle!")) << path;
    }
    EXPECT_TRUE(received.empty());
}

TEST_F(AssetBundleLocalTest, DoesNothingWithoutAPlatformFolder)
{
    // The file is valid, so the empty platform folder is the one thing that can stop this load,
    // and it does so silently.
    ASSERT_TRUE(engine::Files::WriteBytes(temp.File("wheel.bundle"), AssetBundle::Pack("wheel", {})));
    AssetBundleUtils::SetPlatformFolder("");
    engine::LogCapture log;
    Load(temp.File("wheel.bundle"));
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace qor::Utils
