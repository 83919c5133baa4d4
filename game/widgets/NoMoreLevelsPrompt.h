#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// The out-of-levels notice: with no current level it asks the player to come back tomorrow ("ok"
// hides it, then runs the caller's callback); otherwise it asks for a restart and quits the app.
// It lives in its scene and is reused for every show.
class NoMoreLevelsPrompt final : public engine::Component
{
public:
    static constexpr const char* NoLevelsText = "Check back tomorrow for more levels!";
    static constexpr const char* RebootText = "please reboot the app to refresh for today's levels.";

    engine::Handle<engine::ui::CanvasGroup> screenCanvasGroup;
    engine::Handle<engine::ui::RectTransform> frame;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> confirmBtn;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> headerLabelBg;
    engine::Handle<engine::text::Label> buttonLabel;
    engine::Handle<engine::text::Label> buttonLabelBg;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleLabel> messageLabelAda;

    void ShowScreen(std::function<void()> callback = {});
    void HideScreen();
    void ResetScreen();
    static void QuitApp();

protected:
    void Start() override { ResetScreen(); }

private:
    void SetTexts(const char* header, const char* caption);
};

} // namespace GameObjects
