/*
 * Fills one loot line and later rolls its amount in. Init clears what an earlier loot item left,
 * picks icon and name by type, has InitializeAmount build the cells and parks the line out of
 * view. StartAnimation then hands those cells to the roll-in, whose sequence is kept so that the
 * next Init can kill it.
 */
#include "game/widgets/TreasureChestLootContainer.h"

#include "framework/rewards/AnimatedNumber.h"
#include "framework/rewards/TreasureChestItem.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameObjects
{

void TreasureChestLootContainer::Init(const qor::Responses::TreasureChestResponse::Prize& loot, int index)
{
    // The old roll stops before the cells it animates are destroyed.
    _sequence.Kill();
    _animatedNumbers.clear();
    if (itemAmountContainer)
        itemAmountContainer->GetObject().DestroyChildren();

    // The invariant culture keeps the result independent of the player's language. An unknown type
    // still shows this upper-cased name, but no icon.
    std::string name = engine::Culture::Invariant().ToUpper(loot.type);
    if (loot.type == "tokens")
        SetIcon(tokenIcon.Get());
    else if (loot.type == "hints")
        SetIcon(hintIcon.Get());
    else if (loot.type == "shuffles")
        SetIcon(shuffleIcon.Get());
    else if (loot.type == "entries")
    {
        SetIcon(entryIcon.Get());
        name = qor::Objects::Controllers::TreasureChest::TreasureChestItem::EntriesName();
    }
    else
        SetIcon(nullptr);
    if (auto* label = itemNameLabel.Get())
        label->SetText(name);

    InitializeAmount(AnimatedNumber::GroupedAmount(loot.value));

    engine::ui::RectTransform* line = rect ? rect.Get() : engine::ui::RectTransform::Of(&GetTransform());
    if (line)
    {
        const float h = iconBgRect ? iconBgRect->Height() : 0;
        line->SetAnchoredPosition({line->Width() + kParkedOffsetX, -h / 2 - (h + kLineGap) * static_cast<float>(index)});
    }
}

void TreasureChestLootContainer::SetIcon(engine::ui::Image* icon)
{
    // Hiding comes before showing, so passing the icon already shown leaves it visible.
    if (auto* current = _currentIcon.Get())
        current->GetObject().SetActive(false);
    _currentIcon = icon;
    if (icon)
        icon->GetObject().SetActive(true);
}

void TreasureChestLootContainer::InitializeAmount(const std::string& value)
{
    if (auto* label = itemAmountLabel.Get())
        label->SetText(value);
    engine::Object* container = itemAmountContainer ? &itemAmountContainer->GetObject() : nullptr;
    const float z = container ? container->GetTransform().Position().z : 0;
    // "1,250" makes five cells, four from the number template and one from the comma template.
    // Cells are appended; only Init empties the list.
    for (char c : value)
    {
        const bool comma = c == ',';
        AnimatedNumber* cell = (comma ? animatedCommaObject : animatedNumberObject).Instantiate(container, {0, 0, z});
        if (!cell)
            continue;
        cell->PrepareCharacter(c);
        _animatedNumbers.emplace_back(cell);
    }
    _animationStarted = false;
}

void TreasureChestLootContainer::StartAnimation()
{
    if (_animationStarted)
        return;
    _animationStarted = true;
    _sequence = AnimatedNumber::RollIn(_animatedNumbers, this);
}

} // namespace GameObjects
