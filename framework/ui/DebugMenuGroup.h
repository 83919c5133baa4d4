#pragma once

#include "framework/ui/ButtonDebugTool.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
namespace text
{
class Label;
}
namespace ui
{
class RectTransform;
}
} // namespace engine

namespace qor::Objects::DebugMenu
{

// One named group of the debug menu: a header and a column of buttons. Shows itself on its first
// frame (a group hidden before that stays hidden: an inactive object does not start).
class DebugMenuGroup : public engine::Component
{
public:
    // The header label that shows the name; optional.
    engine::Handle<engine::text::Label> headerCopy;
    // Where the buttons go; the group's own object when unset.
    engine::Handle<engine::ui::RectTransform> content;
    // Template of one button; ButtonDebugTool::DefaultTemplate() when unset.
    engine::Template<ButtonDebugTool> btnTemplate;

    const std::string& Name() const { return _name; }
    bool Active() const { return _active; }

    // Shows or hides the group's object and records the state in Active.
    void SetActive(bool active);
    // Sets Name; the header shows it.
    void SetName(const std::string& groupName);
    // A new button at the end of the content, initialised with the same arguments
    // (ButtonDebugTool::InitializeBtn). Null when the template yields no button tool.
    ButtonDebugTool* CreateButtonTool(std::function<void()> onClick, const std::string& copy, bool closeMenuOnClick);

    // The live buttons in the order they were created.
    std::vector<ButtonDebugTool*> Buttons() const;
    // A tap on the button at `index` (nothing for an index out of range or a button that cannot be
    // tapped, as on screen: hidden or not interactable).
    void ClickButton(std::size_t index);

protected:
    void Start() override;

private:
    std::string _name;
    bool _active = false;
    std::vector<engine::Handle<ButtonDebugTool>> _buttons;
};

} // namespace qor::Objects::DebugMenu
