/*
 * Creates the buttons of one debug menu group and tracks them by handle. A handle turns empty when
 * its button is destroyed, so Buttons filters the list on each call and ClickButton counts along
 * that filtered result.
 */
#include "framework/ui/DebugMenuGroup.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace qor::Objects::DebugMenu
{

void DebugMenuGroup::Start()
{
    SetActive(true);
}

void DebugMenuGroup::SetActive(bool active)
{
    GetObject().SetActive(active);
    _active = active;
}

void DebugMenuGroup::SetName(const std::string& groupName)
{
    _name = groupName;
    if (headerCopy)
        headerCopy->SetText(groupName);
}

ButtonDebugTool* DebugMenuGroup::CreateButtonTool(std::function<void()> onClick, const std::string& copy,
                                                  bool closeMenuOnClick)
{
    engine::Object* parent = content ? &content->GetObject() : &GetObject();
    // A group without a template of its own falls back to the plain default button.
    const engine::Template<ButtonDebugTool> source = btnTemplate ? btnTemplate : ButtonDebugTool::DefaultTemplate();
    ButtonDebugTool* tool = source.Instantiate(parent);
    if (!tool)
        return nullptr;
    // Instantiating appends the clone as the last child, so buttons keep the order of the calls.
    tool->InitializeBtn(std::move(onClick), copy, closeMenuOnClick);
    // Clears out handles of destroyed buttons before adding the new one, which keeps the order of
    // the rest.
    std::erase_if(_buttons, [](const engine::Handle<ButtonDebugTool>& b) { return !b; });
    _buttons.emplace_back(tool);
    return tool;
}

std::vector<ButtonDebugTool*> DebugMenuGroup::Buttons() const
{
    std::vector<ButtonDebugTool*> live;
    for (const auto& handle : _buttons)
        if (handle)
            live.push_back(handle.Get());
    return live;
}

// The index counts live buttons only: once the first of three is destroyed, 0 presses the former
// second. An index past the end does nothing.
void DebugMenuGroup::ClickButton(std::size_t index)
{
    const auto live = Buttons();
    if (index >= live.size() || !live[index]->button)
        return;
    live[index]->button->Press();
}

} // namespace qor::Objects::DebugMenu
