/*
 * Fetches asset bundles as coroutines, passing each through manifest, disk cache and network
 * before handing it to the callback. The first load that finds no manifest downloads it into a
 * shared static, and loads that start meanwhile wait on a shared flag. The manifest's hash then
 * selects a cached file, and a miss or a damaged file leads to a download that is parsed before it
 * is stored. The platform folder, client and cache folder are process-wide settings read while a
 * load runs, so they should be set before loads start.
 */
#include "framework/core/AssetBundleUtils.h"

#include "framework/core/AssetBundleCache.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTask.h"

namespace qor::Utils
{

namespace
{

std::string& PlatformFolderSetting()
{
    static std::string folder = AssetBundleUtils::kDefaultPlatformFolder;
    return folder;
}

engine::IHttpClient*& ClientSetting()
{
    static engine::IHttpClient* client = nullptr;
    return client;
}

std::string& CacheFolderSetting()
{
    static std::string folder;
    return folder;
}

engine::IHttpClient& Client()
{
    // Looked up on each call, so a client set later applies to the next fetch. The pointer is not
    // owned here and must outlive the downloads that use it.
    return ClientSetting() != nullptr ? *ClientSetting() : engine::HttpClient::Shared();
}

void LogError(std::string_view error)
{
    engine::Log::Error("error: " + std::string(error));
}

// Holds a flag up for as long as it lives, so that an abandoned task (its frame destroyed mid-wait)
// cannot leave the flag stuck.
class FlagScope final
{
public:
    explicit FlagScope(bool& flag) : _flag(flag) { _flag = true; }
    // Lowers the flag whatever it was before, so two scopes on the same flag must not overlap: the
    // first to end would clear it for both.
    ~FlagScope() { _flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& _flag;
};

} // namespace

const std::string& AssetBundleUtils::PlatformFolder()
{
    return PlatformFolderSetting();
}

void AssetBundleUtils::SetPlatformFolder(std::string folder)
{
    PlatformFolderSetting() = std::move(folder);
}

void AssetBundleUtils::SetHttpClient(engine::IHttpClient* client)
{
    ClientSetting() = client;
}

void AssetBundleUtils::SetCacheFolder(std::string folder)
{
    CacheFolderSetting() = std::move(folder);
}

std::string AssetBundleUtils::CacheFolder()
{
    if (!CacheFolderSetting().empty())
        return CacheFolderSetting();
    return engine::Files::PersistentDataPath() + "/AssetBundleCache";
}

std::string AssetBundleUtils::JoinUrl(std::string_view a, std::string_view b)
{
    if (a.empty())
        return std::string(b);
    std::string joined(a);
    // Four cases: "a" with "b" and "a/" with "/b" both give "a/b", "a/" with "b" adds nothing, and
    // "a" with "/b" keeps the slash of the second part. An empty second part still gets a
    // separator: "a" becomes "a/".
    if (joined.back() == '/')
    {
        if (!b.empty() && b.front() == '/')
            b.remove_prefix(1);
    }
    else if (b.empty() || b.front() != '/')
        joined.push_back('/');
    joined.append(b);
    return joined;
}

void AssetBundleUtils::ResetStatics()
{
    // Returns every static of this class and the three settings above to their starting values. A
    // new static or setting has to be added here too, or its value survives the reset.
    _bundleManifest.reset();
    _manifestLoading = false;
    PlatformFolderSetting() = kDefaultPlatformFolder;
    ClientSetting() = nullptr;
    CacheFolderSetting().clear();
}
VOR_REGISTER_STATICS("qor::Utils::AssetBundleUtils", engine::StaticState::Layer::Framework,
                     &AssetBundleUtils::ResetStatics)

std::string AssetBundleUtils::RootUrl()
{
    const auto& config = Uninav::ConfigResponse;
    // The configuration may not have arrived, or may lack its parameters. The empty result makes
    // LoadAssetBundle log an error and stop.
    if (!config || !config->app_params)
        return {};
    return config->app_params->newAssetBundlePath;
}

// Takes the root by value because the coroutine is suspended during the download, and a reference
// could outlive the caller's string.
engine::Task<bool> AssetBundleUtils::LoadManifest(std::string root)
{
    // Raised before the first suspension, so a load that starts during the download sees it. It
    // falls on every exit, including the failures.
    FlagScope loading(_manifestLoading);
    const std::string url = JoinUrl(JoinUrl(root, PlatformFolder()), PlatformFolder());

    engine::HttpResponse response;
    {
        engine::Task<engine::HttpResponse> fetch = engine::Fetch(Client(), engine::IHttpClient::DownloadRequest(url));
        response = co_await fetch;
    }
    if (!response.Succeeded())
    {
        LogError(response.error);
        co_return false;
    }

    const AssetBundle::LoadResult loaded = AssetBundle::FromBytes(response.body);
    if (!loaded)
    {
        LogError(loaded.error);
        co_return false;
    }
    // Points into the bundle's own storage, so the manifest has to be parsed before Unload is
    // called further down.
    const std::vector<std::uint8_t>* asset = loaded.bundle->LoadAsset(kManifestAssetName);
    if (asset == nullptr)
    {
        LogError(std::string("the manifest bundle has no asset \"") + kManifestAssetName + "\"");
        co_return false;
    }
    std::string reason;
    std::optional<AssetBundleManifest> manifest = AssetBundleManifest::FromAsset(*asset, &reason);
    if (!manifest)
    {
        LogError(reason);
        co_return false;
    }
    // Only the manifest is kept; the bundle that carried it is let go.
    _bundleManifest = std::make_shared<const AssetBundleManifest>(std::move(*manifest));
    loaded.bundle->Unload();
    co_return true;
}

// Both parameters are held by value, since they are used after several suspensions. The callback
// is reached only at the end, so each early co_return leaves it uncalled.
engine::Task<void> AssetBundleUtils::LoadAssetBundle(std::string bundlePath, BundleCallback request)
{
    if (PlatformFolder().empty())
        co_return;
    const std::string root = RootUrl();
    if (root.empty())
    {
        LogError("no asset-bundle root in the remote configuration");
        co_return;
    }

    if (!_bundleManifest && _manifestLoading)
    {
        // Another load is fetching the manifest: wait for its outcome rather than fetch it twice.
        auto manifestSettled = [] { return !_manifestLoading; };
        engine::WaitUntil wait(manifestSettled);
        co_await wait;
    }
    // Also reached after a wait: if the other load failed, the manifest is still null and this
    // load tries the download itself. A failure is therefore not remembered, and later loads try
    // again.
    if (!_bundleManifest)
    {
        engine::Task<bool> manifestStep = LoadManifest(root);
        const bool loaded = co_await manifestStep;
        if (!loaded)
            co_return;
    }

    const std::string url = JoinUrl(JoinUrl(root, PlatformFolder()), bundlePath);
    // Empty when the manifest does not list the bundle. The cache then reports a miss, and the
    // bundle is downloaded without being stored.
    const std::string hash = _bundleManifest->GetAssetBundleHash(bundlePath);
    const AssetBundleCache cache(CacheFolder());

    std::shared_ptr<AssetBundle> bundle;
    if (std::optional<std::vector<std::uint8_t>> cached = cache.Read(url, hash))
    {
        // Cached bytes pass the same checks as downloaded ones, so a truncated file is noticed
        // here and not in the callback.
        AssetBundle::LoadResult fromDisk = AssetBundle::FromBytes(*cached);
        if (fromDisk)
            bundle = std::move(fromDisk.bundle);
        else
        {
            // A damaged cache file is dropped and the bundle fetched again.
            engine::Log::Warning("dropping a damaged cached asset bundle: " + fromDisk.error);
            // Removed before the download, so the damaged file does not remain if that download
            // fails.
            cache.Remove(url, hash);
        }
    }

    if (!bundle)
    {
        engine::HttpResponse response;
        {
            // The task lives in this coroutine's frame while it waits, and the block ends its life
            // before the response is examined.
            engine::Task<engine::HttpResponse> fetch =
                engine::Fetch(Client(), engine::IHttpClient::DownloadRequest(url));
            response = co_await fetch;
        }
        if (!response.Succeeded())
        {
            LogError(response.error);
            co_return;
        }
        // Parsed before the store below, so bytes that are not a valid bundle do not get into the
        // cache.
        AssetBundle::LoadResult downloaded = AssetBundle::FromBytes(response.body);
        if (!downloaded)
        {
            LogError(downloaded.error);
            co_return;
        }
        // Without a hash from the manifest there is no version to file it under: not cached.
        if (!AssetBundleCache::VersionName(hash).empty())
        {
            // A failed write costs only a later download, so it is a warning and the bundle is
            // still delivered.
            if (engine::Files::Result stored = cache.Store(url, hash, response.body); !stored)
                engine::Log::Warning("could not cache an asset bundle: " + stored.error);
        }
        bundle = std::move(downloaded.bundle);
    }

    if (request)
        request(std::move(bundle));
}

// Uses the path as given, with no manifest, cache or URL involved, yet an empty platform folder
// still turns it off.
engine::Task<void> AssetBundleUtils::LoadAssetBundleLocal(std::string bundlePath, BundleCallback request)
{
    if (PlatformFolder().empty())
        co_return;
    // The read happens on the next frame, as an engine's asynchronous load would finish.
    co_await engine::NextFrame{};
    const engine::Files::ReadResult read = engine::Files::ReadBytes(bundlePath);
    std::shared_ptr<AssetBundle> bundle;
    // A file that reads but does not parse leaves the bundle null as well, so both failures end in
    // the one message below.
    if (read.IsOk())
        bundle = AssetBundle::FromBytes(read.bytes).bundle;
    if (!bundle)
    {
        engine::Log::Error("Failed to load AssetBundle!");
        co_return;
    }
    if (request)
        request(std::move(bundle));
}

} // namespace qor::Utils
