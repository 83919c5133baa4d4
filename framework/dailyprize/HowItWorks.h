#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/time/DateTime.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class Image;
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

class PrizeCountdownTimer;

// The how-it-works panel over the daily prize panel's body: three panels (play, earn, win) whose copy
// names the kind of prize and the drawing time, and a countdown to the drawing.
class HowItWorks final : public engine::Component
{
public:
    engine::Handle<PrizeCountdownTimer> timer;
    engine::Handle<engine::ui::CanvasGroup> canvas;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleGroupRoot;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::text::Label> playCopy;
    engine::Handle<engine::text::Label> earnCopy;
    engine::Handle<engine::text::Label> winCopy;
    engine::Handle<engine::text::Label> footerDynamicLabel;
    engine::Handle<engine::text::Label> nextDrawingLabel;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> timerLabel;
    engine::Handle<engine::Transform> playTransform;
    engine::Handle<engine::Transform> earnTransform;
    engine::Handle<engine::Transform> winTransform;
    engine::Handle<engine::ui::Image> background;
    engine::Handle<engine::ui::Image> backgroundMirror;
    engine::Handle<engine::ui::Image> appIconImage;
    engine::Handle<engine::ui::Image> earnImage;
    engine::Handle<engine::ui::Image> confirmBtnImage;
    engine::Handle<engine::ui::Image> timerPanelImage;
    std::vector<engine::Handle<engine::text::Label>> mainTextGradientLabels;
    std::vector<engine::Handle<engine::ui::Image>> panelHeaderBackgrounds;
    std::vector<engine::Handle<engine::ui::Image>> panelHeaderNumberBackgrounds;
    std::vector<engine::Handle<engine::ui::Image>> panelBackgrounds;

    // Fills the copy's "{PrizeType}" and "{DrawingTime}" and turns the panels edge-on, hidden;
    // `closeCallback` runs after the panel has closed. A prize type out of range is logged as an
    // error and changes nothing.
    void Init(Qor::PrizeType prizeType, engine::DateTime drawingTime, std::function<void()> closeCallback);
    void ShowUi();
    void HideUi();
    void Reskin();

    // "Daily", "Weekly" or "Grand"; none for a value out of range.
    static std::optional<std::string> PrizeWord(Qor::PrizeType prizeType);

protected:
    void Start() override;

private:
    std::function<void()> _closeCallback;
};

} // namespace qor::Objects::Controllers::DailyPrize
