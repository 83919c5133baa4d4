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
class ConfettiController;
class LayeredText;
} // namespace GameObjects
namespace Ftux
{
class RegistrationFtux;
}

namespace AnimationSequences
{

class RegComplete;
class ZentoriaEntries;

// The registration prompt of the top-prize offer, shown instead of the award below full
// registration. Accept opens full registration; once both the user load and the lobby's reload have
// happened, a fully registered player's claim puts the award screen and then the
// registration-complete screen at the front of the queue (registration complete plays first). A
// flow closed without a login gives the choice back; declining stores nothing, so the offer may
// come again after the next game.
class ZentoriaPrompt final : public BaseAnimationSequence
{
public:
    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<GameObjects::ConfettiController> confetti;
    engine::Handle<engine::ui::RectTransform> frame;
    engine::Handle<GameObjects::LayeredText> header;
    engine::Handle<GameObjects::LayeredText> subHeader;
    engine::Handle<GameObjects::LayeredText> message;
    engine::Handle<GameObjects::LayeredText> footer;
    engine::Handle<GameObjects::LayeredText> buttonLabel;
    engine::Handle<engine::ui::Button> declineBtn;
    engine::Handle<engine::ui::Button> acceptBtn;
    engine::Handle<ZentoriaEntries> zentoriaEntries;
    engine::Handle<RegComplete> regComplete;
    engine::Handle<engine::access::AccessibleLabel> headerMessageLabelAda;

    static constexpr float OpenSeconds = 0.2f;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;

    void Accept();
    void Decline();
    void UserFlowClosed(bool userLoaded);
    void UserLoaded(const qor::Objects::QorUser& user);
    void LobbyReloaded();

    // The screen's own layout under its object (the game scenes build it so).
    void BuildLayout();

protected:
    void OnDestroy() override;

private:
    void Reset();
    void Opening();
    void BindButtons();
    void ClearButtons();
    void DataLoaded();
    void OnGameReward(const Responses::GameRewardResponse* response);
    Ftux::RegistrationFtux* OpenTutorial() const;

    bool _userLoaded = false;
    bool _lobbyLoaded = false;
    engine::Handle<Ftux::RegistrationFtux> _registrationFtux;
};

} // namespace AnimationSequences
