/*
 * Fills one day's tile of a reward row with its day, bonus and ticket picture, and shows when that
 * reward has been given. Init comes first for each use: it applies the skin, switches off the
 * badges and overlay, and picks the ticket by value. A top value gets no ticket; InitMaxReward
 * lights badges for it and has to follow Init, which would turn them off again. MarkAwarded gives
 * the given look at once, Animate plays it with sound and a bounce, and both dim the tile through
 * EnableOverlay.
 */
#include "framework/dailyprize/DailyRewardsContainer.h"

#include "framework/core/Controller.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/MaxRewardContainer.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/DailyRewardsContainerData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"

#include <string>

namespace qor
{
namespace
{

using Art = Objects::Controllers::DailyPrize::PrizeArt;

} // namespace

// At scale 0 the checkmark stays active but unseen, until MarkAwarded or Animate scales it up.
void DailyRewardsContainer::Awake()
{
    if (engine::Transform* mark = checkmarkTransform.Get())
        mark->SetLocalScale({0, 0, 0});
    Reskin();
}

// Without a skin the tile keeps its present look and its present checkmark sound. The ticket gets
// the multiple picture here as a default, which Init replaces once it knows the value.
void DailyRewardsContainer::Reskin()
{
    const auto skin = Skins::DailyRewardsContainerData::Resolve(QorSettings::Instance().dailyRewardsContainerSkin);
    if (!skin)
        return;
    Art::ApplyFont(dayLabel.Get(), skin->copyFont);
    Art::ApplyFont(entriesLabel.Get(), skin->entriesFont);
    Art::ApplySprite(standardRewardTicket.Get(), skin->multipleTicketImage);
    Art::ApplySprite(entriesBackground.Get(), skin->entriesBackground);
    Art::ApplySprite(entriesForeground.Get(), skin->entriesForeground);
    Art::ApplySprite(dayHeaderBg.Get(), skin->dayHeaderBg);
    Art::ApplySprite(checkmark.Get(), skin->checkmark);
    Art::ApplySprite(entriesValueContainer.Get(), skin->entriesValueContainer);
    Art::ApplySprite(rewardsOverlay.Get(), skin->overlayMask);
    Art::ApplySprite(entryTicket.Get(), skin->entryTicket);
    _checkmarkSfx = skin->checkmarkSfx;
    if (engine::ui::Image* foreground = entriesForeground.Get())
        foreground->GetObject().SetActive(skin->enableForeground);
}

// An empty name means silence, and so does one that no clip bears. Null entries in the list are
// passed over; if several clips share the name, they all play.
void DailyRewardsContainer::PlaySoundEffect(const std::string& clipName)
{
    if (clipName.empty())
        return;
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == clipName)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

// With a last value of 500, 60 gives One, 61 and 160 give Two, 161 gives Multiple and 500 gives
// None. The small limits are tested first, so a last value of 100 still gets Two.
DailyRewardsContainer::Ticket DailyRewardsContainer::TicketFor(int value, int lastValue)
{
    if (value <= 60)
        return Ticket::One;
    if (value <= 160)
        return Ticket::Two;
    return value >= lastValue ? Ticket::None : Ticket::Multiple;
}

void DailyRewardsContainer::Init(int day, int bonus, int lastValue)
{
    Reskin();
    DisableMaxRewards();
    if (engine::text::Label* label = dayLabel.Get())
        label->SetText("Day " + std::to_string(day));
    // The two escaped bytes are the UTF-8 multiplication sign, so a bonus of 50 reads as times 50
    // with the sign set larger.
    if (engine::text::Label* label = entriesLabel.Get())
        label->SetText("<size=+10>\xC3\x97</size>" + std::to_string(bonus));
    // Undoes an earlier use of the same tile, which may have hidden the ticket or switched the
    // overlay on.
    if (engine::Object* reward = standardReward.Get())
        reward->SetActive(true);
    if (engine::ui::Image* overlay = rewardsOverlay.Get())
        overlay->GetObject().SetActive(false);

    _ticket = TicketFor(bonus, lastValue);
    // The top value hides the standard reward and leaves the space to the badges.
    if (_ticket == Ticket::None)
    {
        if (engine::Object* reward = standardReward.Get())
            reward->SetActive(false);
        return;
    }
    const auto skin = Skins::DailyRewardsContainerData::Resolve(QorSettings::Instance().dailyRewardsContainerSkin);
    if (skin)
        Art::ApplySprite(standardRewardTicket.Get(), _ticket == Ticket::One   ? skin->oneTicketImage
                                                     : _ticket == Ticket::Two ? skin->twoTicketImage
                                                                              : skin->multipleTicketImage);
}

// The index counts from 0: with a count of 3, 0 to 2 are accepted and others are ignored. One call
// lights one badge, so several need several calls.
void DailyRewardsContainer::InitMaxReward(int bonus, int index)
{
    if (index < 0 || index >= GetMaxRewardsCount())
        return;
    engine::Object* badge = maxRewardsList[static_cast<std::size_t>(index)].Get();
    if (!badge)
        return;
    badge->SetActive(true);
    if (auto* container = badge->GetComponentInChildren<MaxRewardContainer>(true))
        container->SetValue(bonus);
}

void DailyRewardsContainer::DisableMaxRewards()
{
    for (const auto& badge : maxRewardsList)
        if (engine::Object* object = badge.Get())
            object->SetActive(false);
}

// For rewards given earlier: no sound or movement, and the previous-award material.
void DailyRewardsContainer::MarkAwarded()
{
    if (engine::Transform* mark = checkmarkTransform.Get())
        mark->SetLocalScale({1, 1, 1});
    EnableOverlay(false);
}

// The sound comes at 0.7 s, just ahead of the checkmark, which bounces in from 0.75 to 1.75 s. The
// tile dims at 0.85 s, while the mark is still growing.
void DailyRewardsContainer::Animate()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.InsertCallback(0.7f, [this] { PlaySoundEffect(_checkmarkSfx); });
    if (engine::Transform* mark = checkmarkTransform.Get())
    {
        // Back to 0 right where the bounce begins, so a mark already at full size pops in again.
        // The handle is tested at that moment.
        sequence.InsertCallback(0.75f, [handle = engine::Handle<engine::Transform>(mark)] {
            if (handle)
                handle->SetLocalScale({0, 0, 0});
        });
        sequence.Insert(0.75f, engine::Tweens::Scale(*mark, 1.0f, 1.0f).SetEase(engine::Ease::OutBounce));
    }
    sequence.InsertCallback(0.85f, [this] {
        if (currentAwardOverlayMat)
            currentAwardOverlayMat->SetColor("_Color", currentAwardOverlayMat->GetColor("_Color").WithAlpha(0));
        EnableOverlay(true);
        if (currentAwardOverlayMat)
            currentAwardOverlayMat->SetColor("_Color", currentAwardOverlayMat->GetColor("_Color").WithAlpha(1));
    });
    sequence.SetTarget(this);
}

// The flag selects only the material; the grey text and the overlay are the same for current and
// previous awards.
void DailyRewardsContainer::EnableOverlay(bool currentAward)
{
    const auto& material = currentAward ? currentAwardOverlayMat : previousAwardOverlayMat;
    for (const auto* target : {&rewards, &header, &entriesContainer})
        InitOverlay(target->Get(), material);
}

// The overlay goes on even when the target is missing. Images take the material, while labels are
// greyed directly.
void DailyRewardsContainer::InitOverlay(engine::Object* target, const std::shared_ptr<engine::ui::Material>& material)
{
    if (engine::ui::Image* overlay = rewardsOverlay.Get())
        overlay->GetObject().SetActive(true);
    if (!target)
        return;
    for (engine::ui::Image* image : target->GetComponentsInChildren<engine::ui::Image>(true))
        image->SetMaterial(material);
    for (engine::text::Label* text : target->GetComponentsInChildren<engine::text::Label>(true))
    {
        text->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1));
        // Must follow SetColor, whose colour carries an alpha of 1 and would overwrite the 0.4.
        text->SetAlpha(0.4f);
    }
}

} // namespace qor
