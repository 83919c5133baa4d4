#pragma once

#include "framework/account/UserFlow.h"
#include "framework/records/LoginErrorResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleElement;
}
namespace engine::ui
{
class ContentSizeFitter;
}

namespace qor::Objects::Controllers::Registration
{

class BirthdayDropdownController;
class ContinueButtonController;
class DropdownController;
class InputFieldController;
class InvalidEmailPopup;
class InvalidUserPopup;
class SubscriptionToggle;
class SubscriptionToggleGroup;

// The base of every account form. When the form starts it gathers its fields, hands itself to
// them and builds its e-mail opt-ins; from then on it keeps the continue button on exactly while
// every field is valid and no server error is pending, shows the server's field errors and address
// suggestions under the right fields, and offers the sign-in, create-account and forgot-password
// actions. The account flow creates a fresh form each time it shows one and calls one of its Init
// overloads at once; the start-up runs on the next frame.
class FormController : public engine::Component
{
public:
    enum class BasicFormType
    {
        Login = 0,
        Registration = 1,
        Upgrade = 2,
        Other = 3
    };
    VOR_ENUM_NAMES_IN_CLASS(BasicFormType, Login, Registration, Upgrade, Other)

    using Defaults = UserFlow::Defaults;
    using FieldCodeTypes = UserFlow::FieldCodeTypes;
    using FieldResponses = Responses::LoginErrorResponse::FieldResponses;
    using AddressData = Responses::LoginErrorResponse::AddressData;

    // Set on the form's template.
    engine::Template<SubscriptionToggle> subscriptionToggle;
    engine::Handle<ContinueButtonController> continueBtn;
    BasicFormType basicFormType = BasicFormType::Other;
    std::string headerDefaultBannerCopy = "READY TO WIN?";
    std::string headerDefaultTitleCopy;
    std::string headerLogin = "Already have an account? ";
    bool usePromoBanner = false;
    engine::Handle<engine::access::AccessibleElement> startElement;
    engine::Template<InvalidEmailPopup> invalidEmail;
    engine::Template<InvalidUserPopup> invalidUser;

    // Field codes with a pending server error; the continue button stays off while any is here.
    std::vector<FieldCodeTypes> ServerErrors;

    // What the flow calls when it shows the form (one of them, by form). The base binds the continue
    // button's off state to GenericFormValidation; submitting forms bind the on state too.
    virtual void Init();
    virtual void Init(const Defaults& defaults);
    virtual void Init(const std::string& pstsup, const Defaults& defaults);

    void RefreshForm();
    void CheckFormStatus();
    void CheckFormStatus(int ignored);
    void CheckFormStatus(const std::string& ignored);
    void GenericFormValidation();

    void SignInBtnClick();
    void CreateAccountBtnClick();
    void ForgotPasswordBtnClick();

    InputFieldController* GetInputByFieldCode(FieldCodeTypes code) const;
    DropdownController* GetDropdownByFieldCode(FieldCodeTypes code) const;
    BirthdayDropdownController* GetBirthdayDropdown() const { return _birthdayDropdown.Get(); }

    void UpdateDaysOfMonth(int month);

    // The server's field errors under their fields (Email 92003 opens the create-password form,
    // Email 92001 the error popup with "Sign In"); each code joins ServerErrors.
    void HandleErrors(const std::vector<FieldResponses>& responses);
    void HandleAddressErrors(const Responses::LoginErrorResponse::AddressValidationResponse& response,
                             const std::vector<Responses::LoginErrorResponse::AddressSuggestions>& addresses);
    void ApplyAddressSuggestions();
    const std::optional<AddressData>& AddressSuggestion() const { return _addressSuggestion; }
    // The markup shown under the address fields for a suggestion (both texts are escaped).
    static std::string SuggestionMessage(const std::string& message, const std::string& suggestion);

    void LoadSubscriptionToggles();
    std::vector<std::string> GetSubscriptionCodes() const;
    std::string GetFormattedSubscriptionCodes() const;
    void TrackSubscriptionCodes() const;

    // A field, dropdown or birthday group that hides its error takes its code out of ServerErrors.
    void ClearServerError(FieldCodeTypes code);
    bool Started() const { return _started; }

    // The text of the input field with that code ("" when the form has none); the index of the
    // dropdown with that code (0 when it has none).
    std::string InputText(FieldCodeTypes code) const;
    int DropdownIndex(FieldCodeTypes code) const;

    // One submission at a time: from a continue tap until its answer has been handled, further
    // taps start nothing. TryBeginSubmit answers whether this tap may submit.
    bool TryBeginSubmit();
    void EndSubmit() { _submitting = false; }
    bool Submitting() const { return _submitting; }

    // At most this many opt-in toggles are made from the configuration.
    static constexpr std::size_t MaxSubscriptionToggles = 16;

protected:
    // The start-up: gathers the fields and hands the form to them, builds the opt-ins, refreshes.
    void Start() override;
    // Both states of the continue button lose their listeners; on submits, off runs the
    // "Required." pass.
    void BindContinueButton(std::function<void()> submit);
    // The full-registration forms' start-up: the option lists rebuilt and put into the title, state
    // and date dropdowns.
    void FillRegistrationDropdowns();

private:
    void AddServerError(FieldCodeTypes code);

    std::vector<engine::Handle<InputFieldController>> _formInputs;
    std::vector<engine::Handle<DropdownController>> _formDropdowns;
    engine::Handle<BirthdayDropdownController> _birthdayDropdown;
    engine::Handle<SubscriptionToggleGroup> _subscriptions;
    engine::Handle<engine::ui::ContentSizeFitter> _contentSizeFitter;
    std::optional<AddressData> _addressSuggestion;
    bool _started = false;
    bool _submitting = false;
};

} // namespace qor::Objects::Controllers::Registration
