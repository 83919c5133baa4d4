/*
 * Sets up the box with the user's entries in a registered or a guest layout, with a lock over the
 * entries where one applies. Init picks the layout, writes the amount and shrinks the animated
 * parts to nothing, so it has to come before OpenAnimation, which grows them to full size. The
 * skin is applied separately in Start, and the countdown is passed on to the PrizeCountdownTimer.
 */
#include "framework/dailyprize/EntriesPanel.h"

#include "framework/account/UserFlow.h"
#include "framework/core/QorSettings.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/dailyprize/PrizeCountdownTimer.h"
#include "framework/records/QorUser.h"
#include "framework/ui/EntriesPanelData.h"

#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

void SetActive(const engine::Handle<engine::ui::Image>& image, bool active)
{
    if (engine::ui::Image* i = image.Get())
        i->GetObject().SetActive(active);
}

void SetColor(const engine::Handle<engine::ui::Image>& image, engine::Color color)
{
    if (engine::ui::Image* i = image.Get())
        i->SetColor(color);
}

// One entries box serves both layouts by moving between two anchors. If the box or the anchor is
// missing, nothing moves.
void MoveUnder(const engine::Handle<engine::Transform>& box, const engine::Handle<engine::Transform>& anchor)
{
    if (box && anchor)
        box->GetObject().SetParent(&anchor->GetObject(), false);
}

} // namespace

void EntriesPanel::Start()
{
    Reskin();
}

void EntriesPanel::Reskin()
{
    const auto skin = Skins::EntriesPanelData::Resolve(QorSettings::Instance().entriesPanelSkin);
    if (!skin)
        return;
    PrizeArt::ApplySprite(registerBtnImage.Get(), skin->registerBtnSprite);
    PrizeArt::ApplyFont(entriesHeaderLabel.Get(), skin->entriesTitle);
    PrizeArt::ApplyFont(entriesLabel.Get(), skin->entriesValue);
    PrizeArt::ApplySprite(backgroundImage.Get(), skin->backgroundSprite);
    if (engine::ui::Image* decoration = decorationImage.Get())
    {
        // A skin without a decoration hides the image, and a later one that has it shows the image
        // again.
        const bool shown = !skin->decorationSprite.empty();
        if (shown)
            PrizeArt::ApplySprite(decoration, skin->decorationSprite);
        decoration->GetObject().SetActive(shown);
    }
    PrizeArt::ApplyFont(timerTitle.Get(), skin->timerTitle);
    if (PrizeCountdownTimer* timer = prizeCountdownTimer.Get())
    {
        PrizeArt::ApplyFont(timer->timerLabel.Get(), skin->timerValue);
        for (const auto* title : {&timer->titleOneLabel, &timer->titleTwoLabel, &timer->titleThreeLabel})
            PrizeArt::ApplyFont(title->Get(), skin->timerLabels);
    }
}

void EntriesPanel::Init(float entryAmount)
{
    const auto& user = QorUserService::User;
    // A missing user, Guest and FULL_REG_SILVER all get the guest layout; other levels count as
    // registered.
    const bool registered = user && user->RegLevel != Qor::UserRegLevels::Guest &&
                            user->RegLevel != Qor::UserRegLevels::FULL_REG_SILVER;
    const auto& entries = qor::DailyPrize::userEntriesInfo;
    const bool maxed = entries.UserMaxEntries || entries.UserMaxBonusEntries;
    if (registered)
        InitAsRegisteredUser(maxed);
    else
        InitAsGuest(maxed);
    // N0 groups the digits and drops decimals, so 12500 reads 12,500 in an English culture.
    SetEntriesLabel(engine::Culture::Current().FormatNumber(entryAmount, "N0"));
    InitAnimations();
}

void EntriesPanel::InitAsRegisteredUser(bool maxed)
{
    MoveUnder(entriesLayoutTransform, registeredEntriesAnchor);
    SetHeaderLabel(RegisteredHeaderCopy);
    // Called even when no limit is reached, since it also clears the guest lock and tint left by
    // an earlier guest layout.
    MaxEntries(maxed);
    if (engine::ui::Button* button = registerBtn.Get())
        button->GetObject().SetActive(false);
}

void EntriesPanel::InitAsGuest(bool maxed)
{
    MoveUnder(entriesLayoutTransform, unregisteredEntriesAnchor);
    SetHeaderLabel(UnregisteredHeaderCopy);
    if (engine::ui::Button* button = registerBtn.Get())
    {
        // Without clearing first, a repeated Init would add the handler again and one click would
        // run RegBtnClick several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &EntriesPanel::RegBtnClick));
        button->GetObject().SetActive(true);
    }
    // The limit goes before the guest lock, so a guest who has reached it sees the max lock.
    if (maxed)
        MaxEntries(true);
    else
        LockEntries();
}

void EntriesPanel::InitAnimations()
{
    for (const auto* transform : {&entriesLayoutTransform, &entriesHeaderTransform, &raysTransform})
        if (engine::Transform* t = transform->Get())
            t->SetLocalScale({0, 0, 0});
}

// The tweens are all inserted at time 0, so the parts that exist bounce in together over half a
// second. The sequence is returned for the caller to build on.
engine::Sequence EntriesPanel::OpenAnimation()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (engine::Transform* box = entriesLayoutTransform.Get())
        sequence.Insert(0, engine::Tweens::Scale(*box, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    if (engine::Transform* header = entriesHeaderTransform.Get())
        sequence.Insert(0, engine::Tweens::Scale(*header, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    if (engine::Transform* rays = raysTransform.Get())
        sequence.Insert(0, engine::Tweens::Scale(*rays, 1.0f, 0.5f).SetEase(engine::Ease::OutBounce));
    sequence.SetTarget(this);
    return sequence;
}

void EntriesPanel::StartTimer(const Responses::Contest& prize, engine::DateTime drawTime)
{
    if (PrizeCountdownTimer* timer = prizeCountdownTimer.Get())
        timer->StartTimer(prize, drawTime);
}

void EntriesPanel::StopTimer()
{
    if (PrizeCountdownTimer* timer = prizeCountdownTimer.Get())
        timer->StopTimer();
}

void EntriesPanel::SetEntriesLabel(const std::string& entryAmount)
{
    if (engine::text::Label* label = entriesLabel.Get())
        label->SetText(entryAmount);
}

void EntriesPanel::SetHeaderLabel(const std::string& copy)
{
    if (engine::text::Label* label = entriesHeaderLabel.Get())
        label->SetText(copy);
}

// The two lock images exclude each other, so this method and LockEntries both set the pair,
// whatever state came before.
void EntriesPanel::MaxEntries(bool max)
{
    SetActive(maxLockImage, max);
    SetActive(guestLockImage, false);
    SetColor(entryImage, max ? lockColor : engine::Color::White());
}

void EntriesPanel::LockEntries()
{
    SetActive(guestLockImage, true);
    SetActive(maxLockImage, false);
    SetColor(entryImage, lockColor);
}

void EntriesPanel::RegBtnClick()
{
    // Each step has its own check, so the registration form still loads when there is no prize
    // instance to hide.
    if (qor::DailyPrize::Instance)
        qor::DailyPrize::Instance->HideUi();
    if (UserFlow::Instance)
        UserFlow::Instance->LoadDefaultRegistrationForm();
}

} // namespace qor::Objects::Controllers::DailyPrize
