#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/text/FontAsset.h"

#include <memory>
#include <string>

namespace engine::access
{
class AccessibleButton;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class Image;
class RectTransform;
}
namespace Controller
{
class LetterContainerController;
}

namespace GameObjects
{

// One letter on the wheel's circle. Its touch area forwards the finger's down, enter and up here; in
// screen-reader mode a button on the letter takes taps instead (UserAction).
class UserLetter final : public engine::Component
{
public:
    // --- set in the scene (the template) -------------------------------------------------------
    engine::ui::RectTransform* frame = nullptr;
    engine::ui::Image* letterBg = nullptr;
    engine::text::Label* label = nullptr;
    std::shared_ptr<const engine::text::FontAsset> selectedLabelFont;
    engine::Color bgColor = engine::Color::White();

    // Places the letter on the circle: letter 0 at the top, further letters clockwise at
    // letterAngle degrees, (containerRadius - letterDiameter / 2) * 0.9 from the centre.
    UserLetter* Init(Controller::LetterContainerController* parent, const std::string& letter,
                     double containerRadius, double letterAngle, double letterDiameter, int adaTraversalOrder);

    void OnPointerDown();
    void OnPointerEnter();
    void OnPointerUp();
    // A tap on the letter's button in screen-reader mode.
    void UserAction();

    void BgColorOn();
    void BgColorOff();
    std::string GetValue() const;
    engine::Vector3 GetPosition() const;
    // Moves the frame to a local position over 0.5 s (the tween library's default ease).
    void SetShufflePosition(engine::Vector3 newPos);
    void SetAdaTraversalOrder(int traversalOrder);
    int GetTraversalOrder() const;

    bool LetterActive() const { return _letterActive; }
    engine::access::AccessibleButton* AdaButton() const { return _buttonAda.Get(); }
    engine::ui::Button* TapButton() const { return _button.Get(); }

protected:
    void OnDestroy() override;

private:
    engine::Vector3 FramePosition() const;

    Controller::LetterContainerController* _parentController = nullptr;
    std::shared_ptr<const engine::text::FontAsset> _originalLabelFont;
    bool _letterActive = false;
    engine::Handle<engine::ui::Button> _button;
    engine::Handle<engine::access::AccessibleButton> _buttonAda;
};

} // namespace GameObjects
