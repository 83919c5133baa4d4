/*
 * Fills the second level tile and toggles it through its canvas group, skipping any widget that is
 * not set. Init can run again, because the old click listeners are removed before the new one is
 * added.
 */
#include "game/lobby/LobbyLevelSub.h"

#include "game/widgets/TextGroup.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace LobbyComponents
{

void LobbyLevelSub::Init(std::function<void()> buttonCallBack, const std::string& levelNumber)
{
    if (levelSubPlayBtn)
    {
        levelSubPlayBtn->onClick.RemoveAllListeners();
        if (buttonCallBack)
            levelSubPlayBtn->onClick.AddListener(std::move(buttonCallBack));
    }
    if (levelSubNumber)
        levelSubNumber->UpdateLabel(levelNumber);
}

void LobbyLevelSub::ShowLobbyLevelSub()
{
    if (!levelSubCanvas)
        return;
    levelSubCanvas->SetAlpha(1);
    levelSubCanvas->SetBlocksRaycasts(true);
}

void LobbyLevelSub::HideLobbyLevelSub()
{
    if (!levelSubCanvas)
        return;
    levelSubCanvas->SetAlpha(0);
    levelSubCanvas->SetBlocksRaycasts(false);
}

// A partly faded tile, say at alpha 0.2, still counts as visible; a tile without a canvas group
// counts as hidden.
bool LobbyLevelSub::VisibilityStatus() const
{
    return levelSubCanvas && levelSubCanvas->Alpha() > 0;
}

} // namespace LobbyComponents
