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
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace Ftux
{

class FtuxDialogue;

// The rewards tutorial: lifts the navigation bar's rewards button above its blocker and points at
// it; pressing the button (or tapping the blocker) finishes the tutorial and lets promos run again
// once the token exchange has closed.
class RewardsFtux final : public BaseFtux
{
public:
    static constexpr const char* STARTING_DIALOGUE_TEXT =
        "Use your TOKENS at the REWARDS CENTER for entries into other PRIZES!";
    static constexpr float FtuxDialogueOffset = 0.15f;

    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<FtuxDialogue> startingDialogue;
    engine::Handle<engine::ui::RectTransform> effectsContainer;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    // A button of the tutorial that screen-reader users press instead of the real one.
    engine::Handle<engine::ui::Button> accessibleRewardsBtn;

    void StartFtux() override;
    void FinishFtux() override;
    void CheckConditions() override {}
    bool IsFinished() const override { return ReadFlag(&PersistentData::StoredPersistentData::rewardsFtuxFinished); }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::rewardsFtuxFinished); }

    void SetupRewardsButton(engine::Object* rewardsBtn);
    engine::Object* RewardsButton() const { return _rewardsBtn.Get(); }

protected:
    void OnDestroy() override;

private:
    void BlockerBtnAction();
    void PrizeButtonAction();
    void EnablePromos();
    void ResetRewardsButton();
    void RemoveHandlers();

    engine::Handle<engine::Object> _rewardsBtn;
    bool _addedCanvas = false;
};

} // namespace Ftux
