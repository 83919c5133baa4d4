#pragma once

#include "game/tutorials/BaseFtux.h"

#include "engine/core/Handle.h"

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
}
namespace qor::Objects
{
class QorUser;
}

namespace Ftux
{

class FtuxDialogue;

// The registration tutorial: explains why registration asks for a name and address and, once a user
// has loaded after registering, invites the player to keep playing.
class RegistrationFtux final : public BaseFtux
{
public:
    static constexpr const char* StartingDialogueText = "Sign in or register to claim your entries and tokens!";
    static constexpr const char* SkipRegistrationText = "No problem, you can always register later on.";
    static constexpr const char* RegistrationText =
        "Your name and address will let us know where to send a prize if you win!";
    static constexpr const char* KeepPlayingText =
        "Amazing! Keep playing to earn tokens and redeem them for chances to win real prizes!";
    static constexpr const char* TapAnywhereText = "TAP ANYWHERE TO CONTINUE";
    static constexpr float FtuxDialogueOffset = 0.5f;

    engine::Handle<FtuxDialogue> dialogue;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::ui::Button> registerBtn;
    engine::Handle<engine::ui::Button> signInBtn;
    engine::Handle<engine::ui::Button> skipBtn;
    engine::Event<> SkippedEvent;

    void FinishFtux() override;
    void CheckConditions() override {}
    bool IsFinished() const override
    {
        return ReadFlag(&PersistentData::StoredPersistentData::registrationFtuxFinished);
    }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::registrationFtuxFinished); }

    void UpsellStep();
    // Starts the tutorial when it is not in progress and listens once for the next user load; opens
    // the default registration form only when asked. Called again it repeats the display steps.
    void RegistrationStep(bool loadRegForm);
    void SignInStep();
    void SkipRegistrationStep();
    void KeepPlayingStep(const qor::Objects::QorUser& user);

    bool InProgress() const { return _inProgress; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowBubble(const char* text, bool tapLine);
    void ToggleButtons(bool show);

    bool _inProgress = false;
    bool _keepPlayingSubscribed = false;
};

} // namespace Ftux
