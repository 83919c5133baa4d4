#pragma once

// The least form of the prize cell that the weekly grand prize cell builds on: the references the
// exchange's opening and countdown code touch, under the names of the full cell.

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

// One prize cell of the token exchange's list; every reference is set by the cell's template.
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
