/*
 * Loads the session's user and shows the account forms one at a time in a shared frame. User work
 * goes through the Controller queue: a token or guest call sets QorUserService::User, and
 * ReturnUserData, queued behind it, reports the result. Forms run as host tasks: PopRegForm builds
 * one, waits a frame and fades it in. In a registration run LoadNextForm picks the next form from
 * the user's level until the destination is reached, then reloads the user and closes the flow.
 * Both paths share the stored user data and the statics, so the order of queueing matters.
 */
#include "framework/account/UserFlow.h"

#include "framework/account/FormController.h"
#include "framework/account/LoadingScreenController.h"
#include "framework/account/PopupErrorController.h"
#include "framework/account/UserFlowSprites.h"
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
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/AsciiCase.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/culture/Culture.h"
#include "engine/json/Record.h"
#include "engine/sdk/Services.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTweens.h"

namespace qor
{

using Objects::Controllers::Registration::FormController;

namespace
{

// The extra scroll room under the form frame.
constexpr float ContentPadding = 749.0f;

// The screen type of a form's view event, or none for the forms that track no view.
const char* ScreenType(UserFlow::RegForms form)
{
    using F = UserFlow::RegForms;
    // An upgrade form reports the form it starts from, not the one it leads to: MiniToFull counts
    // as "MiniReg" and MiniPlusToFull as "MiniReg+".
    switch (form)
    {
    case F::Login:
    case F::Validate: return "Sign-In";
    case F::MiniReg:
    case F::MiniToMiniPlus:
    case F::MiniToFull: return "MiniReg";
    case F::MiniRegPlus:
    case F::MiniPlusToFull: return "MiniReg+";
    case F::FullReg: return "FullReg";
    case F::CreatePassword: return "SetPassword";
    case F::AddPassword: return "AddPassword";
    default: return nullptr;
    }
}

void SelectStartElement(FormController* form)
{
    if (!form)
        return;
    if (engine::access::AccessibleElement* start = form->startElement.Get())
        start->Select();
}

using Store = Utils::QorDataManager;
using Comm = Utils::Communication;

// The culture-independent form of the returning-user check's date.
constexpr const char* kTrackedDateFormat = "MM/dd/yyyy HH:mm:ss";

// The stored token cannot be reused: missing, without expiry, unreadable or expired.
bool StoredTokenNeedsRenewal(const Responses::LocalUserData& stored)
{
    // Checked before the expiry is read, so ReadExpiry is not handed an empty text.
    if (stored.AuthToken.empty() || stored.AuthTokenExpiresAt.empty())
        return true;
    return Comm::ReadExpiry(stored.AuthTokenExpiresAt) < engine::DateTime::Now();
}

// Takes the list by value and appends to that copy, so the code comes after the event's own
// properties.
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
    // Copied before Store::Ud is overwritten. Its expiry text is also the one that goes back with
    // the token.
    Responses::LocalUserData stored;
    Qor::UserPtr user;
    std::string token;
    std::string ticket;
};

// Puts the class's shared state back to its starting values. A static added to the flow needs a
// line here too, or its value survives a reset.
void UserFlow::ResetStatics()
{
    Instance = nullptr;
    UserRetrieved = false;
    UserFlowInitialized = false;
    _audioHolder = nullptr;
    _formDestination = false;
    _destinationLevel = Qor::UserRegLevels::Guest;
    _authTicketValidated = false;
    _userLoadedFromForm = false;
    UserStatusResponse.reset();
}
VOR_REGISTER_STATICS("qor::UserFlow", engine::StaticState::Layer::Framework, &UserFlow::ResetStatics)

void UserFlow::Awake()
{
    // The first flow wins: a second one destroys its own object and leaves Instance alone. Start
    // repeats the comparison, so a duplicate does not set itself up if it still gets that far.
    if (Instance && Instance != this)
    {
        GetObject().Destroy();
        return;
    }
    Instance = this;
    _consentManagement = GetObject().AddComponent<ConsentManagement>();
}

void UserFlow::Start()
{
    if (Instance != this)
        return;
    GetObject().SetName("UserFlow");
    const QorSettings& settings = QorSettings::Instance();
    using Objects::Controllers::Registration::UserFlowSprites;
    if (engine::ui::Image* background = userFlowBg.Get())
        UserFlowSprites::Apply(*background, settings.userFlowBackground);
    if (engine::ui::Image* corners = formFrameBg.Get())
        UserFlowSprites::Apply(*corners, settings.userFlowCorners);
    if (engine::ui::Image* logoImage = logo.Get())
        FitLogo(*logoImage, settings.userFlowLogo);
    if (engine::text::Label* footer = formFooterLabel.Get())
    {
        std::string text = footer->Text();
        const std::string year = std::to_string(engine::DateTime::Now().Year());
        // The search resumes behind the inserted year. Starting again from the same place would
        // loop forever in a year that is itself 2020.
        for (std::size_t at = text.find("2020"); at != std::string::npos; at = text.find("2020", at + year.size()))
            text.replace(at, 4, year);
        footer->SetText(std::move(text));
    }
    _audioHolder = GetObject().GetComponent<Objects::Controllers::AudioHolder>();
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
        group->SetAlpha(0);
    // The flow starts transparent, so it must not block raycasts either, or an invisible overlay
    // would swallow the taps meant for the screen below.
    SetOverlay(false);
    if (engine::ui::Button* back = backBtn.Get())
        back->onClick.AddListener([this] { CloseUserFlow(); });
    // Set last, when the images, the sound holder and the back button are in place.
    UserFlowInitialized = true;
}

// Applies the sprite and fits its shape, capping the width. A 400 by 200 sprite gives the ratio 2.
// If the resulting rect is wider than MaxLogoWidth, the width is pinned to that limit and the
// height follows from the ratio.
void UserFlow::FitLogo(engine::ui::Image& image, const std::string& spriteName)
{
    Objects::Controllers::Registration::UserFlowSprites::Apply(image, spriteName);
    const auto& sprite = image.GetSprite();
    engine::ui::AspectRatioFitter* fitter = logoAspectRatio.Get();
    // A sprite of zero height would divide by zero in the ratio, so it leaves the fitter
    // unchanged, as a missing sprite or fitter does.
    if (!sprite || !fitter || sprite->Size().y <= 0)
        return;
    fitter->SetAspectRatio(sprite->Size().x / sprite->Size().y);
    // The rect has to be recomputed here, because the width test below reads the fitted size.
    fitter->UpdateRect();
    auto& rect = image.GetObject().TransformAs<engine::ui::RectTransform>();
    if (rect.Width() > MaxLogoWidth)
    {
        fitter->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::WidthControlsHeight);
        rect.SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal, MaxLogoWidth);
        fitter->UpdateRect();
    }
}

void UserFlow::OnDestroy()
{
    // A duplicate that is being destroyed must not clear the pointer to the flow that stays.
    if (Instance == this)
        Instance = nullptr;
}

// --- start-up ---------------------------------------------------------------------------------------------

UserFlow::UserCallback UserFlow::SetUser()
{
    // A null user is ignored, so a failed call leaves the current user in place instead of signing
    // it out. The lambda captures nothing and stays usable after the flow is gone.
    return [](Qor::UserPtr user)
    {
        if (user)
            QorUserService::User = std::move(user);
    };
}

// Start-up entry. A user already in memory skips the loading part but is still announced and
// reported. Otherwise the stored token decides: one that needs renewal queues a token call, while
// one that is still good yields a user at once, without waiting for the server.
void UserFlow::RetrieveUser()
{
    if (!QorUserService::User)
    {
        if (Store::Ud.Gmt.empty())
            Store::LoadUserData();
        const Responses::LocalUserData& stored = Store::Ud;
        // No stored Gmt means guest, which adds the guest call in both branches below.
        const bool guest = stored.Gmt.empty();
        if (StoredTokenNeedsRenewal(stored))
        {
            Controller::AddToQueue(Comm::GetAppServicesAccessToken(stored.Gmt, stored.Emh, SetUser(), true));
            // Queued behind the token call. Both hand their user to SetUser, so a guest user that
            // arrives replaces whatever the token call set.
            if (guest)
                Controller::AddToQueue(LoadGuestUserCo(SetUser()));
        }
        else
        {
            if (guest)
                Controller::AddToQueue(LoadGuestUserCo(SetUser()));
            // The user is built from the stored record right away; for a guest, the call queued
            // above replaces it later if it succeeds.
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
    // Queued after the token and guest calls, so by the time it runs they have had their chance to
    // set the user.
    Controller::AddToQueue(ReturnUserData(true));
    // Tells that retrieval was started, not that a user has arrived; the queued calls may still be
    // pending.
    UserRetrieved = true;
}

// Switches to the account named by a link. The gmt must come in lower case, because only the known
// user's side is lowered before comparing. AttributionLoginProcessed is raised on both early
// returns as well as on a real switch, so its listeners hear back even when nothing changes.
void UserFlow::LoadUser(const std::string& gmt, const std::string& emh)
{
    const Qor::UserPtr current = QorUserService::User;
    if (current && !current->Gmt.empty() && engine::ToLowerAscii(current->Gmt) == gmt)
    {
        Qor::AttributionLoginProcessed.Invoke();
        return;
    }
    Store::LoadUserData();
    // The account may be the stored one without being loaded yet, so the file is compared too
    // before anything is replaced.
    if (!Store::Ud.Gmt.empty() && engine::ToLowerAscii(Store::Ud.Gmt) == gmt)
    {
        Qor::AttributionLoginProcessed.Invoke();
        return;
    }

    // The previous user is kept aside, not deleted: its file stays until the link account's answer
    // is saved over it.
    auto previous = std::make_shared<PreviousUser>();
    previous->stored = Store::Ud;
    // At launch nothing is loaded yet: the stored user and its token are the ones to come back to.
    previous->user = current ? current : (Store::Ud.AuthToken.empty() ? nullptr : std::make_shared<Objects::QorUser>(Store::Ud));
    // The live token and ticket take precedence over the stored ones, which serve when nothing has
    // been set in memory yet.
    previous->token = Comm::AppServicesAccessToken.empty() ? Store::Ud.AuthToken : Comm::AppServicesAccessToken;
    previous->ticket = QorUserService::AuthTicket.empty() ? Store::Ud.RfTicket : QorUserService::AuthTicket;
    QorUserService::User.reset();
    Store::Ud = Responses::LocalUserData();
    Store::Ud.Gmt = gmt;
    Store::Ud.Emh = emh;

    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    Qor::AttributionLoginProcessed.Invoke();
    // Work queued for the earlier user is dropped before the link login goes in, or it would run
    // against the new account.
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
    // Behind LinkLogin in the queue, so it reports whichever user that step leaves: the link
    // account, a guest or the restored previous user.
    Controller::AddToQueue(ReturnUserData(true));
}

// Takes its strings by value because a coroutine outlives the call that made it, and references to
// the caller's arguments could dangle at the first wait.
engine::Task<void> UserFlow::LinkLogin(std::string gmt, std::string emh, std::shared_ptr<PreviousUser> previous)
{
    // The token call returns nothing, so success is recognised by the callback having received a
    // user.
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
        // Read before previous->stored is moved into Store::Ud two lines down; after the move the
        // text would no longer be dependable.
        auth.expires_at = previous->stored.AuthTokenExpiresAt;
        Comm::SetAuthTokenData(auth);
        Store::Ud = std::move(previous->stored);
        QorUserService::User = std::move(previous->user);
        QorUserService::AuthTicket = std::move(previous->ticket);
        co_return;
    }
    // Sign-in succeeded but the record still has no Gmt, so the account is a guest and the guest
    // call completes it.
    if (Store::Ud.Gmt.empty())
    {
        engine::Task<void> guest = LoadGuestUserCo(SetUser());
        co_await guest;
    }
}

// Asks the server for a guest account. An empty, unreadable or tokenless answer ends the task
// before anything is changed, so the current token, stored data and user stay as they were.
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
    // Must come before the callback, which builds its user from Store::Ud. An answer without a
    // user part is saved with an empty one.
    Store::SaveUserData(*answer.auth, answer.user ? *answer.user : Objects::AppServicesUser{});
    if (request)
        request(std::make_shared<Objects::QorUser>(Store::Ud));
}

// Finishes a user change: queues the tracking, refreshes the prize and the chest, then announces
// the user. Start-up and link logins pass true and also track a visit; log-out and the end of a
// form run pass false.
engine::Task<void> UserFlow::ReturnUserData(bool fromRetrieve)
{
    // Without a user the tracking, prize and chest steps are skipped, while the mystery box reset
    // below still happens.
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
    // Loading ends after the event and the consent check, so code that waits for this flag finds
    // both already triggered.
    Qor::SetUserLoading(false);
    // "N0" groups the digits by the current culture without decimals: 12345 becomes "12,345" in US
    // English.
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
        // A failed call drops the earlier status as well, so readers see none instead of one that
        // may belong to another user.
        UserStatusResponse.reset();
        co_return;
    }
    UserStatusResponse = answer;

    const Qor::UserPtr user = QorUserService::User;
    // The identifiers go to ad mediation as a pair: if either is missing or empty, or the user has
    // chosen DoNotSell, neither is passed on.
    if (user && !user->DoNotSell && answer->unified_ids && answer->unified_ids->td && answer->unified_ids->lr &&
        !answer->unified_ids->td->id.empty() && !answer->unified_ids->lr->id.empty())
    {
        mediation.SetExtraParameter("uid2_token", answer->unified_ids->td->id);
        mediation.SetExtraParameter("rampid_token", answer->unified_ids->lr->id);
    }
    if (user && user->RegLevel != Qor::UserRegLevels::Guest)
        TrackReturningUsers(*answer);
}

// Sends the events for the days since first and last activity. Inactivity of 65 days sends both
// reactivation events. For a first activity 2 days ago only the date is stamped; 5 days ago sends
// User_Returned_Three, and 8 days ago sends Three and Seven. Beyond 14 days the method stops
// before the date check.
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
    // Compares calendar days, not 24-hour spans: a check at 23:50 does not block one at 00:10. A
    // stored text that fails to parse counts as not tracked yet.
    if (!stored.empty())
        if (const auto tracked = invariant.TryParseExact(stored, kTrackedDateFormat);
            tracked && tracked->Date() == now.Date())
            return;
    // Written to storage as well as memory, so a restart on the same day does not send the
    // returned events again.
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
    // Besides tagging this event, the code is registered as a super property, which analytics
    // libraries attach to later events. The two failure events below carry it themselves and do
    // not register it.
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
    // The old identity is dropped from both services before the guest exists, so what the guest
    // does is not recorded under the signed-out account.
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
    // Saved after the fields are cleared, so a restart before the guest call answers does not find
    // the old token or ticket.
    Store::SaveUserData();
    // Code that needs a user finds one during the wait. If the guest call fails, this signed-out
    // user remains.
    QorUserService::User = std::make_shared<Objects::QorUser>(stored);

    Controller::AddToQueue(LoadGuestUserCo(SetUser()));
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    // Runs after the guest call and reports its result. False leaves out the visit event, since
    // switching users is not a new visit.
    Controller::AddToQueue(ReturnUserData(false));
}

// --- openers and routing ----------------------------------------------------------------------------

void UserFlow::OpenForm(RegForms form, Defaults defaults, std::string pstsup)
{
    _formDestination = false;
    _userLoadedFromForm = false;
    Controller::GetInstance()->StartTask(PopRegForm(form, std::move(defaults), std::move(pstsup)));
}

void UserFlow::LoadLogin()
{
    OpenForm(RegForms::Login);
}

void UserFlow::LoadResetPassword()
{
    OpenForm(RegForms::ResetPassword);
}

void UserFlow::LoadResetSent(const Defaults& defaults)
{
    OpenForm(RegForms::ResetSent, defaults);
}

void UserFlow::LoadCreatePassword()
{
    OpenForm(RegForms::CreatePassword);
}

void UserFlow::LoadCreateSent(const Defaults& defaults)
{
    OpenForm(RegForms::CreateSent, defaults);
}

void UserFlow::LoadConfirmEmail(const std::string& pstsup, const Defaults& defaults)
{
    OpenForm(RegForms::ConfirmEmail, defaults, pstsup);
}

void UserFlow::LoadSendEmail(const std::string& pstsup, const Defaults& defaults)
{
    OpenForm(RegForms::SendEmail, defaults, pstsup);
}

// Starts a registration run towards a level. The fields are set first because LoadNextForm reads
// them at once, and clearing _authTicketValidated makes the ticket be checked afresh in this run.
void UserFlow::LoadRegistrationForm(Qor::UserRegLevels destinationLevel)
{
    _authTicketValidated = false;
    _formDestination = true;
    _userLoadedFromForm = false;
    _destinationLevel = destinationLevel;
    LoadNextForm();
}

void UserFlow::LoadDefaultRegistrationForm()
{
    using L = Qor::UserRegLevels;
    const L setting = QorSettings::Instance().defaultRegSignUp;
    // A default other than the two mini levels leads to full registration.
    LoadRegistrationForm(setting == L::MINI_REG || setting == L::MINI_REG_PLUS ? setting : L::FULL_REG_GOLD);
}

// Picks one step, not the whole route; the next call works from the level reached by then. With
// MINI_REG_PLUS as default sign-up, a MINI_REG user heading for FULL_REG_GOLD first gets
// MiniToMiniPlus and then, as MINI_REG_PLUS, MiniPlusToFull. With another default the same user
// gets MiniToFull directly. The second value of NextForm, afterTicket, asks for the auth ticket to
// be checked first.
std::optional<UserFlow::NextForm> UserFlow::NextRegistrationForm(Qor::UserRegLevels current,
                                                                 Qor::UserRegLevels destination)
{
    using L = Qor::UserRegLevels;
    const L signUp = QorSettings::Instance().defaultRegSignUp;
    const auto above = [&](L level) { return static_cast<int>(destination) > static_cast<int>(level); };
    const bool validDestination = static_cast<int>(destination) >= 0 && static_cast<int>(destination) <= 4;
    if (!validDestination)
        return std::nullopt;
    switch (current)
    {
    case L::Guest:
        // The default sign-up decides how a guest starts towards gold: with MINI_REG the short
        // form comes first and the upgrade form follows in a later step.
        if (destination == L::FULL_REG_GOLD)
        {
            if (signUp == L::MINI_REG_PLUS)
                return NextForm{RegForms::MiniRegPlus};
            if (signUp == L::MINI_REG)
                return NextForm{RegForms::MiniReg};
            return NextForm{RegForms::FullReg};
        }
        if (destination == L::MINI_REG_PLUS)
            return NextForm{RegForms::MiniRegPlus};
        if (destination == L::MINI_REG)
            return NextForm{RegForms::MiniReg};
        return std::nullopt;
    case L::FULL_REG_SILVER:
        // Compares by enum value, so the numeric order of UserRegLevels is part of this rule and
        // of the test in LoadNextForm.
        if (above(L::FULL_REG_SILVER))
            return NextForm{RegForms::AddPassword};
        return std::nullopt;
    case L::MINI_REG:
        if (destination == L::FULL_REG_GOLD)
            return NextForm{signUp == L::MINI_REG_PLUS ? RegForms::MiniToMiniPlus : RegForms::MiniToFull, true};
        if (destination == L::MINI_REG_PLUS)
            return NextForm{RegForms::MiniToMiniPlus, true};
        return std::nullopt;
    case L::MINI_REG_PLUS:
        if (destination == L::FULL_REG_GOLD)
            return NextForm{RegForms::MiniPlusToFull, true};
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Moves a registration run on by one form, or ends it. The user's level is read afresh here, so a
// form must have updated the user before it calls this.
void UserFlow::LoadNextForm(const Defaults& defaults)
{
    const auto user = QorUserService::User;
    const Qor::UserRegLevels level = user ? user->RegLevel : Qor::UserRegLevels::Guest;
    if (_formDestination && static_cast<int>(level) < static_cast<int>(_destinationLevel))
    {
        const std::optional<NextForm> next = NextRegistrationForm(level, _destinationLevel);
        // A pair outside the table shows nothing and leaves the flow as it is.
        if (!next)
            return;
        Controller* host = Controller::GetInstance();
        // Upgrade forms go through the ticket check, which may show Validate first; the others
        // open directly.
        if (next->afterTicket)
            host->StartTask(LoadFormAfterValidation(next->form, RegForms::Validate));
        else
            host->StartTask(PopRegForm(next->form, next->form == RegForms::AddPassword ? defaults : Defaults{}, {}));
        return;
    }

    // The destination is reached (or there is none): the flow ends with the user reloaded.
    Qor::UserLoadingEvent.Invoke();
    Qor::SetUserLoading(true);
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    // The order counts: the user is reported first, then the flow closes, and the loader goes last
    // so it covers the reload.
    Controller::AddToQueue(ReturnUserData(false));
    Controller::AddToQueue(CloseUserFlowCo(true));
    Controller::AddToQueue(HideLoader());
}

const UserFlow::FormTemplate* UserFlow::TemplateOf(RegForms form) const
{
    // Returns the address of the member, so a known form gives a non-null pointer even when its
    // template is unset. ShowForm therefore tests the pointer and the template separately.
    switch (form)
    {
    case RegForms::Login: return &loginPrompt;
    case RegForms::Validate: return &emailValidationPrompt;
    case RegForms::MiniReg: return &miniRegPrompt;
    case RegForms::MiniRegPlus: return &miniRegPlusPrompt;
    case RegForms::FullReg: return &fullRegPrompt;
    case RegForms::MiniToMiniPlus: return &miniToMiniPlusPrompt;
    case RegForms::MiniToFull: return &miniToFullPrompt;
    case RegForms::MiniPlusToFull: return &miniPlusToFullPrompt;
    case RegForms::ResetPassword: return &resetPasswordPrompt;
    case RegForms::ResetSent: return &resetSentPrompt;
    case RegForms::CreatePassword: return &createPasswordPrompt;
    case RegForms::CreateSent: return &createSentPrompt;
    case RegForms::ConfirmEmail: return &confirmEmailPrompt;
    case RegForms::SendEmail: return &sendConfirmEmailPrompt;
    case RegForms::AddPassword: return &addPasswordPrompt;
    }
    return nullptr;
}

// --- showing and closing forms ----------------------------------------------------------------------
// The tasks below run on the framework host and hold the flow only through a handle, so a flow
// destroyed meanwhile ends them quietly.

namespace
{

engine::Task<void> PopRegFormCo(engine::Handle<UserFlow> flowHandle, UserFlow::RegForms regForm,
                                UserFlow::Defaults defaults, std::string pstsup)
{
    UserFlow* flow = flowHandle.Get();
    if (!flow)
        co_return;
    UserFlow::PlaySoundEffectStatic("ReadyWinOpen");
    FormController* form = flow->ShowForm(regForm, defaults, pstsup);
    SelectStartElement(form);

    co_await engine::NextFrame{};
    // Looked up again after the wait, because the flow may have been destroyed during that frame
    // and the earlier pointer would dangle.
    flow = flowHandle.Get();
    // The local form pointer is only tested for null, since the form may be gone by now. Whether
    // one is alive is asked through a handle to the flow's current form, and the steps below use
    // that one.
    if (!flow || !form || !engine::Handle<FormController>(flow->Form()))
        co_return;
    Controller* host = Controller::GetInstance();
    host->StartTask(flow->RefreshForm(true));
    flow->FadeIn();
    host->StartTask(flow->HideLoader());
    // Selected a second time, now that the form has lived through a frame; the current form is
    // used, which may have replaced the one built above.
    SelectStartElement(flow->Form());
}

engine::Task<void> LoadFormAfterValidationCo(engine::Handle<UserFlow> flowHandle, UserFlow::RegForms validatedForm,
                                             UserFlow::RegForms nonValidatedForm)
{
    UserFlow* flow = flowHandle.Get();
    if (!flow)
        co_return;
    // A ticket validated earlier in the run is not checked again, and without a ticket there is
    // nothing to ask the server, so both cases go straight to choosing the form.
    if (!flow->AuthTicketValidated() && !QorUserService::AuthTicket.empty())
    {
        // A check that fails (the server's 1501 or any other error) leaves the ticket unvalidated.
        auto valid = std::make_shared<bool>(false);
        auto store = [valid](bool result) { *valid = result; };
        engine::Task<void> check = QorUserService::ValidateAuthTicket(QorUserService::AuthTicket, std::move(store));
        co_await check;
        if (*valid)
            UserFlow::UpdateAuthTicket();
        flow = flowHandle.Get();
        if (!flow)
            co_return;
    }
    // Read after UpdateAuthTicket, so a check that has just passed can count. When LoadNextForm
    // calls this, the fallback is the Validate form.
    const UserFlow::RegForms form = flow->AuthTicketValidated() ? validatedForm : nonValidatedForm;
    Controller::GetInstance()->StartTask(flow->PopRegForm(form, {}, {}));
}

engine::Task<void> CloseFlowCo(engine::Handle<UserFlow> flowHandle, bool userLoaded)
{
    UserFlow::PlaySoundEffectStatic("ReadyWinClose");
    // A destroyed flow skips the fade, but the closed event below still goes out, so listeners
    // waiting for it are not left hanging.
    if (UserFlow* flow = flowHandle.Get())
        flow->FadeOut();
    // The event goes out one frame into the fade; the next queued task starts meanwhile.
    co_await engine::NextFrame{};
    Qor::UserFlowClosedEvent.Invoke(userLoaded);
}

engine::Task<void> RefreshFormCo(engine::Handle<UserFlow> flowHandle, bool forceToTop)
{
    // The new form needs a frame of layout before its height can be read.
    co_await engine::NextFrame{};
    UserFlow* flow = flowHandle.Get();
    FormController* form = flow ? flow->Form() : nullptr;
    engine::ui::RectTransform* frame = flow ? flow->formFrameRect.Get() : nullptr;
    if (!form || !frame)
        co_return;
    auto& formRect = form->GetObject().TransformAs<engine::ui::RectTransform>();
    // The frame takes the form's height and the content adds the padding: a form 800 high gives a
    // frame of 800 and a content of 1549.
    frame->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, formRect.Height());
    engine::ui::RectTransform* content = flow->contentRect.Get();
    if (content)
        content->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, frame->Height() + ContentPadding);
    // Applies the new sizes now, so that the positions below are set against the finished layout.
    engine::ui::Canvas::ForceUpdateCanvases();
    if (forceToTop)
    {
        formRect.SetAnchoredPosition({0, 0});
        if (content)
            content->SetAnchoredPosition({0, 0});
    }
}

} // namespace

// Replaces whatever is in the frame with a new instance of the form and initialises it. Returns
// null without a frame, a template or an instance; the caller then leaves the flow hidden.
FormController* UserFlow::ShowForm(RegForms regForm, const Defaults& defaults, const std::string& pstsup)
{
    _currentFormType = regForm;
    // Cleared before the old children are destroyed, so an early return does not leave a pointer
    // to a dead form.
    _currentForm = nullptr;
    engine::ui::RectTransform* frame = formFrameRect.Get();
    if (!frame)
        return nullptr;
    frame->GetObject().DestroyChildren();
    const FormTemplate* formTemplate = TemplateOf(regForm);
    FormController* form = formTemplate && *formTemplate ? formTemplate->Instantiate(&frame->GetObject()) : nullptr;
    if (!form)
        return nullptr;
    form->GetTransform().SetLocalPosition({0, 0, 0});
    form->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    // Set before Init, so code that Init calls already finds the new form as the current one.
    _currentForm = form;
    // The overload must match the form: the sent screens take the defaults, the two e-mail
    // confirmation screens also take the pstsup text, and the rest take nothing.
    switch (regForm)
    {
    case RegForms::ResetSent:
    case RegForms::CreateSent:
        form->Init(defaults);
        break;
    case RegForms::ConfirmEmail:
    case RegForms::SendEmail:
        form->Init(pstsup, defaults);
        break;
    default:
        form->Init();
        break;
    }
    if (const char* screenType = ScreenType(regForm))
        TrackViewRegAndSignIn(screenType, "HB");
    return form;
}

void UserFlow::FadeIn()
{
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    // Stops a fade that is still running, or an open right after a close would have two tweens
    // pulling the alpha in opposite directions.
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, 1, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([flow = engine::Handle<UserFlow>(this)] {
            // The tween can outlast the flow, so the callback goes through a handle. The overlay
            // takes input once the form is fully visible.
            if (flow)
                flow->SetOverlay(true);
        });
}

void UserFlow::FadeOut()
{
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group)
        return;
    engine::Tweens::Kill(group);
    engine::ui::UiTweens::Fade(*group, 0, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([flow = engine::Handle<UserFlow>(this)] {
            // The overlay keeps blocking taps until the fade has ended, so they do not reach the
            // screen below while the form is still visible.
            if (flow)
                flow->SetOverlay(false);
        });
}

// Switches screen-reader access and raycast blocking together, so the flow is reachable by both or
// by neither.
void UserFlow::SetOverlay(bool shown)
{
    if (engine::access::AccessibleGroupRoot* root = accessibleUIGroupRoot.Get())
        root->SetEnabled(shown);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get())
        group->SetBlocksRaycasts(shown);
}

engine::Task<void> UserFlow::PopRegForm(RegForms regForm, Defaults defaults, std::string pstsup)
{
    // The flow is passed as a handle, not captured as this, because the task runs on the host and
    // may resume after the flow is destroyed.
    return PopRegFormCo(this, regForm, std::move(defaults), std::move(pstsup));
}

engine::Task<void> UserFlow::LoadFormAfterValidation(RegForms validatedForm, RegForms nonValidatedForm)
{
    return LoadFormAfterValidationCo(this, validatedForm, nonValidatedForm);
}

engine::Task<void> UserFlow::CloseUserFlowCo(bool userLoaded)
{
    return CloseFlowCo(this, userLoaded);
}

engine::Task<void> UserFlow::RefreshForm(bool forceToTop)
{
    return RefreshFormCo(this, forceToTop);
}

// Closes at once when no form has loaded a user. Otherwise the new user is reported first and the
// closed event carries true, so listeners can tell a sign-in from a cancelled flow.
void UserFlow::CloseUserFlow()
{
    if (!_userLoadedFromForm)
    {
        Controller::AddToQueue(CloseUserFlowCo(false));
        return;
    }
    Controller* host = Controller::GetInstance();
    host->StartTask(HideLoader());
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);
    Controller::AddToQueue(ReturnUserData(false));
    Controller::AddToQueue(CloseUserFlowCo(true));
    host->StartTask(HideLoader());
}

// --- services for the forms -------------------------------------------------------------------------

void UserFlow::ShowLoader(const std::string& text)
{
    // The text and the shown state are recorded even when there is no loading screen to display
    // them.
    _loaderText = text;
    _loaderShown = true;
    if (auto* loader = loadingScreen.Get())
        loader->ShowLoader(text);
}

namespace
{

// Wraps the immediate HideLoaderNow as a task, so hiding can take its turn in the Controller queue
// behind a reload and a close.
engine::Task<void> HideLoaderCo(engine::Handle<UserFlow> flowHandle)
{
    if (UserFlow* flow = flowHandle.Get())
        flow->HideLoaderNow();
    co_return;
}

} // namespace

void UserFlow::HideLoaderNow()
{
    _loaderShown = false;
    if (auto* loader = loadingScreen.Get())
        loader->HideLoader();
}

engine::Task<void> UserFlow::HideLoader()
{
    return HideLoaderCo(this);
}

void UserFlow::ShowErrorPopup(const std::string& message, std::function<void()> action, const std::string& actionLabel)
{
    auto* popup = popupError.Get();
    if (!popup)
        return;
    popup->SetErrorMessage(message);
    if (action)
        popup->SetActionBtn(std::move(action), actionLabel);
    else
        popup->ClearActionBtn();
    popup->PopupError();
}

void UserFlow::ApplyAddressSuggestions()
{
    if (Instance)
    {
        // Suggestions may arrive after the form has closed; without a current form they are
        // dropped.
        if (FormController* form = Instance->Form())
            form->ApplyAddressSuggestions();
    }
}

void UserFlow::PlaySoundEffectStatic(const std::string& clipName)
{
    // Silent until Start has found the holder, and again once the holder is gone.
    if (const auto* holder = _audioHolder.Get())
        holder->PlayClip(clipName);
}

} // namespace qor
