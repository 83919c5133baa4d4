#pragma once

#include <string>

// The attribution SDK's settings of the build: its developer key and the app's store id. Shipped as
// the JSON asset "AttributionSettings.json" in the game's resource folder (IComponentSettings::
// ResourceFolder()); a build without the asset starts the SDK with empty values, which the SDK
// refuses, so attribution simply stays off. Never logged.
struct AttributionSettings
{
    static constexpr const char* AssetName = "AttributionSettings.json";

    std::string devKey;
    std::string appId;

    template <class V>
    void Fields(V& v)
    {
        v("devKey", devKey);
        v("appId", appId);
    }

    // The asset of the resource folder, or empty settings when it is missing or does not parse.
    static AttributionSettings Load();
    // Takes the settings that the start-up check has just read from `path`, for the loader to use
    // when it reads that file, instead of parsing it a second time.
    static void KeepParsed(std::string path, AttributionSettings settings);
    static void ResetStatics();
};
