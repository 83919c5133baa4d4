#pragma once

#include "game/speedrounds/DailyChallengeController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <functional>
#include <string>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

class LayeredText;

// The layout the locked and the unlock prompts share: a dialog box scaled in over a blocking
// backdrop, a header, a footer and a button label on two layers each, four mode icons, and a
// screen-reader group whose back gesture presses the close button while the prompt is up.
class SpeedRoundPrompt : public engine::Component
{
public:
    using Mode = Controller::DailyChallengeController::SpeedRoundMode;

    engine::Handle<engine::ui::CanvasGroup> screenCanvasGroup;
    engine::Handle<engine::ui::RectTransform> frame;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> confirmBtn;
    engine::Handle<LayeredText> headerLabel;
    engine::Handle<LayeredText> footerLabel;
    engine::Handle<LayeredText> buttonLabel;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleLabel> headerLabelAda;
    engine::Handle<engine::access::AccessibleLabel> footerLabelAda;

    void HideScreen();
    void ResetScreen();
    // Shows `iconToShow` and hides the other three icons (all four with none).
    void HideAllIconsExcept(engine::Transform* iconToShow);
    bool IsShowing() const;

protected:
    void Start() override { ResetScreen(); }
    void OnDestroy() override;

    // The prompt's four icons: the generic one first, then Word Rush, Crossword Countdown, Mystery Words.
    virtual std::array<engine::Transform*, 4> Icons() const = 0;
    // What the close button (and the back gesture) does.
    virtual void Close() { HideScreen(); }

    // Texts, the icon of `mode`, input blocking, the group, the back gesture and the pop-in.
    void Present(Mode mode, const std::string& header, const std::string& footer, const std::string& spokenFooter,
                 const std::string& button);

private:
    engine::Sequence _animation;
};

} // namespace GameObjects
