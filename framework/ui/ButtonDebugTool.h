#pragma once

#include "framework/ui/DebugTool.h"

#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <functional>
#include <string>

namespace engine
{
namespace text
{
class Label;
}
namespace ui
{
class Button;
}
} // namespace engine

namespace qor::Objects::DebugMenu
{

// One button of the debug menu: a tap runs its action, closing the menu first when asked to.
class ButtonDebugTool : public DebugTool
{
public:
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::text::Label> btnCopy;

    // Replaces every click listener of the button: with closeMenuOnClick the hub's
    // Qor::DebugAPI::ToggleDebugMenu first, then onClick (an empty action adds nothing). The label
    // shows `copy`.
    void InitializeBtn(std::function<void()> onClick, const std::string& copy, bool closeMenuOnClick);

    // A plain button (image, button, label "Copy") for groups that were given no template.
    static engine::Template<ButtonDebugTool> DefaultTemplate();
};

} // namespace qor::Objects::DebugMenu
