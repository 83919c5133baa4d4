#pragma once

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Texture;
class Transform;
namespace access
{
class AccessibleGroupRoot;
}
namespace text
{
class Label;
}
namespace ui
{
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
} // namespace ui
} // namespace engine

namespace qor::Responses
{
struct GetAppServicesConfigResponse;
}

namespace qor::Objects
{

// The framework's own explanation shown before the system asks for permission to track: one of the
// remote configuration's variants (art, copy, where the two buttons sit and their colours). It loads
// the variant, shows it, reports the tap through the two callbacks and counts dismissals. A variant
// that does not exist counts as agreed (the confirm callback runs at once); a load that has not ended
// after 8 seconds hides the popup without a callback.
//
// While shown, the frame sits under the hamburger menu's parent and blocks the screens below.
class TransparencyPopup final : public engine::Component
{
public:
    enum class ButtonLocations
    {
        none,
        top,
        left,
        right,
        bottom
    };
    VOR_ENUM_NAMES_IN_CLASS(ButtonLocations, none, top, left, right, bottom)

    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kTimeoutSeconds = 8.0f;
    static constexpr float RotationInterval = 0.05f;
    static constexpr float RotationAngle = 15.0f;

    std::function<void()> confirmBtnClick;
    std::function<void()> cancelBtnClick;
    engine::Handle<engine::ui::CanvasGroup> canvas;
    engine::Handle<engine::ui::CanvasGroup> contentCanvas;
    engine::Handle<engine::ui::RectTransform> loadingIcon;
    engine::Handle<engine::ui::Button> topBtn;
    engine::Handle<engine::ui::Image> topBtnImage;
    engine::Handle<engine::text::Label> topBtnLabel;
    engine::Handle<engine::ui::Button> leftBtn;
    engine::Handle<engine::ui::Image> leftBtnImage;
    engine::Handle<engine::text::Label> leftBtnLabel;
    engine::Handle<engine::ui::Button> rightBtn;
    engine::Handle<engine::ui::Image> rightBtnImage;
    engine::Handle<engine::text::Label> rightBtnLabel;
    engine::Handle<engine::ui::Button> bottomBtn;
    engine::Handle<engine::ui::Image> bottomBtnImage;
    engine::Handle<engine::text::Label> bottomBtnLabel;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::RawImage> closeBtnImage;
    engine::Handle<engine::ui::RawImage> bgImage;
    engine::Handle<engine::ui::Button> moreInfoBtn;
    engine::Handle<engine::ui::CanvasGroup> moreInfoBgCanvas;
    engine::Handle<engine::ui::RawImage> moreInfoBgImage;
    engine::Handle<engine::text::Label> moreInfoLabel;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> bannerLabel;

    // Starts loading the named variant and schedules the time-out.
    void LoadPopup(const std::string& variantName);
    // Stops a load that is still running and hides everything; no callback runs.
    void PopupTimeout();
    void Show();
    void Hide();
    void ShowContent();
    void HideContent();
    void MoreInfo();
    void LessInfo();
    void ConfirmBtnEvent();
    void CancelBtnEvent();
    void CloseBtnEvent();
    // One more pre-prompt dismissed on this install (stored at once).
    static void IncrementOfferCount();

    bool IsLoading() const;
    const std::string& CurrentVariantBgPath() const { return _currentVariantBgPath; }

    // The popup's own layout: frame, spinner, content with art, header and banner, four button
    // places, the close cross and the more-info toggle.
    static engine::Template<TransparencyPopup> DefaultTemplate();

protected:
    void Start() override;
    void Update() override;

private:
    struct Place
    {
        engine::ui::Button* button = nullptr;
        engine::ui::Image* image = nullptr;
        engine::text::Label* label = nullptr;
    };

    engine::Task<void> LoadVariant(std::string variantName);
    // The buttons of a location; nothing for none and for a text that names no location.
    Place PlaceAt(ButtonLocations location) const;
    void SetButtonArt(ButtonLocations location, const std::shared_ptr<engine::Texture>& texture);
    void SetUpButton(ButtonLocations location, void (TransparencyPopup::*handler)(), const std::string& copy,
                     engine::Color color);
    void Dismiss(const char* option);
    engine::Object& Frame() const;

    engine::TaskHandle _popupCoroutine;
    engine::Handle<engine::access::AccessibleGroupRoot> _transparencyUIGroupRoot;
    double _startTime = 0;
    engine::Handle<engine::Transform> _uninavTransform;
    std::string _currentVariantBgPath;
    std::shared_ptr<engine::Texture> _confirmButtonTexture;
    std::shared_ptr<engine::Texture> _cancelButtonTexture;
};

} // namespace qor::Objects
