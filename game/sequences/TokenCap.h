#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace qor::Objects
{
class QorUser;
}

namespace AnimationSequences
{

class RegComplete;

// The daily token-cap notice: invites the player to sign in or register. Showing it stores today as
// the day it was shown. After a sign-in or registration it waits for both the user and the lobby to
// reload, then queues the registration-complete screen when the player's registration level is
// above 2, and ends.
class TokenCap final : public BaseAnimationSequence
{
public:
    engine::Handle<RegComplete> regComplete;
    engine::Handle<engine::ui::Button> loginBtn;
    engine::Handle<engine::ui::Button> registerBtn;
    engine::Handle<engine::ui::Button> noThanksBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;

    void LoginBtnClick();
    void RegisterBtnClick();
    void NoThanksBtnClick();
    void UserLoaded(const qor::Objects::QorUser& user);
    void LobbyReloaded();

protected:
    void OnDestroy() override;

private:
    void DataLoaded();

    bool _userLoaded = false;
    bool _lobbyLoaded = false;
};

} // namespace AnimationSequences
