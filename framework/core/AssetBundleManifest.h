#pragma once

// The manifest of the asset host's bundle set: the version hash of every bundle, by the bundle's path
// below the platform folder. It travels as the asset "assetbundlemanifest" of the manifest bundle, a
// JSON text:
//
//     {"bundles":{"chests/gold":"5d41402abc4b2a76b9719d911017c592", "...": "..."}}
//
// The hash names the version a client should have; the bundle cache keeps one file per version.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

class AssetBundleManifest final
{
public:
    // Reads the manifest asset; nothing (and the reason in `error`) when it is not a manifest.
    static std::optional<AssetBundleManifest> FromAsset(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
    // The manifest asset's text for the given hashes (the asset host's build step, and tests).
    static std::string ToText(const std::map<std::string, std::string>& hashes);

    AssetBundleManifest() = default;
    explicit AssetBundleManifest(const std::map<std::string, std::string>& hashes) : _hashes(hashes.begin(), hashes.end()) {}

    // The bundle's version hash; empty when the manifest does not list it.
    std::string GetAssetBundleHash(std::string_view bundleName) const;
    // Every listed bundle path, sorted.
    std::vector<std::string> GetAllAssetBundles() const;

private:
    std::map<std::string, std::string, std::less<>> _hashes;
};

} // namespace qor::Utils
