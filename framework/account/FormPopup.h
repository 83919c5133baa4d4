#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine
{
class Transform;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace qor::Objects::Controllers::Registration
{

// What the blocked-account and invalid-e-mail popups share: a screen that fades in and a frame that
// scales in from 0, closed by the x button; closing scales and fades out and destroys the popup.
class FormPopup : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::Transform> popupFrame;
    engine::Handle<engine::ui::Button> xBtn;

    void ClosePopup();

protected:
    // Binds the x button to ClosePopup and sets the frame's scale to 0.
    void Start() override;
    // The opening sequence: taps blocked, fade to 1 over 0.1 s, then the frame scales to 1.
    void Open();

private:
    bool _closing = false;
};

} // namespace qor::Objects::Controllers::Registration
