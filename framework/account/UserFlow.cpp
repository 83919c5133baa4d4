#include "framework/account/UserFlow.h"

#include "framework/consent/ConsentManagement.h"
#include "framework/core/Controller.h"
#include "framework/core/Communication.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/Tracker.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesAccessTokenResponse.h"
#include "framework/records/GuestPayload.h"
#include "framework/records/QorUser.h"
#include "framework/records/UserStatusResponse.h"
#include "framework/rewards/TreasureChest.h"

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/sdk/Services.h"

#include <algorithm>
#include <cctype>

namespace qor
{

VOR_REGISTER_STATICS("qor::UserFlow", engine::StaticState::Layer::Framework, &UserFlow::ResetStatics)

namespace
{

using Store = Utils::QorDataManager;
using Comm = Utils::Communication;

// The culture-independent form of the returning-user check's date.
constexpr const char* kTrackedDateFormat = "MM/dd/yyyy HH:mm:ss";

std::string AsciiLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The stored token cannot be reused: missing, without expiry, unreadable or expired.
bool StoredTokenNeedsRenewal(const Responses::LocalUserData& stored)
{
    if (stored.AuthToken.empty() || stored.AuthTokenExpiresAt.empty())
        return true;
    return Comm::ReadExpiry(stored.AuthTokenExpiresAt) < engine::DateTime::Now();
}

Qor::Properties WithCbl(Qor::Properties properties)
{
    properties.push_back({"CBL", QorSettings::Instance().appCblCode});
    return properties;
}

void RegisterCbl()
{
    Qor::TrackSuperProperties({{"CBL", QorSettings::Instance().appCblCode}}, 0);
}

} // namespace

// What a link login keeps of the user before it, to put back when the link account cannot sign in.
struct UserFlow::PreviousUser
{
    Responses::LocalUserData stored;
    Qor::UserPtr user;
    std::string token;
    std::string ticket;
};

void UserFlow::ResetStatics()
{
    Instance = nullptr;
    UserRetrieved = false;
    UserFlowInitialized = false;
    UserStatusResponse.reset();
}

void UserFlow::Awake()
{
    if (!Instance)
        Instance = this;
    _consentManagement = GetObject().AddComponent<ConsentManagement>();
}

void UserFlow::OnDestroy()
{
    if (Instance == this)
        Instance = nullptr;
}

// --- start-up ---------------------------------------------------------------------------------------------

UserFlow::UserCallback UserFlow::SetUser()
{
    return [](Qor::UserPtr user)
    {
        if (user)
            QorUserService::User = std::move(user);
    };
}

void UserFlow::RetrieveUser()
{
    if (!QorUserService::User)
    {
        if (Store::Ud.Gmt.empty())
            Store::LoadUserData();
        const Responses::LocalUserData& stored = Store::Ud;
        const bool guest = stored.Gmt.empty();
        if (StoredTokenNeedsRenewal(stored))
        {
            Controller::AddToQueue(Comm::GetAppServicesAccessToken(stored.Gmt, stored.Emh, SetUser(), true));
            if (guest)
                Controller::AddToQueue(LoadGuestUserCo(SetUser()));
        }
        else
        {
            if (guest)
                Controller::AddToQueue(LoadGuestUserCo(SetUser()));
            QorUserService::User = std::make_shared<Objects::QorUser>(stored);
            Objects::AppServicesAuth auth;
            auth.token = stored.AuthToken;
            auth.expires_at = stored.AuthTokenExpiresAt;
            Comm::SetAuthTokenData(auth);
            Qor::IsConnected = true;
            if (!stored.RfTicket.empty())
                QorUserService::AuthTicket = stored.RfTicket;
        }
    }
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(true);
    Controller::AddToQueue(ReturnUserData(true));
    UserRetrieved = true;
}

void UserFlow::LoadUser(const std::string& gmt, const std::string& emh)
{
    const Qor::UserPtr current = QorUserService::User;
    if (current && !current->Gmt.empty() && AsciiLower(current->Gmt) == gmt)
    {
        Qor::AttributionLoginProcessed.Invoke();
        return;
    }
    Store::LoadUserData();
    if (!Store::Ud.Gmt.empty() && AsciiLower(Store::Ud.Gmt) == gmt)
    {
        Qor::AttributionLoginProcessed.Invoke();
        return;
    }

    // The previous user is kept aside, not deleted: its file stays until the link account's answer
    // is saved over it.
    auto previous = std::make_shared<PreviousUser>();
    previous->stored = Store::Ud;
    previous->user = current;
    previous->token = Comm::AppServicesAccessToken;
    previous->ticket = QorUserService::AuthTicket;
    QorUserService::User.reset();
    Store::Ud = Responses::LocalUserData();
    Store::Ud.Gmt = gmt;
    Store::Ud.Emh = emh;

    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    Qor::AttributionLoginProcessed.Invoke();
    Controller::ClearQueue();
    Controller::AddToQueue(LinkLogin(gmt, emh, std::move(previous)));
    if (!gmt.empty())
    {
        TrackUserSignIn("Autologin");
        if (Store::GetAppIdData().emailHubAppInstall)
            Controller::AddToQueue(Tracker::TrackEmailHubAppInstall());
    }
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(true);
    Controller::AddToQueue(ReturnUserData(true));
}

engine::Task<void> UserFlow::LinkLogin(std::string gmt, std::string emh, std::shared_ptr<PreviousUser> previous)
{
    auto signedIn = std::make_shared<bool>(false);
    UserCallback onUser = [signedIn](Qor::UserPtr user)
    {
        if (!user)
            return;
        *signedIn = true;
        QorUserService::User = std::move(user);
    };
    engine::Task<void> token = Comm::GetAppServicesAccessToken(std::move(gmt), std::move(emh), std::move(onUser), true);
    co_await token;
    if (!*signedIn)
    {
        // No token for the link account: the previous user, its token and ticket come back.
        Objects::AppServicesAuth auth;
        auth.token = previous->token;
        auth.expires_at = previous->stored.AuthTokenExpiresAt;
        Comm::SetAuthTokenData(auth);
        Store::Ud = std::move(previous->stored);
        QorUserService::User = std::move(previous->user);
        QorUserService::AuthTicket = std::move(previous->ticket);
        co_return;
    }
    if (Store::Ud.Gmt.empty())
    {
        engine::Task<void> guest = LoadGuestUserCo(SetUser());
        co_await guest;
    }
}

engine::Task<void> UserFlow::LoadGuestUserCo(UserCallback request)
{
    Payloads::GuestPayload payload;
    payload.device_type = "mobile";
    engine::Task<std::string> call =
        Comm::ServerCallText("POST", Comm::AppServicesUrl("/v1/user/guest"), engine::json::ToJson(payload), true, true);
    const std::string text = co_await call;
    Responses::GetAppServicesAccessTokenResponse answer;
    if (text.empty() || !engine::json::FromJson(text, answer) || !answer.auth || answer.auth->token.empty())
        co_return;
    Comm::SetAuthTokenData(*answer.auth);
    Store::SaveUserData(*answer.auth, answer.user ? *answer.user : Objects::AppServicesUser{});
    if (request)
        request(std::make_shared<Objects::QorUser>(Store::Ud));
}

engine::Task<void> UserFlow::ReturnUserData(bool fromRetrieve)
{
    const bool hasUser = QorUserService::User != nullptr;
    if (hasUser)
    {
        // Behind everything queued so far: they run after these steps.
        Controller::AddToQueue(Tracker::Init());
        Controller::AddToQueue(QorUserService::TrackBaseUserInfo());
        if (fromRetrieve)
            Controller::AddToQueue(QorUserService::TrackVisit());
        if (DailyPrize::IsInitialized && DailyPrize::Instance)
        {
            engine::Task<void> prize = Controller::RunOnHost(DailyPrize::Instance->RefreshDailyPrize());
            co_await prize;
        }
        if (TreasureChest::IsInitialized && TreasureChest::Instance)
        {
            engine::Task<void> chest = Controller::RunOnHost(TreasureChest::Instance->ChestStatusServerCall());
            co_await chest;
        }
    }
    if (RedemptionCenter::Instance)
        RedemptionCenter::Instance->ResetMysteryBoxCalls();

    // Both the token and the guest call failed: there is nobody to report. The error screen that
    // their failure raised offers to try again.
    const Qor::UserPtr user = QorUserService::User;
    if (!user)
    {
        Qor::SetUserLoading(false);
        co_return;
    }
    Qor::UserLoadedEvent.Invoke(*user);
    if (Instance && Instance->_consentManagement)
        Instance->_consentManagement->CheckConsent();
    Qor::SetUserLoading(false);
    if (RedemptionCenter::IsInitialized && RedemptionCenter::Instance)
        RedemptionCenter::Instance->StartTask(RedemptionCenter::Instance->UpdateTokenBalance(
            engine::Culture::Current().FormatInteger(user->TokenBalance, "N0")));
}

// --- user status and returning users ---------------------------------------------------------------------

engine::Task<void> UserFlow::GetUserStatus()
{
    auto& mediation = engine::sdk::Services::AdMediation();
    mediation.SetTargeting(engine::sdk::AdTargeting{});
    engine::Task<std::string> call =
        Comm::ServerCallText("GET", Comm::AppServicesUrl("/v1/user/status"), {}, true, true);
    const std::string text = co_await call;
    auto answer = std::make_shared<Responses::UserStatusResponse>();
    if (text.empty() || !engine::json::FromJson(text, *answer))
    {
        UserStatusResponse.reset();
        co_return;
    }
    UserStatusResponse = answer;

    const Qor::UserPtr user = QorUserService::User;
    if (user && !user->DoNotSell && answer->unified_ids && answer->unified_ids->td && answer->unified_ids->lr &&
        !answer->unified_ids->td->id.empty() && !answer->unified_ids->lr->id.empty())
    {
        mediation.SetExtraParameter("uid2_token", answer->unified_ids->td->id);
        mediation.SetExtraParameter("rampid_token", answer->unified_ids->lr->id);
    }
    if (user && user->RegLevel != Qor::UserRegLevels::Guest)
        TrackReturningUsers(*answer);
}

void UserFlow::TrackReturningUsers(const Responses::UserStatusResponse& response)
{
    const std::vector<Qor::SupportedTrackers> trackers{Qor::SupportedTrackers::AppsFlyer,
                                                       Qor::SupportedTrackers::Firebase};
    const int first = response.days_since_first_activity;
    const int last = response.days_since_last_activity;
    if (last >= 30)
    {
        Qor::TrackTargeted(trackers, "Reactivation_30", {});
        if (last >= 60)
            Qor::TrackTargeted(trackers, "Reactivation_60", {});
    }

    const auto& invariant = engine::Culture::Invariant();
    const engine::DateTime now = engine::DateTime::Now();
    const std::string& stored = Store::Ud.ReturningUserTrackedDate;
    if (first > 14)
        return;
    if (!stored.empty())
        if (const auto tracked = invariant.TryParseExact(stored, kTrackedDateFormat);
            tracked && tracked->Date() == now.Date())
            return;
    auto markTracked = [&]
    {
        Store::Ud.ReturningUserTrackedDate = invariant.Format(now, kTrackedDateFormat);
        Store::SaveUserData();
    };
    markTracked();
    if (first < 3)
        return;
    Qor::TrackTargeted(trackers, "User_Returned_Three", {});
    markTracked();
    if (first < 7)
        return;
    Qor::TrackTargeted(trackers, "User_Returned_Seven", {});
    markTracked();
}

// --- account analytics ---------------------------------------------------------------------------------

void UserFlow::TrackUserSignIn(const std::string& method)
{
    Qor::Track("SignIn", WithCbl({{"Method", method}}));
    RegisterCbl();
}

void UserFlow::TrackUserRegister()
{
    Qor::TrackTargeted(Qor::AllTrackers, "Register_Account", WithCbl({}));
    RegisterCbl();
}

void UserFlow::TrackUserUpgrade(const std::string& regType)
{
    Qor::Track("Upgrade_Account", WithCbl({{"RegType", regType}}));
    RegisterCbl();
}

void UserFlow::TrackSignInFail(const std::string& errorMessage)
{
    Qor::Track("Signin_Fail", WithCbl({{"Error", errorMessage}, {"Method", "Modal"}}));
}

void UserFlow::TrackRegFail(const std::string& errorMessage)
{
    Qor::Track("Registration_Fail", WithCbl({{"Error", errorMessage}}));
}

void UserFlow::TrackViewRegAndSignIn(const std::string& screenType, const std::string& source)
{
    Qor::Track("View_RegistrationSIgnIn_Screen", {{"ScreenType", screenType}, {"Source", source}});
}

// --- log-out -----------------------------------------------------------------------------------------------

void UserFlow::LogOut()
{
    // Switching users: what was queued for the old one must not run for the new one.
    Controller::ClearQueue();
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    engine::sdk::Services::ProductAnalytics().Reset();
    engine::sdk::Services::CustomerEngagement().Logout();
    Store::ClearStoredData();

    // The signed-in identity goes at once: no later request may carry the old token, and no token
    // call may sign the old account in again. Until the guest answers, the player is a signed-out
    // guest.
    Comm::SetAuthTokenData(Objects::AppServicesAuth{});
    QorUserService::AuthTicket.clear();
    auto& stored = Store::Ud;
    for (std::string* field : {&stored.AuthToken, &stored.AuthTokenExpiresAt, &stored.RfTicket,
                               &stored.RfTicketExpiresAt, &stored.Gmt, &stored.Oat, &stored.Emh})
        field->clear();
    Store::SaveUserData();
    QorUserService::User = std::make_shared<Objects::QorUser>(stored);

    Controller::AddToQueue(LoadGuestUserCo(SetUser()));
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    Controller::AddToQueue(ReturnUserData(false));
}

engine::Task<void> UserFlow::OpenForm(RegForms form)
{
    _currentForm = form;
    co_return;
}

void UserFlow::LoadDefaultRegistrationForm() {}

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
