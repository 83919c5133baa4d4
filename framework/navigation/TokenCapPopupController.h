#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <string>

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
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::UniNav
{

// The notice for users at the token cap: their balance, a configured message and the offers to
// sign in or register. While shown it draws in a layer of its own above every other layer on
// screen; hidden, it has no layer and draws in its parent's.
class TokenCapPopupController final : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.1f;
    static constexpr float ScaleSeconds = 0.25f;

    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::ui::RectTransform> popupRect;
    engine::Handle<engine::text::Label> tokenBalance;
    engine::Handle<engine::text::Label> message;
    engine::Handle<engine::ui::Button> xBtn;
    engine::Handle<engine::ui::Button> noBtn;
    engine::Handle<engine::ui::Button> signInBtn;
    engine::Handle<engine::ui::Button> registerBtn;

    // Opens the popup on its own top layer with the current balance and the configured message
    // (a balance of 0 and the default message while no user or configuration is loaded).
    void Init();
    // Shrinks the card, then hides.
    void CloseScreen();
    // Hidden at once, its layer removed.
    void HideScreen();
    void SignInBtn();
    void Register();

    // The popup's own layer while shown, else null.
    engine::ui::Canvas* Layer() const { return _canvas.Get(); }
    bool Shown() const { return _canvas.Get() != nullptr; }

    // A plain popup: a dimmed full-screen group with a card holding the two texts and four buttons.
    static engine::Template<TokenCapPopupController> DefaultTemplate();

protected:
    void Awake() override;
    void Start() override;

private:
    void SetReaderGroup(bool enabled);

    engine::Handle<engine::access::AccessibleGroupRoot> _accessibleUIGroupRoot;
    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Handle<engine::ui::GraphicRaycaster> _raycaster;
};

} // namespace qor::Objects::Controllers::UniNav
