/*
 * Turns one loot entry into a line with a picture, a name and a row of character cells, and passes
 * that line's look on to a flying icon and a banner. Init picks icon, controller and name from the
 * loot type, formats the amount and lets InitializeAmount build the cells, which StartAnimation
 * later rolls in. Both UpdateContent methods read the picture, name or controller back from the
 * line, so Init has to run on it first.
 */
#include "framework/rewards/TreasureChestItem.h"

#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/rewards/AnimatedNumber.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace qor::Objects::Controllers::TreasureChest
{

std::string TreasureChestItem::EntriesName()
{
    const auto& config = Uninav::ConfigResponse;
    // A null configuration counts as monthlyprize, which like every value other than the two
    // tested below ends at the grand prize text.
    const std::string featured = config ? config->featured_prize : std::string("monthlyprize");
    if (featured == "dailyprize")
        return "DAILY PRIZE ENTRIES";
    if (featured == "weeklyprize")
        return "WEEKLY PRIZE ENTRIES";
    return "GRAND PRIZE ENTRIES";
}

void TreasureChestItem::Init(const Responses::TreasureChestResponse::Prize& loot, int index)
{
    // The sequence was built over the old cells, so it is killed before their handles are dropped
    // and the cell objects destroyed.
    _sequence.Kill();
    _animatedNumbers.clear();
    if (auto* container = itemAmountContainer.Get())
        container->GetObject().DestroyChildren();

    std::shared_ptr<engine::ui::Sprite> icon;
    std::string name;
    if (loot.type == "tokens")
    {
        icon = tokenIconImage;
        currentAnimatorController = tokenController;
        name = "TOKENS";
    }
    else if (loot.type == "entries")
    {
        icon = dailyPrizeIconImage;
        currentAnimatorController = dailyPrizeController;
        name = EntriesName();
    }
    else if (loot.type == "zentorias")
    {
        icon = zentoriaIconImage;
        currentAnimatorController = zentoriaController;
        name = "ZENTORIA ENTRIES";
    }
    else
    {
        // The chest shows only the types above; anything else keeps a blank icon under its own name.
        currentAnimatorController.reset();
        name = engine::Culture::Invariant().ToUpper(loot.type);
    }
    if (auto* image = iconImage.Get())
        image->SetSprite(std::move(icon));
    if (auto* label = itemNameLabel.Get())
        label->SetText(name);

    // InitializeAmount only appends cells, so it relies on the clearing at the top of this method.
    InitializeAmount(AnimatedNumber::GroupedAmount(loot.value));

    engine::ui::RectTransform* line = rect ? rect.Get() : engine::ui::RectTransform::Of(&GetTransform());
    if (line)
    {
        const float h = line->Height();
        // Each line takes its own height plus the gap, and the last term moves it half a height
        // further down. With a height of 160 and the gap of 100, index 0 gets y = -80, index 1
        // gets -260 - 80 = -340 and index 2 gets -600.
        line->SetAnchoredPosition({kParkedX, -(h + kLineGap) * static_cast<float>(index) - h / 2});
    }
}

void TreasureChestItem::InitializeAmount(const std::string& value)
{
    if (auto* label = itemAmountLabel.Get())
        label->SetText(value);
    engine::Object* container = itemAmountContainer ? &itemAmountContainer->GetObject() : nullptr;
    for (char c : value)
    {
        // An amount of "1,250" makes five cells: four from the number template and one from the
        // comma template.
        const bool comma = c == ',';
        const engine::Template<AnimatedNumber>& source = comma ? animatedCommaObject : animatedNumberObject;
        AnimatedNumber* cell = source.Instantiate(container);
        if (!cell)
            continue;
        if (container)
        {
            engine::Transform& t = cell->GetTransform();
            t.SetPosition({t.Position().x, t.Position().y, container->GetTransform().Position().z});
            t.SetLocalRotation(engine::Quaternion::Identity());
        }
        cell->PrepareCharacter(c);
        _animatedNumbers.emplace_back(cell);
    }
    // A new amount re-arms StartAnimation, which does nothing while this flag is set.
    _animationStarted = false;
}

void TreasureChestItem::StartAnimation()
{
    if (_animationStarted)
        return;
    _animationStarted = true;
    _sequence = AnimatedNumber::RollIn(_animatedNumbers, this);
}

void TreasureChestItemIcon::UpdateContent(const TreasureChestItem& item)
{
    // A line with a controller passes on only that; the picture and its size are copied just for a
    // line without one, such as loot of an unknown type.
    if (item.currentAnimatorController)
    {
        if (auto* anim = animator.Get())
            anim->SetController(item.currentAnimatorController);
    }
    else if (auto* image = iconImage.Get())
    {
        const engine::ui::Image* source = item.iconImage.Get();
        image->SetSprite(source ? source->GetSprite() : nullptr);
        if (auto* r = rect.Get(); r && source)
            if (const auto* sourceRect = engine::ui::RectTransform::Of(&source->GetTransform()))
                r->SetSizeDelta(sourceRect->Size());
    }
    if (auto* group = canvasGroup.Get())
        group->SetAlpha(0);
}

void TreasureGainedItem::Start()
{
    Park();
}

void TreasureGainedItem::Park()
{
    engine::ui::RectTransform* banner = rect ? rect.Get() : engine::ui::RectTransform::Of(&GetTransform());
    if (banner)
        banner->SetAnchoredPosition({kParkedX, kParkedY});
}

void TreasureGainedItem::UpdateContent(const TreasureChestItem& item)
{
    if (auto* image = iconImage.Get())
        image->SetSprite(item.iconImage ? item.iconImage->GetSprite() : nullptr);
    if (auto* label = itemNameLabel.Get())
        label->SetText(item.itemNameLabel ? item.itemNameLabel->Text() : std::string());
    Park();
}

} // namespace qor::Objects::Controllers::TreasureChest
