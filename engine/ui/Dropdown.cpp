/*
 * Keeps a list of options, the index of the chosen one and a caption that mirrors it. Changes to
 * the options, the value or the caption targets end in RefreshShownValue, while onValueChanged
 * fires only from Set. Whether the list is open is separate state that clicks toggle.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/ITextDisplay.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui
{

void Dropdown::SetOptions(std::vector<OptionData> options)
{
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts)
{
    for (const auto& t : texts)
        _options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options)
{
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions()
{
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify)
{
    if (_options.empty() || value == _value)
        return;
    // With three options 7 becomes 2; if 2 is already chosen, nothing is refreshed or notified.
    const int clamped = Mathf::Clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (clamped == _value)
        return;
    _value = clamped;
    // Refreshed before listeners run, so they read the new caption.
    RefreshShownValue();
    if (notify)
        onValueChanged.Invoke(_value);
}

void Dropdown::SetCaptionText(Component* label)
{
    _captionLabel = label;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image)
{
    _captionImage = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue()
{
    // An index outside the list gives an empty caption and no image, as after ClearOptions.
    const OptionData* option =
        _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[static_cast<size_t>(_value)] : nullptr;
    _captionText = option ? option->text : std::string();
    if (auto* label = dynamic_cast<ITextDisplay*>(_captionLabel.Get()))
        label->SetDisplayedText(_captionText);
    if (Image* image = _captionImage.Get())
    {
        image->SetSprite(option ? option->image : nullptr);
        // Without a picture the image component is switched off rather than left on with no
        // sprite.
        image->SetEnabled(option && option->image);
    }
}

void Dropdown::Show()
{
    if (IsInteractable())
        _expanded = true;
}

void Dropdown::Hide() { _expanded = false; }

void Dropdown::SelectOption(int index)
{
    // An index outside the list chooses nothing but still closes it.
    if (index >= 0 && index < static_cast<int>(_options.size()))
        SetValue(index);
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !IsInteractable())
        return;
    if (_expanded)
        Hide();
    else
        Show();
}

} // namespace engine::ui
