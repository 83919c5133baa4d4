#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

#include <string>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class RectTransform;
}

namespace GameObjects
{

// A number label in a container that counts from one value to another, pops, scales and moves
// (token, entry and score counters of the end screens, the level header and the promo popup).
//
// Numbers show as whole numbers with group separators of the current culture ("N0"). Every
// operation that animates returns a new sequence at once; the caller places it in its timeline.
// A duration of zero or less applies the end state at once.
class DynamicNumberContainer : public engine::Component
{
public:
    // --- set in the scene ---------------------------------------------------------------------------
    engine::Handle<engine::ui::RectTransform> containerRect;
    engine::Handle<engine::text::Label> label;
    // Either may be absent.
    engine::Handle<engine::text::Label> titleFg;
    engine::Handle<engine::text::Label> titleBg;

    engine::Vector3 GetInitialPos() const { return _initialPos; }
    void SetTitle(const std::string& copy);

    engine::Sequence MoveContainerToOriginalPos(float duration, engine::Ease ease);
    // To the recorded position plus (x, y), always at z = 0.
    engine::Sequence AdjustContainerPosition(float x, float y, float duration, engine::Ease ease);
    engine::Sequence ScaleContainer(float startScale, float scaleTo, float duration);
    engine::Sequence PopContainer(float duration, engine::Ease ease);
    engine::Sequence PopContainerWithScore(float from, float to);
    // Shows `from` at once and counts to `to` (out-quad). Values of 1 or less show as an empty
    // label unless allowOne, so a count to 0 or 1 ends blank by default.
    engine::Sequence SetText(float from, float to, float duration, bool allowOne);
    // As SetText with a pop of the label; every value of 1 or less shows blank.
    engine::Sequence SetTextWithPop(float from, float to, float duration, bool useCurrentFromValue);
    // Shows the number at once (no blanking).
    void SetInitialText(float initial);

    // "N0" in the current culture.
    static std::string Format(float value);

protected:
    void Start() override;

private:
    void ShowCount(float value, bool allowOne);

    engine::Vector3 _initialPos;
    float _numFrom = 0;
    float _numTo = 0;
};

} // namespace GameObjects
