/*
 * Supplies a scripted device profile and keeps its screen size usable. Both SetProfile and
 * SetScreenSize pass through ClampScreen, which is where the size rule of at least 1 by 1 is
 * enforced.
 */
#include "engine/sdk/LocalDeviceInfo.h"

#include "engine/core/Log.h"

namespace engine::sdk
{

const char* IDeviceInfo::PlatformName(Platform platform)
{
    switch (platform)
    {
    case Platform::Android:
        return "android";
    case Platform::Apple:
        return "ios";
    case Platform::Desktop:
        return "desktop";
    }
    return "?";
}

LocalDeviceInfo& LocalDeviceInfo::Instance()
{
    static LocalDeviceInfo instance;
    return instance;
}

LocalDeviceInfo::LocalDeviceInfo() : StandIn("DeviceInfo") {}

void LocalDeviceInfo::RestoreDefaults()
{
    RestoreStandIn();
    _profile = Profile{};
}

void LocalDeviceInfo::SetProfile(Profile profile)
{
    Record("SetProfile",
           {profile.deviceModel, PlatformName(profile.platform), profile.appVersion, profile.buildNumber});
    _profile = std::move(profile);
    // The profile is stored first because ClampScreen writes into it. The sizes are passed by
    // value, so overwriting the same fields is harmless.
    ClampScreen(_profile.screenWidth, _profile.screenHeight);
}

void LocalDeviceInfo::SetScreenSize(int width, int height)
{
    Record("SetScreenSize", {std::to_string(width), std::to_string(height)});
    ClampScreen(width, height);
}

void LocalDeviceInfo::ClampScreen(int width, int height)
{
    // A zero or negative size would make every layout ratio meaningless (division by zero).
    if (width <= 0 || height <= 0)
    {
        Log::Warning("[DeviceInfo] screen size " + std::to_string(width) + "x" + std::to_string(height) +
                     " refused; keeping at least 1x1");
        // Each side is corrected on its own: 0x1080 becomes 1x1080, and -5x0 becomes 1x1.
        width = width <= 0 ? 1 : width;
        height = height <= 0 ? 1 : height;
    }
    _profile.screenWidth = width;
    _profile.screenHeight = height;
}

} // namespace engine::sdk
