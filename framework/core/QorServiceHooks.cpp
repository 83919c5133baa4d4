/*
 * Reads and writes the current user through optional hooks, with a process-wide slot as the
 * fallback; ResetStatics empties both, and InstallDefaults has two services install their hooks.
 */
#include "framework/core/QorServiceHooks.h"

#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/records/QorUser.h"

namespace qor
{

namespace
{
Qor::UserPtr& UserSlot()
{
    static Qor::UserPtr user;
    return user;
}
} // namespace

QorServiceHooks::UserPtr QorServiceHooks::CurrentUser()
{
    // A null from an installed hook is returned as it is, without trying the slot.
    return currentUser ? currentUser() : UserSlot();
}

void QorServiceHooks::SetCurrentUser(UserPtr user)
{
    // Set both user hooks or neither: with only one, CurrentUser reads from another place than
    // this writes.
    if (setCurrentUser)
        setCurrentUser(std::move(user));
    else
        UserSlot() = std::move(user);
}

void QorServiceHooks::ResetStatics()
{
    trackEvent = nullptr;
    trackEventTargeted = nullptr;
    updateUserOnce = nullptr;
    trackSuperProperties = nullptr;
    increment = nullptr;
    isAppStoreInstall = nullptr;
    trackerDeviceId = nullptr;
    currentUser = nullptr;
    setCurrentUser = nullptr;
    updateUser = nullptr;
    loadUser = nullptr;
    accessToken = nullptr;
    accessTokenTask = nullptr;
    deviceData = nullptr;
    storedUser = nullptr;
    saveReviewRequestDate = nullptr;
    appId = nullptr;
    appDates = nullptr;
    speakText = nullptr;
    showInAccessibleWebView = nullptr;
    // Without this, CurrentUser would still return the old user once the hooks are empty.
    UserSlot().reset();
}

void QorServiceHooks::InstallDefaults()
{
    Utils::QorDataManager::InstallServiceHooks();
    Utils::Communication::InstallServiceHooks();
}

} // namespace qor
