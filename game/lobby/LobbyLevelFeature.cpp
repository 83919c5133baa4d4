/*
 * Drives the level tile by writing to the widgets wired in the scene. Init sets the play action
 * and the number, while picture, visibility and sorting are changed separately, in no required
 * order. A widget that is not set is skipped, so a partly wired tile still works for the rest.
 */
#include "game/lobby/LobbyLevelFeature.h"

#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture.h"

namespace LobbyComponents
{
namespace
{

// Switches raycasts together with alpha, so an invisible group does not go on blocking taps meant
// for what lies behind it.
void SetShown(engine::ui::CanvasGroup* group, bool shown)
{
    if (!group)
        return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(shown);
}

} // namespace

void LobbyLevelFeature::Init(std::function<void()> buttonCallBack, const std::string& levelNumber)
{
    SetPlayBtnEvent(std::move(buttonCallBack));
    if (levelFeatureNumber)
        levelFeatureNumber->SetText(LevelPrefix + levelNumber);
}

// Clearing first keeps repeated Init calls from stacking actions on one click. An empty callback
// leaves the button without a listener, since calling an empty std::function would throw.
void LobbyLevelFeature::SetPlayBtnEvent(std::function<void()> buttonCallback)
{
    if (!levelFeaturePlayBtn)
        return;
    levelFeaturePlayBtn->onClick.RemoveAllListeners();
    if (buttonCallback)
        levelFeaturePlayBtn->onClick.AddListener(std::move(buttonCallback));
}

void LobbyLevelFeature::OverrideSorting(bool flag)
{
    if (frameCanvas)
        frameCanvas->SetOverrideSorting(flag);
}

void LobbyLevelFeature::ShowLobbyLevelFeature()
{
    SetShown(levelFeatureCanvas.Get(), true);
}

void LobbyLevelFeature::HideLobbyLevelFeature()
{
    SetShown(levelFeatureCanvas.Get(), false);
}

void LobbyLevelFeature::ShowLobbyLevelLogo()
{
    SetShown(levelFeatureLogoCanvas.Get(), true);
}

void LobbyLevelFeature::HideLobbyLevelLogo()
{
    SetShown(levelFeatureLogoCanvas.Get(), false);
}

void LobbyLevelFeature::LoadLobbyLevelImage(std::shared_ptr<engine::Texture> texture)
{
    if (levelImage)
        levelImage->SetTexture(engine::ui::ToUiTexture(texture));
}

} // namespace LobbyComponents
