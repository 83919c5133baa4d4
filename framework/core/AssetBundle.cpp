/*
 * Turns the bytes of a packed asset container into an in-memory bundle and writes such containers.
 * Reading goes front to back with one cursor over magic, index length, JSON index and payload, and
 * stops at the first mismatch with an error and a null bundle. Packing writes the same parts in
 * the same order, and both directions share the index structs, so a change to the layout has to be
 * made on both sides. Once built, a bundle answers lookups from its own copy of the data until it
 * is unloaded.
 */
#include "framework/core/AssetBundle.h"

#include "engine/json/Record.h"

#include <set>

namespace qor::Utils
{

namespace
{

struct IndexEntry
{
    std::string name;
    // Starts negative, so an entry whose size was not filled in fails the range check in FromBytes
    // instead of passing as an empty asset.
    std::int64_t size = -1;

    // One field list serves both FromJson and ToJson, so renaming a key here changes what is read
    // and what is written together.
    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("size", size);
    }
};

struct Index
{
    std::string name;
    std::vector<IndexEntry> assets;

    template <class V> void Fields(V& v)
    {
        v("name", name);
        v("assets", assets);
    }
};

// Leaves the bundle null, which is what makes the result test as false.
AssetBundle::LoadResult Fail(std::string error)
{
    AssetBundle::LoadResult result;
    result.error = "not an asset bundle: " + std::move(error);
    return result;
}

} // namespace

AssetBundle::AssetBundle(std::string name, std::vector<Asset> assets)
    : _name(std::move(name)), _assets(std::move(assets))
{
}

AssetBundle::LoadResult AssetBundle::FromBytes(std::span<const std::uint8_t> bytes)
{
    // The length test comes first because the view built after it reads kMagic.size() bytes.
    if (bytes.size() < kMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
        return Fail("missing header");
    std::size_t at = kMagic.size();

    // The index length: 1 to 10 decimal digits, then a line break.
    std::uint64_t indexLength = 0;
    std::size_t digits = 0;
    // Ten digits give at most 9,999,999,999, so the 64-bit sum cannot overflow. For "27" it goes
    // 2, then 2 * 10 + 7 = 27. An eleventh digit stays unread and then fails the line break test
    // below.
    while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && digits < 10)
    {
        indexLength = indexLength * 10 + (bytes[at] - '0');
        ++at;
        ++digits;
    }
    if (digits == 0 || at >= bytes.size() || bytes[at] != '\n')
        return Fail("bad index length");
    ++at;
    // The cursor is at most bytes.size() here, so the subtraction cannot wrap, whereas adding an
    // oversized length to the cursor could.
    if (indexLength > bytes.size() - at)
        return Fail("index runs past the end");

    const std::string_view indexText(reinterpret_cast<const char*>(bytes.data() + at),
                                     static_cast<std::size_t>(indexLength));
    at += static_cast<std::size_t>(indexLength);
    Index index;
    const engine::json::ParseResult parsed = engine::json::FromJson(indexText, index);
    if (!parsed)
        return Fail("bad index: " + parsed.error);

    std::vector<Asset> assets;
    assets.reserve(index.assets.size());
    std::set<std::string> seen;
    for (const IndexEntry& entry : index.assets)
    {
        if (entry.name.empty())
            return Fail("an asset without a name");
        if (!seen.insert(entry.name).second)
            return Fail("asset \"" + entry.name + "\" appears twice");
        // Measured against what is left after the earlier assets: with 10 bytes left, a size of 10
        // passes and 11 is refused. Zero is allowed and gives an empty asset.
        if (entry.size < 0 || static_cast<std::uint64_t>(entry.size) > bytes.size() - at)
            return Fail("asset \"" + entry.name + "\" runs past the end");
        const auto size = static_cast<std::size_t>(entry.size);
        assets.push_back({entry.name, std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                                                bytes.begin() + static_cast<std::ptrdiff_t>(at + size))});
        at += size;
    }
    if (at != bytes.size())
        return Fail("bytes left after the last asset");

    LoadResult result;
    result.bundle = std::make_shared<AssetBundle>(std::move(index.name), std::move(assets));
    return result;
}

// Does not check the names: the caller must pass unique, non-empty ones, or FromBytes will refuse
// the result.
std::vector<std::uint8_t> AssetBundle::Pack(std::string_view name, const std::vector<Asset>& assets)
{
    Index index;
    index.name = std::string(name);
    for (const Asset& asset : assets)
        index.assets.push_back({asset.name, static_cast<std::int64_t>(asset.bytes.size())});
    const std::string indexText = engine::json::ToJson(index);

    std::string head(kMagic);
    head += std::to_string(indexText.size());
    head += '\n';
    head += indexText;
    std::vector<std::uint8_t> out(head.begin(), head.end());
    // Must walk the assets in the order the index listed them, since the index holds sizes but no
    // offsets.
    for (const Asset& asset : assets)
        out.insert(out.end(), asset.bytes.begin(), asset.bytes.end());
    return out;
}

bool AssetBundle::Contains(std::string_view assetName) const
{
    return LoadAsset(assetName) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    for (const Asset& asset : _assets)
        names.push_back(asset.name);
    return names;
}

const std::vector<std::uint8_t>* AssetBundle::LoadAsset(std::string_view assetName) const
{
    for (const Asset& asset : _assets)
        if (asset.name == assetName)
            return &asset.bytes;
    return nullptr;
}

std::optional<std::string> AssetBundle::LoadAssetText(std::string_view assetName) const
{
    const std::vector<std::uint8_t>* bytes = LoadAsset(assetName);
    if (bytes == nullptr)
        return std::nullopt;
    // An empty asset gives an empty string, while a missing one gives nullopt. The bytes are
    // copied unchanged, with no check of their encoding.
    return std::string(bytes->begin(), bytes->end());
}

void AssetBundle::Unload()
{
    _assets.clear();
    // Clearing alone would keep the vector's capacity, so this asks for that memory back as well.
    _assets.shrink_to_fit();
    _loaded = false;
}

} // namespace qor::Utils
