#pragma once

#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Object;
class Texture;
class Transform;
} // namespace engine
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::audio
{
class AudioClip;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class AspectRatioFitter;
class Button;
class Image;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

// A prize card: a contest's picture, name, detail, value banners and an info button that flips the
// card to its information overlay (a back button flips it back). Opening the prize panel pulses the
// card's value.
class ProductController final : public engine::Component
{
public:
    enum class SoundEffects
    {
        ProductInfoSpin = 0
    };
    VOR_ENUM_NAMES_IN_CLASS(SoundEffects, ProductInfoSpin)

    // The font material property the value pulse changes.
    static constexpr const char* OutlineColor = "_OutlineColor";
    // The outline colour at the height of the pulse.
    static constexpr engine::Color AttractGlowColor{1, 1, 0.652f, 1};
    // Each half of a flip (to edge-on, and back to face-on).
    static constexpr float FlipHalfDuration = 0.16f;
    // Each half of the value pulse (up, and back).
    static constexpr float AttractHalfDuration = 0.35f;
    static constexpr float AttractScale = 1.5f;

    engine::Handle<engine::ui::RawImage> productImage;
    engine::Handle<engine::ui::AspectRatioFitter> productAspectRatio;
    engine::Handle<engine::ui::Image> productImageMask;
    engine::Handle<engine::text::Label> titleLabel;
    engine::Handle<engine::text::Label> productCopyLabel;
    engine::Handle<engine::text::Label> productValue;
    engine::Handle<engine::text::Label> productValueBg;
    engine::Handle<engine::text::Label> valueBannerLabel;
    engine::Handle<engine::text::Label> prizeDetailValueBannerLabel;
    // Captions whose fonts only the skin sets.
    engine::Handle<engine::text::Label> valueBannerOverlayLabel;
    engine::Handle<engine::text::Label> takeTheCashLabel;
    engine::Handle<engine::text::Label> takeTheCashOverlayLabel;
    engine::Handle<engine::text::Label> prizeDetailLabel;
    engine::Handle<engine::ui::Image> outerBorder;
    engine::Handle<engine::ui::Image> innerBorder;
    engine::Handle<engine::ui::Image> productTitleBg;
    engine::Handle<engine::ui::Button> productInfoBtn;
    engine::Handle<engine::ui::Image> productInfoBtnImage;
    engine::Handle<engine::ui::Button> productInfoBackBtn;
    engine::Handle<engine::ui::Image> productInfoBackBtnImage;
    engine::Handle<engine::ui::Image> productOverlay;
    engine::Handle<engine::access::AccessibleGroupRoot> productOverlayGroupRoot;
    // The card's panel and its value block turn edge-on during a flip; the value block also pulses.
    engine::Handle<engine::ui::RectTransform> panelTransform;
    engine::Handle<engine::ui::RectTransform> productValueContainerTransform;
    engine::Handle<engine::ui::RectTransform> productTitleContainerTransform;
    // The picture block.
    engine::Handle<engine::Object> productGameObject;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    // Applies the card's skin (the settings' productControllerSkin, else the default skin): the
    // borders on or off, the fonts of the texts and the pictures of the borders, the title's
    // background, both buttons and the picture's mask.
    void Reskin();

    // Fills the card from a picture (may be null) and a contest; the info overlay starts closed.
    void Init(const std::shared_ptr<engine::Texture>& texture, const Responses::Contest& prizeData);
    // Scales the overlay, the picture and both containers to `scale` over `duration` (at once for 0),
    // eased by the curve or a straight line.
    engine::Sequence ScaleBanners(float scale, float duration, const engine::Curve* animationCurve = nullptr);
    // Reports the view and flips the card to its information overlay: the panel and the value block
    // turn edge-on, the overlay appears, and they turn back. The back button then flips it back.
    void PopProductInfo();
    // Flips the card back to its front; the back button goes away at once.
    void HideProductInfo();
    // Whether the overlay is open or opening (PopProductInfo without a HideProductInfo since).
    bool IsShowingInfo() const { return _showingInfo; }
    // The value pulse: the value block swells and shrinks back while the outline colour of the
    // background value's font material (shared by every text of that material) glows and returns
    // to the colour it had when the sequence was built.
    engine::Sequence AttractAnimation();
    void PlaySoundEffect(SoundEffects value);

    // The value as the banners show it: the part before the first full stop, the whole text without one.
    static std::string WholeValue(const std::string& prizeValue);

protected:
    void Start() override;

private:
    // Turns the panel and the value block edge-on by `edgeAngle` about the vertical axis and back,
    // showing or hiding the overlay halfway; a flip under way is cut short.
    void Flip(float edgeAngle, bool showOverlay);
    void SetOverlayShown(bool shown);

    engine::Sequence _flip;
    bool _showingInfo = false;
};

} // namespace qor::Objects::Controllers::DailyPrize
