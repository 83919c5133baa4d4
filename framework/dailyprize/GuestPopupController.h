#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace qor::Utils
{
class Confetti;
}

namespace qor::Objects::Controllers::DailyPrize
{

// A small popup with confetti that asks a guest to register to claim entries.
class GuestPopupController final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> mainCanvas;
    engine::Handle<engine::access::AccessibleGroupRoot> uiGroupRoot;
    engine::Handle<engine::ui::RectTransform> frameRect;
    engine::Handle<engine::ui::Button> registerBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<Utils::Confetti> backConfetti;
    engine::Handle<Utils::Confetti> frontConfetti;

    // `onRegCallClosePrizeModule` runs before the registration form opens (may be empty).
    void ShowScreen(std::function<void()> onRegCallClosePrizeModule);
    void HideScreen();
    void RegisterBtnClick();

protected:
    void Start() override;
};

} // namespace qor::Objects::Controllers::DailyPrize
