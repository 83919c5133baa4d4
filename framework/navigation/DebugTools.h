#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"

#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Object;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace qor
{

namespace Objects::DebugMenu
{
class DebugMenuGroup;
}

// The debug overlay for test users: an open button at one of four edges toggles a menu of named
// groups of buttons. In Prod only a test user ever sees the open button; outside Prod every user
// may. The scene references are optional: without a menu the groups live in a content object of
// the overlay's own, shown and hidden with the menu state.
class DebugTools final : public engine::Component
{
public:
    using Anchor = Qor::DebugAPI::DebugBtnAnchor;
    using Group = Objects::DebugMenu::DebugMenuGroup;

    static inline DebugTools* Instance = nullptr;
    static inline bool IsInitialized = false;

    bool showOpenButtonOnStartup = false;
    // The menu; its object is shown and hidden.
    engine::Handle<engine::ui::CanvasGroup> menuCanvasGroup;
    engine::Handle<engine::ui::Button> closeBtn;
    // Parent of the groups, in creation order.
    engine::Handle<engine::ui::RectTransform> content;
    // Template of a group; a bare group when empty.
    engine::Template<Group> groupPrefab;
    engine::Handle<engine::ui::Button> openButton;
    engine::Handle<engine::ui::RectTransform> topAnchor;
    engine::Handle<engine::ui::RectTransform> rightAnchor;
    engine::Handle<engine::ui::RectTransform> bottomAnchor;
    engine::Handle<engine::ui::RectTransform> leftAnchor;

    // A new group under the menu; registered (found by name) only when the name is not empty.
    Group* CreateGroup(const std::string& groupName);
    // The first group of that name; created when missing and createIfNeeded.
    Group* GetGroupByName(const std::string& groupName, bool createIfNeeded);
    void CreateBtnTool(Qor::Action onClick, const std::string& btnCopy, const std::string& groupName,
                       bool closeMenuOnClick);
    void SetGroupActive(const std::string& groupName, bool active);
    bool IsGroupActive(const std::string& groupName);
    const std::vector<Group*>& DebugGroups() const { return _debugGroups; }

    // The menu's buttons exist only for taps while the menu is open.
    void ToggleMenu();
    // Shows or hides the open button; does nothing for a user who may not see it.
    void ToggleOpenBtn();
    bool MenuShown() const { return _menuShown; }
    // Whether the open button is on screen: asked for (at start-up or by ToggleOpenBtn) and allowed
    // for the current user, so a change of user hides or brings back what was asked for.
    bool OpenButtonShown() const { return _openButtonShown && OpenButtonAllowed(); }
    // A test user, or any user outside Prod.
    static bool OpenButtonAllowed();
    // False (an out-of-range location: the button stays) for a value outside the four anchors.
    bool MoveOpenBtn(Anchor location);
    // The anchor the open button sits at; none until moved (its scene place).
    std::optional<Anchor> OpenButtonAnchor() const { return _anchor; }

    // A plain overlay: the open button at the right edge, the four anchors, and a scrolling menu
    // panel with its close button; the menu and the button start hidden.
    static engine::Template<DebugTools> DefaultTemplate();
    // Builds that overlay into `root` (a user-interface object); returns it.
    static DebugTools* Build(engine::Object& root);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeFrameworkTools();

    std::vector<Group*> _debugGroups;
    // Shows the groups' buttons (and lets them take taps) only while the menu is open.
    void ShowContent();
    // The open button's object follows OpenButtonShown (the user may change at any time).
    void SyncOpenButton();

    engine::Object* _content = nullptr;
    bool _menuShown = false;
    bool _openButtonShown = false;
    std::optional<Anchor> _anchor;
};

} // namespace qor
