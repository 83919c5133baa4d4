#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace GameObjects
{

class ConfettiController;
class LayeredText;

// A registration-complete popup with a play-now button. Play-now runs the caller's action and
// leaves the popup where it is.
class RegCompletePopup final : public engine::Component
{
public:
    static constexpr const char* MessageDefaultText = "NOW YOU ARE READY\nTO GET IN THE GAME!";
    static constexpr const char* BtnDefaultText = "PLAY NOW";

    engine::Handle<engine::ui::CanvasGroup> screenCanvasGroup;
    engine::Handle<ConfettiController> confetti;
    engine::Handle<LayeredText> message;
    engine::Handle<engine::ui::Button> playNowBtn;
    engine::Handle<LayeredText> buttonLabel;

    // Keeps the action, fills the labels (empty texts take the defaults) and shows the popup.
    void Init(std::function<void()> playNowPath, const std::string& btnText, const std::string& messageText);
    void ResetScreen();
    void SetLabels(const std::string& btnText, const std::string& messageText);
    void ShowScreen();
    // Logs "Play Now" and runs the stored action when there is one.
    void PlayNow();

private:
    std::function<void()> _playNowPath;
    std::string _messageDefaultText = MessageDefaultText;
    std::string _btnDefaultText = BtnDefaultText;
};

} // namespace GameObjects
