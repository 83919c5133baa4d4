#pragma once

#include "framework/core/Qor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qor
{

// Where the hub and the framework's screens reach services that are wired in by their own code: the
// analytics facade, the user service, the HTTP client's token and device data, the local store, the
// speech helper and the accessible web view. Each service sets its entries when it comes up; an entry
// left empty makes the call a no-op (queries give an empty answer), so the hub works, quietly, in a
// process where a service is absent (tests, tools).
//
// The current user is the exception: until the user service takes the entries over, they keep the
// user in a slot of their own, so that "the current user" is one value for every reader.
struct QorServiceHooks
{
    using Properties = Qor::Properties;
    using UserPtr = Qor::UserPtr;

    // --- analytics facade -------------------------------------------------------------------------
    static inline std::function<void(const std::string&, const Properties&, std::function<void()>)>
        trackEvent;
    static inline std::function<void(const std::vector<Qor::SupportedTrackers>&, const std::string&,
                                     const Properties&)>
        trackEventTargeted;
    static inline std::function<void(const Properties&)> updateUserOnce;
    static inline std::function<void(const Properties&, int)> trackSuperProperties;
    static inline std::function<void(const Properties&)> increment;
    static inline std::function<bool()> isAppStoreInstall;
    // The facade's device id (guests' ad user id).
    static inline std::function<std::string()> trackerDeviceId;

    // --- user service -----------------------------------------------------------------------------
    static inline std::function<UserPtr()> currentUser;
    static inline std::function<void(UserPtr)> setCurrentUser;
    static inline std::function<void(const Properties&)> updateUser;
    static inline std::function<void(const std::string&, const std::string&)> loadUser;

    // --- HTTP client ------------------------------------------------------------------------------
    // The access token held, or empty. Never log it.
    static inline std::function<std::string()> accessToken;
    // The access-token task (gmt, emh, user callback, force a new token).
    static inline std::function<engine::Task<void>(std::string, std::string, std::function<void(UserPtr)>,
                                                   bool)>
        accessTokenTask;
    static inline std::function<std::shared_ptr<Responses::GetAppServicesDeviceResponse>()> deviceData;

    // --- local store ------------------------------------------------------------------------------
    struct StoredUser
    {
        std::string gmt;
        std::string emh;
        std::string experience;
        std::string reviewRequestDate;
        bool skipAds = false;
    };
    static inline std::function<StoredUser()> storedUser;
    // Stores the review date in the user record and writes the user file.
    static inline std::function<void(const std::string&)> saveReviewRequestDate;
    // The install id.
    static inline std::function<std::string()> appId;
    struct AppDates
    {
        std::string appInstallDate;
        std::string appUpdateDate;
    };
    // Reads the app-id record (stamping the install date on first use).
    static inline std::function<AppDates()> appDates;

    // --- speech and the accessible web view -------------------------------------------------------
    static inline std::function<void(const std::string&)> speakText;
    // Shows the URL in the accessible web view; false when no such view exists.
    static inline std::function<bool(const std::string&)> showInAccessibleWebView;

    // The current user through the entries above (null when none).
    static UserPtr CurrentUser();
    static void SetCurrentUser(UserPtr user);

    // Empties every entry and the user slot (tests).
    static void ResetStatics();
    // Points the entries at the services that exist (the local store and the HTTP client). The app
    // calls it once at start-up; tests that want the real services call it after ResetStatics.
    static void InstallDefaults();
};

} // namespace qor
