#pragma once

// Downloads asset bundles from the asset host named by the remote configuration
// (`app_params.newAssetBundlePath`) and hands each loaded bundle to a callback.
//
// Host layout: <root>/<platform folder>/<platform folder> is the manifest bundle (its asset
// "assetbundlemanifest" lists every bundle's version hash, see AssetBundleManifest.h), and
// <root>/<platform folder>/<bundle path> is each bundle (format in AssetBundle.h). The first load of
// a run fetches the manifest; its hashes then pick the cached version of every bundle, so an
// unchanged bundle is read from disk instead of downloaded again.
//
// Failures are logged to the engine's error log and end the task without calling back: a caller
// only ever sees that its callback does not come.

#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleManifest.h"

#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class IHttpClient;
}

namespace qor::Utils
{

class AssetBundleUtils final
{
public:
    AssetBundleUtils() = delete;

    // Receives the loaded bundle; the receiver owns it and unloads it when done.
    using BundleCallback = std::function<void(std::shared_ptr<AssetBundle>)>;

    static constexpr const char* kManifestAssetName = "assetbundlemanifest";
    static constexpr const char* kDefaultPlatformFolder = "Android";

    // Loads the bundle at `bundlePath` below the platform folder and calls `request` with it (when
    // set). Runs on whichever object the caller starts it on; stopping the task cancels its download.
    static engine::Task<void> LoadAssetBundle(std::string bundlePath, BundleCallback request);
    // Loads a bundle from a local file and calls `request` with it.
    static engine::Task<void> LoadAssetBundleLocal(std::string bundlePath, BundleCallback request);

    // The manifest of this run; null until the first successful manifest download.
    static std::shared_ptr<const AssetBundleManifest> Manifest() { return _bundleManifest; }

    // The host's folder for this platform. Empty (a build without one): both loads do nothing.
    static const std::string& PlatformFolder();
    static void SetPlatformFolder(std::string folder);
    // The client downloads go through; null (the default) is the shared client the frame loop polls.
    static void SetHttpClient(engine::IHttpClient* client);
    // Where downloaded bundles are cached; empty (the default) is "AssetBundleCache" under the
    // persistent data folder.
    static void SetCacheFolder(std::string folder);
    static std::string CacheFolder();

    // "a" + "/" + "b", with no second separator where `a` already ends with one (or `b` starts with
    // one); an empty `a` gives `b`.
    static std::string JoinUrl(std::string_view a, std::string_view b);

    static void ResetStatics();

private:
    static engine::Task<bool> LoadManifest(std::string root);
    static std::string RootUrl();

    static inline std::shared_ptr<const AssetBundleManifest> _bundleManifest;
    // True while one load downloads the manifest; other loads wait for it instead of fetching it too.
    static inline bool _manifestLoading = false;
};

} // namespace qor::Utils
