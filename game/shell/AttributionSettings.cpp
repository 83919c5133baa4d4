/*
 * Loads the attribution settings from the resource folder, preferring a copy already parsed for
 * the same path over reading the file.
 */
#include "game/shell/AttributionSettings.h"

#include "game/data/IComponentSettings.h"

#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/KeptAsset.h"
#include "engine/json/Record.h"

namespace
{

// Built on first use, so it does not depend on the order in which static objects are set up.
engine::json::KeptAsset<AttributionSettings>& Kept()
{
    static engine::json::KeptAsset<AttributionSettings> kept;
    return kept;
}

} // namespace

AttributionSettings AttributionSettings::Load()
{
    AttributionSettings settings;
    // Without a resource folder there is no path to look under.
    if (IComponentSettings::ResourceFolder().empty())
        return settings;
    const std::string path = IComponentSettings::ResourceFolder() + "/" + AssetName;
    if (std::optional<AttributionSettings> kept = Kept().Take(path))
        return std::move(*kept);
    const auto text = engine::Files::ReadText(path);
    if (!text.IsOk())
        return settings;
    // Parsed into a separate object, so a failure halfway leaves the returned settings empty.
    AttributionSettings parsed;
    if (engine::json::FromJson(text.text, parsed))
        settings = parsed;
    else
        engine::Log::Warning("AttributionSettings: the asset does not parse");
    return settings;
}

void AttributionSettings::KeepParsed(std::string path, AttributionSettings settings)
{
    Kept().Keep(std::move(path), std::move(settings));
}

// Registered below, so a reset of static state also drops kept settings.
void AttributionSettings::ResetStatics() { Kept().Clear(); }
VOR_REGISTER_STATICS("AttributionSettings", engine::StaticState::Layer::Game, &AttributionSettings::ResetStatics)
