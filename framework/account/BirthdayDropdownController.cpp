/*
 * Checks a date of birth spread over three dropdowns and shows one shared error for them.
 * SetFormController finds the dropdowns and subscribes to their changes; each pick then re-reads
 * all three in Validate, which ends in ShowError or HideError and tells the form. The outcome
 * lives in IsValid, which both of these set, so callers that want another value must assign it
 * after them.
 */
#include "framework/account/BirthdayDropdownController.h"

#include "framework/account/DropdownController.h"
#include "framework/account/FieldLook.h"
#include "framework/account/FormController.h"
#include "framework/account/RegistrationDropdowns.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/time/DateTime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"

#include <charconv>

namespace qor::Objects::Controllers::Registration
{

namespace
{

// Wants exactly the given number of characters, so "5" is refused where two are due.
std::optional<int> Number(std::string_view text, std::size_t digits)
{
    if (text.size() != digits)
        return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must reach the end of the text: "1a" yields 1 but stops early, and is refused.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<engine::DateTime> BirthdayDropdownController::ReadDate(const std::string& text)
{
    // The length is tested first, which keeps the two slash lookups and the substrings below in
    // range. "02/29/2024" passes and splits into 02, 29 and 2024; "2/9/2024" is too short.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/')
        return std::nullopt;
    const auto month = Number(std::string_view(text).substr(0, 2), 2);
    const auto day = Number(std::string_view(text).substr(3, 2), 2);
    const auto year = Number(std::string_view(text).substr(6, 4), 4);
    if (!month || !day || !year)
        return std::nullopt;
    // TryCreate refuses days that do not exist (29 February of a common year, 31 April).
    return engine::DateTime::TryCreate(*year, *month, *day);
}

// Skips dropdowns the form does not have, so callers need no null checks but cannot tell that one
// is missing.
template <class F> void BirthdayDropdownController::ForEachDropdown(F&& f) const
{
    for (DropdownController* dropdown : {_monthDropdown.Get(), _dayDropdown.Get(), _yearDropdown.Get()})
    {
        if (dropdown)
            f(*dropdown);
    }
}

void BirthdayDropdownController::Awake()
{
    _rectTransform = &GetObject().TransformAs<engine::ui::RectTransform>();
    // Later heights are computed from this one, so it has to be read before an error can stretch
    // the group.
    _startingHeight = _rectTransform->Height();
    if (engine::ui::CanvasGroup* header = headerCanvas.Get())
        header->SetAlpha(0);
    ClearError();
    // Must follow ClearError, which sets IsValid to true; an untouched date is not valid.
    IsValid = false;
}

// A null form just drops the link; the dropdown handles and their listeners stay as they were.
void BirthdayDropdownController::SetFormController(FormController* form)
{
    _formController = form;
    if (!form)
        return;
    _monthDropdown = form->GetDropdownByFieldCode(UserFlow::FieldCodeTypes::Month);
    _dayDropdown = form->GetDropdownByFieldCode(UserFlow::FieldCodeTypes::Day);
    _yearDropdown = form->GetDropdownByFieldCode(UserFlow::FieldCodeTypes::Year);
    ForEachDropdown([this](DropdownController& part) {
        if (engine::ui::Dropdown* list = part.dropdown.Get())
        {
            list->onValueChanged.AddListener(engine::Bind(this, &BirthdayDropdownController::Validate));
            list->onValueChanged.AddListener(engine::Bind(this, &BirthdayDropdownController::ToggleHeaderText));
        }
    });
}

void BirthdayDropdownController::ToggleHeaderText(int /*ignored*/)
{
    bool any = false;
    // One chosen part is enough to show the header, and it fades out again once all three are back
    // at index 0.
    ForEachDropdown([&](DropdownController& part) { any = any || part.Index() > 0; });
    if (engine::ui::CanvasGroup* header = headerCanvas.Get())
        header->SetAlpha(any ? 1.0f : 0.0f);
}

void BirthdayDropdownController::Validate(int /*ignored*/)
{
    DropdownController* month = _monthDropdown.Get();
    DropdownController* day = _dayDropdown.Get();
    DropdownController* year = _yearDropdown.Get();
    if (month && day && year && month->Index() != 0 && day->Index() != 0 && year->Index() != 0)
    {
        const std::optional<engine::DateTime> birthday =
            ReadDate(Utils::RegistrationDropdowns::GetDoB(month->Index(), day->Index(), year->Index()));
        // The limit is this moment 18 years ago and the comparison includes it. On 10 May 2024, a
        // birthday of 10 May 2006 passes and 11 May 2006 is underage.
        if (!birthday)
            ShowError(NoSuchDateMessage);
        else if (*birthday <= engine::DateTime::Now().AddYears(-18))
            HideError();
        else
            ShowError(UnderageMessage);
    }
    else
    {
        // An unfinished date shows no error but does not count either. HideError sets IsValid to
        // true, hence the reset after it.
        HideError();
        IsValid = false;
    }
    // Comes last, when IsValid already holds the result for the new selection.
    if (FormController* form = _formController.Get())
        form->CheckFormStatus(0);
}

void BirthdayDropdownController::GenericValidation()
{
    bool missing = false;
    // A part at index 0 counts as missing only while its own IsValid is false too.
    ForEachDropdown([&](DropdownController& part) { missing = missing || (part.Index() == 0 && !part.IsValid); });
    if (missing)
        ShowError("Required.");
}

void BirthdayDropdownController::SetHeight(float height)
{
    if (engine::ui::RectTransform* rect = _rectTransform.Get())
        rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
}

void BirthdayDropdownController::ShowError(const std::string& message)
{
    engine::text::Label* text = footerLabel.Get();
    if (text)
    {
        text->SetText(message);
        text->SetColor(FieldLook::ErrorText);
    }
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
        footer->SetAlpha(1);
    if (engine::ui::CanvasGroup* icon = error.Get())
        icon->SetAlpha(1);
    IsValid = false;
    // The parts get the error border and turn invalid, while the message itself shows once, under
    // the group.
    ForEachDropdown([](DropdownController& part) { part.ShowErrorHighlight(); });
    // Adds to the starting height, not the current one, so repeated errors do not pile up: 60 plus
    // a text of 18 gives 78 each time. The text is set earlier because its preferred height is
    // measured here.
    SetHeight(_startingHeight + (text ? text->PreferredHeight() : 0.0f));
    if (FormController* form = _formController.Get())
        form->RefreshForm();
}

void BirthdayDropdownController::HideError(int /*ignored*/)
{
    IsValid = true;
    if (engine::ui::CanvasGroup* icon = error.Get())
        icon->SetAlpha(0);
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
        footer->SetAlpha(0);
    SetHeight(_startingHeight);
    FormController* form = _formController.Get();
    if (form)
        form->ClearServerError(fieldCode);
    ForEachDropdown([](DropdownController& part) { part.HideError(); });
    // Refreshed last, after the group's height and the three parts are back to normal.
    if (form)
        form->RefreshForm();
}

// Resets the group's own error display only; unlike HideError it leaves the height, the dropdowns
// and the form alone.
void BirthdayDropdownController::ClearError()
{
    IsValid = true;
    if (engine::ui::CanvasGroup* icon = error.Get())
        icon->SetAlpha(0);
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
        footer->SetAlpha(0);
}

} // namespace qor::Objects::Controllers::Registration
