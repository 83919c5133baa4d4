#pragma once

// A bundle of named assets loaded into memory: what the asset host serves and the bundle cache keeps.
//
// Container format (version 1), chosen so that a bundle is one download and can be read without a
// library:
//
//     "QORBNDL1\n"                     9 bytes of magic
//     <L> "\n"                         the index's length in bytes, in decimal ASCII
//     <index>                          L bytes of JSON: {"name":"<bundle>","assets":[{"name":"a","size":3},...]}
//     <payload>                        every asset's bytes, back to back, in index order
//
// The sizes must add up to exactly the payload's length, asset names must be unique and not empty.
// Anything else is refused with an error text, never trusted: the bytes come from the network.
// Asset names are plain names inside the bundle; they are never used as file paths.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qor::Utils
{

class AssetBundle final
{
public:
    struct Asset
    {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };

    struct LoadResult
    {
        std::shared_ptr<AssetBundle> bundle;
        std::string error;

        explicit operator bool() const { return bundle != nullptr; }
    };

    static constexpr std::string_view kMagic = "QORBNDL1\n";

    // Reads a bundle from its container bytes.
    static LoadResult FromBytes(std::span<const std::uint8_t> bytes);
    // Writes the container bytes of a bundle (the asset host's build step, and tests).
    static std::vector<std::uint8_t> Pack(std::string_view name, const std::vector<Asset>& assets);

    AssetBundle(std::string name, std::vector<Asset> assets);

    // The name the bundle was built under.
    const std::string& Name() const { return _name; }
    // False after Unload.
    bool IsLoaded() const { return _loaded; }
    bool Contains(std::string_view assetName) const;
    // Names in the bundle's order; empty once unloaded.
    std::vector<std::string> GetAllAssetNames() const;
    // The asset's bytes, or null when the bundle has no such asset or has been unloaded. The pointer
    // is valid until Unload or the bundle's end.
    const std::vector<std::uint8_t>* LoadAsset(std::string_view assetName) const;
    std::optional<std::string> LoadAssetText(std::string_view assetName) const;
    // Frees every asset. The owner calls it when done; the destructor does it too.
    void Unload();

private:
    std::string _name;
    std::vector<Asset> _assets;
    bool _loaded = true;
};

} // namespace qor::Utils
