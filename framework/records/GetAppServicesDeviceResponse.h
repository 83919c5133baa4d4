/*
 * Maps a flat device description to its wire keys through a visitor, with empty text or a zero id
 * for whatever was not sent.
 */
#pragma once

#include <cstdint>
#include <string>

namespace qor::Responses
{

// The device identity the app-services API derives from a request (GET "/v1/device").
struct GetAppServicesDeviceResponse
{
    // The one numeric member; 64 bits wide, so do not narrow it to int.
    std::int64_t UserAgentId = 0;
    std::string DeviceType;
    std::string ScreenType;
    std::string DeviceName;
    std::string OperatingSystemName;
    std::string OperatingSystemVersion;
    std::string BrowserName;
    std::string BrowserVersion;
    // The display sizes are text, so convert them, and handle empty text, before calculating.
    std::string DisplayWidthPixel;
    std::string DisplayHeightPixel;

    template <class V> void Fields(V& v)
    {
        v("UserAgentId", UserAgentId);
        v("DeviceType", DeviceType);
        v("ScreenType", ScreenType);
        v("DeviceName", DeviceName);
        v("OperatingSystemName", OperatingSystemName);
        v("OperatingSystemVersion", OperatingSystemVersion);
        v("BrowserName", BrowserName);
        v("BrowserVersion", BrowserVersion);
        v("DisplayWidthPixel", DisplayWidthPixel);
        v("DisplayHeightPixel", DisplayHeightPixel);
    }
};

} // namespace qor::Responses
