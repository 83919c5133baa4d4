#include "game/data/IComponentSettings.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/KeptAsset.h"
#include "engine/json/Record.h"

#include <new>
#include <string_view>

namespace
{

constexpr std::string_view kAssetName = "IComponent";
constexpr std::string_view kTypeSuffix = "IComponentSettings.json";

std::string& Folder()
{
    // None until the executable names it (beside itself, or --assets): never the working folder.
    static std::string folder;
    return folder;
}

engine::json::KeptAsset<IComponentSettings>& Kept()
{
    static engine::json::KeptAsset<IComponentSettings> kept;
    return kept;
}

bool IsKnownEnvironment(IComponentSettings::Environment env)
{
    const auto n = static_cast<int>(env);
    return n >= static_cast<int>(IComponentSettings::Environment::Dev) &&
           n <= static_cast<int>(IComponentSettings::Environment::Prod);
}

// One settings asset; null when it is missing or does not parse. An environment number outside the
// four members would pick no host at all, so it falls back to Dev with a warning.
std::shared_ptr<IComponentSettings> ReadAsset(const std::string& path)
{
    std::shared_ptr<IComponentSettings> settings;
    if (std::optional<IComponentSettings> kept = Kept().Take(path))
        settings = std::make_shared<IComponentSettings>(std::move(*kept));
    else
    {
        const auto file = engine::Files::ReadText(path);
        if (!file.IsOk())
            return nullptr;
        settings = std::make_shared<IComponentSettings>();
        if (const auto result = engine::json::FromJson(file.text, *settings); !result)
        {
            engine::Log::Error("IComponentSettings: cannot read " + path + ": " + result.error);
            return nullptr;
        }
    }
    if (!IsKnownEnvironment(settings->serverEnvironment))
    {
        engine::Log::Warning("IComponentSettings: unknown server environment " +
                             std::to_string(static_cast<int>(settings->serverEnvironment)) + " in " + path +
                             ", using Dev");
        settings->serverEnvironment = IComponentSettings::Environment::Dev;
    }
    return settings;
}

} // namespace

std::shared_ptr<IComponentSettings> IComponentSettings::FindOrCreateInstance()
{
    const std::string& folder = Folder();
    if (!folder.empty())
    {
        if (auto named = ReadAsset(folder + "/" + std::string(kAssetName) + ".json"))
            return named;
        for (const auto& name : engine::Files::ListFiles(folder))
            if (name.ends_with(kTypeSuffix))
                if (auto found = ReadAsset(folder + "/" + name))
                    return found;
    }
    // Not saved anywhere: a build without the asset simply runs against Dev.
    auto created = std::shared_ptr<IComponentSettings>(new (std::nothrow) IComponentSettings());
    if (!created)
        engine::Log::Error("Could not find or create settings for iComponent");
    return created;
}

void IComponentSettings::LoadSettings()
{
    if (!_instance)
        _instance = FindOrCreateInstance();
}

const IComponentSettings& IComponentSettings::Instance()
{
    LoadSettings();
    if (_instance)
        return *_instance;
    // Only reachable when memory ran out: the error is logged, readers get Dev.
    static const IComponentSettings fallback;
    return fallback;
}

void IComponentSettings::SetResourceFolder(std::string folder) { Folder() = std::move(folder); }

const std::string& IComponentSettings::ResourceFolder() { return Folder(); }

void IComponentSettings::SetInstance(std::shared_ptr<IComponentSettings> settings) { _instance = std::move(settings); }

void IComponentSettings::KeepParsed(std::string path, IComponentSettings settings)
{
    Kept().Keep(std::move(path), std::move(settings));
}

void IComponentSettings::ResetStatics()
{
    _instance.reset();
    Kept().Clear();
    Folder().clear();
}
VOR_REGISTER_STATICS("IComponentSettings", engine::StaticState::Layer::Game,
                     &IComponentSettings::ResetStatics)
