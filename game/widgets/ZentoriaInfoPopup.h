#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine::access
{
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

class LayeredText;

// The top-prize information popup of the lobby, made from a template for one show: its play button
// asks the lobby to play and closes the popup; closing destroys it.
class ZentoriaInfoPopup final : public engine::Component
{
public:
    static constexpr const char* DefaultMessage = "Complete any\nlevel to get\n<size=120>2x Entries!</size>";

    engine::Handle<engine::ui::CanvasGroup> screenCanvasGroup;
    engine::Handle<engine::ui::RectTransform> frame;
    engine::Handle<LayeredText> message;
    engine::Handle<engine::ui::Button> closeBtn;
    engine::Handle<engine::ui::Button> playBtn;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot; // part of the layout; never switched
    // Becomes the screen reader's start item when the popup is made.
    engine::Handle<engine::access::AccessibleLabel> messageLabelAda;

    // A non-empty text replaces the default message; then the popup shows.
    void Init(const std::string& messageText);
    void ShowScreen();
    void DestroyPopup();
    static void PlayGame();

    const std::string& MessageText() const { return _messageText; }

protected:
    void Awake() override;

private:
    std::string _messageText = DefaultMessage;
    // The hidden start look and the buttons' listeners (replaced, so running it again is harmless):
    // on creation, and again from Init for a popup whose fields were set after it was made.
    void Prepare();
};

} // namespace GameObjects
