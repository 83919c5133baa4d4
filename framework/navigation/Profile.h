#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>

namespace engine
{
class Object;
class Texture;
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
} // namespace ui
} // namespace engine

namespace qor::Objects::Controllers::HamburgerMenu
{

// The profile page of the hamburger menu: the user's name, rewards level with its icon and colour,
// VIP badge, token counts and the next rewards level with the tokens it needs. Two small popups
// explain the two counts; the available-tokens popup leads to the token exchange. Filled after each
// configuration load for registered users and opened from the menu's profile button.
class Profile final : public engine::Component
{
public:
    static constexpr float kPanelFadeSeconds = 0.25f;
    static constexpr float kBlockerFadeSeconds = 0.25f;
    static constexpr float kPopupShowSeconds = 0.25f;
    static constexpr float kPopupHideSeconds = 0.1f;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> uiGroupRoot;
    engine::Handle<engine::ui::RawImage> rewardIconImage;
    engine::Handle<engine::text::Label> rewardLabel;
    engine::Handle<engine::text::Label> nameLabel;
    // Badges: a tinted disc with the initials for non-VIP players, a tinted star for STAR and
    // SUPERSTAR, and the two VIP pictures.
    engine::Handle<engine::Object> playerIcon;
    engine::Handle<engine::ui::Image> playerIconImage;
    engine::Handle<engine::text::Label> playerLabel;
    engine::Handle<engine::Object> starIcon;
    engine::Handle<engine::ui::Image> starIconImage;
    engine::Handle<engine::text::Label> starLabel;
    engine::Handle<engine::ui::Image> vipIcon;
    engine::Handle<engine::ui::Image> vipEliteIcon;
    engine::Handle<engine::text::Label> playerStatusLabel;
    engine::Handle<engine::text::Label> allTimeTokenAmount;
    engine::Handle<engine::Object> allTimeTokenLabels;
    engine::Handle<engine::ui::Button> allTimeTokenBtn;
    engine::Handle<engine::text::Label> availableTokenAmount;
    engine::Handle<engine::Object> availableTokenLabels;
    engine::Handle<engine::ui::Button> availableTokenBtn;
    // The dimming behind a popup; a tap on it closes the popup.
    engine::Handle<engine::ui::CanvasGroup> blockerCanvasGroup;
    engine::Handle<engine::ui::Button> blockerCanvasBtn;
    engine::Handle<engine::ui::Button> backBtn;
    // Opens the manage-account page in the browser; kept hidden.
    engine::Handle<engine::ui::Button> accountManagement;
    engine::Handle<engine::ui::CanvasGroup> allTimePopupCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> allTimePopupUIGroupRoot;
    engine::Handle<engine::text::Label> tokenAllTime;
    engine::Handle<engine::ui::Button> allTimeCloseBtn;
    engine::Handle<engine::ui::RawImage> currentLevelIcon;
    engine::Handle<engine::text::Label> currentLevelName;
    engine::Handle<engine::ui::RawImage> nextLevelIcon;
    engine::Handle<engine::text::Label> nextLevelInfo;
    engine::Handle<engine::ui::CanvasGroup> redeemPopupCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> redeemPopupUIGroupRoot;
    engine::Handle<engine::text::Label> tokenBalance;
    engine::Handle<engine::ui::Button> redeemBtn;
    engine::Handle<engine::ui::Button> redeemCloseBtn;

    // Fills the panel from the current user and the bar's level data.
    void SetData();
    // Fades the panel in and starts loading the next level's icon.
    void ShowProfile();
    void HideProfile();
    void ShowAllTimePopup();
    void ShowAvailablePopup();
    // Closes both popups and the blocker.
    void HidePopup();
    // The redeem button: the token exchange, then the popup and the panel closed.
    void OpenRedemptionCenter();
    void SetAllTimeInfo();
    void SetRedeemInfo();
    // Finds the level after the user's and shows its icon (192x192, else 162x162) and what it needs.
    engine::Task<void> LoadNextLevelTexture();
    // The icon URL of a level name at one size: the key is one percent-encoded path segment.
    static std::string LevelIconUrl(const std::string& levelName, const std::string& size);

    // A plain panel: header with the badge, name and level, the two counts, the next level, the
    // blocker and the two popups, all hidden.
    static engine::Template<Profile> DefaultTemplate();
    // Builds the panel into `root` (a user-interface object); returns it.
    static Profile* Build(engine::Object& root);

protected:
    void Start() override;

private:
    void ShowPopup(const engine::Handle<engine::Object>& tapped, const engine::Handle<engine::ui::CanvasGroup>& popup,
                   const engine::Handle<engine::access::AccessibleGroupRoot>& reader);

    engine::TaskHandle _nextLevelTask;
};

} // namespace qor::Objects::Controllers::HamburgerMenu
