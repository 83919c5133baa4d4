#pragma once

#include "framework/ads/AdManager.h"
#include "framework/core/Qor.h"
#include "framework/navigation/HamburgerItem.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
namespace access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace access
namespace text
{
class Label;
}
namespace ui
{
class Button;
class RectTransform;
} // namespace ui
} // namespace engine

namespace qor
{

namespace Utils
{
class AccessibleScrollView;
}

namespace Objects::Controllers
{
class AudioHolder;
namespace HamburgerMenu
{
class Profile;
}
} // namespace Objects::Controllers

// The slide-in side menu: a header block for the user (name, or the create-profile upsell for
// guests), the framework's header rows, the game's rows, the footer rows and the version row. Rows
// are shown by the current user's state; a hidden gesture (ten quick taps on the version row) adds
// two tester rows outside Prod.
class HamburgerMenu final : public engine::Component
{
public:
    using UserStates = Qor::HamburgerMenuItemUserState;
    using ItemList = std::vector<HamburgerItem*>;

    static constexpr float kSlideSeconds = 0.75f;
    static constexpr float kParkedX = -1600.0f;

    static inline HamburgerMenu* Instance = nullptr;
    static inline bool IsInitialized = false;
    // The menu object's parent, recorded at start-up; overlays that must cover the menu go there.
    static inline engine::Handle<engine::Transform> ParentTransform;
    // Every row ever added, in order of adding.
    static inline ItemList MenuItems;
    static inline ItemList HeaderItems;
    static inline ItemList AppItems;
    static inline ItemList FooterItems;

    // Scene references; all optional.
    engine::Handle<engine::ui::RectTransform> hamburgerMenu;
    engine::Handle<engine::access::AccessibleGroupRoot> hamburgerMenuUIGroupRoot;
    engine::Handle<engine::Transform> menuContent;
    engine::Handle<engine::text::Label> nameLabel;
    engine::Handle<engine::text::Label> guestNameLabel;
    engine::Handle<engine::Transform> buildNoItem;
    engine::Handle<engine::text::Label> buildNoLabel;
    engine::Handle<engine::ui::Button> buildNoBtn;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> blockerBtn;
    engine::Handle<engine::ui::Button> profileBtn;
    engine::Handle<engine::ui::Button> createProfileBtn;
    engine::Handle<Objects::Controllers::AudioHolder> audioHolder;
    engine::Handle<Objects::Controllers::HamburgerMenu::Profile> profile;
    engine::Handle<engine::Transform> userData;
    engine::Handle<engine::Transform> guestData;
    engine::Handle<engine::text::Label> tokenUpsellLabel;
    // Reads the upsell copy; enabled only while there is copy to read.
    engine::Handle<engine::access::AccessibleLabel> tokenUpsellAccessibleLabel;
    // Keeps the focused row in view; refreshed after every reordering.
    engine::Handle<Utils::AccessibleScrollView> accessibleScrollView;
    // The row template.
    engine::Template<HamburgerItem> hamburgerItem = HamburgerItem::DefaultTemplate();

    // A game row, added to AppItems.
    HamburgerItem* AddItem(const std::string& copy, bool closeMenuOnClick, Qor::Action loggedInMethod,
                           Qor::Action loggedOutMethod, UserStates userState, HamburgerItem* parent = nullptr,
                           bool option = false, bool defaultOptionToggle = false);
    // A row of the given list; none when no row could be made.
    HamburgerItem* AddItem(ItemList& itemHolder, const std::string& copy, bool closeMenuOnClick,
                           Qor::Action loggedInMethod, Qor::Action loggedOutMethod, UserStates userState,
                           HamburgerItem* parent = nullptr, bool option = false, bool defaultOptionToggle = false);
    // The ad-testing rows of the first test ad group of the run.
    void AddTestAds(const AdManager::AdGroup& testAds);
    // A "Permission to Track" group for test users with a row per pre-prompt variant; once per run.
    void AddPttTests(const std::optional<std::vector<Responses::GetAppServicesConfigResponse::AppTransparencyPopup>>& variants);
    // Relabels the first footer row whose label contains `partialLabel` (its tracking name stays).
    void UpdateFooterItem(const std::string& partialLabel, const std::string& newLabel);
    static HamburgerItem* FindItem(const ItemList& holder, const std::string& copy);
    // Header blocks, row visibility and order again.
    void ReOrderItems();
    void OnExpand(HamburgerItem* parent, bool toggle);

    void HamburgerBtnClick();
    void HamburgerMenuClose();
    bool IsOpen() const { return _open; }
    // "Version Number " + the hub's build number.
    void SetBuildNo();

    // Refreshes the user rows (queued by the navigation bar's reload).
    engine::Task<void> SetUserData();
    // Refreshes the profile panel (queued by the navigation bar's configuration step).
    engine::Task<void> UpdateProfileData();
    void UpdateUpsellCopy(const std::string& copy);
    const std::string& UpsellCopy() const { return _upsellCopy; }
    // Back to a closed menu (the navigation bar's reload with a menu reset).
    void ResetMenu() { _open = false; }

    void ShowProfile();
    void CreateProfile();
    // Flips the stored skip-ads switch and saves the user file.
    static void ToggleAdSkip();
    // The version row's tap: ten quick taps reveal the tester rows (outside Prod).
    void RevealGuestAdSkip();
    // The ad-preferences page, with the advertising id.
    static std::string GetPreferencesUrl();
    void PlaySoundEffectStatic(const std::string& clipName);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AddFrameworkItems();
    engine::Task<void> FocusHamburgerName();
    void Slide(float x);

    bool _open = false;
    std::string _upsellCopy;
    std::int32_t _adSkipButtonCounter = 0;
    double _lastClickTime = 0;
    double _hiddenClickWaitTime = 1.0;
    bool _guestAdSkipActive = false;
};

} // namespace qor
