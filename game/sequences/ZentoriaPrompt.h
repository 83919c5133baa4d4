#pragma once

#include "game/sequences/BaseAnimationSequence.h"

namespace qor::Objects
{
class QorUser;
}

namespace AnimationSequences
{

class RegComplete;
class ZentoriaEntries;

// The registration prompt of the top-prize offer. Accept opens full registration; once both the
// user and the lobby have reloaded, a fully registered player's claim puts the award screen and then
// the registration-complete screen at the front of the queue (so registration complete plays first).
class ZentoriaPrompt final : public BaseAnimationSequence
{
public:
    engine::Handle<ZentoriaEntries> zentoriaEntries;
    engine::Handle<RegComplete> regComplete;
    engine::Handle<engine::ui::Button> acceptBtn;
    engine::Handle<engine::ui::Button> declineBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;

    void Accept();
    void Decline();
    void UserFlowClosed(bool userLoaded);
    void UserLoaded(const qor::Objects::QorUser& user);
    void LobbyReloaded();

protected:
    void OnDestroy() override;

private:
    void BindButtons();
    void ClearButtons();
    void DataLoaded();
    void OnGameReward(const Responses::GameRewardResponse* response);

    bool _userLoaded = false;
    bool _lobbyLoaded = false;
};

} // namespace AnimationSequences
