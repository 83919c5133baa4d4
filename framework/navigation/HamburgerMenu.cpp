/*
 * Owns the sliding menu: creates its rows, keeps them in header, app and footer lists, and shows
 * the ones that suit the current user. AddItem wires a row and files it in one list as well as in
 * the list of all rows, then ReOrderItems rebuilds the order on screen from the three lists,
 * collapses groups and refreshes visibility. Opening and closing slide the panel between x 0 and
 * its parked position. The lists and the instance pointer are static and hold plain row pointers,
 * so they are emptied when the menu goes away. Start has to finish before the menu can open.
 */
#include "framework/navigation/HamburgerMenu.h"

#include "framework/core/Controller.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/core/UrlParts.h"
#include "framework/navigation/Profile.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"
#include "framework/ui/AccessibleScrollView.h"
#include "framework/ui/AudioHolder.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/text/Label.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cctype>

namespace qor
{

void HamburgerMenu::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
    ParentTransform = nullptr;
    // These are pointers to rows of an earlier menu, which must not be followed after a reset.
    MenuItems.clear();
    HeaderItems.clear();
    AppItems.clear();
    FooterItems.clear();
}
VOR_REGISTER_STATICS("qor::HamburgerMenu", engine::StaticState::Layer::Framework, &HamburgerMenu::ResetStatics)

namespace
{

using Store = Utils::QorDataManager;

std::string WithoutBlanks(std::string text)
{
    // The parameter is an unsigned char because isspace is undefined for negative values, which
    // plain char can give for non-ASCII text. "Log In" becomes "LogIn".
    std::erase_if(text, [](unsigned char c) { return std::isspace(c) != 0; });
    return text;
}

bool IsGuest()
{
    const Qor::UserPtr user = QorUserService::User;
    // No user counts as a guest, which also keeps the second test from reading through null.
    return !user || user->RegLevel == Qor::UserRegLevels::Guest;
}

void OpenAccessibilityStatement()
{
    // Each test guards the next; the configuration is read at tap time, so one that arrives after
    // the row was made is still used.
    const auto& config = Uninav::ConfigResponse;
    if (!config || !config->app_params || config->app_params->accessibilityStatementUrl.empty())
    {
        Qor::Log("No accessibility statement in the configuration.", Qor::DebugLevel::Warning);
        return;
    }
    Qor::LaunchUrlClickEvent(config->app_params->accessibilityStatementUrl, false, false);
}

void SetShown(const engine::Handle<engine::Transform>& transform, bool shown)
{
    if (transform)
        transform->GetObject().SetActive(shown);
}

} // namespace

void HamburgerMenu::Awake()
{
    // Returning here leaves Instance on the first menu; Start and OnDestroy test for that, so the
    // duplicate adds no rows and clears no lists.
    if (Instance && Instance != this)
    {
        engine::Destroy(&GetObject());
        return;
    }
    Instance = this;
    // A menu without its scene panel still keeps its rows on a panel of its own, parked with it, so
    // that they never lie over the game.
    if (!hamburgerMenu)
    {
        engine::Object* panel = engine::Object::Create<engine::ui::RectTransform>("Panel", &GetObject());
        auto& rect = panel->TransformAs<engine::ui::RectTransform>();
        rect.SetAnchors({0, 0}, {1, 1});
        hamburgerMenu = &rect;
        // Only a missing content parent falls back to this panel; one set in the scene keeps
        // receiving the rows.
        if (!menuContent)
            menuContent = &rect;
    }
}

void HamburgerMenu::Start()
{
    if (Instance != this)
        return;
    if (engine::Object* parent = GetObject().Parent())
        ParentTransform = &parent->GetTransform();
    GetObject().SetName("HamburgerMenu");
    HeaderItems.clear();
    AppItems.clear();
    FooterItems.clear();
    AddFrameworkItems();
    // Both the close button and the blocker end up with closing as their only listener.
    for (const auto& button : {closeBtn, blockerBtn})
        if (button)
        {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] { HamburgerMenuClose(); });
        }
    if (hamburgerMenu)
    {
        // Equal x offsets shift a stretched panel sideways without changing its width; the y
        // values keep 69 units free at the bottom and at the top.
        hamburgerMenu->SetOffsets({kParkedX, 69}, {kParkedX, -69});
    }
    // Matches the parked panel; opening enables the group and closing disables it again.
    if (hamburgerMenuUIGroupRoot)
        hamburgerMenuUIGroupRoot->SetEnabled(false);
    SetBuildNo();
    // Makes the action the button's only listener, and skips buttons the scene does not have.
    auto bind = [](const engine::Handle<engine::ui::Button>& button, std::function<void()> action)
    {
        if (!button)
            return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    };
    bind(buildNoBtn, [this] { RevealGuestAdSkip(); });
    bind(profileBtn, [this] { ShowProfile(); });
    bind(createProfileBtn, [this] { CreateProfile(); });
    // Set last, because HamburgerBtnClick refuses to open the menu until then.
    IsInitialized = true;
}

void HamburgerMenu::OnDestroy()
{
    // A duplicate must not empty the lists that the first menu is still using.
    if (Instance != this)
        return;
    Instance = nullptr;
    IsInitialized = false;
    // The rows die with the menu's object.
    MenuItems.clear();
    HeaderItems.clear();
    AppItems.clear();
    FooterItems.clear();
}

// In each call the logged-in action comes before the logged-out one. Rows that guests and
// registered users share pass the same action twice, as a missing one would make the tap do
// nothing but be tracked and close the menu.
void HamburgerMenu::AddFrameworkItems()
{
    const auto toggleTools = [] { Qor::DebugAPI::ToggleToolsBtn(); };
    AddItem(HeaderItems, "Log In", true, [] { Uninav::SignInBtnClick(); }, [] { Uninav::SignInBtnClick(); },
            UserStates::LoggedOutOnly);
    AddItem(HeaderItems, "Toggle Debug Tools Button", true, toggleTools, toggleTools, UserStates::TestUserOnly);
    const auto redeem = []
    {
        // Looked up when tapped, since the instance may come or go after the row is made.
        if (Uninav::Instance)
            Uninav::Instance->RedeemLink();
    };
    AddItem(HeaderItems, "Redeem Tokens", true, redeem, redeem, UserStates::All);
    AddItem(HeaderItems, "Accessibility", true, &OpenAccessibilityStatement, &OpenAccessibilityStatement,
            UserStates::All);
    AddItem(FooterItems, "Ad Preferences", true, [] { Qor::LaunchUrlClickEvent(GetPreferencesUrl(), false, true); },
            [] { Qor::LaunchUrlClickEvent(GetPreferencesUrl(), false, false); }, UserStates::All);
    AddItem(FooterItems, "Log Out", true, [] { Uninav::SignOutBtnClick(); }, [] { Uninav::SignOutBtnClick(); },
            UserStates::LoggedInOnly);
}

// --- rows ------------------------------------------------------------------------------------------

HamburgerItem* HamburgerMenu::AddItem(const std::string& copy, bool closeMenuOnClick, Qor::Action loggedInMethod,
                                      Qor::Action loggedOutMethod, UserStates userState, HamburgerItem* parent,
                                      bool option, bool defaultOptionToggle)
{
    // Rows added without naming a list go to the app list, which ReOrderItems places between
    // header and footer.
    return AddItem(AppItems, copy, closeMenuOnClick, std::move(loggedInMethod), std::move(loggedOutMethod), userState,
                   parent, option, defaultOptionToggle);
}

// Creates the row, wires its tap, files it and, given a parent, tucks it under that row. The order
// matters: the plain state set by SetGroup(false) comes before the listeners, and the row has to
// be in its list before ReOrderItems can place it. Returns null, with nothing filed, when the
// template gives no row.
HamburgerItem* HamburgerMenu::AddItem(ItemList& itemHolder, const std::string& copy, bool closeMenuOnClick,
                                      Qor::Action loggedInMethod, Qor::Action loggedOutMethod, UserStates userState,
                                      HamburgerItem* parent, bool option, bool defaultOptionToggle)
{
    engine::Object* under = menuContent ? &menuContent->GetObject() : &GetObject();
    HamburgerItem* item = hamburgerItem.Instantiate(under);
    if (!item)
        return nullptr;
    if (item->option)
        item->option->GetObject().SetActive(option);
    if (item->label)
        item->label->SetText(copy);
    // Fixed at creation, so a later change of the visible label does not change what is tracked.
    item->trackingName = WithoutBlanks(copy);
    item->closeMenuOnClick = closeMenuOnClick;
    item->UserState = userState;
    item->GetObject().SetName("Item " + copy);
    // Hides the chevron; a row turns into a group only when its first child arrives.
    item->SetGroup(false);
    MenuItems.push_back(item);

    if (loggedInMethod || loggedOutMethod)
    {
        if (loggedInMethod)
            item->OnLoggedInClick += std::move(loggedInMethod);
        if (loggedOutMethod)
            item->OnLoggedOutClick += std::move(loggedOutMethod);
        // Clears earlier listeners so that one tap leads to one action.
        if (item->itemButton)
            item->itemButton->onClick.RemoveAllListeners();
        if (option)
        {
            // Sets the starting value before any tap and without running the action, then attaches
            // the listener that later flips go through.
            item->SetDefaultToggle(defaultOptionToggle);
            if (item->itemButton)
                item->itemButton->onClick.AddListener([item] { item->Toggle(); });
            if (item->accessibleButton)
                item->accessibleButton->SetEnabled(false);
        }
        else
        {
            if (item->itemButton)
                item->itemButton->onClick.AddListener([item] { item->InvokeMethod(); });
            if (item->accessibleButton)
                item->accessibleButton->SetEnabled(true);
        }
    }
    else if (item->itemButton)
    {
        // A row without actions still tracks its tap and can close the menu. Group headings start
        // out this way, until SetGroup swaps the listener for expanding.
        item->itemButton->onClick.RemoveAllListeners();
        item->itemButton->onClick.AddListener([item] { item->InvokeMethod(); });
    }
    itemHolder.push_back(item);

    if (parent)
    {
        // Only the first child converts the parent. Subscribing again for each further child would
        // run the expansion once per child on a single tap.
        if (!parent->IsGroup())
        {
            parent->SetGroup(true);
            parent->OnExpand += [this](HamburgerItem* row, bool expanded) { OnExpand(row, expanded); };
        }
        item->parentItem = parent;
        // A child starts hidden, as its group starts collapsed.
        item->GetObject().SetActive(false);
        if (item->content)
        {
            // Changes only the left side of a copy of the padding, so the child is indented by 185
            // and keeps its other margins.
            engine::ui::RectOffset padding = item->content->Padding();
            padding.left = static_cast<int>(HamburgerItem::kChildPadding);
            item->content->SetPadding(padding);
        }
    }
    ReOrderItems();
    return item;
}

// Compares the whole visible text and returns the first match, so a row that has been relabelled
// is no longer found under its old text.
HamburgerItem* HamburgerMenu::FindItem(const ItemList& holder, const std::string& copy)
{
    for (HamburgerItem* item : holder)
        if (item && item->Copy() == copy)
            return item;
    return nullptr;
}

// Sending each row to the end in turn leaves them in list order: header, then app, then footer,
// whatever the order was before. Children are placed by their position in the list and not by
// their parent, so they should be added straight after their group. Each call also collapses the
// open groups.
void HamburgerMenu::ReOrderItems()
{
    const Qor::UserPtr user = QorUserService::User;
    // The two tests are exact opposites, so one of the two blocks is shown and the other hidden.
    SetShown(guestData, !user || user->RegLevel == Qor::UserRegLevels::Guest);
    SetShown(userData, user && user->RegLevel != Qor::UserRegLevels::Guest);
    for (ItemList* list : {&HeaderItems, &AppItems, &FooterItems})
        for (HamburgerItem* item : *list)
        {
            item->SetVisibilty(false);
            item->GetObject().SetAsLastSibling();
            // Brings the switch in line with the stored flag. It has to be the silent setter:
            // running the row's action here would flip the stored flag back.
            if (list == &FooterItems && item->Copy() == "Skip Ads")
                item->SetDefaultToggle(Store::Ud.SkipAds);
        }
    // Goes after the rows, so the build number stays at the bottom.
    if (buildNoItem)
        buildNoItem->GetObject().SetAsLastSibling();
    if (accessibleScrollView)
        accessibleScrollView->Refresh();
}

void HamburgerMenu::OnExpand(HamburgerItem* parent, bool toggle)
{
    // Searches the list of all rows, so it does not matter which of the three lists a child is in.
    // Expanding still leaves out children that the current user may not see.
    for (HamburgerItem* item : MenuItems)
        if (item->parentItem == parent)
            item->SetVisibilty(toggle);
}

// --- test rows -------------------------------------------------------------------------------------

void HamburgerMenu::AddTestAds(const AdManager::AdGroup& testAds)
{
    // The heading itself marks the work as done, so a second call adds nothing.
    if (FindItem(FooterItems, "Ad Network Tests"))
        return;
    // Added without actions; the first child below turns it into a group.
    HamburgerItem* group = AddItem(FooterItems, "Ad Network Tests", false, {}, {}, UserStates::TestUserOnly);
    if (!group)
        return;
    AddItem(FooterItems, "AppLovin MAX Mediation Manager", false, [] { AdManager::ShowMediationManager(); }, {},
            UserStates::TestUserOnly, group);
    // The rows find their slot at tap time, by group name, list and place: the groups may be built again.
    const std::string groupName = testAds.name;
    // The member pointer says which of the group's lists to read again at tap time, while `slots`
    // is used only now, to make the rows.
    auto addSlots = [&](const AdManager::SlotList& slots, AdManager::AdType type, const char* typeName,
                        AdManager::SlotList AdManager::AdGroup::*list)
    {
        for (std::size_t index = 0; index < slots.size(); ++index)
        {
            // The label names the slot's first network; a slot without networks still gets a row,
            // with both parts blank.
            const auto& networks = slots[index].networks;
            const std::string network = networks.empty() ? std::string() : networks.front().network;
            const std::string name = networks.empty() ? std::string() : networks.front().name;
            auto load = [groupName, list, index, type]
            {
                for (AdManager::AdGroup& adGroup : AdManager::AdGroups)
                    if (adGroup.name == groupName)
                    {
                        AdManager::SlotList& current = adGroup.*list;
                        // A rebuilt list may be shorter: a row made for index 2 does nothing once
                        // only two slots are left.
                        if (index < current.size())
                            AdManager::LoadAd(current[index], type, "HamburgerMenu", true);
                        return;
                    }
            };
            AddItem(FooterItems, std::string(typeName) + " - " + network + " - " + name, false, load, {},
                    UserStates::TestUserOnly, group);
        }
    };
    addSlots(testAds.interstitialCachedAds, AdManager::AdType::Interstitial, "Interstitial",
             &AdManager::AdGroup::interstitialCachedAds);
    addSlots(testAds.rewardedCachedAds, AdManager::AdType::Rewarded, "Rewarded", &AdManager::AdGroup::rewardedCachedAds);
    addSlots(testAds.bannerCachedAds, AdManager::AdType::Banner, "Banner", &AdManager::AdGroup::bannerCachedAds);
    // Each flip of the switch inverts the stored flag, so both have to start from the same value.
    AddItem(FooterItems, "Skip Ads", false, [] { ToggleAdSkip(); }, {}, UserStates::TestUserOnly, group, true,
            Store::Ud.SkipAds);
    ReOrderItems();
}

void HamburgerMenu::AddPttTests(
    const std::optional<std::vector<Responses::GetAppServicesConfigResponse::AppTransparencyPopup>>& variants)
{
    // Missing variants add no heading, so a later call that has them can still build the group.
    if (!variants || FindItem(FooterItems, "Permission to Track"))
        return;
    HamburgerItem* group = AddItem(FooterItems, "Permission to Track", false, {}, {}, UserStates::TestUserOnly);
    if (!group)
        return;
    for (const auto& variant : *variants)
    {
        // Copied into the action, because the variants belong to the caller and the tap comes
        // later.
        const std::string name = variant.name;
        AddItem(FooterItems, name, true, [name] { Qor::RequestIdfa(name); }, {}, UserStates::TestUserOnly, group);
    }
    ReOrderItems();
}

// Relabels the first footer row whose text contains the given part, matching case. With the
// framework rows, "Ad" finds "Ad Preferences" first. The new label has to contain the same part if
// the row is to be found that way again.
void HamburgerMenu::UpdateFooterItem(const std::string& partialLabel, const std::string& newLabel)
{
    for (HamburgerItem* item : FooterItems)
        if (item->label && item->Copy().find(partialLabel) != std::string::npos)
        {
            item->label->SetText(newLabel);
            break;
        }
    ReOrderItems();
}

// --- open and close ----------------------------------------------------------------------------------

void HamburgerMenu::Slide(float x)
{
    if (!hamburgerMenu)
        return;
    engine::ui::UiTweens::AnchorPosX(*hamburgerMenu, x, kSlideSeconds).SetEase(engine::Ease::OutCubic);
}

void HamburgerMenu::HamburgerBtnClick()
{
    engine::Log::Info("HamburgerBtnClick");
    // Raised before the readiness check, so listeners hear of the tap even when the menu cannot
    // open yet.
    Qor::HamburgerButtonClickedEvent.Invoke();
    if (!IsInitialized)
        return;
    _open = true;
    PlaySoundEffectStatic("MenuOpen");
    Slide(0);
    if (hamburgerMenuUIGroupRoot)
        hamburgerMenuUIGroupRoot->SetEnabled(true);
    // Started as a task because the focus has to wait for the next frame, after the accessibility
    // group has been enabled.
    Controller::GetInstance()->StartTask(FocusHamburgerName());
    if (Uninav::Instance)
        Uninav::Instance->BlockerBtnClick();
}

engine::Task<void> HamburgerMenu::FocusHamburgerName()
{
    co_await engine::NextFrame{};
    // The menu may have been destroyed while the task waited.
    if (!Instance)
        co_return;
    const engine::Handle<engine::text::Label>& label = IsGuest() ? Instance->guestNameLabel : Instance->nameLabel;
    if (!label)
        co_return;
    if (auto* element = label->GetComponent<engine::access::AccessibleElement>())
        engine::access::ScreenReader::Instance().SelectElement(element);
}

// Does not ask whether the menu is open: a call on a closed menu still plays the sound and raises
// the event, and the slide just ends where it began.
void HamburgerMenu::HamburgerMenuClose()
{
    PlaySoundEffectStatic("MenuClose");
    Qor::HamburgerButtonClosedEvent.Invoke();
    _open = false;
    Slide(kParkedX);
    if (hamburgerMenuUIGroupRoot)
        hamburgerMenuUIGroupRoot->SetEnabled(false);
}

void HamburgerMenu::SetBuildNo()
{
    if (buildNoLabel)
        buildNoLabel->SetText("Version Number " + Qor::BuildNo);
}

// --- user data ---------------------------------------------------------------------------------------

engine::Task<void> HamburgerMenu::SetUserData()
{
    // While offline, the name and the rows stay as they were.
    if (!Qor::IsConnected)
        co_return;
    const Qor::UserPtr user = QorUserService::User;
    if (nameLabel)
    {
        // The missing user is handled first, so the later branches can read the user without a
        // check.
        if (!user || user->RegLevel == Qor::UserRegLevels::Guest)
            nameLabel->SetText("Guest User");
        else if (user->RegLevel == Qor::UserRegLevels::MINI_REG)
            nameLabel->SetText("Mini Reg User");
        else
            nameLabel->SetText(user->FirstName + " " + user->LastName);
    }
    // A different user may see different rows, so visibility is worked out again here.
    ReOrderItems();
}

engine::Task<void> HamburgerMenu::UpdateProfileData()
{
    const Qor::UserPtr user = QorUserService::User;
    // Guests are left out; the profile keeps what it showed before.
    if (profile && user && user->RegLevel != Qor::UserRegLevels::Guest)
        profile->SetData();
    co_return;
}

void HamburgerMenu::UpdateUpsellCopy(const std::string& copy)
{
    _upsellCopy = copy;
    if (tokenUpsellLabel)
        tokenUpsellLabel->SetText(copy);
    if (tokenUpsellAccessibleLabel)
    {
        // True for an empty text as well as for one made of blanks, so the accessible label is
        // switched off when there would be nothing to read out.
        const bool blank = std::all_of(copy.begin(), copy.end(), [](unsigned char c) { return std::isspace(c) != 0; });
        tokenUpsellAccessibleLabel->SetEnabled(!blank);
    }
}

void HamburgerMenu::ShowProfile()
{
    if (profile)
        profile->ShowProfile();
}

void HamburgerMenu::CreateProfile()
{
    // Closes first, so the menu is already sliding away when registration opens.
    HamburgerMenuClose();
    Uninav::RegisterBtnClick();
}

// --- tester switches ---------------------------------------------------------------------------------

void HamburgerMenu::ToggleAdSkip()
{
    // Changes and saves the stored flag only; the switch has either moved already, by the tap that
    // led here, or is matched at the next reordering.
    Store::Ud.SkipAds = !Store::Ud.SkipAds;
    Store::SaveUserData();
}

// Counts taps on the build number that follow one another quickly. A tap after a longer pause sets
// the counter to 1, and nine more in time bring it to 10, which adds the guest tester rows. The
// equality test and the active flag together keep the rows from being added twice, even when
// someone pauses and taps ten times again.
void HamburgerMenu::RevealGuestAdSkip()
{
    const double now = engine::Time::TimeSinceStart();
    if (now - _lastClickTime <= _hiddenClickWaitTime)
    {
        ++_adSkipButtonCounter;
        // In Prod the taps only count: the tester rows are not for players.
        if (_adSkipButtonCounter == 10 && !_guestAdSkipActive && Qor::Env != Qor::Environment::Prod)
        {
            _guestAdSkipActive = true;
            AddItem(FooterItems, "Skip Ads", false, {}, [] { ToggleAdSkip(); }, UserStates::LoggedOutOnly, nullptr,
                    true, Store::Ud.SkipAds);
            const auto toggleTools = [] { Qor::DebugAPI::ToggleToolsBtn(); };
            AddItem(FooterItems, "Toggle Debug Tools Button", true, {}, toggleTools, UserStates::LoggedOutOnly);
        }
    }
    else
        _adSkipButtonCounter = 1;
    // Updated on each tap, so the wait is measured from the previous tap and not from the first of
    // the series.
    _lastClickTime = now;
}

std::string HamburgerMenu::GetPreferencesUrl()
{
    // The device id is encoded so that no character in it can end or split the query.
    return "https://" + QorSettings::Instance().adPreferencesHost + "/mobile/preferences/pub/sol?pid=ags20&gaid=" +
           Utils::PercentEncode(Qor::DeviceId);
}

void HamburgerMenu::PlaySoundEffectStatic(const std::string& clipName)
{
    if (audioHolder)
        audioHolder->PlayClip(clipName);
}

} // namespace qor
