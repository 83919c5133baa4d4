#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace qor
{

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

    static inline UserFlow* Instance = nullptr;
    // Set once RetrieveUser has run.
    static inline bool UserRetrieved = false;

    // Restores the user of the stored file (or a guest) and runs the after-load steps, which end in
    // exactly one UserLoadedEvent.
    static void RetrieveUser();
    // Back to a guest; UserLoadedEvent follows when the guest has loaded.
    static void LogOut();
    // Signs in the account of an attribution link (account id already in lower case, e-mail hash);
    // ends by raising AttributionLoginProcessed whether or not the user changes.
    static void LoadUser(const std::string& gmt, const std::string& emh);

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
    static engine::Task<void> CreateGuest();
    static engine::Task<void> AfterLoad();
    engine::Task<void> OpenForm(RegForms form);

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
