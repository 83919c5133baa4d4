#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace engine::ui
{
class RectTransform;
}
namespace GameObjects
{
class ConfettiController;
}

namespace LevelComponents
{

// One message of the long-word celebration: it bounces in with confetti, is spoken, and shrinks
// away again; 2 s in all.
class ThemeWordMessage final : public engine::Component
{
public:
    static constexpr float Length = 2.0f;

    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::RectTransform* messageRect = nullptr;
    GameObjects::ConfettiController* confetti = nullptr;
    // Spoken when the message shows.
    std::string copy;

    void ShowMessage();
    // Kills the message's sequence and shrinks it to nothing.
    void ResetScreen();

    const engine::Sequence& CurrentSequence() const { return _seq; }

protected:
    void Start() override;

private:
    engine::Sequence _seq;
};

} // namespace LevelComponents
