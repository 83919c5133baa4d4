#pragma once

#include "framework/account/UserFlow.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class Dropdown;
class Image;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers
{
class AudioHolder;
}

namespace qor::Objects::Controllers::Registration
{

class FormController;

// A dropdown of an account form. Index 0 is always the placeholder, which never validates; the
// validation type None only spares the dropdown its listeners and the "Required." message.
class DropdownController final : public engine::Component
{
public:
    enum class ValidationType
    {
        Default = 0,
        None = 1
    };
    VOR_ENUM_NAMES_IN_CLASS(ValidationType, Default, None)

    UserFlow::FieldCodeTypes fieldCode = UserFlow::FieldCodeTypes::State;
    ValidationType validationType = ValidationType::Default;
    engine::Handle<engine::ui::Dropdown> dropdown;
    engine::Handle<engine::ui::CanvasGroup> headerCanvas;
    engine::Handle<engine::ui::CanvasGroup> footerCanvas;
    engine::Handle<engine::ui::CanvasGroup> error;
    engine::Handle<engine::ui::Image> border;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> footerLabel;
    engine::Handle<AudioHolder> audioHolder;
    bool IsValid = false;

    void SetFormController(FormController* form);
    void AddOptions(const std::vector<std::string>& options);
    bool Validate();
    void GenericValidation();
    // `message` is rich text; outside text must be escaped before it comes here.
    void ShowError(const std::string& message);
    void HideError(int ignored = 0);
    void ShowErrorHighlight();
    void ToggleHeaderText(int index);
    void PlaySoundEffect(std::string_view clipName) const;

    // The chosen index (0 without a dropdown).
    int Index() const;
    bool ErrorShown() const { return _errorShown; }

protected:
    void Awake() override;

private:
    void SetHeight(float height);

    engine::Handle<engine::ui::RectTransform> _rectTransform;
    engine::Handle<FormController> _formController;
    float _startingHeight = 0;
    bool _errorShown = false;
};

} // namespace qor::Objects::Controllers::Registration
