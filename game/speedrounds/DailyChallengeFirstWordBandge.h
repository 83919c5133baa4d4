#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <string>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace GameObjects
{

// The first-word badge of the speed-round scene: a copy text over the multiplier ("3" and "x"), each
// on three stacked text layers. Hidden except while its sequence plays.
class DailyChallengeFirstWordBandge final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> badge;
    engine::Handle<engine::text::Label> badgeLabelTop, badgeLabelMiddle, badgeLabelBottom;
    engine::Handle<engine::text::Label> badgeNumLabelTop, badgeNumLabelMiddle, badgeNumLabelBottom;
    engine::Handle<engine::text::Label> badgeNumXLabelTop, badgeNumXLabelMiddle, badgeNumXLabelBottom;

    // Fills the layers; visibility is not changed.
    void Init(const std::string& copy, std::int32_t multiplier);
    // Pops the badge in (scale 2 to 1, out-elastic, 1 s) while it fades in; hidden when the scale ends.
    engine::Sequence GetSequence();
    void HideBadge();

protected:
    void Start() override;

private:
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
};

} // namespace GameObjects
