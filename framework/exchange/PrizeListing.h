#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <cstdint>

namespace engine
{
class Object;
}
namespace engine::access
{
class AccessibleButton;
class AccessibleLabel;
} // namespace engine::access
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class Image;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects
{

// One prize cell of the token exchange's list (standard, featured or promotion look; the weekly grand
// prize cell adds its carousel to it). The exchange fills it from one giveaway; every reference is
// set by the cell's template, and a template may leave out what its look does not show.
class PrizeListing : public engine::Component
{
public:
    std::int64_t giveawayNumber = 0;
    engine::Handle<engine::ui::RawImage> thumbnail;
    engine::Handle<engine::text::Label> endingTimeLabel;
    engine::Handle<engine::text::Label> prizeTitle;
    engine::Handle<engine::text::Label> prizeValue;
    engine::Handle<engine::text::Label> enterNowInfo;
    engine::Handle<engine::ui::Button> enterBtn;
    engine::Handle<engine::ui::RectTransform> enterBtnTransform;
    // The banner that opens over the enter button when the player may not enter yet.
    engine::Handle<engine::ui::Image> lockedBanner;
    engine::Handle<engine::text::Label> lockedBannerLabel;
    engine::Handle<engine::ui::RectTransform> lockedBannerTransform;
    engine::Handle<engine::access::AccessibleLabel> lockedBannerAccessibleLabel;
    // A tap on the picture closes the locked banner.
    engine::Handle<engine::ui::Button> imageBtn;
    // The reservation ribbon of giveaways kept for VIP levels.
    engine::Handle<engine::Object> vipBanner;
    engine::Handle<engine::ui::Image> vipBannerBackground;
    engine::Handle<engine::text::Label> vipBannerLabel;
    engine::Handle<engine::Object> vipBannerVipIcon;
    engine::Handle<engine::Object> vipBannerVipEliteIcon;
    // What the screen reader says for the cell and its enter button.
    engine::Handle<engine::access::AccessibleLabel> accessibleMainContentLabel;
    engine::Handle<engine::access::AccessibleButton> accessibleBottomButton;
};

} // namespace qor::Objects
