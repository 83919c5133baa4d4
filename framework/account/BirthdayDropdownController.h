#pragma once

#include "framework/account/UserFlow.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <optional>
#include <string>

namespace engine
{
class DateTime;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::Registration
{

class DropdownController;
class FormController;

// The date-of-birth group over the form's month, day and year dropdowns. Valid only for a date that
// exists and lies at least 18 years back; its error shows under the three dropdowns.
class BirthdayDropdownController final : public engine::Component
{
public:
    static constexpr const char* UnderageMessage = "You Must Be 18 Years Old To Play.";
    static constexpr const char* NoSuchDateMessage = "Please choose a valid date.";

    UserFlow::FieldCodeTypes fieldCode = UserFlow::FieldCodeTypes::DateOfBirth;
    engine::Handle<engine::ui::CanvasGroup> headerCanvas;
    engine::Handle<engine::ui::CanvasGroup> footerCanvas;
    engine::Handle<engine::ui::CanvasGroup> error;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> footerLabel;
    bool IsValid = false;

    void SetFormController(FormController* form);
    void Validate(int ignored = 0);
    void GenericValidation();
    void ShowError(const std::string& message);
    void HideError(int ignored = 0);
    void ClearError();
    void ToggleHeaderText(int ignored = 0);

    // "MM/dd/yyyy" read as a calendar date; none for a text that names no existing day.
    static std::optional<engine::DateTime> ReadDate(const std::string& text);

protected:
    void Awake() override;

private:
    void SetHeight(float height);
    template <class F> void ForEachDropdown(F&& f) const;

    engine::Handle<FormController> _formController;
    engine::Handle<DropdownController> _monthDropdown;
    engine::Handle<DropdownController> _dayDropdown;
    engine::Handle<DropdownController> _yearDropdown;
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    float _startingHeight = 0;
};

} // namespace qor::Objects::Controllers::Registration
