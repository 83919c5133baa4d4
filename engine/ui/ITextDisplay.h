#pragma once

#include <string>

namespace engine::ui
{

// A component that shows a line of text (a text label). Widgets that show text (an input field's
// text, a dropdown's caption) write through this, so that they need no particular text library.
class ITextDisplay
{
public:
    virtual ~ITextDisplay() = default;
    virtual std::string GetDisplayedText() const = 0;
    virtual void SetDisplayedText(const std::string& text) = 0;
};

} // namespace engine::ui
