#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace qor::Objects::DebugMenu
{

// One named group of buttons of the debug menu.
class DebugMenuGroup final : public engine::Component
{
public:
    struct ButtonTool
    {
        std::string copy;
        std::function<void()> onClick;
        bool closeMenuOnClick = false;
    };

    const std::string& Name() const { return _name; }
    bool Active() const { return _active; }
    // Shows or hides the group and records the state.
    void SetActive(bool active);
    // The name, shown in the group's header.
    void SetName(const std::string& groupName) { _name = groupName; }
    // Adds a button; buttons keep the order of the calls.
    void CreateButtonTool(std::function<void()> onClick, const std::string& copy, bool closeMenuOnClick);
    const std::vector<ButtonTool>& Buttons() const { return _buttons; }
    // A tap on a button: with closeMenuOnClick the debug menu toggles first, then the action runs.
    void ClickButton(std::size_t index);

protected:
    void Start() override { SetActive(true); }

private:
    std::string _name;
    bool _active = false;
    std::vector<ButtonTool> _buttons;
};

} // namespace qor::Objects::DebugMenu
