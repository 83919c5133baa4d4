#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui
namespace GameObjects
{
class BorderedCircle;
class ConfettiController;
class LayeredText;
} // namespace GameObjects

namespace Controller
{

// A three-screen overlay that explains the game: NEXT leads on (GOT IT! on the last screen), the
// back button closes it at any time. Created for one showing; closing destroys it.
class HowItWorksController final : public engine::Component
{
public:
    using ClipPtr = std::shared_ptr<engine::audio::AudioClip>;

    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::ui::Button> backToLobbyBtn;
    engine::Handle<engine::ui::Button> nextScreenBtn;
    engine::Handle<GameObjects::LayeredText> nextScreenBtnLabel;
    std::vector<engine::Handle<GameObjects::BorderedCircle>> progressCircles;
    engine::Handle<engine::ui::CanvasGroup> hiw1;
    engine::Handle<engine::ui::CanvasGroup> hiw2;
    engine::Handle<engine::ui::CanvasGroup> hiw3;
    engine::Handle<GameObjects::ConfettiController> hiw1Confetti;
    engine::Handle<GameObjects::ConfettiController> hiw2StarConfetti;
    engine::Handle<GameObjects::ConfettiController> hiw2CoinConfetti;
    engine::Handle<GameObjects::ConfettiController> hiw3Confetti;
    std::vector<ClipPtr> audioClips;

    // Colours of the circle that marks the current screen.
    static constexpr engine::Color CurrentCircleBgColor{0.96f, 0.63f, 0.1f, 1};
    static constexpr engine::Color CurrentCircleBorderColor{1, 0.99f, 0.03f, 1};

    // Resets the three screens and shows the first.
    void Init();
    void ResetAllScreens();
    void ShowScreen1();
    void ShowScreen2();
    void ShowScreen3();
    // The circle at the index shows as current, the others as not (an index outside the list marks none).
    void SetProgressCircle(int circleIndex);
    void EndHowItWorks();

    int CurrentScreen() const { return _current; }

private:
    void ShowScreen(engine::ui::CanvasGroup* screen);
    // Fades the shown screen out (0.1 s), then the next one in (0.2 s).
    void SwitchScreen(engine::ui::CanvasGroup* from, engine::ui::CanvasGroup* to);
    void PlaySound(const std::string& name);
    void SetNextAction(std::function<void()> action);

    int _current = 0;
    bool _ending = false;
};

} // namespace Controller
