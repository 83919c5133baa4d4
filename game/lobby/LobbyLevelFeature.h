#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{
class Texture;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
struct Texture;
class Button;
class Canvas;
class CanvasGroup;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace LobbyComponents
{

// The lobby's level tile: the level's picture, the game logo, "Level <n>" and the play button.
// Shown and hidden through its canvas group (alpha and input blocking).
class LobbyLevelFeature final : public engine::Component
{
public:
    static constexpr const char* LevelPrefix = "Level ";

    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> levelFeatureCanvas;
    engine::Handle<engine::ui::CanvasGroup> levelFeatureLogoCanvas;
    engine::Handle<engine::ui::RectTransform> levelFeatureRect;
    engine::Handle<engine::ui::RectTransform> levelFeatureLogoRect;
    engine::Handle<engine::ui::RawImage> levelImage;
    engine::Handle<engine::ui::Button> levelFeaturePlayBtn;
    engine::Handle<engine::text::Label> levelFeatureNumber;
    engine::Handle<engine::ui::Canvas> frameCanvas;

    void Init(std::function<void()> buttonCallBack, const std::string& levelNumber);
    // Removes every listener of the play button and adds the given one.
    void SetPlayBtnEvent(std::function<void()> buttonCallback);
    void OverrideSorting(bool flag);
    void ShowLobbyLevelFeature();
    void HideLobbyLevelFeature();
    void ShowLobbyLevelLogo();
    void HideLobbyLevelLogo();
    void LoadLobbyLevelImage(std::shared_ptr<engine::Texture> texture);
    engine::ui::RectTransform* GetLevelFeatureRect() const { return levelFeatureRect.Get(); }
    engine::ui::RectTransform* GetLevelFeatureLogoRect() const { return levelFeatureLogoRect.Get(); }
};

} // namespace LobbyComponents
