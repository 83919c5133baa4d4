#include "game/data/DataManager.h"

#include "framework/core/LocalFileCodec.h"
#include "framework/core/LocalFileKey.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"

#include <cstring>

namespace Utils
{

namespace
{

using Codec = qor::Utils::LocalFileCodec;
constexpr std::string_view kSaveProblem = "Problem Saving Local Data";

// The text up to the zero fill: what is left when a file held nothing but padding.
std::string_view BeforeZeroFill(const std::string& text)
{
    return std::string_view(text.data(), strnlen(text.data(), text.size()));
}

} // namespace

std::string DataManager::LocalPersistentDataFilePath()
{
    return engine::Files::PersistentDataPath() + LocalPersistentDataFileName;
}

PersistentData::StoredPersistentData& DataManager::GetPersistentData()
{
    if (!_persistentProperties)
        Load();
    return *_persistentProperties;
}

void DataManager::Load()
{
    engine::Log::Info("getting actual _persistentProperties");
    const std::string path = LocalPersistentDataFilePath();
    _written.Clear();
    const auto file = Codec::Read(path, qor::Utils::LocalFileKey::Get());
    switch (file.status)
    {
    case Codec::ReadStatus::NoFile:
        UseDefaultsAndSave();
        return;
    case Codec::ReadStatus::Unreadable:
        // The stored progress may be intact behind a passing I/O error or a build without its key:
        // run on defaults but never write them over it.
        engine::Log::Warning("Local data could not be read, keeping the file and using defaults: " +
                             file.error);
        _persistentProperties.emplace();
        _keepUnreadFile = true;
        return;
    case Codec::ReadStatus::Ok:
        break;
    }
    if (BeforeZeroFill(file.text).empty())
    {
        UseDefaultsAndSave();
        return;
    }
    PersistentData::StoredPersistentData record;
    if (const auto parsed = Codec::Parse(file.text, record); !parsed)
    {
        // Keep the damaged file aside before the defaults replace it, so nothing is lost for good.
        engine::Log::Warning("Local data did not parse, starting from defaults: " + parsed.error + "; " +
                             Codec::KeepUnparsable(path));
        UseDefaultsAndSave();
        return;
    }
    _persistentProperties = std::move(record);
}

void DataManager::UseDefaultsAndSave()
{
    _persistentProperties.emplace();
    SavePersistentData(*_persistentProperties);
}

void DataManager::SavePersistentData(const PersistentData::StoredPersistentData& data)
{
    // Callers normally pass the shared record itself; keep its address stable for them.
    if (!_persistentProperties)
        _persistentProperties = data;
    else if (&data != &*_persistentProperties)
        *_persistentProperties = data;
    if (_keepUnreadFile)
    {
        engine::Log::Warning(kSaveProblem);
        engine::Log::Warning("The stored local data could not be read this run; it is left as it is");
        return;
    }
    std::string path = LocalPersistentDataFilePath();
    std::string text = engine::json::ToJson(*_persistentProperties);
    // The file already holds this very text (this process wrote it last): nothing to write.
    if (_written.Holds(path, text))
        return;
    if (SaveLocalFile(path, text))
        _written.Remember(path, std::move(text));
}

std::optional<std::string> DataManager::GetLocalFile(const std::string& path)
{
    auto file = Codec::Read(path, qor::Utils::LocalFileKey::Get());
    if (file.status != Codec::ReadStatus::Ok)
        return std::nullopt;
    return std::move(file.text);
}

bool DataManager::SaveLocalFile(const std::string& path, std::string_view text)
{
    // Whatever comes of this write, the file no longer holds what SavePersistentData last wrote.
    _written.Forget(path);
    const auto written = Codec::Write(path, qor::Utils::LocalFileKey::Get(), text);
    if (!written)
    {
        engine::Log::Warning(kSaveProblem);
        engine::Log::Warning(written.error);
        return false;
    }
    return true;
}

void DataManager::ResetStatics()
{
    _persistentProperties.reset();
    _keepUnreadFile = false;
    _written.Clear();
}
VOR_REGISTER_STATICS("Utils::DataManager", engine::StaticState::Layer::Game, &DataManager::ResetStatics)

} // namespace Utils
