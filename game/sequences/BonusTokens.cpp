/*
 * Plays a gift box screen that raises the token balance. Start records the authored poses, and
 * Init reads the shared game end totals, puts the parts at their starting places and runs the
 * entrance. When that timeline completes, OpenBox swaps the closed box for the open one and starts
 * the coins and the counting balance. The completion of that second timeline leads to
 * PreEndSequence, which also ends the screen. Start has to run before Init, because the resets and
 * entrance targets use the recorded poses.
 */
#include "game/sequences/BonusTokens.h"

#include "game/data/GameEndInfo.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/FlyingCoins.h"
#include "game/widgets/StarBanner.h"

#include "framework/core/Qor.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

namespace
{

// Null in gives null out, and a rect without a canvas group gives null too, so callers test the
// result.
engine::ui::CanvasGroup* GroupOf(engine::ui::RectTransform* rect)
{
    return rect ? rect->GetObject().GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

} // namespace

void BonusTokens::PlaySoundEffect(Sounds name)
{
    Controller::AudioController::PlayNamedEffect(audioClips, name);
}

void BonusTokens::Start()
{
    BaseAnimationSequence::Start();
    if (header)
        _headerPos = header->LocalPosition();
    if (counterTitle)
        _counterTitlePos = counterTitle->LocalPosition();
    if (closedBox)
        _closedBoxPos = closedBox->LocalPosition();
    // The opening moves, turns and squashes these; each showing starts from the authored poses.
    _openedParts.clear();
    // Parts missing from the layout are left out, so the reset loop works only on recorded ones.
    for (const auto& part : {closedBox, openBoxLid, boxCoins, openBoxLeftRibbon, openBoxRightRibbon})
        if (part)
            _openedParts.push_back({part, part->LocalPosition(), part->LocalRotation(), part->LocalScale()});
    ToggleScreen(0, false);
    if (auto* strip = banner.Get())
        strip->StartBannerScroll();
}

// Stops all three timelines of an earlier showing. One left running would go on moving parts that
// Init has just reset, or open the box or end the screen in the middle of the new showing.
void BonusTokens::KillTimelines()
{
    _timeline.Kill();
    _opening.Kill();
    _flight.Kill();
}

void BonusTokens::ResetParts()
{
    // The authored poses go back first, because the closed box is among these parts and the offset
    // further down would be overwritten if it came earlier.
    for (const Pose& pose : _openedParts)
        if (engine::ui::RectTransform* rect = pose.rect.Get())
        {
            rect->SetLocalPosition(pose.position);
            rect->SetLocalRotation(pose.rotation);
            rect->SetLocalScale(pose.scale);
        }
    // The header and the counter title wait 500 units above their places, and Init drops them in.
    if (header)
        header->SetLocalPosition(_headerPos + engine::Vector3{0, 500, 0});
    if (counterTitle)
        counterTitle->SetLocalPosition(_counterTitlePos + engine::Vector3{0, 500, 0});
    // The box waits 1000 units below its place: an authored y of 200 becomes -800, and the
    // entrance brings it back up to 200.
    if (closedBox)
        closedBox->SetLocalPosition(_closedBoxPos - engine::Vector3{0, 1000, 0});
    if (auto* line = message.Get())
    {
        line->SetAlpha(0);
        line->GetTransform().SetLocalScale({2, 2, 0});
    }
    if (auto* bonus = tokenLabel.Get())
        bonus->ScaleContainer(0, 0, 0);
    if (auto* balance = totalTokensLabel.Get())
        balance->AdjustContainerPosition(0, 400, 0, engine::Ease::Linear);
    // OpenBox leaves the closed box transparent and the open one visible; a reused screen has to
    // begin the other way round.
    if (auto* box = GroupOf(closedBox.Get()))
        box->SetAlpha(1);
    if (auto* opened = openBoxFrame.Get())
        opened->SetAlpha(0);
}

void BonusTokens::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    KillTimelines();
    _bonusTokensAwarded = GameEndInfo::BonusTokensAwarded;
    _bonusTokensEarned = GameEndInfo::BonusTokensEarned;
    // Read before the shared balance is raised below, because the counter starts from the old
    // value. With a balance of 100 and 20 awarded, the label starts at 100, the shared balance
    // becomes 120, and OpenBox counts from 100 to 120.
    _tokenBalance = static_cast<float>(GameEndInfo::TokensBalance);
    if (auto* bonus = tokenLabel.Get())
        bonus->SetInitialText(static_cast<float>(_bonusTokensEarned));
    if (auto* balance = totalTokensLabel.Get())
        balance->SetInitialText(_tokenBalance);
    // Later screens of this game end start from the new balance.
    GameEndInfo::TokensBalance += _bonusTokensAwarded;
    // Comes after KillTimelines and before the screen is shown, so the parts are in their starting
    // places when it appears.
    ResetParts();

    ToggleScreen(1, true);
    PlaySoundEffect(Sounds::GiftBox);
    engine::Handle<BonusTokens> self(this);
    _timeline = engine::Tweens::CreateSequence();
    _timeline.SetTarget(this);
    if (header)
        _timeline.Insert(
            0, engine::Tweens::LocalMove(*header, _headerPos, 0.75f).SetEase(engine::Ease::OutBack));
    if (counterTitle)
        _timeline.Insert(
            0.15f,
            engine::Tweens::LocalMove(*counterTitle, _counterTitlePos, 0.75f).SetEase(engine::Ease::OutBack));
    if (auto* line = message.Get())
    {
        _timeline.Insert(0.15f, engine::ui::UiTweens::Fade(*line, 1, 0.1f).SetEase(engine::Ease::Linear));
        _timeline.Insert(
            0.15f, engine::Tweens::Scale(line->GetTransform(), 1.0f, 0.75f).SetEase(engine::Ease::OutBack));
    }
    if (closedBox)
        _timeline.Insert(
            0.4f, engine::Tweens::LocalMove(*closedBox, _closedBoxPos, 1.0f).SetEase(engine::Ease::OutBack));
    if (auto* bonus = tokenLabel.Get())
        _timeline.Insert(0.4f, bonus->ScaleContainer(0, 1, 0.5f));
    if (auto* balance = totalTokensLabel.Get())
        _timeline.Insert(0.65f, balance->MoveContainerToOriginalPos(0.5f, engine::Ease::OutBounce));
    // The box has settled by now, its move having run from 0.4 to 1.4 s. The first turn comes 0.1
    // s into the shake, at 1.7 s.
    _timeline.Insert(1.6f, BoxShake());
    if (closedBox)
    {
        // The box is squashed flat, then stretched tall, finishing at 2.5 s. It needs no return to
        // normal scale here: OpenBox hides it at that moment and ResetParts restores it for the
        // next showing.
        _timeline.Insert(2.2f, engine::Tweens::Scale(*closedBox, engine::Vector3{1.1f, 0.8f, 1.1f}, 0.15f));
        _timeline.Insert(2.35f, engine::Tweens::Scale(*closedBox, engine::Vector3{0.9f, 1.1f, 0.9f}, 0.15f));
    }
    // Ends at 2.5 s even without a box.
    _timeline.InsertCallback(2.5f, [] {});
    // Capturing a handle lets the callback do nothing if the screen has been destroyed by then.
    _timeline.OnComplete(
        [self]
        {
            if (self)
                self->OpenBox();
        });
}

// Returns an empty sequence when there is no box, so the caller can insert the result without a
// check.
engine::Sequence BonusTokens::BoxShake()
{
    engine::Sequence shake = engine::Tweens::CreateSequence();
    engine::ui::RectTransform* box = closedBox.Get();
    if (!box)
        return shake;
    // The signs alternate and the swings shrink by 10 degrees per side, 25.92 to 15.92 to 5.92 on
    // one side, so the shaking dies down.
    const float angles[] = {25.92f, -29.08f, 15.92f, -19.08f, 5.92f, -9.08f};
    float at = 0.1f;
    for (float angle : angles)
    {
        shake.Insert(at, engine::Tweens::LocalRotate(*box, {0, 0, angle}, 0.1f));
        at += 0.1f;
    }
    shake.Insert(0.6f,
                 engine::Tweens::LocalRotate(*box, {0, 0, -4.08f}, 0.25f).SetEase(engine::Ease::OutCirc));
    return shake;
}

void BonusTokens::OpenBox()
{
    // Attributes are set on both bursts before either is sprayed. The spraying waits until the
    // boxes have been swapped.
    for (GameObjects::ConfettiController* burst : {coinsConfetti.Get(), miscConfetti.Get()})
        if (burst)
            burst->SetAttributes(1.0f, 0.0f, 0.25f, engine::Ease::OutQuint);
    if (auto* box = GroupOf(closedBox.Get()))
        box->SetAlpha(0);
    if (auto* opened = openBoxFrame.Get())
        opened->SetAlpha(1);
    for (GameObjects::ConfettiController* burst : {coinsConfetti.Get(), miscConfetti.Get()})
        if (burst)
            burst->Spray(false);

    // Kept apart from the flight because the ribbons turn for 5 s: in one shared timeline they
    // would hold back the end of the screen.
    _opening = engine::Tweens::CreateSequence();
    _opening.SetTarget(this);
    // This target is relative to the current position, so it relies on ResetParts. From an
    // authored y of 10 the coins rise to 60; without the reset a second showing would take them to
    // 110.
    if (boxCoins)
        _opening.Insert(0, engine::Tweens::LocalMoveY(*boxCoins, boxCoins->LocalPosition().y + 50, 0.75f)
                               .SetEase(engine::Ease::OutBack));
    if (openBoxLid)
    {
        // The lid's target angle and position are absolute, unlike the coins' rise.
        _opening.Insert(
            0, engine::Tweens::LocalRotate(*openBoxLid, {0, 0, -31}, 0.75f).SetEase(engine::Ease::OutBack));
        _opening.Insert(
            0, engine::Tweens::LocalMove(*openBoxLid, {1300, 775, 0}, 0.75f).SetEase(engine::Ease::OutBack));
    }
    if (openBoxLeftRibbon)
        _opening.Insert(
            0,
            engine::Tweens::LocalRotate(*openBoxLeftRibbon, {0, 0, 20}, 5.0f).SetEase(engine::Ease::OutBack));
    if (openBoxRightRibbon)
        _opening.Insert(0, engine::Tweens::LocalRotate(*openBoxRightRibbon, {0, 0, 31}, 5.0f)
                               .SetEase(engine::Ease::OutBack));

    engine::Handle<BonusTokens> self(this);
    // This timeline decides when the screen ends, through its completion callback.
    _flight = engine::Tweens::CreateSequence();
    _flight.SetTarget(this);
    if (auto* coins = flyingCoins.Get())
        _flight.Insert(0, coins->StartCoins(0.75f, 2));
    // The count starts at 0.75 s and takes 3 s. Without a label, the empty callback at 3.75 s
    // keeps the same length.
    if (auto* balance = totalTokensLabel.Get())
        // A balance of 0 or 1 still shows its number.
        _flight.Insert(0.75f,
                       balance->SetText(_tokenBalance,
                                        _tokenBalance + static_cast<float>(_bonusTokensAwarded), 3.0f, true));
    else
        _flight.InsertCallback(3.75f, [] {});
    // Holds the final number for half a second, so the end comes at 4.25 s at the earliest.
    _flight.AppendInterval(0.5f);
    _flight.OnComplete(
        [self]
        {
            if (self)
                self->PreEndSequence();
        });
}

// Reached when the flight completes. The base version only shows the loader and hides the content,
// so this override has to call EndSequence itself; without that call the queue would stop at this
// screen.
void BonusTokens::PreEndSequence()
{
    qor::Qor::Track(ClaimedEvent, {});
    // The qualified name is needed: a plain call would dispatch back to this override and recurse.
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

} // namespace AnimationSequences
