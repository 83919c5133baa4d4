#pragma once

#include "game/tutorials/BaseFtux.h"

#include "engine/core/Handle.h"

#include <string>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Canvas;
class CanvasGroup;
} // namespace engine::ui

namespace Ftux
{

class FtuxDialogue;

// One bubble on the level result screen that introduces the featured prize. Its blocker swallows
// taps at once (transparent); the bubble shows half a second later. A tap anywhere finishes it and
// lets promos run again.
class AppPrizeFtux final : public BaseFtux
{
public:
    static constexpr const char* DailyDialogueText =
        "There's a new Grand Prize every day! And you could win it just for playing!";
    static constexpr const char* WeeklyDialogueText =
        "There's a different Grand Prize every week! And you could win them just for playing!";
    static constexpr int ShownSortingOrder = 999;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::ui::Canvas> canvas;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<FtuxDialogue> startingDialogue;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;

    void StartFtux() override;
    void FinishFtux() override;
    void CheckConditions() override { ReadyToShow = true; }
    bool IsFinished() const override { return StoredFinished(); }
    void MarkFinished() override { StoreFinished(); }

    // The wording follows the featured prize: a daily prize, or a weekly one for anything else.
    static std::string StartingDialogueString();
    void BlockerBtnAction();
    void EnablePromos();
    void ToggleCanvas(bool show);

    // The stored flag, for callers that hold only the template.
    static bool StoredFinished() { return ReadFlag(&PersistentData::StoredPersistentData::appPrizeFtuxFinished); }
    static void StoreFinished() { SetFlag(&PersistentData::StoredPersistentData::appPrizeFtuxFinished); }

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace Ftux
