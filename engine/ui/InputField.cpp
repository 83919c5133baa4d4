/*
 * Keeps the text of an input field within its rules and tracks which field is being edited. New
 * text passes through Filter, and a real change goes on to Changed, which refreshes the labels
 * before listeners hear of it. Focus is one handle shared by all fields; typing, deleting and
 * submitting do nothing on a field that lacks it. Submitting, deselecting and disabling all end in
 * DeactivateInputField, which reports the end of editing only if the field had the focus.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ITextDisplay.h"
#include "engine/ui/PointerEventData.h"

#include <cstdint>

namespace engine::ui
{

namespace
{

Handle<InputField>& FocusedHandle()
{
    static Handle<InputField> focused;
    return focused;
}

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t SequenceLength(unsigned char lead)
{
    // Tested from the highest range down: 0xF0 gives 4, 0xE2 gives 3, 0xC3 gives 2. Continuation
    // bytes such as 0x80, and 0xF8 and above, count as single bytes.
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

bool IsAsciiDigit(std::string_view ch) { return ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9'; }
bool IsAsciiLetter(std::string_view ch)
{
    return ch.size() == 1 && ((ch[0] >= 'a' && ch[0] <= 'z') || (ch[0] >= 'A' && ch[0] <= 'Z'));
}
// Letters beyond ASCII count as letters for names.
bool IsLetter(std::string_view ch) { return IsAsciiLetter(ch) || ch.size() > 1; }

} // namespace

InputField* InputField::Focused() { return FocusedHandle().Get(); }

// Characters of four UTF-8 bytes take two UTF-16 units, the others one, so a letter followed by an
// emoji of four bytes has length 3.
int InputField::Utf16Length(std::string_view text)
{
    int units = 0;
    for (size_t i = 0; i < text.size();)
    {
        // A sequence cut off at the end of the text is limited to the bytes that are there.
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

// Appends to base the characters of text that the content type allows, skipping the others. The
// base itself is not checked, but it counts for the limit and for rules that depend on what came
// before.
std::string InputField::Filter(std::string_view base, std::string_view text) const
{
    std::string out(base);
    int units = Utf16Length(out);
    const bool singleLine = _lineType == LineType::SingleLine;
    for (size_t i = 0; i < text.size();)
    {
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::string_view ch = text.substr(i, len);
        i += len;
        if (singleLine && (ch == "\n" || ch == "\r"))
            continue;
        bool ok = true;
        // Stays '\0' for a multi-byte character, so the comparisons with single characters fail
        // for it.
        const char c = ch.size() == 1 ? ch[0] : '\0';
        switch (_contentType)
        {
        case ContentType::IntegerNumber:
        case ContentType::Pin:
            // A minus sign is accepted only at the start: "-5" stays, "5-3" becomes "53".
            ok = IsAsciiDigit(ch) || (c == '-' && out.empty() && _contentType == ContentType::IntegerNumber);
            break;
        case ContentType::DecimalNumber:
            // Only the first point is kept: "1.2.3" becomes "1.23".
            ok = IsAsciiDigit(ch) || (c == '-' && out.empty()) ||
                 (c == '.' && out.find('.') == std::string::npos);
            break;
        case ContentType::Alphanumeric:
            ok = IsAsciiDigit(ch) || IsAsciiLetter(ch);
            break;
        case ContentType::Name:
            ok = IsLetter(ch) || c == ' ' || c == '\'' || c == '-';
            if (ok && (c == ' ' || c == '\'') && (out.empty() || out.back() == ' ' || out.back() == '\''))
                ok = false; // no leading or doubled separators
            break;
        case ContentType::EmailAddress:
            // One @ at most, and no dot at the start or after another dot: "a..b@c@d" becomes
            // "a.b@cd".
            if (c == '@')
                ok = out.find('@') == std::string::npos;
            else if (c == '.')
                ok = !out.empty() && out.back() != '.';
            else
                ok = IsAsciiDigit(ch) || IsAsciiLetter(ch) ||
                     (c != '\0' && std::string_view("!#$%&'*+-/=?^_`{|}~").find(c) != std::string_view::npos);
            break;
        default:
            break;
        }
        if (!ok)
            continue;
        const int chUnits = len == 4 ? 2 : 1;
        // Stops instead of skipping, so that no later, shorter character slips in. With limit 3,
        // "ab", a two-unit emoji and "c" give "ab", not "abc".
        if (_characterLimit > 0 && units + chUnits > _characterLimit)
            break;
        out.append(ch);
        units += chUnits;
    }
    return out;
}

void InputField::Assign(std::string_view text, bool notify)
{
    std::string filtered = Filter({}, text);
    // Compared after filtering, so text that differs only in rejected characters raises no event.
    if (filtered == _text)
        return;
    _text = std::move(filtered);
    Changed(notify);
}

void InputField::Changed(bool notify)
{
    UpdateLabels();
    if (notify)
        onValueChanged.Invoke(_text);
}

void InputField::SetCharacterLimit(int limit)
{
    _characterLimit = limit < 0 ? 0 : limit;
    // Runs the present text through the filter again, which cuts it to the new limit and notifies
    // listeners if it got shorter.
    Assign(_text, true);
}

void InputField::SetContentType(ContentType type)
{
    _contentType = type;
    if (type != ContentType::Standard && type != ContentType::Autocorrected && type != ContentType::Custom)
        _lineType = LineType::SingleLine;
    UpdateLabels();
}

void InputField::SetAsteriskChar(char c)
{
    _asterisk = c;
    UpdateLabels();
}

void InputField::SetPlaceholder(Graphic* graphic)
{
    _placeholder = graphic;
    UpdateLabels();
}

void InputField::SetTextComponent(Component* label)
{
    _textComponent = label;
    UpdateLabels();
}

std::string InputField::DisplayText() const
{
    // One mask character per UTF-16 unit, so a four-byte emoji shows as two.
    if (_contentType == ContentType::Password || _contentType == ContentType::Pin)
        return std::string(static_cast<size_t>(Utf16Length(_text)), _asterisk);
    return _text;
}

void InputField::UpdateLabels()
{
    if (Graphic* p = _placeholder.Get())
        p->SetEnabled(_text.empty());
    // A missing label, or a component that is no ITextDisplay, fails the cast and is left alone.
    if (auto* label = dynamic_cast<ITextDisplay*>(_textComponent.Get()))
        label->SetDisplayedText(DisplayText());
}

void InputField::ActivateInputField()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    InputField* current = Focused();
    if (current == this)
        return;
    // The old field must finish while it still holds the focus; otherwise its DeactivateInputField
    // would return early and onEndEdit would not fire.
    if (current)
        current->DeactivateInputField();
    FocusedHandle() = this;
}

void InputField::DeactivateInputField()
{
    if (Focused() != this)
        return;
    // Cleared before the listeners run, so they see the field as no longer focused and may
    // activate a field themselves.
    FocusedHandle() = nullptr;
    onEndEdit.Invoke(_text);
}

void InputField::AppendText(std::string_view typed)
{
    if (_readOnly || !IsFocused())
        return;
    // Only a line break typed on its own submits; one inside longer text goes to the filter.
    if (_lineType != LineType::MultiLineNewline && (typed == "\n" || typed == "\r"))
    {
        SubmitFromKeyboard();
        return;
    }
    std::string next = Filter(_text, typed);
    if (next == _text)
        return;
    _text = std::move(next);
    Changed(true);
}

void InputField::DeleteBackward()
{
    if (_readOnly || !IsFocused() || _text.empty())
        return;
    // Steps back over UTF-8 continuation bytes to remove a whole character: in "aé" (61 C3 A9) the
    // cut moves from 2 to 1 and leaves "a".
    size_t cut = _text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80)
        --cut;
    _text.erase(cut);
    Changed(true);
}

void InputField::SubmitFromKeyboard()
{
    if (!IsFocused())
        return;
    if (_lineType == LineType::MultiLineNewline)
    {
        // Does not come back here, because AppendText submits only for other line types.
        AppendText("\n");
        return;
    }
    // Listeners get onSubmit before onEndEdit. If one of them has already ended editing, the next
    // call does nothing.
    onSubmit.Invoke(_text);
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable())
        return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData)
{
    Selectable::OnSelect(eventData);
    onSelect.Invoke(_text);
    // Harmless if a click has already activated the field: the call returns when it holds the
    // focus.
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData)
{
    // Editing ends first, so onEndEdit arrives before onDeselect.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
    onDeselect.Invoke(_text);
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    // A disabled field must not go on receiving typed text.
    DeactivateInputField();
}

} // namespace engine::ui
