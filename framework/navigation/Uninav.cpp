#include "framework/navigation/Uninav.h"

#include "framework/ads/SkipAdPopup.h"
#include "framework/core/Controller.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/navigation/HamburgerMenu.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"
#include "framework/rewards/LevelUpGame.h"

#include "engine/core/StaticState.h"
#include "engine/sdk/Services.h"

namespace qor
{

void Uninav::ResetStatics()
{
    Instance = nullptr;
    IsInitialized = false;
    ConfigResponse.reset();
}
VOR_REGISTER_STATICS("qor::Uninav", engine::StaticState::Layer::Framework, &Uninav::ResetStatics)

void Uninav::PopSkipAd(const std::string& adType, Qor::Action callBack, const std::string& adCount)
{
    using Objects::Controllers::AdManager::SkipAdPopup;
    SkipAdPopup* popup = SkipAdPopup::DefaultTemplate().Instantiate(nullptr, engine::Vector3::Zero());
    if (!popup)
        return;
    popup->Init(adType, "Ad Count: " + adCount, std::move(callBack));
}

void Uninav::Awake()
{
    if (!Instance)
        Instance = this;
}

void Uninav::Start()
{
    Qor::DeviceId = engine::sdk::Services::JavaBridge().GetAdvertisingIdInfo().id;
}

void Uninav::OnDestroy()
{
    if (Instance == this)
    {
        Instance = nullptr;
        IsInitialized = false;
    }
}

void Uninav::LoadUninav(bool resetHamburgerMenu)
{
    if (!resetHamburgerMenu && !IsInitialized)
        return;
    _dropdownQueueActive = false;
    // The server steps (user data, status, navigation data, configuration, level-up wheel) are the
    // bar's own loads; in this order they go on the host's queue before the interface load.
    if (HamburgerMenu::Instance && HamburgerMenu::IsInitialized)
        Controller::AddToQueue(HamburgerMenu::Instance->LoadUserData());
    if (LevelUpGame::Instance)
        Controller::AddToQueue(LevelUpGame::Instance->LoadLevelUpGame());
    if (DailyPrize::Instance && DailyPrize::IsInitialized)
        Controller::AddToQueue(DailyPrize::Instance->RefreshDailyPrize());
    if (RedemptionCenter::Instance && RedemptionCenter::IsInitialized)
        Controller::AddToQueue(RedemptionCenter::Instance->ResetPrizes());
    Controller::AddToQueue(LoadInterface(resetHamburgerMenu));
}

engine::Task<void> Uninav::LoadInterface(bool resetHamburgerMenu)
{
    if (resetHamburgerMenu && HamburgerMenu::Instance)
        HamburgerMenu::Instance->ResetMenu();
    IsInitialized = true;
    Qor::UninavLoadedEvent.Invoke();
    co_return;
}

void Uninav::ShowUi(float /*fadeTime*/)
{
    _shown = true;
    Controller::AddToQueue(LoadInterface(false));
}

void Uninav::HideUi(float /*fadeTime*/)
{
    _shown = false;
}

void Uninav::StartAutoDropdowns()
{
    const auto user = QorUserService::User;
    if (!user)
    {
        Qor::Log("StartAutoDropdowns called before a user was loaded", Qor::DebugLevel::Warning);
        return;
    }
    _dropdownQueueActive = true;
    Controller::AddToQueue(ProcessDropdowns());
    Qor::Track("Lobby_Ready", {{"URegLevel", engine::EnumName(user->RegLevel)}});
}

engine::Task<void> Uninav::ProcessDropdowns()
{
    // No dropdown is due without the bar's feature data; the queue ends at once.
    _dropdownQueueActive = false;
    Qor::AutoDropdownsFinishedEvent.Invoke();
    co_return;
}

void Uninav::CloseMenus()
{
    if (HamburgerMenu::Instance && HamburgerMenu::Instance->IsOpen())
        HamburgerMenu::Instance->HamburgerMenuClose();
}

void Uninav::RedeemLink()
{
    CloseMenus();
    std::string url;
    if (ConfigResponse && ConfigResponse->app_params && ConfigResponse->app_params->rewards_links)
        url = ConfigResponse->app_params->rewards_links->rewards_redeem_url;
    Qor::RedeemBtnClickEvent.Invoke(url);
    Qor::RedemptionCenterOpenedEvent.Invoke();
}

void Uninav::LearnMoreLink()
{
    CloseMenus();
    Qor::LaunchUrlClickEvent(learnMoreUrl, false, true);
}

void Uninav::InitUtilityButton(Qor::Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                               const std::string& adaCopy)
{
    _utilityAction = std::move(callback);
    _utilityImage = std::move(buttonBg);
    _utilityCopy = adaCopy;
}

void Uninav::ClickUtilityButton()
{
    if (_utilityAction)
        _utilityAction();
}

} // namespace qor
