#include "game/data/CacheFiles.h"

#include "framework/core/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace Utils
{
namespace
{

struct IndexEntry
{
    std::string path; // relative to the data folder
    std::string url;
    std::string prefix;

    template <class V>
    void Fields(V& v)
    {
        v("path", path);
        v("url", url);
        v("prefix", prefix);
    }
};

struct IndexRecord
{
    std::vector<IndexEntry> files;

    template <class V>
    void Fields(V& v)
    {
        v("files", files);
    }
};

struct IndexState
{
    bool loaded = false;
    std::string dataFolder; // the folder the index was read for
    std::map<std::string, IndexEntry, std::less<>> files;
    bool unsaved = false; // changes noted while saves were held back
    // How many IndexSaveHolds are alive; shared with them weakly, so that a reset expires old holds.
    std::shared_ptr<int> holds = std::make_shared<int>(0);
};

IndexState& State()
{
    static IndexState state;
    return state;
}

std::string IndexPath(const std::string& dataFolder) { return dataFolder + "/" + std::string(CacheFiles::kIndexFileName); }

// True when every '/'-separated name of the text is a plain one (not empty, ".", or "..") and no
// backslash appears: such a path is already in its lexically normal form.
bool IsPlainPath(std::string_view text)
{
    if (text.empty() || text.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = text.front() == '/' ? 1 : 0;
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find('/', start), text.size());
        const std::string_view name = text.substr(start, end - start);
        if (name.empty() || name == "." || name == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// The path relative to the data folder, lexically normalised; none when it is not strictly inside.
std::optional<std::string> RelativeToData(std::string_view path)
{
    const std::string& data = engine::Files::PersistentDataPath();
    if (path.empty() || data.empty())
        return std::nullopt;
    // The usual case, a plain path under a plain data folder, needs no normalising.
    if (path.size() > data.size() + 1 && path.starts_with(data) && path[data.size()] == '/' && IsPlainPath(data) &&
        IsPlainPath(path))
        return std::string(path.substr(data.size() + 1));
    std::string text(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::filesystem::path normal = std::filesystem::path(text).lexically_normal();
    const std::filesystem::path base = std::filesystem::path(data).lexically_normal();
    const std::filesystem::path relative = normal.lexically_relative(base);
    if (relative.empty())
        return std::nullopt;
    std::string out = relative.generic_string();
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    if (out.empty() || out == "." || out == ".." || out.starts_with("../"))
        return std::nullopt;
    return out;
}

bool SaveIndex(IndexState& state);

IndexState& LoadedState()
{
    IndexState& state = State();
    const std::string& data = engine::Files::PersistentDataPath();
    if (state.loaded && state.dataFolder == data)
        return state;
    // Another data folder: what was held back belongs to the old one and goes there first.
    if (state.loaded && state.unsaved)
        SaveIndex(state);
    std::shared_ptr<int> holds = std::move(state.holds);
    state = IndexState{};
    state.holds = std::move(holds);
    state.loaded = true;
    state.dataFolder = data;
    const auto file = engine::Files::ReadText(IndexPath(data));
    if (!file.IsOk())
        return state;
    IndexRecord record;
    if (const auto result = engine::json::FromJson(file.text, record); !result)
    {
        // An unreadable index only means that old files are never pruned: keep going with none.
        engine::Log::Warning("CacheFiles: cache index unreadable, starting a new one: " + result.error);
        return state;
    }
    for (auto& entry : record.files)
        if (auto relative = RelativeToData(data + "/" + entry.path))
        {
            entry.path = *relative;
            state.files[entry.path] = entry;
        }
    return state;
}

bool SaveIndex(IndexState& state)
{
    state.unsaved = false;
    IndexRecord record;
    record.files.reserve(state.files.size());
    for (const auto& [path, entry] : state.files)
        record.files.push_back(entry);
    const auto written = engine::Files::WriteText(IndexPath(state.dataFolder), engine::json::ToJson(record),
                                                 engine::Files::Durability::Atomic);
    if (!written)
        engine::Log::Error("CacheFiles: cannot save the cache index: " + written.error);
    return written.ok;
}

} // namespace

std::string CacheFiles::NormaliseUrl(std::string_view url) { return qor::Utils::TextureCache::NormaliseUrl(url); }

std::optional<std::string> CacheFiles::FilePathFor(std::string_view url, std::string_view prefix)
{
    const std::string normal = NormaliseUrl(url);
    auto path = qor::Utils::TextureCache::CacheFilePath(engine::Files::PersistentDataPath(), normal, prefix);
    // The escaping already keeps the file below a host folder; checked again so that a change there
    // can never turn the data folder itself into a cache folder.
    if (!path || !IsInsideCacheArea(std::filesystem::path(*path).parent_path().generic_string()))
        return std::nullopt;
    return path;
}

std::optional<std::string> CacheFiles::FolderFor(std::string_view url)
{
    auto path = FilePathFor(url);
    if (!path)
        return std::nullopt;
    return std::filesystem::path(*path).parent_path().generic_string();
}

bool CacheFiles::IsInsideCacheArea(std::string_view directory) { return RelativeToData(directory).has_value(); }

bool CacheFiles::RecordWritten(std::string_view path, std::string_view url, std::string_view prefix)
{
    auto relative = RelativeToData(path);
    if (!relative || relative->find('/') == std::string::npos)
        return false; // a file directly in the data folder is never a cache file
    IndexState& state = LoadedState();
    IndexEntry entry{*relative, NormaliseUrl(url), std::string(prefix)};
    auto it = state.files.find(*relative);
    if (it != state.files.end() && it->second.url == entry.url && it->second.prefix == entry.prefix)
        return true;
    state.files[*relative] = std::move(entry);
    if (*state.holds > 0)
    {
        state.unsaved = true;
        return true;
    }
    return SaveIndex(state);
}

CacheFiles::IndexSaveHold::IndexSaveHold()
{
    IndexState& state = State();
    ++*state.holds;
    _holds = state.holds;
}

CacheFiles::IndexSaveHold::~IndexSaveHold()
{
    const std::shared_ptr<int> holds = _holds.lock();
    if (!holds || --*holds > 0)
        return;
    IndexState& state = State();
    if (state.loaded && state.unsaved)
        SaveIndex(state);
}

bool CacheFiles::IsCacheFile(std::string_view path)
{
    auto relative = RelativeToData(path);
    if (!relative)
        return false;
    const IndexState& state = LoadedState();
    return state.files.find(*relative) != state.files.end();
}

std::optional<std::string> CacheFiles::UrlOf(std::string_view path)
{
    auto relative = RelativeToData(path);
    if (!relative)
        return std::nullopt;
    const IndexState& state = LoadedState();
    auto it = state.files.find(*relative);
    if (it == state.files.end() || !it->second.prefix.empty())
        return std::nullopt;
    return it->second.url;
}

void CacheFiles::Forget(std::string_view path)
{
    auto relative = RelativeToData(path);
    if (!relative)
        return;
    IndexState& state = LoadedState();
    if (state.files.erase(*relative) > 0)
        SaveIndex(state);
}

void CacheFiles::ResetStatics() { State() = IndexState{}; }
VOR_REGISTER_STATICS("Utils::CacheFiles", engine::StaticState::Layer::Game, &CacheFiles::ResetStatics)

} // namespace Utils
