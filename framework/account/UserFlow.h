#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class AspectRatioFitter;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui
namespace qor::Responses
{
struct UserStatusResponse;
}

namespace qor
{

namespace Objects::Controllers
{
class AudioHolder;
}
namespace Objects::Controllers::Registration
{
class FormController;
class LoadingScreenController;
class PopupErrorController;
} // namespace Objects::Controllers::Registration
class ConsentManagement;

// The account flow: guest, sign-in, restore, log-out, the after-load steps and the account forms.
// The forms show one at a time in a full-screen overlay: the flow picks the next form for the user's
// registration level and the level the user is being taken to, creates it from its template (the
// previous one is destroyed), fades the overlay in and out and offers the forms the loading screen,
// the error popup and the frame refit.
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

    // Texts one form hands to the next (the e-mail address under Email).
    using Defaults = std::map<FieldCodeTypes, std::string>;
    using FormTemplate = engine::Template<Objects::Controllers::Registration::FormController>;

    // Set on the scene.
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    engine::Handle<engine::ui::Image> userFlowBg;
    engine::Handle<engine::ui::RectTransform> contentRect;
    engine::Handle<engine::ui::RectTransform> formFrameRect;
    engine::Handle<engine::ui::Image> formFrameBg;
    engine::Handle<engine::ui::Image> logo;
    engine::Handle<engine::ui::AspectRatioFitter> logoAspectRatio;
    engine::Handle<engine::ui::Button> backBtn;
    engine::Handle<engine::text::Label> formFooterLabel;
    engine::Handle<Objects::Controllers::Registration::PopupErrorController> popupError;
    engine::Handle<Objects::Controllers::Registration::LoadingScreenController> loadingScreen;
    FormTemplate loginPrompt;
    FormTemplate emailValidationPrompt;
    FormTemplate miniRegPrompt;
    FormTemplate miniRegPlusPrompt;
    FormTemplate fullRegPrompt;
    FormTemplate miniToMiniPlusPrompt;
    FormTemplate miniToFullPrompt;
    FormTemplate miniPlusToFullPrompt;
    FormTemplate resetPasswordPrompt;
    FormTemplate resetSentPrompt;
    FormTemplate createPasswordPrompt;
    FormTemplate createSentPrompt;
    FormTemplate confirmEmailPrompt;
    FormTemplate sendConfirmEmailPrompt;
    FormTemplate addPasswordPrompt;

    // The logo is never drawn wider than this.
    static constexpr float MaxLogoWidth = 1115.0f;
    static constexpr float FadeSeconds = 0.75f;

    // Set at the end of the flow's start-up; callers test it before opening a form.
    static inline bool UserFlowInitialized = false;

    // --- openers (each starts its form on the framework host, not through the queue) --------------
    void LoadLogin();
    void LoadRegistrationForm(Qor::UserRegLevels destinationLevel);
    // Towards the settings' defaultRegSignUp when it is MINI_REG or MINI_REG_PLUS, else FULL_REG_GOLD.
    void LoadDefaultRegistrationForm();
    void LoadResetPassword();
    void LoadResetSent(const Defaults& defaults);
    void LoadCreatePassword();
    void LoadCreateSent(const Defaults& defaults);
    void LoadConfirmEmail(const std::string& pstsup, const Defaults& defaults);
    void LoadSendEmail(const std::string& pstsup, const Defaults& defaults);

    // The next step of the flow: the next form towards the destination, or the end of the flow.
    void LoadNextForm(const Defaults& defaults = {});
    engine::Task<void> PopRegForm(RegForms regForm, Defaults defaults, std::string pstsup);
    engine::Task<void> LoadFormAfterValidation(RegForms validatedForm, RegForms nonValidatedForm);
    void CloseUserFlow();
    engine::Task<void> CloseUserFlowCo(bool userLoaded);
    // Sizes the frame to the current form (one frame later); with forceToTop scrolls to the top.
    engine::Task<void> RefreshForm(bool forceToTop);

    // The loading screen; one HideLoader ends any number of ShowLoader calls.
    void ShowLoader(const std::string& text);
    engine::Task<void> HideLoader();
    bool LoaderShown() const { return _loaderShown; }
    const std::string& LoaderText() const { return _loaderText; }
    // Sets the popup's message and its action button (none without an action), then shows it.
    void ShowErrorPopup(const std::string& message, std::function<void()> action = {},
                        const std::string& actionLabel = {});

    static void ApplyAddressSuggestions();
    static void UpdateAuthTicket() { _authTicketValidated = true; }
    static void UserLoaded() { _userLoadedFromForm = true; }
    static void PlaySoundEffectStatic(const std::string& clipName);

    // The form asked for last, and the live form (null once destroyed or when none was made).
    std::optional<RegForms> CurrentForm() const { return _currentFormType; }
    Objects::Controllers::Registration::FormController* Form() const { return _currentForm.Get(); }
    Qor::UserRegLevels DestinationLevel() const { return _destinationLevel; }
    bool FormDestination() const { return _formDestination; }
    bool AuthTicketValidated() const { return _authTicketValidated; }
    bool UserLoadedFromForm() const { return _userLoadedFromForm; }

    // The routing table: the form for a level and destination (and whether it needs a validated
    // ticket first), or none when the table has no form for the pair.
    struct NextForm
    {
        RegForms form = RegForms::Login;
        bool afterTicket = false;
        bool operator==(const NextForm&) const = default;
    };
    static std::optional<NextForm> NextRegistrationForm(Qor::UserRegLevels current, Qor::UserRegLevels destination);
    const FormTemplate* TemplateOf(RegForms form) const;

    // Steps of the tasks above: the form made from its template in place of the previous one (null
    // without a template), the overlay's fades (taps and the reader follow at the end of a fade),
    // the loading screen hidden at once.
    Objects::Controllers::Registration::FormController* ShowForm(RegForms regForm, const Defaults& defaults,
                                                                 const std::string& pstsup);
    void FadeIn();
    void FadeOut();
    void SetOverlay(bool shown);
    void HideLoaderNow();

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The callback handed to every server operation of the start-up: its user becomes current.
    static UserCallback SetUser();
    struct PreviousUser;
    static engine::Task<void> LinkLogin(std::string gmt, std::string emh, std::shared_ptr<PreviousUser> previous);
    // Every opener but LoadRegistrationForm leaves destination mode.
    void OpenForm(RegForms form, Defaults defaults = {}, std::string pstsup = {});
    void FitLogo(engine::ui::Image& image, const std::string& spriteName);

    static inline engine::Handle<Objects::Controllers::AudioHolder> _audioHolder;
    static inline bool _formDestination = false;
    static inline Qor::UserRegLevels _destinationLevel = Qor::UserRegLevels::Guest;
    static inline bool _authTicketValidated = false;
    static inline bool _userLoadedFromForm = false;

    ConsentManagement* _consentManagement = nullptr;
    engine::Handle<Objects::Controllers::Registration::FormController> _currentForm;
    std::optional<RegForms> _currentFormType;
    bool _loaderShown = false;
    std::string _loaderText;
};

} // namespace qor
