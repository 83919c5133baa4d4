/*
 * Builds a debug menu button and gives it its action and text. DefaultTemplate creates the parts
 * and stores the button and the label in the tool's handles. InitializeBtn then works through
 * those handles and skips whichever is unset, so it also serves a template that lacks one.
 */
#include "framework/ui/ButtonDebugTool.h"

#include "framework/core/Qor.h"

#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qor::Objects::DebugMenu
{

void ButtonDebugTool::InitializeBtn(std::function<void()> onClick, const std::string& copy, bool closeMenuOnClick)
{
    if (button)
    {
        // Without this, initialising a button again would keep its old action beside the new one.
        button->onClick.RemoveAllListeners();
        // The menu closes before the action runs, so an action that opens a screen is not covered.
        if (closeMenuOnClick)
            button->onClick.AddListener(&Qor::DebugAPI::ToggleDebugMenu);
        // Calling an empty std::function throws, so one is never registered.
        if (onClick)
            button->onClick.AddListener(std::move(onClick));
    }
    if (btnCopy)
        btnCopy->SetText(copy);
}

engine::Template<ButtonDebugTool> ButtonDebugTool::DefaultTemplate()
{
    return engine::Template<ButtonDebugTool>::WithTransform<engine::ui::RectTransform>(
        "DebugButton", [](engine::Object& root) {
            root.TransformAs<engine::ui::RectTransform>().SetSizeDelta({400, 100});
            root.AddComponent<engine::ui::Image>();
            auto* tool = root.AddComponent<ButtonDebugTool>();
            tool->button = root.AddComponent<engine::ui::Button>();
            engine::Object* copy = engine::Object::Create<engine::ui::RectTransform>("Copy", &root);
            auto& rect = copy->TransformAs<engine::ui::RectTransform>();
            // Anchors on both corners and a zero size delta give the label the button's full size,
            // 400 by 100 here.
            rect.SetAnchors({0, 0}, {1, 1});
            rect.SetSizeDelta({0, 0});
            tool->btnCopy = copy->AddComponent<engine::text::Label>();
        });
}

} // namespace qor::Objects::DebugMenu
