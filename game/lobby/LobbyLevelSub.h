#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <string>

namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace GameObjects
{
class TextGroup;
}

namespace LobbyComponents
{

// A second level tile with the same role as the level feature; its number has no prefix. The
// lobby's own code does not use it: where it goes is a matter of scene layout.
class LobbyLevelSub final : public engine::Component
{
public:
    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> levelSubCanvas;
    engine::Handle<engine::ui::RectTransform> levelSubRect;
    engine::Handle<engine::ui::Button> levelSubPlayBtn;
    engine::Handle<GameObjects::TextGroup> levelSubNumber;

    void Init(std::function<void()> buttonCallBack, const std::string& levelNumber);
    void ShowLobbyLevelSub();
    void HideLobbyLevelSub();
    // True while the tile's alpha is above 0.
    bool VisibilityStatus() const;
    engine::ui::RectTransform* GetLevelSubRect() const { return levelSubRect.Get(); }
    engine::ui::CanvasGroup* GetLevelSubCanvasGroup() const { return levelSubCanvas.Get(); }
};

} // namespace LobbyComponents
