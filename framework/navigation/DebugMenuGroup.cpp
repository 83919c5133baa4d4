/*
 * Keeps the group's buttons in the order they were added and runs one by its index; the shown
 * state is stored beside the object's own active flag, so Active() answers without asking the
 * object.
 */
#include "framework/navigation/DebugMenuGroup.h"

#include "framework/core/Qor.h"

#include "engine/core/Object.h"

namespace qor::Objects::DebugMenu
{

void DebugMenuGroup::SetActive(bool active)
{
    GetObject().SetActive(active);
    _active = active;
}

void DebugMenuGroup::CreateButtonTool(std::function<void()> onClick, const std::string& copy,
                                      bool closeMenuOnClick)
{
    _buttons.push_back(ButtonTool{copy, std::move(onClick), closeMenuOnClick});
}

void DebugMenuGroup::ClickButton(std::size_t index)
{
    // An index past the end is ignored.
    if (index >= _buttons.size())
        return;
    // Copy: the action may add buttons to this group.
    const ButtonTool button = _buttons[index];
    if (button.closeMenuOnClick)
        Qor::DebugAPI::ToggleDebugMenu();
    if (button.onClick)
        button.onClick();
}

} // namespace qor::Objects::DebugMenu
