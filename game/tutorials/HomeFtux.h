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
class Canvas;
class CanvasGroup;
} // namespace engine::ui

namespace Ftux
{

class FtuxDialogue;

// The home tutorial: shown by the lobby on a first run, it points at the level tile's PLAY NOW,
// which starts the first-run coaching board; when the coaching ends the player is routed on.
class HomeFtux final : public BaseFtux
{
public:
    static constexpr const char* LETS_GO_TEXT = "Click PLAY NOW to Level Up and start earning entries";
    static constexpr float DIALOGUE_ANCHOR_OFFSET = 0.1f;
    // The tutorial's own canvas sorts above the lobby while it shows.
    static constexpr int CanvasSortingOrder = 500;

    engine::Handle<engine::ui::Canvas> canvas; // optional
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<FtuxDialogue> startingDialogue;
    engine::Handle<engine::access::AccessibleGroupRoot> accessibleUIGroupRoot;
    engine::Handle<engine::ui::Button> skipFtuxBtn;

    void StartFtux() override;
    void FinishFtux() override;
    void CheckConditions() override { ReadyToShow = true; }
    bool IsFinished() const override { return ReadFlag(&PersistentData::StoredPersistentData::homeFtuxFinished); }
    void MarkFinished() override { SetFlag(&PersistentData::StoredPersistentData::homeFtuxFinished); }

    void LetsGoStep();
    void StartCoaching();
    void SkipFtux();
    void ToggleCanvas(bool show);
    bool Skipped() const { return _skipped; }

protected:
    void Start() override;

private:
    void Hide();

    bool _skipped = false;
};

} // namespace Ftux
