#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Curve.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine
{
class Object;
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
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Image;
class Material;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

// The modal that tells the player the drawing's maximum of entries is reached, over a blur, with the
// footer's entry box lifted above it (its own canvas and raycaster while the popup is up).
class MaxEntriesPopupController final : public engine::Component
{
public:
    static constexpr float BlurAmount = 0.00125f;
    static constexpr std::string_view BlurProperty = "_BlurAmount";
    static constexpr int FooterEntriesSortingOrder = 999;

    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> blockerCanvasGroup;
    engine::Handle<engine::ui::RectTransform> popupSafeAreaTransform;
    engine::Handle<engine::ui::RectTransform> popupPanelContainerTransform;
    engine::Handle<engine::text::Label> entriesTitleLabel;
    engine::Handle<engine::text::Label> entriesTotalLabel;
    engine::Handle<engine::text::Label> mainCopyLabel;
    engine::Handle<engine::ui::Button> topCloseBtn;
    engine::Handle<engine::ui::Button> confirmBtn;
    engine::Handle<engine::ui::Image> blurImage;
    engine::Handle<engine::ui::Image> bgImage;
    engine::Handle<engine::ui::Image> bgTickets;
    engine::Handle<engine::ui::Image> bgRays;
    engine::Handle<engine::ui::Image> headerImage;
    engine::Handle<engine::ui::Image> headerGlow;
    engine::Handle<engine::ui::Image> entriesContainer;
    engine::Handle<engine::ui::Image> entriesContainerTicketIcon;
    engine::Handle<engine::ui::Image> entriesContainerLockIcon;
    engine::Handle<engine::ui::Image> entriesContainerBg;
    engine::Handle<engine::ui::Image> copyContainer;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    // The panel's opening ease; a straight line when none is set.
    std::optional<engine::Curve> popOpen;

    // Raises MaxEntriesOpened and plays the opening.
    void OpenModal();
    // Raises MaxEntriesClosed, then plays the closing.
    void CloseModal();

    const std::shared_ptr<engine::ui::Material>& BlurMaterial() const { return _blurMat; }
    engine::Object* FooterEntries() const;
    void Reskin();

protected:
    void Start() override;

private:
    void KeepAboveFooter();
    void InitTransforms();
    void InitBlur();
    void OpenAnimation();
    void LiftFooterEntries();
    void DropFooterEntries();

    std::shared_ptr<engine::ui::Material> _blurMat;
    engine::Handle<engine::Transform> _footerEntries;
    // What the popup added to the footer's entry box (removed again when it closes).
    engine::Handle<engine::ui::Canvas> _footerCanvas;
    engine::Handle<engine::ui::GraphicRaycaster> _footerRaycaster;
};

} // namespace qor::Objects::Controllers::DailyPrize
