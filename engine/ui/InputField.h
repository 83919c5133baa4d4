#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <string_view>

namespace engine::ui
{

class Graphic;

// A text entry field. A tap selects and activates it (it becomes Focused()); typed text
// (Input::TypeText, Backspace, Submit) goes to the focused field. Text is UTF-8; the character
// limit counts UTF-16 code units, as the platform's strings do, and 0 means no limit. Typed and
// assigned text alike are filtered by the content type and cut at the limit.
//
// Events: onValueChanged(text) after every change, onEndEdit(text) when editing ends (return key
// on a single-line field, deactivation, deselection), onSubmit(text) on the return key,
// onSelect(text)/onDeselect(text) when the field gains or loses the selection.
class InputField : public Selectable, public IPointerClickHandler
{
public:
    enum class ContentType
    {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class LineType
    {
        SingleLine,
        MultiLineSubmit,
        MultiLineNewline
    };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;
    UiEvent<const std::string&> onSelect;
    UiEvent<const std::string&> onDeselect;

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text) { Assign(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Assign(text, false); }

    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    LineType GetLineType() const { return _lineType; }
    void SetLineType(LineType type) { _lineType = type; }
    bool ReadOnly() const { return _readOnly; }
    void SetReadOnly(bool value) { _readOnly = value; }
    char AsteriskChar() const { return _asterisk; }
    void SetAsteriskChar(char c);

    // The placeholder graphic, shown (enabled) only while the text is empty.
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* graphic);
    // The text label that shows the text (a component implementing ITextDisplay), or null.
    Component* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Component* label);
    // What the label shows: the text, or one asterisk per character for passwords and pins.
    std::string DisplayText() const;

    // Starts or ends editing (the field being edited is Focused()).
    void ActivateInputField();
    void DeactivateInputField();
    bool IsFocused() const { return Focused() == this; }
    static InputField* Focused();

    // Keyboard input (Input delivers it to the focused field).
    void AppendText(std::string_view typed);
    void DeleteBackward();
    void SubmitFromKeyboard();

    // UTF-16 length of a UTF-8 text.
    static int Utf16Length(std::string_view text);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void Assign(std::string_view text, bool notify);
    // `text` filtered by the content type and cut at the limit, appended to `base`.
    std::string Filter(std::string_view base, std::string_view text) const;
    void Changed(bool notify);
    void UpdateLabels();

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    LineType _lineType = LineType::SingleLine;
    bool _readOnly = false;
    char _asterisk = '*';
    Handle<Graphic> _placeholder;
    Handle<Component> _textComponent;
};

} // namespace engine::ui
