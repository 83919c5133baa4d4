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

// One prize cell of the exchange's list: its picture, texts and enter button, the banner that opens
// over it when the player does not meet the giveaway's rewards-level or VIP requirement, and the VIP
// reservation banner. The list fills it; the exchange opens and closes the locked banner.
//
// Only the references: the list's redraw builds and fills the cells.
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
    // The banner over the cell when a requirement is not met (height 0 while closed).
    engine::Handle<engine::ui::Image> lockedBanner;
    engine::Handle<engine::text::Label> lockedBannerLabel;
    engine::Handle<engine::ui::RectTransform> lockedBannerTransform;
    engine::Handle<engine::access::AccessibleLabel> lockedBannerAccessibleLabel;
    engine::Handle<engine::ui::Button> imageBtn;
    engine::Handle<engine::Object> vipBanner;
    engine::Handle<engine::ui::Image> vipBannerBackground;
    engine::Handle<engine::text::Label> vipBannerLabel;
    engine::Handle<engine::Object> vipBannerVipIcon;
    engine::Handle<engine::Object> vipBannerVipEliteIcon;
    engine::Handle<engine::access::AccessibleLabel> accessibleMainContentLabel;
    engine::Handle<engine::access::AccessibleButton> accessibleBottomButton;
};

} // namespace qor::Objects
