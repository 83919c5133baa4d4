#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace engine::ui
{
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine::ui
namespace Utils
{
class VorbalinaBezierPath;
}

namespace GameObjects
{

class ParticleEffect;

// The chest-unlocked flourish: three ribbons fly in along their joined paths and uncover three
// text masks, with a confetti burst.
class GameEndUnlockedChestSequence final : public engine::Component
{
public:
    static constexpr float RibbonFlightTime = 0.8f;
    static constexpr float MaskFillTime = 0.4f;
    static inline const std::string PreparingCopy = "Preparing your treasure chest";

    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    // Filled masks over the three texts (0 hides, 1 shows).
    engine::Handle<engine::ui::Image> topTextMask;
    engine::Handle<engine::ui::Image> bottomLeftTextMask;
    engine::Handle<engine::ui::Image> bottomRightTextMask;
    engine::Handle<engine::ui::RectTransform> topRibbon;
    engine::Handle<engine::ui::RectTransform> bottomLeftRibbon;
    engine::Handle<engine::ui::RectTransform> bottomRightRibbon;
    std::vector<engine::Handle<Utils::VorbalinaBezierPath>> topRibbonPath;
    std::vector<engine::Handle<Utils::VorbalinaBezierPath>> bottomLeftRibbonPath;
    std::vector<engine::Handle<Utils::VorbalinaBezierPath>> bottomRightRibbonPath;
    engine::Handle<ParticleEffect> confetti;

    void Init();
    // Hidden, masks empty, points copied from the paths, ribbons on their first path's start.
    void SetupAnimation();
    // The flourish (1.45 s): confetti at 0; ribbons fly at 0.1, 0.35 and 0.6 (0.8 s each); masks
    // fill at 0.5, 0.8 and 1.05 (0.4 s each); "Preparing your treasure chest" is spoken at 0.8.
    engine::Sequence StartAnimation();
    void ShowScreen(bool show);

protected:
    void Start() override;

private:
    std::vector<engine::Vector3> _topRibbonPath;
    std::vector<engine::Vector3> _bottomLeftRibbonPath;
    std::vector<engine::Vector3> _bottomRightRibbonPath;
};

} // namespace GameObjects
