#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <string>

namespace engine::access
{
class AccessibleElement;
class AccessibleGroupRoot;
} // namespace engine::access
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class ConfettiController;
class LayeredText;
} // namespace GameObjects

namespace Controller
{

// A prompt of the Framework scene with one accept and one decline button (the registration upsell).
// Accept and decline only run the actions they were given; the prompt stays up until the next
// ResetScreen (the framework host resets it whenever a user has loaded).
class PopupPrompt final : public engine::Component
{
public:
    using Action = std::function<void()>;

    static constexpr const char* DefaultButtonText = "ACCEPT";
    static constexpr float SubHeaderShift = 150.0f;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> screenCanvasGroup;
    engine::Handle<GameObjects::ConfettiController> confetti;
    engine::Handle<engine::ui::RectTransform> frame;
    engine::Handle<GameObjects::LayeredText> header;
    engine::Handle<GameObjects::LayeredText> subHeader;
    engine::Handle<GameObjects::LayeredText> message;
    engine::Handle<GameObjects::LayeredText> footer;
    engine::Handle<GameObjects::LayeredText> buttonLabel;
    engine::Handle<engine::ui::Button> declineBtn;
    engine::Handle<engine::ui::Button> acceptBtn;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleElement> headerLabelAda;

    void Init(Action accept, Action decline, const std::string& btnText, const std::string& headerText,
              const std::string& subHeaderText, const std::string& messageText, const std::string& footerText);
    void ResetScreen();
    void SetLabels(const std::string& btnText, const std::string& headerText, const std::string& subHeaderText,
                   const std::string& messageText, const std::string& footerText);
    void ShowScreen();
    void Accept();
    void Decline();

    // Up (or fading in) since the last ShowScreen, down since the last ResetScreen.
    bool IsShown() const { return _shown; }

protected:
    void Start() override;

private:
    // An empty text destroys the label (for good); otherwise the label gets the text.
    static bool ApplyLabel(engine::Handle<GameObjects::LayeredText>& label, const std::string& text);

    Action _accept;
    Action _decline;
    std::string _btnDefaultText = DefaultButtonText;
    engine::Sequence _showSequence;
    bool _shown = false;
};

} // namespace Controller
