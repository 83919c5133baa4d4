#pragma once

#include "game/shell/AudioController.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Canvas;
class CanvasGroup;
class RectTransform;
}
namespace GameObjects
{
class LayeredText;
}
namespace Utils
{
class VorbalinaBezierPath;
}

namespace LevelComponents
{

// The bonus meter: a star with the number of bonus words found in the puzzle. Hidden (and enlarged
// for its pop-in) until the first bonus word; each find flips the counter and runs a glow round the
// star's outline.
class BonusWordCounter final : public engine::Component
{
public:
    static constexpr const char* LabelCopy = "Bonus\nWords:";

    // --- set in the scene ---------------------------------------------------------------------
    engine::ui::CanvasGroup* mainCanvas = nullptr;
    engine::ui::RectTransform* mainRect = nullptr;
    GameObjects::LayeredText* labelText = nullptr;
    GameObjects::LayeredText* topLabelText = nullptr;
    engine::text::Label* counterText = nullptr;
    engine::ui::Canvas* bonusWordLabelCanvas = nullptr;
    engine::ui::RectTransform* glowTrail = nullptr;
    std::vector<engine::Handle<Utils::VorbalinaBezierPath>> trailPath;
    std::vector<Controller::AudioController::ClipPtr> audioClips;
    engine::access::AccessibleGroupRoot* groupRoot = nullptr;

    // Shows `foundWords` at once: 0 hides the star (enlarged for the pop-in), more shows it.
    void Init(std::int32_t foundWords);
    // Builds and plays the find animation; the caller may hook its start.
    engine::Sequence IncrementCounter(std::int32_t foundWords);
    void SetAdaStatus(bool status);
    void ToggleScreen(float alpha, bool raycasts);

    std::int32_t WordCount() const { return _wordCount; }

protected:
    void Start() override;

private:
    void LoadStar();
    void ShowStar();
    void RefreshGroup();
    void SetCounterText(std::int32_t count);

    std::int32_t _wordCount = 0;
    std::vector<engine::Vector3> _starGlowPath;
    bool _enableGroupRoot = false;
};

} // namespace LevelComponents
