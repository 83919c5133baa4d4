#pragma once

#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine::ui
{
class CanvasGroup;
}

namespace LevelComponents
{

class ThemeWordMessage;

// The long-word celebration: one of its messages, picked at random, shows for 2 s after a delay.
//
// Hazard kept on purpose: a second ShowScreen replaces the sequence reference without killing the
// sequence that plays, so the first one's reset (at its 2 s mark) hides the component and kills the
// second one early.
class ThemeWordFound final : public engine::Component
{
public:
    static constexpr float Length = 2.0f;

    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::CanvasGroup* mainCanvasGroup = nullptr;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    engine::Sequence ShowScreen(float delay);
    // Hidden, its sequence killed, every message switched off.
    void ResetScreen();
    void ToggleScreen(float alpha, bool raycasts);

    const std::vector<engine::Handle<ThemeWordMessage>>& Messages();

protected:
    void Start() override;

private:
    void CollectMessages();

    std::vector<engine::Handle<ThemeWordMessage>> _messages;
    bool _collected = false;
    engine::Sequence _seq;
};

} // namespace LevelComponents
