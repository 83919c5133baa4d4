#pragma once

// One line of the chest's loot: the loot type's icon and name and the amount as rolling digit cells.
// Lines are made for one opening and parked off-screen to the right until the chest slides them in.

#include "framework/records/TreasureChestResponse.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::anim
{
class Animator;
struct AnimatorController;
} // namespace engine::anim
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
} // namespace engine::ui

namespace qor::Objects::Controllers::TreasureChest
{

class AnimatedNumber;

class TreasureChestItem final : public engine::Component
{
public:
    // The loot types the chest accepts; the member names are the wire strings.
    enum class LootType
    {
        tokens,
        entries,
        zentorias
    };
    VOR_ENUM_NAMES_IN_CLASS(LootType, tokens, entries, zentorias)

    // Where a line waits, right of the view, until the chest slides it to x = 0.
    static constexpr float kParkedX = 1600;
    static constexpr float kLineGap = 100;

    std::shared_ptr<engine::ui::Sprite> tokenIconImage;
    std::shared_ptr<engine::ui::Sprite> zentoriaIconImage;
    std::shared_ptr<engine::ui::Sprite> dailyPrizeIconImage;
    std::shared_ptr<const engine::anim::AnimatorController> tokenController;
    std::shared_ptr<const engine::anim::AnimatorController> zentoriaController;
    std::shared_ptr<const engine::anim::AnimatorController> dailyPrizeController;
    engine::Template<AnimatedNumber> animatedNumberObject;
    engine::Template<AnimatedNumber> animatedCommaObject;
    engine::Handle<engine::ui::RectTransform> rect;
    engine::Handle<engine::ui::Image> iconImage;
    engine::Handle<engine::text::Label> itemNameLabel;
    engine::Handle<engine::text::Label> itemAmountLabel;
    engine::Handle<engine::ui::RectTransform> itemAmountContainer;
    // The flying icons' controller for this line's loot type (none for an unknown type).
    std::shared_ptr<const engine::anim::AnimatorController> currentAnimatorController;

    // Fills the line for one loot item and parks it as line `index` of the list.
    void Init(const Responses::TreasureChestResponse::Prize& loot, int index);
    // Makes one invisible cell per character of the formatted amount.
    void InitializeAmount(const std::string& value);
    // Rolls the amount's digits in from the right; only the first call after InitializeAmount counts.
    void StartAnimation();

    // "DAILY PRIZE ENTRIES", "WEEKLY PRIZE ENTRIES" or "GRAND PRIZE ENTRIES" by the featured prize
    // of the remote configuration.
    static std::string EntriesName();

    const std::vector<engine::Handle<AnimatedNumber>>& AnimatedNumbers() const { return _animatedNumbers; }
    bool AnimationStarted() const { return _animationStarted; }

private:
    bool _animationStarted = false;
    std::vector<engine::Handle<AnimatedNumber>> _animatedNumbers;
    engine::Sequence _sequence;
};

// One icon that flies from the chest into a loot line.
class TreasureChestItemIcon final : public engine::Component
{
public:
    engine::Handle<engine::ui::RectTransform> rect;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::anim::Animator> animator;
    engine::Handle<engine::ui::Image> iconImage;

    // Takes the line's animator controller, or else its picture and size; starts invisible.
    void UpdateContent(const TreasureChestItem& item);
};

// The banner that names the loot item being presented.
class TreasureGainedItem final : public engine::Component
{
public:
    static constexpr float kParkedX = 1600;
    static constexpr float kParkedY = 150;

    engine::Handle<engine::ui::RectTransform> rect;
    engine::Handle<engine::ui::Image> iconImage;
    engine::Handle<engine::text::Label> itemNameLabel;

    // Copies the line's picture and name and parks the banner again.
    void UpdateContent(const TreasureChestItem& item);

protected:
    void Start() override;

private:
    void Park();
};

} // namespace qor::Objects::Controllers::TreasureChest
