/*
 * Prepares the daily prize's view and builds its timed effects: the entries count-up, the
 * maximum-entries notice, the accepted doubler offer, the gift box drop and the attract hop. Each
 * effect returns a sequence of tweens and callbacks placed at fixed seconds. Conditions such as
 * the footer's state are read while the sequence is being built, whereas callbacks look at handles
 * and the daily prize again when they run. Sequences nest: the entries count can contain the gift
 * box drop and the doubler look. Parts that are not set are skipped, so a partly dressed view
 * still animates what it has.
 */
#include "framework/dailyprize/DailyPrizeView.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/GiftBox.h"
#include "framework/ui/PrizeFooterData.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/culture/Culture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace qor
{
namespace
{

// Declared ahead because Start hides the blur before the helper's definition further down.
void SetShown(const engine::Handle<engine::Transform>& frame, bool shown);

} // namespace

void DailyPrizeView::Start()
{
    // Only the opening handler is attached here. PauseDoubler and UnpauseDoubler hand over to each
    // other afterwards, so attaching both would break their alternation.
    _mainUIOpened += engine::Bind(this, &DailyPrizeView::PauseDoubler);
    SetShown(uiBlur, false);
    Reskin();
    // Must come before InitMainUI: a combining skin can move the body under the header, and the
    // places recorded next are local to whatever parent the body has by then.
    ReskinPanels();
    InitMainUI();
    InitDoubler();
    InitMoreWinners();
}

void DailyPrizeView::Reskin()
{
    // With no skin found under the configured name, the gift box keeps its present look.
    const auto skin = Skins::PrizeFooterData::Resolve(QorSettings::Instance().prizeFooterSkin);
    if (!skin)
        return;
    if (GiftBox* box = giftBox.Get())
        box->Reskin(skin->giftBoxSkin);
}

engine::Sequence DailyPrizeView::MaxEntriesFooterAnimation()
{
    // The footer is shown at 0 s and restored at 1.76 s, because the appended callback lands after
    // the interval. The daily prize is looked up anew both times, since it may be gone by the
    // second.
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The full footer shows the maximum, then goes back to what it showed before.
    sequence.InsertCallback(0, [this] {
        if (DailyPrize::Instance)
            DailyPrize::Instance->ShowFooter(true, false);
        PlaySoundEffect(SoundEffects::MaxEntries);
    });
    sequence.AppendInterval(MaxEntriesFooterDuration);
    sequence.AppendCallback([] {
        if (DailyPrize::Instance)
            DailyPrize::Instance->ReturnFooterToPreviousState();
    });
    sequence.SetTarget(this);
    return sequence;
}

} // namespace qor

namespace qor
{
namespace
{

void SetShown(const engine::Handle<engine::Transform>& frame, bool shown)
{
    // An unset frame is passed over, so callers need no check of their own.
    if (engine::Transform* t = frame.Get())
        t->GetObject().SetActive(shown);
}

void SetScaleNow(const engine::Handle<engine::Transform>& frame, float scale)
{
    if (engine::Transform* t = frame.Get())
        t->SetLocalScale({scale, scale, scale});
}

// A float property of a material tweened from its value at the tween's start; without a material the
// tween only takes its time.
engine::Tween MaterialFloat(const std::shared_ptr<engine::ui::Material>& material, const char* property,
                            float end, float duration)
{
    // Both lambdas hold the shared pointer, which keeps the material alive for as long as the
    // tween exists.
    return engine::Tweens::To<float>([material, property]
                                     { return material ? material->GetFloat(property) : 0.0f; },
                                     [material, property](float value)
                                     {
                                         if (material)
                                             material->SetFloat(property, value);
                                     },
                                     end, duration);
}

} // namespace

// The root canvas is looked up once and kept, then searched for again if the handle becomes empty.
// Without a canvas the height is 0, so a distance measured in canvas heights shrinks to nothing.
float DailyPrizeView::CanvasHeight()
{
    if (!_canvas)
        if (engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>())
            _canvas = canvas->RootCanvas();
    engine::ui::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->PixelRect().height : 0.0f;
}

// Turns a recorded local place into a world position using the parent as it stands now, so the
// result follows a parent that has moved since the recording. Without a parent, local and world
// are the same.
engine::Vector3 DailyPrizeView::HomeOf(const engine::Transform& frame, engine::Vector3 localHome) const
{
    const engine::Transform* parent = frame.Parent();
    return parent ? parent->TransformPoint(localHome) : localHome;
}

// A clip is chosen by comparing its name with the enumerator's spelling, so renaming either one
// silences the effect. Without a match nothing plays; if several clips share the name, each is
// played.
void DailyPrizeView::PlaySoundEffect(SoundEffects clipName)
{
    const std::string name = engine::EnumName(clipName);
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == name)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

// Fractions are cut off rather than rounded, so a rising count never shows a number it has not
// reached: 1234.9 gives 1234, grouped as the current culture does. Without a label the tween still
// runs for its full duration.
engine::Tween DailyPrizeView::SetText(engine::text::Label* label, float from, float to, float duration,
                                      std::string suffix)
{
    const auto write = [suffix = std::move(suffix)](engine::text::Label& l, float value) {
        l.SetText(engine::Culture::Current().FormatNumber(std::trunc(value), "N0") + suffix);
    };
    // The starting figure shows at once, before the count begins.
    if (label)
        write(*label, from);
    engine::Handle<engine::text::Label> target = label;
    return engine::Tweens::Float(from, to, duration, [target, write](float value) {
        if (engine::text::Label* l = target.Get())
            write(*l, value);
    });
}

engine::Sequence DailyPrizeView::EntriesAwardedAnimation(float totalEntries, bool activateDoubler)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Taken before the callback at 0 s shows the footer; read any later, the state could no longer
    // tell that the footer had been out of sight.
    const bool dropGiftBox = _currentFooterState == Qor::DailyPrizeFooterState::None;
    sequence.InsertCallback(0, [] {
        if (DailyPrize* prize = DailyPrize::Instance)
            prize->ShowFooter(true, false);
    });
    if (dropGiftBox)
        sequence.Insert(0, AnimateGiftBox(true));
    engine::Transform* count = ticketLabelTransform.Get();
    if (count)
        sequence.Insert(0.7f, engine::Tweens::Scale(*count, 1.5f, 0.26f));
    engine::text::Label* label = ticketLabel.Get();
    // Falls back to the daily prize's own footer total when the view has no label set.
    if (!label && DailyPrize::Instance)
        label = DailyPrize::Instance->footerTicketTotal.Get();
    // The count starts from the figure on display: with "1250" shown and a total of 1300 it runs
    // from 1250 to 1300. If the text cannot be read as a number, start and end are equal and the
    // figure stands still.
    float from = totalEntries;
    if (label)
        if (auto shown = engine::Culture::Current().TryParseNumber(label->Text()))
            from = static_cast<float>(*shown);
    // The sound starts together with the count, just before the swell finishes at 0.96 s. The
    // count lasts until 1.94 s.
    sequence.InsertCallback(0.94f, [this] { PlaySoundEffect(SoundEffects::TicketsCount); });
    if (label)
    {
        engine::Handle<engine::text::Label> target = label;
        // The count ends exactly on the total, whatever the last frame's step.
        sequence.Insert(0.94f, SetText(label, from, totalEntries, EntriesAwardedDuration, "").OnComplete([target, totalEntries] {
            if (target)
                target->SetText(engine::Culture::Current().FormatNumber(totalEntries, "N0"));
        }));
    }
    engine::Handle<engine::fx::ParticleSystem> particles = awardEntriesParticleSystem;
    sequence.InsertCallback(0.97f, [particles] {
        if (particles)
            particles->Play();
    });
    sequence.InsertCallback(2.57f, [particles] {
        if (particles)
            particles->Stop();
    });
    // Back to normal size by 2.83 s, which leaves a short rest before the doubler look at 3.2 s.
    if (count)
        sequence.Insert(2.57f, engine::Tweens::Scale(*count, 1.0f, 0.26f));
    if (activateDoubler)
        sequence.Insert(3.2f, DoublerFooterAnimation());
    sequence.SetTarget(this);
    return sequence;
}

engine::Sequence DailyPrizeView::ShowDoublerAccepted(engine::text::Label* entriesLabel, float entriesAwarded,
                                                     float totalEntries, std::function<void()> endOfAcceptScreen)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.InsertCallback(0, [this] {
        SetShown(doublerFooterMessageTransform, false);
        SetShown(uiBlur, true);
        SetScaleNow(doublerImageTransform, 1);
        SetScaleNow(doublerImageBorderTransform, 1);
    });
    sequence.InsertCallback(1.56f, [this] { PlaySoundEffect(SoundEffects::DoublerEntriesAndBadge); });
    // InitDoubler leaves the sticker at scale 0, so it grows from nothing between 1.56 and 2.06 s.
    // An empty curve leaves the tween's default easing in place.
    if (engine::Transform* sticker = doublerStickerTransform.Get())
    {
        engine::Tween scale = engine::Tweens::Scale(*sticker, 1.0f, 0.5f);
        if (transformImageCurve.Length() > 0)
            scale.SetEase(transformImageCurve);
        sequence.Insert(1.56f, scale);
    }
    if (engine::Transform* top = dailyPrizeTopLevel.Get())
        sequence.Insert(1.66f, engine::Tweens::ShakePosition(*top, 0.66f, 40, 20, 90, true));
    // With 500 in total and 200 awarded, the label reads 300 as soon as this sequence is built,
    // then counts to 500 between 2 and 3 s.
    if (entriesLabel)
        sequence.Insert(2, SetText(entriesLabel, totalEntries - entriesAwarded, totalEntries, 1, " Entries"));
    // At 6 s the offer slides away; the screen ends once it is down.
    sequence.InsertCallback(6, [this] {
        SetShown(uiBlur, false);
        CloseDoubler();
    });
    // CloseDoubler's sequence runs on its own and adds no length here. This empty callback
    // stretches the sequence to 7 s, so the appended step waits until the panel is down.
    sequence.InsertCallback(6 + CloseDoublerDuration, [] {});
    // The panel is reset before anyone is told, so listeners of the event and then the caller's
    // function find it ready for another offer. The function may be empty.
    sequence.AppendCallback([this, end = std::move(endOfAcceptScreen)] {
        SetShown(doublerBlocker, false);
        InitDoubler();
        SetShown(doublerFooterMessageTransform, true);
        Qor::DailyPrizeSubmissionComplete.Invoke();
        if (end)
            end();
    });
    sequence.SetTarget(this);
    return sequence;
}

engine::Sequence DailyPrizeView::FooterAttractAnimation()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Both are judged now, when the animation is built.
    const bool showGiftBox = _currentFooterState == Qor::DailyPrizeFooterState::None;
    // The noise glow and stars flare only without the doubler look.
    const bool flare = !_footerDoublerActive;
    // Its tweens run at an even pace.
    const auto at = [&sequence](float time, engine::Tween tween)
    { sequence.Insert(time, tween.SetEase(engine::Ease::Linear)); };
    sequence.InsertCallback(0,
                            [this, showGiftBox]
                            {
                                if (showGiftBox && DailyPrize::Instance)
                                    DailyPrize::Instance->ShowGiftBox(false, false);
                                PlaySoundEffect(SoundEffects::AttractAnimation);
                            });
    engine::Transform* boxFrame = footerGiftBoxTransform.Get();
    engine::ui::RectTransform* box = boxFrame ? engine::ui::RectTransform::Of(boxFrame) : nullptr;
    engine::ui::Image* shadow = footerGiftShadowImage.Get();
    engine::ui::Image* platformGlow = footerPlatformGlowImage.Get();
    const auto glow = [material = footerGiftBoxMaterial](float end, float duration)
    { return MaterialFloat(material, GlowProperty, end, duration); };
    // The hop.
    if (box)
    {
        // Up to 90 by 0.19 s, then down to the resting height of 0 from 0.2 to 0.4 s. The shadow
        // fades out and returns over the same two stretches.
        at(0, engine::ui::UiTweens::AnchorPosY(*box, 90, 0.19f));
        at(0.2f, engine::ui::UiTweens::AnchorPosY(*box, 0, 0.2f));
    }
    if (shadow)
    {
        at(0, engine::ui::UiTweens::Fade(*shadow, 0, 0.2f));
        at(0.2f, engine::ui::UiTweens::Fade(*shadow, 1, 0.2f));
    }
    if (platformGlow)
    {
        // The glow dims for the hop and is back at 0.9 by 0.8 s. Only the flare's ending takes it
        // down to 0; otherwise it stays at 0.9.
        at(0, engine::ui::UiTweens::Fade(*platformGlow, 0, 0.1f));
        at(0.3f, engine::ui::UiTweens::Fade(*platformGlow, 0.9f, 0.5f));
    }
    at(0.1f, glow(0.95f, 0.3f));
    if (flare)
    {
        at(0.3f, MaterialFloat(noiseGlowMaterial, NoiseAlphaProperty, 4, 0.2f));
        if (engine::Transform* noise = noiseGlowTransform.Get())
            at(0.3f, engine::Tweens::Scale(*noise, 1.0f, 0.2f));
        engine::Handle<engine::fx::ParticleSystem> stars = footerStarsParticleSystem;
        sequence.InsertCallback(0.3f,
                                [stars]
                                {
                                    if (stars)
                                        stars->Play();
                                });
    }
    // The squash as it lands, then a last pulse.
    if (boxFrame)
    {
        // Pairs of start time and vertical scale, each reached in 0.1 s. The dips shrink from 20
        // to 6 to 3 percent, with a return to full height after each, like a bounce dying away.
        constexpr std::pair<float, float> squash[] = {{0.35f, 0.8f}, {0.44f, 1.0f},  {0.55f, 0.94f},
                                                      {0.65f, 1.0f}, {0.75f, 0.97f}, {0.85f, 1.0f}};
        for (const auto& [time, scale] : squash)
            at(time, engine::Tweens::ScaleY(*boxFrame, scale, 0.1f));
        at(1.1f, engine::Tweens::Scale(*boxFrame, 0.8f, 0.15f));
        at(1.3f, engine::Tweens::Scale(*boxFrame, 1.0f, 0.15f));
    }
    at(0.41f, glow(0, 0.26f));
    at(1.1f, glow(0.95f, 0.15f));
    at(1.3f, glow(0, 0.15f));
    if (shadow)
    {
        at(1.1f, engine::ui::UiTweens::Fade(*shadow, 0, 0.15f));
        at(1.3f, engine::ui::UiTweens::Fade(*shadow, 1, 0.15f));
    }
    if (flare)
    {
        // The flare dies down once the box has settled.
        const float end = sequence.Duration();
        if (platformGlow)
            at(end, engine::ui::UiTweens::Fade(*platformGlow, 0, 1.5f));
        at(end, MaterialFloat(noiseGlowMaterial, NoiseAlphaProperty, 0, 1.5f));
        engine::Handle<engine::fx::ParticleSystem> stars = footerStarsParticleSystem;
        sequence.InsertCallback(end,
                                [stars]
                                {
                                    if (stars)
                                        stars->Stop();
                                });
    }
    sequence.SetTarget(this);
    return sequence;
}

engine::Sequence DailyPrizeView::AnimateGiftBox(bool ignoreDoublerEffects)
{
    // Happens at the call, not when the sequence plays, so the box is already invisible when its
    // drop is inserted into a longer sequence.
    SetScaleNow(footerGiftBoxTransform, 0);
    if (engine::Transform* platform = glowPlatformTransform.Get())
        platform->SetLocalRotation(engine::Quaternion::Identity());
    const bool doublerWasActive = _footerDoublerActive;
    if (doublerWasActive)
        ActivateDoublerBackgroundAnimations(false);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.InsertCallback(0, [this] { PlaySoundEffect(SoundEffects::PlatformSpin); });
    sequence.InsertCallback(0.7f, [this, doublerWasActive, ignoreDoublerEffects] {
        PlaySoundEffect(SoundEffects::GiftBoxDrop);
        // The effects only: a reset of the doubler look during the drop stays.
        if (doublerWasActive && !ignoreDoublerEffects)
            ActivateDoublerBackgroundAnimations(true);
    });
    // Grows to full size from 0.7 to 0.83 s, starting with the drop sound.
    if (engine::Transform* box = footerGiftBoxTransform.Get())
        sequence.Insert(0.7f, engine::Tweens::Scale(*box, 1.0f, 0.13f));
    engine::Handle<engine::fx::ParticleSystem> particles = awardEntriesParticleSystem;
    sequence.InsertCallback(2.53f, [particles] {
        if (particles)
            particles->Stop();
    });
    // Follows the callback at 2.53 s and sets the final pose outright, so the box ends at full
    // size and the platform unrotated whatever the tweens left.
    sequence.AppendCallback([this] {
        SetScaleNow(footerGiftBoxTransform, 1);
        if (engine::Transform* platform = glowPlatformTransform.Get())
            platform->SetLocalRotation(engine::Quaternion::Identity());
    });
    sequence.SetTarget(this);
    return sequence;
}

} // namespace qor
