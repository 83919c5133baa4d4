#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <cstdint>

namespace engine::access
{
class AccessibleLabel;
}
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

// A plain multiplier badge ("2x" on two layers) with a pop-in; it stays visible after its sequence.
class DailyChallengeBadge final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> badge;
    engine::Handle<engine::text::Label> badgeLabelTop, badgeLabelMiddle;
    engine::Handle<engine::access::AccessibleLabel> accessibleLabel;

    void Init(std::int32_t multiplier);
    engine::Sequence GetSequence();

protected:
    void Start() override;

private:
    engine::ui::CanvasGroup* Group();
    engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
};

} // namespace GameObjects
