/*
 * Gathers the fields of an account form, routes server errors to them and keeps the continue
 * button in step with both. The Init overloads only bind the button's off state and never touch
 * the field lists, so they can run before Start. Start fills those lists, and lookups by field
 * code return null until it has. Server answers enter through HandleErrors or HandleAddressErrors,
 * which show messages, record codes in ServerErrors and finish with CheckFormStatus, where the
 * button is switched on or off. The same lookups serve the submitting forms when they read texts
 * and indices.
 */
#include "framework/account/FormController.h"

#include "framework/account/BirthdayDropdownController.h"
#include "framework/account/ContinueButtonController.h"
#include "framework/account/DropdownController.h"
#include "framework/account/FooterContent.h"
#include "framework/account/FormHeaderController.h"
#include "framework/account/InputFieldController.h"
#include "framework/account/InvalidEmailPopup.h"
#include "framework/account/InvalidUserPopup.h"
#include "framework/account/RegistrationDropdowns.h"
#include "framework/account/SubscriptionToggle.h"
#include "framework/core/Qor.h"
#include "framework/core/RichTextSanitizer.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"

#include <algorithm>

namespace qor::Objects::Controllers::Registration
{

namespace
{

constexpr int EmailCreatePasswordCode = 92003;
constexpr int EmailSignInCode = 92001;
// Only an address answer whose status carries this code, and whose first entry holds an address,
// is turned into a suggestion.
constexpr int AddressSuggestedCode = 84;

// Searches in list order, so the first field wins when two share a code. Handles that no longer
// resolve are passed over. The result is a borrowed pointer, meant for use at once rather than for
// keeping.
template <class T> T* FindByCode(const std::vector<engine::Handle<T>>& list, UserFlow::FieldCodeTypes code)
{
    for (const auto& handle : list)
    {
        if (T* field = handle.Get(); field && field->fieldCode == code)
            return field;
    }
    return nullptr;
}

// The fields whose error text carries the tappable suggestion. AddressLine2 is not among them and
// gets the plain message, although ApplyAddressSuggestions fills that field too.
bool IsSuggestionField(UserFlow::FieldCodeTypes code)
{
    using F = UserFlow::FieldCodeTypes;
    return code == F::AddressLine1 || code == F::City || code == F::State || code == F::ZipCode;
}

} // namespace

void FormController::Init()
{
    if (ContinueButtonController* button = continueBtn.Get())
    {
        if (engine::ui::Button* off = button->continueBtnOff.Get())
        {
            // Clearing first means a repeated Init still leaves one listener, so a tap runs the
            // validation pass once.
            off->onClick.RemoveAllListeners();
            off->onClick.AddListener([this] { GenericFormValidation(); });
        }
    }
}

void FormController::BindContinueButton(std::function<void()> submit)
{
    ContinueButtonController* button = continueBtn.Get();
    if (!button)
        return;
    if (engine::ui::Button* on = button->continueBtnOn.Get())
    {
        on->onClick.RemoveAllListeners();
        // An empty submit leaves the on state without an action instead of registering an empty
        // function.
        if (submit)
            on->onClick.AddListener(std::move(submit));
    }
    if (engine::ui::Button* off = button->continueBtnOff.Get())
    {
        off->onClick.RemoveAllListeners();
        off->onClick.AddListener([this] { GenericFormValidation(); });
    }
}

// Looks the dropdowns up in the list that Start gathers, so it has an effect only after that. A
// form without one of these dropdowns simply skips its entry.
void FormController::FillRegistrationDropdowns()
{
    using Lists = Utils::RegistrationDropdowns;
    Lists::Init();
    const std::pair<FieldCodeTypes, const std::vector<std::string>*> lists[] = {
        {FieldCodeTypes::Title, &Lists::Titles}, {FieldCodeTypes::State, &Lists::States},
        {FieldCodeTypes::Day, &Lists::Days},     {FieldCodeTypes::Month, &Lists::Months},
        {FieldCodeTypes::Year, &Lists::Years}};
    for (const auto& [code, options] : lists)
    {
        if (DropdownController* dropdown = GetDropdownByFieldCode(code))
            dropdown->AddOptions(*options);
    }
}

// The flag stays set until EndSubmit. Each way a submission can finish, failure included, has to
// reach that call, or later taps are refused. It is a plain bool, so both calls belong on the same
// thread.
bool FormController::TryBeginSubmit()
{
    if (_submitting)
        return false;
    _submitting = true;
    return true;
}

std::string FormController::InputText(FieldCodeTypes code) const
{
    InputFieldController* input = GetInputByFieldCode(code);
    engine::ui::InputField* field = input ? input->inputField.Get() : nullptr;
    return field ? field->Text() : std::string();
}

// A result of 0 does not tell a missing dropdown from one whose value is 0.
int FormController::DropdownIndex(FieldCodeTypes code) const
{
    DropdownController* dropdown = GetDropdownByFieldCode(code);
    engine::ui::Dropdown* list = dropdown ? dropdown->dropdown.Get() : nullptr;
    return list ? list->Value() : 0;
}

// The defaults are dropped here. The inner call is virtual, so a form that overrides the plain
// Init is also reached through the two longer overloads, unless it overrides those as well.
void FormController::Init(const Defaults& /*defaults*/)
{
    Init();
}

void FormController::Init(const std::string& /*pstsup*/, const Defaults& defaults)
{
    Init(defaults);
}

void FormController::Start()
{
    _contentSizeFitter = GetObject().GetComponent<engine::ui::ContentSizeFitter>();
    _formInputs.clear();
    for (InputFieldController* input : GetObject().GetComponentsInChildren<InputFieldController>())
    {
        // Enabled is read once, here. A field that is enabled later is neither validated nor found
        // by its code, and one that is disabled later still counts.
        if (input->Enabled())
            _formInputs.emplace_back(input);
    }
    _formDropdowns.clear();
    for (DropdownController* dropdown : GetObject().GetComponentsInChildren<DropdownController>())
    {
        if (dropdown->Enabled())
            _formDropdowns.emplace_back(dropdown);
    }
    // Unlike the inputs and dropdowns, these two are taken without asking whether they are
    // enabled.
    _birthdayDropdown = GetObject().GetComponentInChildren<BirthdayDropdownController>();
    _subscriptions = GetObject().GetComponentInChildren<SubscriptionToggleGroup>();

    engine::access::ScreenReader::Instance().SetStartItem(startElement.Get());

    // This order fixes the order of the month dropdown's listeners: its own, the form's status and
    // day list, then the birthday group, so the day list is rebuilt before the date is validated.
    for (const auto& input : _formInputs)
        input->SetFormController(this);
    for (const auto& dropdown : _formDropdowns)
        dropdown->SetFormController(this);
    if (BirthdayDropdownController* birthday = _birthdayDropdown.Get())
        birthday->SetFormController(this);

    if (_subscriptions)
        LoadSubscriptionToggles();
    if (FormHeaderController* header = GetObject().GetComponentInChildren<FormHeaderController>();
        header && header->Enabled())
        header->Init(*this);
    if (FooterContent* footer = GetObject().GetComponentInChildren<FooterContent>(); footer && footer->Enabled())
        footer->Init(*this);
    // Set before the refresh, so whatever the refresh reaches already sees Started() as true.
    _started = true;
    RefreshForm();
}

void FormController::RefreshForm()
{
    if (engine::ui::ContentSizeFitter* fitter = _contentSizeFitter.Get())
    {
        // The fitter stays off while its vertical layout is applied by hand and the canvases are
        // updated, and comes back on only afterwards.
        fitter->SetEnabled(false);
        fitter->SetLayoutVertical();
        engine::ui::Canvas::ForceUpdateCanvases();
        fitter->SetEnabled(true);
    }
    // The flow's refresh is started, not awaited, so the status check below does not wait for it
    // to finish.
    if (UserFlow::Instance)
        StartTask(UserFlow::Instance->RefreshForm(false));
    CheckFormStatus();
}

// Starts from true, so a form without fields counts as valid. The result is worked out from
// scratch on each call and depends on nothing kept from the previous one.
void FormController::CheckFormStatus()
{
    bool valid = true;
    // Every field is asked, none skipped: Validate also records a dropdown's IsValid.
    for (const auto& handle : _formInputs)
    {
        // The call stands left of && on purpose: if the first input fails, valid is false, yet the
        // second is still asked. With the operands swapped, the short circuit would skip it.
        if (InputFieldController* input = handle.Get())
            valid = input->CheckValidation() && valid;
    }
    for (const auto& handle : _formDropdowns)
    {
        if (DropdownController* dropdown = handle.Get())
            valid = dropdown->Validate() && valid;
    }
    // The birthday group is not validated here; its last recorded result is read. It must
    // therefore have judged the date before this runs.
    if (BirthdayDropdownController* birthday = _birthdayDropdown.Get())
        valid = birthday->IsValid && valid;

    ContinueButtonController* button = continueBtn.Get();
    if (!button)
        return;
    // Valid fields are not enough. With all of them valid and one code left in ServerErrors, the
    // button stays off until that code is cleared and the status is checked again.
    if (valid && ServerErrors.empty())
        button->TurnOnContinueButton();
    else
        button->TurnOffContinueButton();
}

// The value is not needed, because the status is recomputed from all the fields. The string
// overload works the same way.
void FormController::CheckFormStatus(int /*ignored*/)
{
    CheckFormStatus();
}

void FormController::CheckFormStatus(const std::string& /*ignored*/)
{
    CheckFormStatus();
}

// Has each field run its own pass and does not itself switch the button or touch ServerErrors.
void FormController::GenericFormValidation()
{
    for (const auto& handle : _formInputs)
    {
        if (InputFieldController* input = handle.Get())
            input->GenericValidation();
    }
    for (const auto& handle : _formDropdowns)
    {
        if (DropdownController* dropdown = handle.Get())
            dropdown->GenericValidation();
    }
    if (BirthdayDropdownController* birthday = _birthdayDropdown.Get())
        birthday->GenericValidation();
}

// Also the action of the "Sign In" popup raised by HandleErrors. Without a flow instance the tap
// does nothing, as in the two methods below.
void FormController::SignInBtnClick()
{
    if (UserFlow::Instance)
        UserFlow::Instance->LoadLogin();
}

void FormController::CreateAccountBtnClick()
{
    if (UserFlow::Instance)
        UserFlow::Instance->LoadDefaultRegistrationForm();
}

void FormController::ForgotPasswordBtnClick()
{
    if (UserFlow::Instance)
        UserFlow::Instance->LoadResetPassword();
}

InputFieldController* FormController::GetInputByFieldCode(FieldCodeTypes code) const
{
    return FindByCode(_formInputs, code);
}

DropdownController* FormController::GetDropdownByFieldCode(FieldCodeTypes code) const
{
    return FindByCode(_formDropdowns, code);
}

void FormController::UpdateDaysOfMonth(int month)
{
    DropdownController* day = GetDropdownByFieldCode(FieldCodeTypes::Day);
    if (!day || !day->dropdown)
        return;
    // Read before the options are replaced, so that the choice can be put back afterwards. The
    // restore is silent, which keeps the day's change listeners from running in the middle of a
    // month change.
    const int chosen = day->Index();
    day->AddOptions(Utils::RegistrationDropdowns::UpdateDaysList(month));
    // The list clamps the day to its last entry when the new month is shorter.
    if (chosen > 0)
        day->dropdown->SetValueWithoutNotify(chosen);
}

// Keeps each code at most once, however often the server reports the same field.
void FormController::AddServerError(FieldCodeTypes code)
{
    if (std::find(ServerErrors.begin(), ServerErrors.end(), code) == ServerErrors.end())
        ServerErrors.push_back(code);
}

// Does nothing when the code is not pending. It does not recheck the form, so the caller has to
// run CheckFormStatus for the button to follow.
void FormController::ClearServerError(FieldCodeTypes code)
{
    std::erase(ServerErrors, code);
}

void FormController::HandleErrors(const std::vector<FieldResponses>& responses)
{
    for (const FieldResponses& response : responses)
    {
        const auto code = static_cast<FieldCodeTypes>(response.FieldCode);
        // Escaped once here, for both the popup and the field, so that markup characters in the
        // server's text appear as text.
        const std::string message = Utils::RichTextSanitizer::EscapeMarkup(response.Message);
        // These e-mail cases come on top of the normal handling: the loop goes on to show the
        // message at the field and to record the code.
        if (code == FieldCodeTypes::Email && UserFlow::Instance)
        {
            if (response.Code == EmailCreatePasswordCode)
                UserFlow::Instance->LoadCreatePassword();
            else if (response.Code == EmailSignInCode)
                UserFlow::Instance->ShowErrorPopup(message, [this] { SignInBtnClick(); }, "Sign In");
        }
        if (InputFieldController* input = GetInputByFieldCode(code))
            input->ShowError(message);
        if (DropdownController* dropdown = GetDropdownByFieldCode(code))
            dropdown->ShowError(message);
        AddServerError(code);
    }
    // Checked once after the loop, when ServerErrors holds the codes of the whole answer.
    CheckFormStatus();
}

// Takes raw texts and escapes them itself, so that neither can close or open a tag around it; text
// that is already escaped would be escaped twice.
std::string FormController::SuggestionMessage(const std::string& message, const std::string& suggestion)
{
    return "<size=55>" + Utils::RichTextSanitizer::EscapeMarkup(message) + "</size>\n<link=\"AddressUpdate\">" +
           "<color=blue><u><size=70> " + Utils::RichTextSanitizer::EscapeMarkup(suggestion) +
           "</size></u></color></link>";
}

void FormController::HandleAddressErrors(
    const Responses::LoginErrorResponse::AddressValidationResponse& response,
    const std::vector<Responses::LoginErrorResponse::AddressSuggestions>& addresses)
{
    // The first response's message serves all the failed fields; without one, the text stays
    // empty.
    std::string message;
    if (response.Responses && !response.Responses->empty())
        message = response.Responses->front().Message;

    std::string suggestion;
    // The order of the tests matters: front() is valid only once the list is known not to be
    // empty, and each optional is checked before it is read.
    const bool suggested = response.StatusResponse && response.StatusResponse->Code == AddressSuggestedCode &&
                           !addresses.empty() && addresses.front().Address;
    if (suggested)
    {
        const AddressData& address = *addresses.front().Address;
        // Kept for ApplyAddressSuggestions, which runs later, when the response is no longer at
        // hand.
        _addressSuggestion = address;
        // The order is street, city, zip code, state, for example "1 Main St, Troy, 12180, NY".
        // The second address line is left out of the offer.
        suggestion = address.AddressLine1 + ", " + address.City + ", " + address.ZipCode + ", " + address.State;
    }
    const std::string plain = Utils::RichTextSanitizer::EscapeMarkup(message);
    // Passes the raw message, not plain, because SuggestionMessage does its own escaping.
    const std::string offered = suggested ? SuggestionMessage(message, suggestion) : plain;

    if (response.FailureFieldCodes)
    {
        for (const std::int32_t number : *response.FailureFieldCodes)
        {
            const auto code = static_cast<FieldCodeTypes>(number);
            // An input takes precedence, and a dropdown is looked up only when no input has the
            // code. With a suggestion at hand, a failed City shows the offer while a failed
            // AddressLine2 shows the plain message.
            if (InputFieldController* input = GetInputByFieldCode(code))
                input->ShowError(IsSuggestionField(code) ? offered : plain);
            else if (DropdownController* dropdown = GetDropdownByFieldCode(code))
                dropdown->ShowError(code == FieldCodeTypes::State ? offered : plain);
            AddServerError(code);
        }
    }
    CheckFormStatus();
}

void FormController::ApplyAddressSuggestions()
{
    if (!_addressSuggestion)
        return;
    // Copied: setting a field notifies listeners, which may end up here again.
    const AddressData address = *_addressSuggestion;
    // The pointers refer to the local copy above and stay valid for the whole loop. The state is
    // missing here because it is a dropdown and is set by index below.
    const std::pair<FieldCodeTypes, const std::string*> fields[] = {
        {FieldCodeTypes::AddressLine1, &address.AddressLine1},
        {FieldCodeTypes::AddressLine2, &address.AddressLine2},
        {FieldCodeTypes::City, &address.City},
        {FieldCodeTypes::ZipCode, &address.ZipCode},
    };
    for (const auto& [code, value] : fields)
    {
        InputFieldController* input = GetInputByFieldCode(code);
        if (!input || !input->inputField)
            continue;
        // An unchanged value sends no change notification.
        if (input->inputField->Text() != *value)
            input->inputField->SetText(*value);
    }
    if (DropdownController* state = GetDropdownByFieldCode(FieldCodeTypes::State); state && state->dropdown)
        state->dropdown->SetValue(Utils::RegistrationDropdowns::GetStateIndex(address.State));
    // Needed even though changed fields notify their listeners: if all the values already matched,
    // no input would have triggered a check.
    CheckFormStatus();
}

void FormController::LoadSubscriptionToggles()
{
    SubscriptionToggleGroup* group = _subscriptions.Get();
    const auto& config = Uninav::ConfigResponse;
    // Each level of the configuration is optional and is tested before the next is read. Without a
    // group, codes or a template, the form has no generated opt-ins.
    if (!group || !config || !config->app_params || !config->app_params->subscription_codes || !subscriptionToggle)
        return;
    std::size_t made = 0;
    for (const auto& entry : *config->app_params->subscription_codes)
    {
        // The count is compared before it goes up: entries one to sixteen see 0 to 15, and the
        // seventeenth sees 16 and stops. It counts entries, so one whose toggle could not be made
        // still uses up a place.
        if (made++ == MaxSubscriptionToggles)
            break;
        // Made under the group, which lies within this form, so GetSubscriptionCodes finds the
        // toggle in its search of the children.
        if (SubscriptionToggle* toggle = subscriptionToggle.Instantiate(&group->GetObject()))
            toggle->Init(entry);
    }
}

// Searches the children anew on each call, so the result reflects the toggles as they stand at
// that moment.
std::vector<std::string> FormController::GetSubscriptionCodes() const
{
    std::vector<std::string> codes;
    for (SubscriptionToggle* toggle : GetObject().GetComponentsInChildren<SubscriptionToggle>())
    {
        if (toggle->Enabled() && toggle->IsOn())
            codes.push_back(toggle->code);
    }
    return codes;
}

// Codes "NEWS" and "OFFERS" give "NEWS,OFFERS"; with nothing chosen the result is an empty string.
std::string FormController::GetFormattedSubscriptionCodes() const
{
    std::string joined;
    for (const std::string& code : GetSubscriptionCodes())
    {
        if (!joined.empty())
            joined += ",";
        joined += code;
    }
    return joined;
}

void FormController::TrackSubscriptionCodes() const
{
    const std::vector<Qor::SupportedTrackers> trackers{Qor::SupportedTrackers::AppsFlyer,
                                                      Qor::SupportedTrackers::Firebase};
    // One event per chosen code, so "NEWS" becomes "news_emailoptin". Lower-casing by the
    // invariant culture keeps the name the same on devices set to languages with other case rules,
    // such as Turkish.
    for (const std::string& code : GetSubscriptionCodes())
        Qor::TrackTargeted(trackers, engine::Culture::Invariant().ToLower(code) + "_emailoptin", {});
}

} // namespace qor::Objects::Controllers::Registration
