#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

#include <memory>
#include <string>

namespace engine
{
class Texture;
namespace text
{
class Label;
}
namespace ui
{
class Button;
class CanvasGroup;
class RawImage;
} // namespace ui
} // namespace engine

namespace qor::Objects::Controllers::HamburgerMenu
{

// The profile page of the hamburger menu: the user's name, rewards level, token counts and the next
// rewards level with the tokens it needs. Filled after each configuration load for registered users
// and opened from the menu's profile button.
class Profile final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::text::Label> nameLabel;
    engine::Handle<engine::text::Label> rewardLabel;
    engine::Handle<engine::text::Label> allTimeTokenAmount;
    engine::Handle<engine::text::Label> availableTokenAmount;
    engine::Handle<engine::text::Label> tokenAllTime;
    engine::Handle<engine::text::Label> tokenBalance;
    engine::Handle<engine::ui::RawImage> nextLevelIcon;
    engine::Handle<engine::text::Label> nextLevelInfo;

    void SetData();
    void ShowProfile();
    void HideProfile();
    void SetAllTimeInfo();
    void SetRedeemInfo();
    // Finds the level after the user's and shows its icon (192x192, else 162x162) and what it needs.
    engine::Task<void> LoadNextLevelTexture();
    // The icon URL of a level name at one size: the key is one percent-encoded path segment.
    static std::string LevelIconUrl(const std::string& levelName, const std::string& size);

protected:
    void Start() override;
};

} // namespace qor::Objects::Controllers::HamburgerMenu
