#pragma once

#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <vector>

namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// The "PROCESSING YOUR ENTRIES!" overlay played before a speed round's interstitials. It lives in
// its scene and is reused: every PlayAnimation starts from the reset look.
class ProcessingTokensController final : public engine::Component
{
public:
    static constexpr const char* SpokenText = "PROCESSING YOUR ENTRIES!";
    // Fade at 0.1 s, header and footer pop at 0.5 s, then a hold of 3 s.
    static constexpr float AnimationLength = 3.75f;

    engine::Handle<engine::ui::RectTransform> frameRect; // kept for the layout, not animated
    engine::Handle<engine::ui::CanvasGroup> frameCanvasGroup;
    engine::Handle<engine::ui::RectTransform> headerRect;
    engine::Handle<engine::ui::RectTransform> footerRect;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    // Resets the overlay and returns its running sequence (3.75 s); the caller waits for it. The
    // footer is not reset: its pop shows only when the layout starts it at scale 0.
    engine::Sequence PlayAnimation();
    // The frame invisible and the header at scale 0, at once.
    void ResetScreen();
    // Plays every clip of audioClips named after the sound.
    void PlaySoundEffect(Controller::AudioController::DailyChallengeSounds clipName);
};

} // namespace GameObjects
