/*
 * Offers the same input to two independent parsers, the bundle container and the manifest.
 * Whatever either accepts is written out through its own serializer, parsed again and compared
 * with the first result. Input that both refuse is a normal outcome and ends the run quietly.
 */
#include "tests/fuzz/FuzzCheck.h"

#include "framework/core/AssetBundle.h"
#include "framework/core/AssetBundleManifest.h"

#include <map>
#include <string>

// A downloaded bundle container, and the manifest asset inside the manifest bundle. What loads packs
// again into a container that loads with the same assets; a manifest reads back from its own text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qor::Utils;
    if (const auto loaded = AssetBundle::FromBytes({data, size}))
    {
        std::vector<AssetBundle::Asset> assets;
        for (const std::string& name : loaded.bundle->GetAllAssetNames())
        {
            const std::vector<std::uint8_t>* bytes = loaded.bundle->LoadAsset(name);
            FUZZ_CHECK(bytes != nullptr, "a listed asset does not load");
            // Copies the bytes out, so the packed input and the later comparison do not depend on
            // the bundle's storage.
            assets.push_back({name, *bytes});
        }
        const auto again = AssetBundle::FromBytes(AssetBundle::Pack(loaded.bundle->Name(), assets));
        FUZZ_CHECK(again && again.bundle->Name() == loaded.bundle->Name(), "a packed bundle does not load");
        // Comparing the whole lists first also checks their order, and establishes that the names
        // looked up below are listed in the repacked bundle.
        FUZZ_CHECK(again.bundle->GetAllAssetNames() == loaded.bundle->GetAllAssetNames(), "the assets changed");
        for (const AssetBundle::Asset& asset : assets)
            FUZZ_CHECK(*again.bundle->LoadAsset(asset.name) == asset.bytes, "an asset's bytes changed");
    }

    if (const auto manifest = AssetBundleManifest::FromAsset({data, size}))
    {
        std::map<std::string, std::string> hashes;
        for (const std::string& bundle : manifest->GetAllAssetBundles())
            hashes[bundle] = manifest->GetAssetBundleHash(bundle);
        // The text needs a named variable because the call below receives a pointer into it.
        const std::string text = AssetBundleManifest::ToText(hashes);
        const auto again = AssetBundleManifest::FromAsset(
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
        // The check that parsing succeeded comes first, so a failed parse is reported instead of
        // dereferenced.
        FUZZ_CHECK(again && again->GetAllAssetBundles() == manifest->GetAllAssetBundles(), "a manifest read back");
        for (const auto& [bundle, hash] : hashes)
            FUZZ_CHECK(again->GetAssetBundleHash(bundle) == hash, "a bundle's hash changed");
    }
    return 0;
}
