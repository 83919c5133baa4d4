#pragma once

#include "game/tutorials/BaseFtux.h"
#include "game/tutorials/FtuxDialogue.h"

#include "engine/core/Handle.h"

#include <string>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
} // namespace engine::ui

namespace Ftux
{

// The earn-more coaching of a booster (hints or shuffles): a bubble that tells the player how to
// get more, with the booster lifted above the blocker so it can still be pressed. A tap on the
// blocker or on the lifted booster hides the bubble (the booster's own action runs after it).
// One instance per booster; a plain one counts as finished once both boosters' coachings are, and
// marks nothing itself.
class EarnUtilsFtux : public BaseFtux
{
public:
    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<FtuxDialogue> startingDialogue;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;

    // Stores the copy, the pose and the booster (object and button); shows nothing.
    void InitFtux(const std::string& copy, FtuxDialogue::AvatarImageName imageName, engine::Object* util);
    void ClickForMoreStep();
    void HideFtux();
    void ToggleBlocker(bool active);
    void FinishFtux() override;
    void CheckConditions() override {}
    bool IsFinished() const override;
    void MarkFinished() override {}
    // The bubble shows; the booster tests it before showing the coaching again.
    bool InProgress() const { return _inProgress; }
    void ToggleCanvas(bool show);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Unlift();

    std::string _startingDialogueText;
    FtuxDialogue::AvatarImageName _avatarImageName = FtuxDialogue::AvatarImageName::LookingUp;
    engine::Handle<engine::Object> _utilObject;
    engine::Handle<engine::ui::Button> _utilButton;
    bool _inProgress = false;
    engine::EventHandler<> _hideHandler;
    bool _lifted = false;
    bool _addedCanvas = false;
};

class EarnHintsFtux final : public EarnUtilsFtux
{
public:
    bool IsFinished() const override { return ReadFlag(&PersistentData::StoredPersistentData::earnHintsFtuxFinished); }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::earnHintsFtuxFinished); }
};

class EarnShufflesFtux final : public EarnUtilsFtux
{
public:
    bool IsFinished() const override
    {
        return ReadFlag(&PersistentData::StoredPersistentData::earnShufflesFtuxFinished);
    }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::earnShufflesFtuxFinished); }
};

} // namespace Ftux
