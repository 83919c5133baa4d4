#pragma once

#include "framework/account/UserFlow.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"

#include <string>
#include <string_view>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class Image;
class InputField;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers
{
class AudioHolder;
}

namespace qor::Objects::Controllers::Registration
{

class FormController;

// A text field of an account form: validates itself by its validation type as the player types,
// shows its error text under it (growing by the text's height) and reports to its form. Hiding its
// error clears the form's pending server error for its field code.
class InputFieldController final : public engine::Component
{
public:
    enum class ValidationType
    {
        None = 0,
        Email = 1,
        Password = 2,
        TwoCharSize = 3,
        FiveCharSize = 4,
        ConfirmEmail = 5
    };
    VOR_ENUM_NAMES_IN_CLASS(ValidationType, None, Email, Password, TwoCharSize, FiveCharSize, ConfirmEmail)

    UserFlow::FieldCodeTypes fieldCode = UserFlow::FieldCodeTypes::Email;
    ValidationType validationType = ValidationType::None;
    engine::Handle<engine::ui::InputField> inputField;
    engine::Handle<engine::ui::CanvasGroup> headerCanvas;
    engine::Handle<engine::ui::CanvasGroup> footerCanvas;
    engine::Handle<engine::ui::CanvasGroup> error;
    engine::Handle<engine::ui::Image> border;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> footerLabel;
    engine::Handle<AudioHolder> audioHolder;

    void SetFormController(FormController* form);
    bool CheckValidation() const;
    void GenericValidation();
    // The message of the field's rule for `text` at the end of an edit (or none).
    void ShowValidationErrors(const std::string& text);
    // `message` is rich text; outside text must be escaped before it comes here.
    void ShowError(const std::string& message);
    void HideError(const std::string& ignored = {});
    void ToggleHeaderText(const std::string& text);
    bool IsMatchingEmail(const std::string& text) const;
    void PlaySoundEffect(std::string_view clipName) const;

    // The field's text as typed ("" without an input).
    std::string Text() const;
    bool ErrorShown() const { return _errorShown; }

    static bool IsValidEmail(std::string_view email);
    static bool IsValidPassword(std::string_view password);

protected:
    void Awake() override;

private:
    void SetHeight(float height);

    engine::Handle<engine::ui::RectTransform> _rectTransform;
    float _startingHeight = 0;
    engine::Handle<FormController> _formController;
    int _inputSize = 0;
    bool _errorShown = false;
};

} // namespace qor::Objects::Controllers::Registration
