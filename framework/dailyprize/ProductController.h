#pragma once

#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Enum.h"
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
// card to its information overlay.
class ProductController final : public engine::Component
{
public:
    enum class SoundEffects
    {
        ProductInfoSpin = 0
    };
    VOR_ENUM_NAMES_IN_CLASS(SoundEffects, ProductInfoSpin)

    engine::Handle<engine::ui::AspectRatioFitter> productAspectRatio;
    engine::Handle<engine::text::Label> titleLabel;
    engine::Handle<engine::text::Label> productCopyLabel;
    engine::Handle<engine::text::Label> valueBannerLabel;
    engine::Handle<engine::text::Label> prizeDetailValueBannerLabel;
    engine::Handle<engine::text::Label> productValue;
    engine::Handle<engine::text::Label> productValueBg;
    engine::Handle<engine::ui::Image> productOverlay;
    engine::Handle<engine::ui::RawImage> productImage;
    engine::Handle<engine::access::AccessibleGroupRoot> productOverlayGroupRoot;
    engine::Handle<engine::Object> productGameObject;
    engine::Handle<engine::ui::Button> productInfoBackBtn;
    engine::Handle<engine::ui::Button> productInfoBtn;
    engine::Handle<engine::ui::RectTransform> productTitleContainerTransform;
    engine::Handle<engine::ui::RectTransform> productValueContainerTransform;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    // Fills the card from a picture (may be null) and a contest; the info overlay starts closed.
    void Init(const std::shared_ptr<engine::Texture>& texture, const Responses::Contest& prizeData);
    // Scales the overlay, the picture and both containers to `scale` over `duration` (at once for 0),
    // eased by the curve or a straight line.
    engine::Sequence ScaleBanners(float scale, float duration, const engine::Curve* animationCurve = nullptr);
    // Opens the information overlay (its back button closes it) and reports the view.
    void PopProductInfo();
    void HideProductInfo();
    void PlaySoundEffect(SoundEffects value);

    // The value as the banners show it: the part before the first full stop, the whole text without one.
    static std::string WholeValue(const std::string& prizeValue);
};

} // namespace qor::Objects::Controllers::DailyPrize
