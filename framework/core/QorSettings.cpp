#include "framework/core/QorSettings.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/KeptAsset.h"
#include "engine/json/Record.h"

#include <string_view>

namespace qor
{

namespace
{

constexpr std::string_view kAssetName = "QOR";
constexpr std::string_view kTypeSuffix = "QorSettings.json";

std::string& Folder()
{
    // None until the executable names it (beside itself, or --assets): never the working folder.
    static std::string folder;
    return folder;
}

engine::json::KeptAsset<QorSettings>& Kept()
{
    static engine::json::KeptAsset<QorSettings> kept;
    return kept;
}

// Reads one settings asset; null when it is missing or does not parse. Only the path and the
// parser's message are logged: the message names a place, never a value, so no secret leaks.
std::shared_ptr<QorSettings> ReadAsset(const std::string& path)
{
    if (std::optional<QorSettings> kept = Kept().Take(path))
        return std::make_shared<QorSettings>(std::move(*kept));
    const auto file = engine::Files::ReadText(path);
    if (!file.IsOk())
        return nullptr;
    auto settings = std::make_shared<QorSettings>();
    if (const auto result = engine::json::FromJson(file.text, *settings); !result)
    {
        engine::Log::Error("QorSettings: cannot read " + path + ": " + result.error);
        return nullptr;
    }
    return settings;
}

} // namespace

std::vector<QorSettings::AppServicesAccess> QorSettings::DefaultEnvironments()
{
    std::vector<AppServicesAccess> list;
    for (const auto env :
         {Qor::Environment::Dev, Qor::Environment::Qa, Qor::Environment::Stg, Qor::Environment::Prod})
        list.push_back(AppServicesAccess{env, {}, {}});
    return list;
}

std::shared_ptr<QorSettings> QorSettings::Load()
{
    const std::string& folder = Folder();
    if (folder.empty())
        return std::make_shared<QorSettings>();
    if (auto named = ReadAsset(folder + "/" + std::string(kAssetName) + ".json"))
        return named;
    for (const auto& name : engine::Files::ListFiles(folder))
        if (name.size() >= kTypeSuffix.size() && name.ends_with(kTypeSuffix))
            if (auto found = ReadAsset(folder + "/" + name))
                return found;
    return std::make_shared<QorSettings>();
}

QorSettings& QorSettings::Instance()
{
    if (!_instance)
        _instance = Load();
    // A malformed list is replaced in memory only, on every read (the asset is never written).
    if (_instance->appServicesEnvironments.size() != 4)
        _instance->appServicesEnvironments = DefaultEnvironments();
    return *_instance;
}

std::optional<QorSettings::AppServicesAccess>
QorSettings::GetAppServicesAccessByName(Qor::Environment accessName) const
{
    for (const auto& entry : appServicesEnvironments)
        if (entry.name == accessName)
            return entry;
    return std::nullopt;
}

void QorSettings::SetResourceFolder(std::string folder)
{
    Folder() = std::move(folder);
}

const std::string& QorSettings::ResourceFolder()
{
    return Folder();
}

void QorSettings::SetInstance(std::shared_ptr<QorSettings> settings)
{
    _instance = std::move(settings);
}

void QorSettings::KeepParsed(std::string path, QorSettings settings)
{
    Kept().Keep(std::move(path), std::move(settings));
}

void QorSettings::ResetStatics()
{
    _instance.reset();
    Kept().Clear();
    Folder().clear();
}
VOR_REGISTER_STATICS("qor::QorSettings", engine::StaticState::Layer::Framework, &QorSettings::ResetStatics)

} // namespace qor
