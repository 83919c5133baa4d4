#pragma once

#include <string>

namespace engine::sdk
{

// Device and build information of the running app.
class IDeviceInfo
{
public:
    enum class Platform
    {
        Android,
        Apple,
        Desktop
    };

    virtual ~IDeviceInfo() = default;

    virtual std::string DeviceModel() const = 0;
    virtual std::string DeviceUniqueId() const = 0;
    // The operating system's name and version ("Android OS 13 / API-33").
    virtual std::string OperatingSystem() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    virtual float ScreenDpi() const = 0;
    // The app's version text ("1.4.2").
    virtual std::string AppVersion() const = 0;
    virtual std::string BuildNumber() const = 0;
    virtual bool IsDebugBuild() const = 0;
    virtual Platform GetPlatform() const = 0;
    // Internet reachability is engine::Network (engine/net/Network.h).

    // "android", "ios", "desktop": the platform's name as request headers carry it.
    static const char* PlatformName(Platform platform);
};

} // namespace engine::sdk
