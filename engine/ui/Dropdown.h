#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{

class Image;

// A pick-one list. The chosen option's text and image show in the caption. Headless: Show() opens
// the list (IsExpanded) without building item objects; SelectOption(i) is what tapping item i does.
class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    struct OptionData
    {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    UiEvent<int> onValueChanged;

    const std::vector<OptionData>& Options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    // The chosen index, clamped to the options; setting it with no options does nothing.
    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    // The caption: a text label (component implementing ITextDisplay) and an image, both optional.
    void SetCaptionText(Component* label);
    void SetCaptionImage(Image* image);
    // The text the caption shows now.
    const std::string& CaptionText() const { return _captionText; }
    // Writes the chosen option into the caption (call after changing options in place).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return _expanded; }
    // Tapping an item of the open list: chooses it (notifying) and closes the list.
    void SelectOption(int index);

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int value, bool notify);

    std::vector<OptionData> _options;
    int _value = 0;
    bool _expanded = false;
    std::string _captionText;
    Handle<Component> _captionLabel;
    Handle<Image> _captionImage;
};

} // namespace engine::ui
