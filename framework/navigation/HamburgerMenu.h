#pragma once

#include "framework/ads/AdManager.h"
#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::audio
{
class AudioClip;
}

namespace qor
{

// One row of the hamburger menu: an action per login state, optionally a toggle, optionally with
// child rows.
class HamburgerMenuItem final
{
public:
    std::string copy;
    bool closeMenuOnClick = false;
    Qor::Action loggedInMethod;
    Qor::Action loggedOutMethod;
    Qor::HamburgerMenuItemUserState userState = Qor::HamburgerMenuItemUserState::All;
    HamburgerMenuItem* parent = nullptr;
    bool option = false;
    bool toggled = false;
    std::vector<std::unique_ptr<HamburgerMenuItem>> children;
};

// The hamburger menu: account, settings and help rows, plus the rows the game adds.
class HamburgerMenu final : public engine::Component
{
public:
    static inline HamburgerMenu* Instance = nullptr;
    static inline bool IsInitialized = false;
    // The menu object's parent, recorded at start-up; overlays that must cover the menu go there.
    static inline engine::Handle<engine::Transform> ParentTransform;

    // Adds a row under `parent`, or at the top level when none; returns it for later child rows.
    HamburgerMenuItem* AddItem(const std::string& copy, bool closeMenuOnClick, Qor::Action loggedInMethod,
                               Qor::Action loggedOutMethod, Qor::HamburgerMenuItemUserState userState,
                               HamburgerMenuItem* parent = nullptr, bool option = false,
                               bool defaultOptionToggle = false);
    const std::vector<std::unique_ptr<HamburgerMenuItem>>& AppItems() const { return _appItems; }
    // A tap on a row: flips a toggle, closes the menu when the row says so, then runs the action of
    // the current login state.
    void ClickItem(HamburgerMenuItem& item, bool loggedIn);

    // Lists a test ad group's slots as test-user rows that load them.
    void AddTestAds(const AdManager::AdGroup& group);

    // The bar's hamburger button: opens the menu.
    void HamburgerBtnClick();
    void HamburgerMenuClose();
    bool IsOpen() const { return _open; }
    // "Version Number " + the hub's build number, when the label exists.
    void SetBuildNo();
    std::optional<std::string> buildLabel = std::string();

    // Refreshes the user rows (queued by the navigation bar's reload).
    engine::Task<void> SetUserData();
    // Refreshes the profile panel (queued by the navigation bar's configuration step).
    engine::Task<void> UpdateProfileData();
    // The profile upsell copy of the remote configuration, for guests.
    void UpdateUpsellCopy(const std::string& copy) { _upsellCopy = copy; }
    const std::string& UpsellCopy() const { return _upsellCopy; }
    // Back to a closed menu (the navigation bar's reload with a menu reset).
    void ResetMenu() { _open = false; }

    // Sound clips of the menu's screen, played by name.
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlaySound(const std::string& clipName);

    std::vector<std::unique_ptr<HamburgerMenuItem>> _appItems;
    bool _open = false;
    std::string _upsellCopy;
};

} // namespace qor
