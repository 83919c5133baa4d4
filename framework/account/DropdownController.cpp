/*
 * Runs one dropdown of a form: its header, its error display and its validity. SetFormController
 * wires value changes to the header, the sound and the form's checks. ShowError and HideError are
 * a pair that switch the border, icon, footer, height and IsValid together; while an error shows,
 * HideError also listens for the next pick.
 */
#include "framework/account/DropdownController.h"

#include "framework/account/FieldLook.h"
#include "framework/account/FormController.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleElement.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qor::Objects::Controllers::Registration
{

void DropdownController::Awake()
{
    _rectTransform = &GetObject().TransformAs<engine::ui::RectTransform>();
    // Read before HideError runs below, since that call sets the height back to this value.
    _startingHeight = _rectTransform->Height();
    if (engine::ui::CanvasGroup* header = headerCanvas.Get())
        header->SetAlpha(0);
    HideError();
    engine::ui::Dropdown* list = dropdown.Get();
    if (list)
    {
        if (auto* reader = list->GetObject().GetComponent<engine::access::AccessibleElement>())
            reader->SetText(std::string(engine::EnumName(fieldCode)));
    }
    // Overrides the true that HideError has just set. A dropdown the user can operate starts
    // invalid until something is picked; a locked or absent one must not block the form.
    IsValid = !(list && list->IsInteractable());
}

int DropdownController::Index() const
{
    engine::ui::Dropdown* list = dropdown.Get();
    return list ? list->Value() : 0;
}

void DropdownController::SetFormController(FormController* form)
{
    _formController = form;
    engine::ui::Dropdown* list = dropdown.Get();
    if (!list || !form)
        return;
    // The listeners keep a handle and look the form up on each change, so they do nothing once it
    // is gone.
    const engine::Handle<FormController> handle(form);
    if (validationType != ValidationType::None)
    {
        list->onValueChanged.AddListener([this](int index) {
            PlaySoundEffect("TextType");
            ToggleHeaderText(index);
        });
        list->onValueChanged.AddListener([handle](int index) {
            if (FormController* f = handle.Get())
                f->CheckFormStatus(index);
        });
    }
    // Stands outside the check above, so a Month dropdown of type None still updates the days.
    if (fieldCode == UserFlow::FieldCodeTypes::Month)
    {
        list->onValueChanged.AddListener([handle](int month) {
            if (FormController* f = handle.Get())
                f->UpdateDaysOfMonth(month);
        });
    }
}

void DropdownController::ToggleHeaderText(int index)
{
    if (engine::ui::CanvasGroup* header = headerCanvas.Get())
        header->SetAlpha(index != 0 ? 1.0f : 0.0f);
}

void DropdownController::AddOptions(const std::vector<std::string>& options)
{
    engine::ui::Dropdown* list = dropdown.Get();
    if (!list)
        return;
    // Replaces the list; without this the new options would be appended to the old ones.
    list->ClearOptions();
    list->AddOptions(options);
}

bool DropdownController::Validate()
{
    // The placeholder fails for both validation types.
    if (Index() == 0)
    {
        IsValid = false;
        return false;
    }
    // With type None a real choice returns true but leaves IsValid as it was.
    if (validationType == ValidationType::Default)
        IsValid = true;
    return true;
}

void DropdownController::GenericValidation()
{
    // Needs IsValid to be false as well, so a dropdown accepted in Awake for being locked gets no
    // message at index 0.
    if (validationType != ValidationType::None && Index() == 0 && !IsValid)
        ShowError("Required.");
}

void DropdownController::SetHeight(float height)
{
    if (engine::ui::RectTransform* rect = _rectTransform.Get())
        rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, height);
}

void DropdownController::ShowError(const std::string& message)
{
    _errorShown = true;
    engine::text::Label* text = footerLabel.Get();
    if (text)
    {
        text->SetText(message);
        text->SetColor(FieldLook::ErrorText);
    }
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
        footer->SetAlpha(1);
    if (engine::ui::Image* frame = border.Get())
        frame->SetColor(FieldLook::ErrorBorder);
    if (engine::ui::CanvasGroup* icon = error.Get())
        icon->SetAlpha(1);
    if (engine::ui::Dropdown* list = dropdown.Get())
    {
        // The next pick clears the error.
        const auto clear = engine::Bind(this, &DropdownController::HideError);
        // Removed before it is added, so several errors in a row still leave a single
        // subscription.
        list->onValueChanged.RemoveListener(clear);
        list->onValueChanged.AddListener(clear);
    }
    IsValid = false;
    // Measured after the new text is set, and added to the starting height so that a second error
    // replaces the first one's extra space. Without a label the height stays at its start.
    SetHeight(_startingHeight + (text ? text->PreferredHeight() : 0.0f));
    if (FormController* form = _formController.Get())
        form->RefreshForm();
}

void DropdownController::HideError(int /*ignored*/)
{
    _errorShown = false;
    if (engine::ui::Image* frame = border.Get())
        frame->SetColor(FieldLook::NormalBorder);
    if (engine::ui::CanvasGroup* icon = error.Get())
        icon->SetAlpha(0);
    if (engine::ui::CanvasGroup* footer = footerCanvas.Get())
        footer->SetAlpha(0);
    // Ends the subscription made by ShowError, so later picks do not run this again until another
    // error appears.
    if (engine::ui::Dropdown* list = dropdown.Get())
        list->onValueChanged.RemoveListener(engine::Bind(this, &DropdownController::HideError));
    IsValid = true;
    SetHeight(_startingHeight);
    if (FormController* form = _formController.Get())
    {
        // The server's error for this field is dropped before the form is refreshed.
        form->ClearServerError(fieldCode);
        form->RefreshForm();
    }
}

// Marks the dropdown without a message, icon or height change, for a group that shows the text
// itself. ErrorShown is not affected, and HideError undoes the border.
void DropdownController::ShowErrorHighlight()
{
    if (engine::ui::Image* frame = border.Get())
        frame->SetColor(FieldLook::ErrorBorder);
    IsValid = false;
}

void DropdownController::PlaySoundEffect(std::string_view clipName) const
{
    if (const AudioHolder* holder = audioHolder.Get())
        holder->PlayClip(clipName);
}

} // namespace qor::Objects::Controllers::Registration
