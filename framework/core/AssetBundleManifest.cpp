/*
 * Converts between the JSON text of a bundle manifest and a map from bundle path to version hash,
 * and answers lookups in that map. Reading and writing go through one small record, so both use
 * the same key.
 */
#include "framework/core/AssetBundleManifest.h"

#include "engine/json/Record.h"

namespace qor::Utils
{

namespace
{

struct ManifestText
{
    // Optional so that a text without a bundle list can be told from one whose list is empty:
    // FromAsset refuses the first and accepts the second.
    std::optional<std::map<std::string, std::string>> bundles;

    template <class V> void Fields(V& v) { v("bundles", bundles); }
};

} // namespace

std::optional<AssetBundleManifest> AssetBundleManifest::FromAsset(std::span<const std::uint8_t> bytes, std::string* error)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ManifestText manifest;
    const engine::json::ParseResult parsed = engine::json::FromJson(text, manifest);
    std::string reason;
    if (!parsed)
        reason = "bad asset-bundle manifest: " + parsed.error;
    else if (!manifest.bundles)
        reason = "bad asset-bundle manifest: no bundle list";
    if (!reason.empty())
    {
        // The caller may pass null when the reason does not matter. On success the string is left
        // untouched.
        if (error != nullptr)
            *error = std::move(reason);
        return std::nullopt;
    }
    return AssetBundleManifest(*manifest.bundles);
}

std::string AssetBundleManifest::ToText(const std::map<std::string, std::string>& hashes)
{
    ManifestText manifest;
    manifest.bundles = hashes;
    return engine::json::ToJson(manifest);
}

std::string AssetBundleManifest::GetAssetBundleHash(std::string_view bundleName) const
{
    // The map's std::less<> comparator lets this search take the string_view directly, without
    // building a temporary string.
    const auto found = _hashes.find(bundleName);
    return found != _hashes.end() ? found->second : std::string();
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
    std::vector<std::string> names;
    for (const auto& [name, hash] : _hashes)
        names.push_back(name);
    return names;
}

} // namespace qor::Utils
