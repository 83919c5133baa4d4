#include "game/shell/AttributionSettings.h"

#include "game/data/IComponentSettings.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"

AttributionSettings AttributionSettings::Load()
{
    AttributionSettings settings;
    if (IComponentSettings::ResourceFolder().empty())
        return settings;
    const std::string path = IComponentSettings::ResourceFolder() + "/" + AssetName;
    const auto text = engine::Files::ReadText(path);
    if (!text.IsOk())
        return settings;
    AttributionSettings parsed;
    if (engine::json::FromJson(text.text, parsed))
        settings = parsed;
    else
        engine::Log::Warning("AttributionSettings: the asset does not parse");
    return settings;
}
