#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace engine::access
{
class AccessibleLabel;
}
namespace qor::Objects
{
class QorUser;
}
namespace GameObjects
{
class DynamicNumberContainer;
}
namespace Ftux
{
class RegistrationFtux;
}

namespace AnimationSequences
{

class RegComplete;

// The daily token-cap notice: shows the true token balance and invites the player to sign in or
// register. Opening it stores today as the day it was shown, so one capped game a day shows it.
// After a sign-in or registration it waits for both the user load and the lobby's reload (in either
// order), queues the registration-complete screen when the level reached is above 2, and ends.
// Closing the account flow without a login leaves it up with its buttons and subscriptions.
class TokenCap final : public BaseAnimationSequence
{
public:
    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<GameObjects::DynamicNumberContainer> topBalanceLabel;
    engine::Handle<GameObjects::DynamicNumberContainer> mainBalanceLabel;
    engine::Handle<engine::ui::Button> loginBtn;
    engine::Handle<engine::ui::Button> registrationBtn;
    engine::Handle<engine::ui::Button> noThanksBtn;
    engine::Handle<RegComplete> regComplete;
    engine::Handle<engine::access::AccessibleLabel> messageLabelAda;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;

    void LoginBtnClick();
    void RegisterBtnClick();
    void NoThanksBtnClick();
    void UserLoaded(const qor::Objects::QorUser& user);
    void LobbyReloaded();

    // The screen's own layout under its object (the game scenes build it so).
    void BuildLayout();

    bool UserLoadedSeen() const { return _userLoaded; }
    bool LobbyLoadedSeen() const { return _lobbyLoaded; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void DataLoaded();
    // The registration tutorial when one exists and is unfinished.
    Ftux::RegistrationFtux* OpenTutorial() const;

    bool _userLoaded = false;
    bool _lobbyLoaded = false;
    engine::Handle<Ftux::RegistrationFtux> _registrationFtux;
};

} // namespace AnimationSequences
