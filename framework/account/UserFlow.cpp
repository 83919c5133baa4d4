#include "framework/account/UserFlow.h"

#include "framework/core/Controller.h"
#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/QorUser.h"

#include "engine/core/StaticState.h"
#include "engine/sdk/Services.h"

namespace qor
{

void UserFlow::ResetStatics()
{
    Instance = nullptr;
    UserRetrieved = false;
    UserFlowInitialized = false;
}
VOR_REGISTER_STATICS("qor::UserFlow", engine::StaticState::Layer::Framework, &UserFlow::ResetStatics)

void UserFlow::Awake()
{
    if (!Instance)
        Instance = this;
}

void UserFlow::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

engine::Task<void> UserFlow::CreateGuest()
{
    // The guest account call belongs to the HTTP client; without it the guest is local.
    auto guest = std::make_shared<Objects::QorUser>();
    guest->RegLevel = Qor::UserRegLevels::Guest;
    QorUserService::User = std::move(guest);
    co_return;
}

engine::Task<void> UserFlow::AfterLoad()
{
    // The facade starts for the loaded user, then the user's profile and visit go out (both wait
    // quietly while the hub is not connected).
    engine::Task<void> startTracker = Tracker::Init();
    co_await startTracker;
    engine::Task<void> baseUserInfo = QorUserService::TrackBaseUserInfo();
    co_await baseUserInfo;
    engine::Task<void> visit = QorUserService::TrackVisit();
    co_await visit;

    // Exactly one UserLoadedEvent per load, so make sure there is a user to report.
    auto user = QorUserService::User;
    if (!user)
    {
        user = std::make_shared<Objects::QorUser>();
        QorUserService::User = user;
    }
    Qor::SetUserLoading(false);
    Qor::AttributionLoginProcessed.Invoke();
    Qor::UserLoadedEvent.Invoke(*user);
    co_return;
}

void UserFlow::RetrieveUser()
{
    if (!QorUserService::User)
    {
        const auto& stored = Utils::QorDataManager::Ud;
        if (stored.Gmt.empty())
            Utils::QorDataManager::LoadUserData();
        Utils::Communication::UserCallback makeCurrent = [](Qor::UserPtr user)
        {
            if (user)
                QorUserService::User = std::move(user);
        };
        Controller::AddToQueue(
            Utils::Communication::GetAppServicesAccessToken(stored.Gmt, stored.Emh, std::move(makeCurrent), true));
        if (stored.Gmt.empty())
            Controller::AddToQueue(CreateGuest());
    }
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(true);
    Controller::AddToQueue(AfterLoad());
    UserRetrieved = true;
}

void UserFlow::LoadUser(const std::string& /*gmt*/, const std::string& /*emh*/)
{
    Qor::AttributionLoginProcessed.Invoke();
}

void UserFlow::LoadDefaultRegistrationForm() {}

void UserFlow::LogOut()
{
    // Switching users: what was queued for the old one must not run for the new one.
    Controller::ClearQueue();
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    engine::sdk::Services::ProductAnalytics().Reset();
    engine::sdk::Services::CustomerEngagement().Logout();
    QorUserService::User.reset();
    Controller::AddToQueue(CreateGuest());
    Controller::AddToQueue(AfterLoad());
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
}

engine::Task<void> UserFlow::OpenForm(RegForms form)
{
    _currentForm = form;
    co_return;
}

void UserFlow::LoadLogin()
{
    _destinationMode = false;
    _loadedFromForm = false;
    Controller::GetInstance()->StartTask(OpenForm(RegForms::Login));
}

UserFlow::RegForms UserFlow::NextRegistrationForm(Qor::UserRegLevels current, Qor::UserRegLevels destination)
{
    using L = Qor::UserRegLevels;
    const bool toFull = destination != L::MINI_REG && destination != L::MINI_REG_PLUS;
    if (current == L::MINI_REG && destination == L::MINI_REG_PLUS)
        return RegForms::MiniToMiniPlus;
    if (current == L::MINI_REG && toFull)
        return RegForms::MiniToFull;
    if (current == L::MINI_REG_PLUS && toFull)
        return RegForms::MiniPlusToFull;
    if (destination == L::MINI_REG)
        return RegForms::MiniReg;
    if (destination == L::MINI_REG_PLUS)
        return RegForms::MiniRegPlus;
    return RegForms::FullReg;
}

void UserFlow::LoadRegistrationForm(Qor::UserRegLevels destinationLevel)
{
    _authTicketChecked = false;
    _registrationDestination = true;
    _loadedFromForm = false;
    _destinationLevel = destinationLevel;
    const auto user = QorUserService::User;
    const auto current = user ? user->RegLevel : Qor::UserRegLevels::Guest;
    Controller::GetInstance()->StartTask(OpenForm(NextRegistrationForm(current, destinationLevel)));
}

void UserFlow::ApplyAddressSuggestions()
{
    // The open registration form takes the server's pending address suggestion (form code).
}

void UserFlow::ShowLoader(const std::string& text)
{
    _loaderText = text;
    _loaderShown = true;
}

engine::Task<void> UserFlow::HideLoader()
{
    // The overlay fades out over a frame, then lets taps through again.
    co_await engine::NextFrame{};
    _loaderShown = false;
}

} // namespace qor
