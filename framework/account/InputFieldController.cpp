/*
 * Validates one text field of an account form and shows the result through its footer message,
 * border, icon and height. Awake connects the input's events: ending an edit validates the text,
 * and while an error is shown each change validates it again. ShowError and HideError switch
 * between the two looks and ask the form to refresh, while SetFormController makes the form hear
 * of each change. The starting height measured in Awake is the base of every later height.
 */
#include "framework/account/InputFieldController.h"

#include "framework/account/FieldLook.h"
#include "framework/account/FormController.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/regex/Idn.h"
#include "engine/regex/Regex.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace qor::Objects::Controllers::Registration
{

namespace
{

// The two e-mail checks stand in for time-outs of 200 ms and 250 ms: a search that needs more
// steps than these counts as timed out, which makes the address invalid.
constexpr std::uint32_t DomainMatchLimit = 2'000'000;
constexpr std::uint32_t AddressMatchLimit = 2'500'000;

// Matches from the first @ to the end, with group 2 holding what follows it. The pattern is
// compiled once, on first use.
const engine::Regex& DomainPattern()
{
    static const engine::Regex pattern("(@)(.+)$", [] {
        engine::Regex::Options options;
        options.matchLimit = DomainMatchLimit;
        return options;
    }());
    return pattern;
}

// A quoted or unquoted local part, then a bracketed IPv4 address or dotted labels whose last label
// has 2 to 24 characters.
const engine::Regex& AddressPattern()
{
    static const engine::Regex pattern(
        R"re(^(?(?=")(".+?(?<!\\)"@)|(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@)))re"
        R"re((?(?=\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(([0-9a-z][-0-9a-z]*[0-9a-z]*\.)+[a-z0-9][\-a-z0-9]{0,22}[a-z0-9]))$)re",
        [] {
            engine::Regex::Options options;
            options.ignoreCase = true;
            options.matchLimit = AddressMatchLimit;
            return options;
        }());
    return pattern;
}

// True for an empty text as well. The cast is required, because std::isspace is undefined for
// negative char values.
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Counts UTF-16 units and not bytes, so the length limits do not depend on how many bytes an
// accented letter takes. A character beyond the basic plane counts as 2.
int Length(std::string_view text)
{
    return engine::ui::InputField::Utf16Length(text);
}

} // namespace

void InputFieldController::Awake()
{
    _rectTransform = &GetObject().TransformAs<engine::ui::RectTransform>();
    // Has to be measured before HideError runs below, because that sets the height back to this
    // value.
    _startingHeight = _rectTransform->Height();
    if (engine::ui::InputField* input = inputField.Get())
    {
        input->onSelect.AddListener([this](const std::string&) { PlaySoundEffect("TextBoxSelect"); });
        input->onEndEdit.AddListener([this](const std::string& text) { ShowValidationErrors(text); });
        input->onValueChanged.AddListener([this](const std::string& text) { ToggleHeaderText(text); });
        // Starts from the text already present, so that the first keystroke is compared with the
        // right length.
        _inputSize = Length(input->Text());
    }
    if (engine::ui::CanvasGroup* header = headerCanvas.Get())
    {
        header->SetAlpha(0);
        header->SetBlocksRaycasts(false);
    }
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
        footer->SetBlocksRaycasts(false);
    HideError();
}

std::string InputFieldController::Text() const
{
    engine::ui::InputField* input = inputField.Get();
    return input ? input->Text() : std::string();
}

void InputFieldController::SetFormController(FormController* form)
{
    _formController = form;
    if (engine::ui::InputField* input = inputField.Get(); input && form)
    {
        // The listener holds the form by handle and does nothing once the form is destroyed. Each
        // call of this method adds another listener, so it should be called once per field.
        input->onValueChanged.AddListener([handle = engine::Handle<FormController>(form)](const std::string& text) {
            if (FormController* f = handle.Get())
                f->CheckFormStatus(text);
        });
    }
}

void InputFieldController::ToggleHeaderText(const std::string& text)
{
    const int size = Length(text);
    // Only a change by one unit sounds like typing: going from 3 to 4 or back plays the clip,
    // while pasting 12 characters into an empty field is silent.
    if (std::abs(size - _inputSize) == 1)
        PlaySoundEffect("TextType");
    _inputSize = size;
    if (engine::ui::CanvasGroup* header = headerCanvas.Get())
        header->SetAlpha(text.empty() ? 0.0f : 1.0f);
}

// Judges the current text without changing the look. The size rules use strict comparisons: for
// FiveCharSize "1234" fails and "12345" passes. The last return covers values outside the
// enumeration.
bool InputFieldController::CheckValidation() const
{
    const std::string text = Text();
    switch (validationType)
    {
    case ValidationType::None:
        return true;
    case ValidationType::Email:
        return IsValidEmail(text);
    case ValidationType::Password:
        return IsValidPassword(text);
    case ValidationType::TwoCharSize:
        return Length(text) > 1;
    case ValidationType::FiveCharSize:
        return Length(text) > 4;
    case ValidationType::ConfirmEmail:
        return IsMatchingEmail(text);
    }
    return false;
}

bool InputFieldController::IsValidEmail(std::string_view email)
{
    if (email.empty() || IsBlank(email))
        return false;

    // The domain is checked in its ASCII (Punycode) form; the field keeps what was typed.
    const engine::Regex::MatchResult domain = DomainPattern().Match(email);
    // Stays as typed when there is no domain to convert; AddressPattern then rejects it for want
    // of an @ part.
    std::string mapped(email);
    if (domain.outcome == engine::Regex::Outcome::Match)
    {
        const engine::Regex::Group& after = domain.match.groups[2];
        const engine::Idn::Result ascii = engine::Idn::ToAscii(after.value);
        if (!ascii.ok)
            return false;
        const std::size_t start = domain.match.Offset();
        mapped = std::string(email.substr(0, start)) + "@" + ascii.value +
                 std::string(email.substr(start + domain.match.Length()));
    }
    else if (domain.outcome != engine::Regex::Outcome::NoMatch)
        return false;

    return AddressPattern().IsMatch(mapped) == engine::Regex::Outcome::Match;
}

bool InputFieldController::IsValidPassword(std::string_view password)
{
    // Six spaces are long enough but still rejected as blank.
    return !password.empty() && !IsBlank(password) && Length(password) >= 6;
}

// Compares with the form's Email field and ignores case; the invariant culture keeps the result
// independent of the device language. Without a form or an Email field nothing matches, while two
// empty fields do.
bool InputFieldController::IsMatchingEmail(const std::string& text) const
{
    FormController* form = _formController.Get();
    InputFieldController* email = form ? form->GetInputByFieldCode(UserFlow::FieldCodeTypes::Email) : nullptr;
    if (!email)
        return false;
    const engine::Culture& invariant = engine::Culture::Invariant();
    return invariant.ToUpper(text) == invariant.ToUpper(email->Text());
}

void InputFieldController::ShowValidationErrors(const std::string& text)
{
    // An empty text clears the error here instead of raising one; GenericValidation is what
    // reports a field left empty.
    if (text.empty() || validationType == ValidationType::None)
    {
        HideError();
        return;
    }
    const bool valid = CheckValidation();
    // The size messages name the field by its header text: with the header "City" and the input
    // "A" the result is "City must be at least 2 characters."
    const std::string caption = headerLabel ? headerLabel->Text() : std::string();
    std::string message;
    switch (validationType)
    {
    case ValidationType::Email:
        message = "Please enter a valid email address.";
        break;
    case ValidationType::Password:
        message = "Passwords must be 6 characters or more.";
        break;
    case ValidationType::TwoCharSize:
        message = caption + " must be at least 2 characters.";
        break;
    case ValidationType::FiveCharSize:
        message = caption + " must be at least 5 characters.";
        break;
    case ValidationType::ConfirmEmail:
        message = "Emails must match.";
        break;
    case ValidationType::None:
        break;
    }
    if (valid)
        HideError();
    else
        ShowError(message);
}

void InputFieldController::GenericValidation()
{
    // Handles empty fields only. An optional field has type None, which passes CheckValidation, so
    // it gets no message.
    if (Text().empty() && !CheckValidation())
        ShowError("Required.");
}

void InputFieldController::SetHeight(float height)
{
    if (engine::ui::RectTransform* rect = _rectTransform.Get())
        rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
}

void InputFieldController::ShowError(const std::string& message)
{
    _errorShown = true;
    engine::text::Label* text = footerLabel.Get();
    if (text)
    {
        text->SetText(message);
        text->SetColor(FieldLook::ErrorText);
        if (auto* reader = text->GetObject().GetComponent<engine::access::AccessibleLabel>())
            reader->SetEnabled(true);
    }
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
    {
        footer->SetAlpha(1);
        footer->SetBlocksRaycasts(true);
    }
    if (engine::ui::Image* frame = border.Get())
        frame->SetColor(FieldLook::ErrorBorder);
    if (engine::ui::CanvasGroup* icon = error.Get())
        icon->SetAlpha(1);
    if (engine::ui::InputField* input = inputField.Get())
    {
        const auto revalidate = engine::Bind(this, &InputFieldController::ShowValidationErrors);
        // Removing first keeps a single listener however often an error is shown. From here on
        // each change validates again, until HideError removes the listener.
        input->onValueChanged.RemoveListener(revalidate);
        input->onValueChanged.AddListener(revalidate);
    }
    // Computed from the starting height and not the current one, so repeated errors do not add up:
    // 80 plus a message of 20 gives 100 each time. The text must already be set, as its preferred
    // height depends on it.
    SetHeight(_startingHeight + (text ? text->PreferredHeight() : 0.0f));
    if (FormController* form = _formController.Get())
        form->RefreshForm();
}

void InputFieldController::HideError(const std::string& /*ignored*/)
{
    _errorShown = false;
    if (engine::ui::Image* frame = border.Get())
        frame->SetColor(FieldLook::NormalBorder);
    if (engine::ui::CanvasGroup* icon = error.Get())
        icon->SetAlpha(0);
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
    {
        footer->SetAlpha(0);
        footer->SetBlocksRaycasts(false);
    }
    if (engine::text::Label* text = footerLabel.Get())
    {
        // The old message stays in the label and only becomes transparent, so its accessible label
        // is disabled to keep it from being read out.
        if (auto* reader = text->GetObject().GetComponent<engine::access::AccessibleLabel>())
            reader->SetEnabled(false);
    }
    if (engine::ui::InputField* input = inputField.Get())
        input->onValueChanged.RemoveListener(engine::Bind(this, &InputFieldController::ShowValidationErrors));
    SetHeight(_startingHeight);
    if (FormController* form = _formController.Get())
    {
        // A server error for this field is dropped along with the local one, before the refresh,
        // so that the form does not refresh with the old error.
        form->ClearServerError(fieldCode);
        form->RefreshForm();
    }
}

void InputFieldController::PlaySoundEffect(std::string_view clipName) const
{
    // A field without an audio holder stays silent.
    if (const AudioHolder* holder = audioHolder.Get())
        holder->PlayClip(clipName);
}

} // namespace qor::Objects::Controllers::Registration
