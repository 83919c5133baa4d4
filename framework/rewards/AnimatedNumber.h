#pragma once

// One character cell of a loot amount: a digit (or a comma) that rolls into view under a motion-blur
// strip, or simply pops in. Loot lines make one cell per character of the grouped amount.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Lifetime;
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

namespace qor::Objects::Controllers::TreasureChest
{

class AnimatedNumber final : public engine::Component
{
public:
    // How far the label drops before it rolls in, and how far it overshoots.
    static constexpr float kLabelOffset = 24;
    static constexpr float kStripStepTime = 0.42f;
    static constexpr float kRevealTime = 0.442f;
    static constexpr float kBounceTime = 0.042f;
    // Seconds between the starts of neighbouring digits of an amount, right to left.
    static constexpr float kDigitStagger = 0.042f;

    engine::Handle<engine::text::Label> numberLabel;
    engine::Handle<engine::ui::CanvasGroup> numberCanvasGroup;
    engine::Handle<engine::ui::RectTransform> blurStrip1;

    // The blur strip sweeps down twice its height, then the character shows and bounces into place.
    void StartBlurAnimation();
    // The character shows and bounces into place, without the strip.
    void DirectFinishAnimation();

    // The character the cell shows (empty without a label).
    std::string Character() const;
    const engine::Sequence& CurrentSequence() const { return _sequence; }

    // An amount as a whole number with "," between groups of thousands, the form the cells are
    // made from whatever the culture. Text that is not a 32-bit whole number counts as 0.
    static std::string GroupedAmount(std::string_view value);

    // A new cell shows `c` (a comma cell keeps its own mark), hidden until it rolls in.
    void PrepareCharacter(char c);
    // The cells of one amount roll in from the right: each digit after the one to its right by
    // kDigitStagger, each comma with the digit to its right, without the strip.
    static engine::Sequence RollIn(const std::vector<engine::Handle<AnimatedNumber>>& cells,
                                   const engine::Lifetime* target);

private:
    void AppendReveal(engine::Sequence& sequence);

    engine::Sequence _sequence;
};

// The comma cell's marker component; comma cells are AnimatedNumber cells made from the comma template.
class AnimatedComma final : public engine::Component
{
public:
    engine::Handle<engine::ui::CanvasGroup> numberCanvasGroup;
};

} // namespace qor::Objects::Controllers::TreasureChest
