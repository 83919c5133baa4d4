#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qor::Responses
{
struct UserStatusResponse;
}

namespace qor
{

class ConsentManagement;

// The account flow: guest, sign-in, restore, log-out, the after-load steps and the account forms.
// (The forms' screens come with their own code; the flow keeps which form is open.)
class UserFlow final : public engine::Component
{
public:
    // The account forms; the numbers index the flow's templates.
    enum class RegForms
    {
        Login = 0,
        Validate = 1,
        MiniReg = 2,
        MiniRegPlus = 3,
        FullReg = 4,
        MiniToMiniPlus = 5,
        MiniToFull = 6,
        MiniPlusToFull = 7,
        ResetPassword = 8,
        ResetSent = 9,
        CreatePassword = 10,
        CreateSent = 11,
        ConfirmEmail = 12,
        SendEmail = 13,
        AddPassword = 14
    };
    VOR_ENUM_NAMES_IN_CLASS(RegForms, Login, Validate, MiniReg, MiniRegPlus, FullReg, MiniToMiniPlus,
                            MiniToFull, MiniPlusToFull, ResetPassword, ResetSent, CreatePassword, CreateSent,
                            ConfirmEmail, SendEmail, AddPassword)

    // Form field codes: the same numbers as the field codes of the server's validation errors.
    enum class FieldCodeTypes
    {
        Title = 11,
        FirstName = 12,
        LastName = 13,
        AddressLine1 = 14,
        AddressLine2 = 15,
        City = 16,
        State = 17,
        ZipCode = 18,
        Country = 19,
        Email = 20,
        ConfirmEmail = 21,
        Password = 22,
        ConfirmPassword = 23,
        DateOfBirth = 24,
        Day = 101,
        Month = 102,
        Year = 103
    };
    VOR_ENUM_NAMES_IN_CLASS(FieldCodeTypes, Title, FirstName, LastName, AddressLine1, AddressLine2, City,
                            State, ZipCode, Country, Email, ConfirmEmail, Password, ConfirmPassword,
                            DateOfBirth, Day, Month, Year)

    using UserCallback = std::function<void(Qor::UserPtr)>;

    static inline UserFlow* Instance = nullptr;
    // Set once RetrieveUser has run.
    static inline bool UserRetrieved = false;
    // The last user status answer; null before the first and after an empty or failed one.
    static inline std::shared_ptr<const Responses::UserStatusResponse> UserStatusResponse;

    // Restores the user at app start: the stored user with its still valid token, else a new token
    // (and a guest account when no registered user is stored); then the bar's refresh and the
    // after-load steps, which raise UserLoadedEvent once a user has loaded.
    static void RetrieveUser();
    // Signs the player out and goes on as a new guest (POST "/v1/user/guest").
    static void LogOut();
    // Signs in the account of an attribution link (account id already in lower case, e-mail hash);
    // raises AttributionLoginProcessed whether or not the user changes. The previous user stays
    // stored until the link account's token has been saved, and comes back when that call fails.
    static void LoadUser(const std::string& gmt, const std::string& emh);
    // POST "/v1/user/guest": the guest account of this install; `request` gets the user built from
    // the stored answer. A failure raises ConnectionFail and calls nothing.
    static engine::Task<void> LoadGuestUserCo(UserCallback request);
    // The after-load steps: analytics queued behind, the prize refresh and the chest status waited
    // for, then UserLoadedEvent, the consent check and the token balance.
    static engine::Task<void> ReturnUserData(bool fromRetrieve);

    // GET "/v1/user/status": the activity days, the identity tokens for ads and, for registered
    // users, the returning-user events.
    static engine::Task<void> GetUserStatus();
    static void TrackReturningUsers(const Responses::UserStatusResponse& response);

    // Account analytics ("CBL" is the settings' appCblCode).
    static void TrackUserSignIn(const std::string& method);
    static void TrackUserRegister();
    static void TrackUserUpgrade(const std::string& regType);
    static void TrackSignInFail(const std::string& errorMessage);
    static void TrackRegFail(const std::string& errorMessage);
    static void TrackViewRegAndSignIn(const std::string& screenType, const std::string& source);

    // Set at the end of the flow's start-up; callers test it before opening a form.
    static inline bool UserFlowInitialized = false;
    void LoadDefaultRegistrationForm();

    void LoadLogin();
    void LoadRegistrationForm(Qor::UserRegLevels destinationLevel);
    static void ApplyAddressSuggestions();

    std::optional<RegForms> CurrentForm() const { return _currentForm; }
    Qor::UserRegLevels DestinationLevel() const { return _destinationLevel; }

    // The full-screen loading overlay; it blocks every tap until hidden.
    void ShowLoader(const std::string& text);
    engine::Task<void> HideLoader();
    bool LoaderShown() const { return _loaderShown; }
    const std::string& LoaderText() const { return _loaderText; }

    // The form the flow offers for a destination level, from the user's current level.
    static RegForms NextRegistrationForm(Qor::UserRegLevels current, Qor::UserRegLevels destination);

    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The callback handed to every server operation of the start-up: its user becomes current.
    static UserCallback SetUser();
    struct PreviousUser;
    static engine::Task<void> LinkLogin(std::string gmt, std::string emh, std::shared_ptr<PreviousUser> previous);
    engine::Task<void> OpenForm(RegForms form);

    ConsentManagement* _consentManagement = nullptr;
    std::optional<RegForms> _currentForm;
    Qor::UserRegLevels _destinationLevel = Qor::UserRegLevels::Guest;
    bool _destinationMode = false;
    bool _loadedFromForm = false;
    bool _authTicketChecked = false;
    bool _registrationDestination = false;
    bool _loaderShown = false;
    std::string _loaderText;
};

} // namespace qor
