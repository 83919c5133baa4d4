#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class GridLayoutGroup;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects
{

// One slide-up menu of the exchange footer: a grid of entries over the footer bar, shown and hidden
// by the footer.
class PrizeFooterMenu final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> rectTransform;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::ui::GridLayoutGroup> layoutGroup;
    engine::Handle<engine::ui::Button> closeBtn;
    // The footer bar, for placement.
    engine::Handle<engine::ui::RectTransform> prizeFooterTransform;

    // Slides up and fades in over the footer, takes touches, switches its reader group on and binds
    // its close button to the footer.
    void ShowFooterMenu();
    // The reverse; the close button loses its bindings.
    void HideFooterMenu();
    bool IsShown() const { return _shown; }

protected:
    void Start() override;

private:
    void StopMoving();
    float Lowered() const;
    float Raised() const;

    engine::Handle<engine::access::AccessibleGroupRoot> _accessibleUIGroupRoot;
    bool _shown = false;
};

} // namespace qor::Objects
