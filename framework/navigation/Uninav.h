#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace qor::Responses
{
struct GetAppServicesConfigResponse;
}

namespace qor
{

// The navigation bar over the game: balances, dropdowns, sign-in and registration buttons. It also
// loads and holds the framework's remote configuration. (Only the state and events other subsystems
// rely on are here; the bar's screens come with their own code.)
class Uninav final : public engine::Component
{
public:
    static inline Uninav* Instance = nullptr;
    // Set once the bar's interface has loaded the first time.
    static inline bool IsInitialized = false;
    // The framework's remote configuration; null until the first configuration load completes.
    static inline std::shared_ptr<Responses::GetAppServicesConfigResponse> ConfigResponse;

    // Rewards buttons for registered and for logged-out users (scene objects).
    engine::Object* rewardsBtn = nullptr;
    engine::Object* loggedOutRewardsBtn = nullptr;

    // Queues the reload of everything the bar shows. With resetHamburgerMenu false nothing happens
    // until the bar has been initialised.
    void LoadUninav(bool resetHamburgerMenu);
    void ShowUi(float fadeTime);
    void HideUi(float fadeTime);
    bool IsShown() const { return _shown; }
    // Starts the queue of automatic dropdowns; needs a loaded user.
    void StartAutoDropdowns();
    // The skip-ad notice shown instead of an ad; closing it runs callBack.
    void PopSkipAd(const std::string& adType, Qor::Action callBack, const std::string& adCount);
    bool AutoDropdownsActive() const { return _dropdownQueueActive; }
    void RedeemLink();
    void LearnMoreLink();
    void InitUtilityButton(Qor::Action callback, std::shared_ptr<engine::ui::Sprite> buttonBg,
                           const std::string& adaCopy);
    void ShowUtilityButton() { _utilityButtonShown = true; }
    void HideUtilityButton() { _utilityButtonShown = false; }
    bool UtilityButtonShown() const { return _utilityButtonShown; }
    // Runs the utility button's action (a tap on either bar's copy of the button).
    void ClickUtilityButton();
    static bool AppTrackingTransparencyActive() { return false; }
    static void RequestIdfa(const std::string& /*variantName*/) {}

    // The learn-more page, from the configuration load.
    std::string learnMoreUrl;

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> LoadInterface(bool resetHamburgerMenu);
    engine::Task<void> ProcessDropdowns();
    void CloseMenus();

    bool _shown = true;
    bool _dropdownQueueActive = false;
    bool _utilityButtonShown = false;
    Qor::Action _utilityAction;
    std::shared_ptr<engine::ui::Sprite> _utilityImage;
    std::string _utilityCopy;
};

} // namespace qor
