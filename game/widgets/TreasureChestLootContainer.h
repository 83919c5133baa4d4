#pragma once

// One line of an opened chest's loot on the level-complete screen: the loot type's icon, its name
// and the amount as rolling digit cells. Lines wait right of the view until the screen slides them in.

#include "framework/records/TreasureChestResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Image;
class RectTransform;
} // namespace engine::ui
namespace qor::Objects::Controllers::TreasureChest
{
class AnimatedNumber;
}

namespace GameObjects
{

class TreasureChestLootContainer final : public engine::Component
{
public:
    using AnimatedNumber = qor::Objects::Controllers::TreasureChest::AnimatedNumber;

    static constexpr float kParkedOffsetX = 1600;
    static constexpr float kLineGap = 100;

    engine::Template<AnimatedNumber> animatedNumberObject;
    engine::Template<AnimatedNumber> animatedCommaObject;
    engine::Handle<engine::ui::RectTransform> rect;
    engine::Handle<engine::text::Label> itemNameLabel;
    engine::Handle<engine::text::Label> itemAmountLabel;
    engine::Handle<engine::ui::RectTransform> itemAmountContainer;
    engine::Handle<engine::ui::RectTransform> iconBgRect;
    engine::Handle<engine::ui::Image> tokenIcon;
    engine::Handle<engine::ui::Image> hintIcon;
    engine::Handle<engine::ui::Image> shuffleIcon;
    engine::Handle<engine::ui::Image> entryIcon;

    // Fills the line for one loot item and parks it as line `index`.
    void Init(const qor::Responses::TreasureChestResponse::Prize& loot, int index);
    // Hides the current icon and shows `icon` (none: no icon).
    void SetIcon(engine::ui::Image* icon);
    engine::ui::Image* GetIcon() const { return _currentIcon.Get(); }
    // Makes one invisible cell per character of the formatted amount.
    void InitializeAmount(const std::string& value);
    // Rolls the digits in from the right; only the first call after InitializeAmount counts.
    void StartAnimation();

    const std::vector<engine::Handle<AnimatedNumber>>& AnimatedNumbers() const { return _animatedNumbers; }

private:
    bool _animationStarted = false;
    std::vector<engine::Handle<AnimatedNumber>> _animatedNumbers;
    engine::Handle<engine::ui::Image> _currentIcon;
    engine::Sequence _sequence;
};

} // namespace GameObjects
