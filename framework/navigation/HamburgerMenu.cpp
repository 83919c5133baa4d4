#include "framework/navigation/HamburgerMenu.h"

#include "framework/core/Controller.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"

namespace qor
{

void HamburgerMenu::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
    ParentTransform = nullptr;
}
VOR_REGISTER_STATICS("qor::HamburgerMenu", engine::StaticState::Layer::Framework,
                     &HamburgerMenu::ResetStatics)

void HamburgerMenu::Awake()
{
    if (!Instance)
        Instance = this;
}

void HamburgerMenu::Start()
{
    if (engine::Object* parent = GetObject().Parent())
        ParentTransform = &parent->GetTransform();
    SetBuildNo();
    IsInitialized = true;
}

void HamburgerMenu::OnDestroy()
{
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

void HamburgerMenu::AddTestAds(const AdManager::AdGroup& /*group*/)
{
    // The menu's test rows come with the menu's own code.
}

HamburgerMenuItem* HamburgerMenu::AddItem(const std::string& copy, bool closeMenuOnClick,
                                          Qor::Action loggedInMethod, Qor::Action loggedOutMethod,
                                          Qor::HamburgerMenuItemUserState userState,
                                          HamburgerMenuItem* parent, bool option, bool defaultOptionToggle)
{
    auto item = std::make_unique<HamburgerMenuItem>();
    item->copy = copy;
    item->closeMenuOnClick = closeMenuOnClick;
    item->loggedInMethod = std::move(loggedInMethod);
    item->loggedOutMethod = std::move(loggedOutMethod);
    item->userState = userState;
    item->parent = parent;
    item->option = option;
    item->toggled = option && defaultOptionToggle;
    HamburgerMenuItem* added = item.get();
    (parent ? parent->children : _appItems).push_back(std::move(item));
    return added;
}

void HamburgerMenu::ClickItem(HamburgerMenuItem& item, bool loggedIn)
{
    if (item.option)
        item.toggled = !item.toggled;
    // Copy first: the action may add rows or otherwise touch the item.
    const Qor::Action action = loggedIn ? item.loggedInMethod : item.loggedOutMethod;
    if (item.closeMenuOnClick)
        HamburgerMenuClose();
    if (action)
        action();
}

void HamburgerMenu::HamburgerBtnClick()
{
    _open = true;
    Qor::HamburgerButtonClickedEvent.Invoke();
}

void HamburgerMenu::HamburgerMenuClose()
{
    PlaySound("MenuClose");
    Qor::HamburgerButtonClosedEvent.Invoke();
    _open = false;
}

void HamburgerMenu::SetBuildNo()
{
    if (buildLabel)
        *buildLabel = "Version Number " + Qor::BuildNo;
}

engine::Task<void> HamburgerMenu::SetUserData()
{
    co_return;
}

engine::Task<void> HamburgerMenu::UpdateProfileData()
{
    co_return;
}

void HamburgerMenu::PlaySound(const std::string& clipName)
{
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == clipName)
        {
            Controller::GetInstance()->PlaySoundEffect(clip);
            return;
        }
}

} // namespace qor
