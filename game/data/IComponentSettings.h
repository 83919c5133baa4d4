#pragma once

#include "framework/core/Qor.h"

#include <memory>
#include <string>

// The game's settings of the build: which server environment the app talks to. Shipped as a JSON
// asset with the app (assets/game/IComponent.json), loaded on first use and kept for the run; nothing
// writes it. A build without the asset runs against Dev.
class IComponentSettings
{
public:
    // Dev 0, Qa 1, Stg 2, Prod 3: the same members, in the same order, as the framework's environment,
    // so the game client and the framework host hand the value over without a mapping.
    using Environment = qor::Qor::Environment;

    Environment serverEnvironment = Environment::Dev;

    template <class V>
    void Fields(V& v)
    {
        v("serverEnvironment", serverEnvironment);
    }

    // The settings, loaded on first use (LoadSettings).
    static const IComponentSettings& Instance();
    // Loads the settings when none are held yet.
    static void LoadSettings();
    // The asset named "IComponent" ("IComponent.json" in the resource folder), else the first other
    // settings asset of the folder (a file name ending in "IComponentSettings.json"), else a settings
    // object made in memory (Dev). Null only when not even that can be had; the error is logged.
    static std::shared_ptr<IComponentSettings> FindOrCreateInstance();

    // The folder of the built-in resources; none (Dev) until the executable sets it.
    static void SetResourceFolder(std::string folder);
    static const std::string& ResourceFolder();
    // Uses the given settings instead of loading (tests).
    static void SetInstance(std::shared_ptr<IComponentSettings> settings);
    // Takes the settings that the start-up check has just read from `path`, for the loader to use
    // when it reads that file, instead of parsing it a second time.
    static void KeepParsed(std::string path, IComponentSettings settings);
    // Forgets the loaded settings and the resource folder (tests).
    static void ResetStatics();

private:
    static inline std::shared_ptr<IComponentSettings> _instance;
};
