#pragma once

#include "framework/core/Qor.h"
#include "framework/records/GetFeatureResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>

namespace engine
{
class Texture;
}
namespace engine::ui
{
struct Texture;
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
class Image;
class RawImage;
class RectTransform;
} // namespace engine::ui
namespace qor::Responses
{
struct PrizeData;
}

namespace qor::UninavDropdowns
{

// Replaces every handler of the button's tap with `onClick` (nothing without a button).
void SetOnlyHandler(const engine::Handle<engine::ui::Button>& button, Qor::Action onClick);

// The common base of the navigation bar's dropdown panels: a panel slides down from (0, h) above
// its place to (0, 0), h being its own height.
class UninavDropdown : public engine::Component
{
public:
    static constexpr float SlideSeconds = 0.75f;

    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    engine::Handle<engine::ui::RectTransform> rectTransform;

    // Start the slide; the caller attaches its end-of-slide step to the returned sequence.
    engine::Sequence OpenDropdown();
    engine::Sequence CloseDropdown();
    void EnableAccessibility();
    void DisableAccessibility();
};

class LevelDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::RawImage> icon;
    engine::Handle<engine::ui::Image> footer;
    engine::Handle<engine::text::Label> levelName;
    engine::Handle<engine::text::Label> levelRange;
    engine::Handle<engine::text::Label> levelMessage;
    engine::Handle<engine::ui::Button> learnMoreButton;
    void SetLearnMoreButton(Qor::Action onClick) { SetOnlyHandler(learnMoreButton, std::move(onClick)); }
};

class LevelUpDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::RawImage> icon;
    engine::Handle<engine::ui::Image> footer;
    engine::Handle<engine::text::Label> header;
    engine::Handle<engine::text::Label> message;
    engine::Handle<engine::ui::Button> playNowButton;
    void SetPlayNowButton(Qor::Action onClick) { SetOnlyHandler(playNowButton, std::move(onClick)); }
};

class WelcomeTokensDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::text::Label> tokenAmount;
    engine::Handle<engine::text::Label> description;
};

class TokensDropdown final : public UninavDropdown
{
public:
    engine::Handle<engine::ui::Image> footer;
    // All-time tokens.
    engine::Handle<engine::text::Label> tokenAmount;
    engine::Handle<engine::ui::Button> redeemButton;
    void SetRedeemButton(Qor::Action onClick) { SetOnlyHandler(redeemButton, std::move(onClick)); }
};

class PrizeDropdown final : public UninavDropdown
{
public:
    static constexpr std::size_t MaxDescriptionLength = 100;

    engine::Handle<engine::ui::Image> footer;
    // The token balance.
    engine::Handle<engine::text::Label> amount;
    engine::Handle<engine::text::Label> prizeTitle;
    engine::Handle<engine::text::Label> prizeDescription;
    engine::Handle<engine::text::Label> prizeEnterAmount;
    engine::Handle<engine::text::Label> prizeTimeframeCopy;
    engine::Handle<engine::ui::RawImage> prizeImage;
    engine::Handle<engine::ui::Button> prizeButton;
    engine::Handle<engine::ui::Button> prizeRedeemButton;
    void SetPrizeButton(Qor::Action onClick) { SetOnlyHandler(prizeButton, std::move(onClick)); }
    void SetRedeemButton(Qor::Action onClick) { SetOnlyHandler(prizeRedeemButton, std::move(onClick)); }

    // Description, award date, entry cost, title and picture of the featured prize.
    engine::Task<void> InitializePrize(Responses::PrizeData data);
    // Downloads the picture (renewed once a day) and shows it; a failed download clears it.
    engine::Task<void> InitializePrizeImage(std::string imageString);
    void SetPrizeDescription(const std::string& description);
    static std::string GetDaySuffix(int day);

private:
    std::shared_ptr<engine::Texture> _prizeTexture;
};

class VipDropdown final : public UninavDropdown
{
public:
    static constexpr std::size_t MaxHeaderLength = 10;

    engine::Handle<engine::ui::Image> playerIconInnerBg;
    engine::Handle<engine::ui::Image> starIconInnerBg;
    engine::Handle<engine::text::Label> playerIconLabel;
    engine::Handle<engine::text::Label> starIconLabel;
    engine::Handle<engine::text::Label> vipMessage;
    engine::Handle<engine::ui::Image> vipBadgeRingBg;
    // A radial fill.
    engine::Handle<engine::ui::Image> vipBadgeRing;
    engine::Handle<engine::text::Label> vipBadgeRingPercent;
    engine::Handle<engine::ui::Image> vipEliteIcon;
    engine::Handle<engine::ui::Image> vipIcon;
    engine::Handle<engine::ui::RectTransform> playerIcon;
    engine::Handle<engine::ui::RectTransform> starIcon;
    engine::Handle<engine::ui::Button> vipHelpButton;
    engine::Handle<engine::ui::Button> vipCloseButton;
    void SetHelpButton(Qor::Action onClick) { SetOnlyHandler(vipHelpButton, std::move(onClick)); }
    void SetCloseButton(Qor::Action onClick) { SetOnlyHandler(vipCloseButton, std::move(onClick)); }

    // The badge's icon and, for a progress above 0, the ring.
    void InitFromResponse(int badge, int progress);
    void ShowBadgeRing(int progress);
    void SetMessage(const Responses::GetFeatureResponse::VipStatusData& response);
    void SetIconLabels(const std::string& text);
};

// The VIP button on the bar: its icon shows the user's badge, and it sets the user's VIP level.
class VipDropdownButton final : public engine::Component
{
public:
    engine::Handle<engine::ui::Button> vipBtn;
    engine::Handle<engine::ui::Image> vipBtnBg;
    engine::Handle<engine::ui::Image> btnVipIcon;
    engine::Handle<engine::ui::Image> btnVipEliteIcon;
    engine::Handle<engine::ui::RectTransform> btnPlayerIcon;
    engine::Handle<engine::ui::Image> btnPlayerIconInnerBg;
    engine::Handle<engine::text::Label> btnPlayerIconLabel;
    engine::Handle<engine::ui::RectTransform> btnStarIcon;
    engine::Handle<engine::ui::Image> btnStarIconInnerBg;
    engine::Handle<engine::text::Label> btnStarIconLabel;

    void InitFromResponse(int badgeType);
};

} // namespace qor::UninavDropdowns
