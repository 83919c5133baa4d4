#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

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

namespace qor::Objects::Controllers::Registration
{

// The account flow's error popup: a message, a close button and an optional action button that
// runs its action and then fades the popup out.
class PopupErrorController final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::Image> errorFrame;
    engine::Handle<engine::text::Label> errorMessage;
    engine::Handle<engine::ui::Button> actionBtn;
    engine::Handle<engine::text::Label> actionBtnLabel;
    engine::Handle<engine::ui::Button> closeBtn;

    void SetErrorMessage(const std::string& message);
    void ClearActionBtn();
    void SetActionBtn(std::function<void()> callback, const std::string& label);
    void PopupError();
    void PopoutError();

protected:
    void Start() override;
};

} // namespace qor::Objects::Controllers::Registration
