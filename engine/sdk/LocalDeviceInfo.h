/*
 * Answers device queries from a single Profile held in memory, so callers see a changed profile at
 * their next read. The string getters return copies, which stay valid after the profile is
 * replaced, while CurrentProfile hands out the live member.
 */
#pragma once

#include "engine/sdk/IDeviceInfo.h"
#include "engine/sdk/StandIn.h"

namespace engine::sdk
{

// Local stand-in of the device information: a configurable profile of an Android phone. Reads are
// not recorded (the frame loop reads the screen size all the time); SetProfile is.
class LocalDeviceInfo final : public IDeviceInfo, public StandIn
{
public:
    // The member initialisers make a plain Profile{} a complete default phone, so a caller needs
    // to set only the fields that matter to it.
    struct Profile
    {
        std::string deviceModel = "Local Phone";
        std::string deviceUniqueId = "local-device-0001";
        std::string operatingSystem = "Android OS 13 / API-33";
        int screenWidth = 1080;
        int screenHeight = 1920;
        float screenDpi = 420.0f;
        std::string appVersion = "1.0.0";
        std::string buildNumber = "1";
#ifdef NDEBUG
        // NDEBUG picks only the default; the field can still be set either way. Source files that
        // include this header must agree on NDEBUG, because it changes the definition of Profile.
        bool debugBuild = false;
#else
        bool debugBuild = true;
#endif
        Platform platform = Platform::Android;
    };

    static LocalDeviceInfo& Instance();

    LocalDeviceInfo();

    std::string DeviceModel() const override
    {
        return _profile.deviceModel;
    }
    std::string DeviceUniqueId() const override
    {
        return _profile.deviceUniqueId;
    }
    std::string OperatingSystem() const override
    {
        return _profile.operatingSystem;
    }
    int ScreenWidth() const override
    {
        return _profile.screenWidth;
    }
    int ScreenHeight() const override
    {
        return _profile.screenHeight;
    }
    float ScreenDpi() const override
    {
        return _profile.screenDpi;
    }
    std::string AppVersion() const override
    {
        return _profile.appVersion;
    }
    std::string BuildNumber() const override
    {
        return _profile.buildNumber;
    }
    bool IsDebugBuild() const override
    {
        return _profile.debugBuild;
    }
    Platform GetPlatform() const override
    {
        return _profile.platform;
    }

    // The reference follows later changes to the profile. Copy it to keep a snapshot, or to alter
    // one field and hand the result to SetProfile.
    const Profile& CurrentProfile() const
    {
        return _profile;
    }
    void SetProfile(Profile profile);
    void SetScreenSize(int width, int height);

    void RestoreDefaults();

private:
    void ClampScreen(int width, int height);

    Profile _profile;
};

} // namespace engine::sdk
