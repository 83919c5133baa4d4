#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace GameObjects
{

// A dismissible tips overlay of the coaching scene. It hides itself when it starts; nothing in the
// game opens it, ShowScreen is there for a scene binding.
class CoachingTipsScreen final : public engine::Component
{
public:
    static constexpr float ShowSeconds = 0.2f;
    static constexpr float HideSeconds = 0.1f;

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> screenAlpha;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::access::AccessibleLabel> headerLabel;

    void ShowScreen();
    void HideScreen();

protected:
    void Start() override;

private:
    void BindClose();

    engine::Tween _fade;
};

} // namespace GameObjects
