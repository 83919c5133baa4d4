// The daily prize view's doubler panel (the offer slides in and out over the footer) and the
// footer's doubler look.
#include "framework/dailyprize/DailyPrizeView.h"

#include "framework/core/Qor.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace qor
{
namespace
{

// Sets one uniform scale at once, with no tween. A handle that yields no transform is skipped, so
// parts the scene leaves unwired need no check by the callers.
void ScaleNow(const engine::Handle<engine::Transform>& frame, float scale)
{
    if (engine::Transform* t = frame.Get())
        t->SetLocalScale({scale, scale, scale});
}

// Works on its own copy, so the recorded place passed in stays as it was. A y of 300 lowered by
// 1000 comes back as -700.
engine::Vector3 Lowered(engine::Vector3 position, float by)
{
    position.y -= by;
    return position;
}

// Tests the response, then its params, then the flag, so the answer is false rather than a null
// access until the configuration has arrived.
bool AutoPop()
{
    return Uninav::ConfigResponse && Uninav::ConfigResponse->app_params &&
           Uninav::ConfigResponse->app_params->dailyPrizeAutoPop;
}

} // namespace

// Sets the pose that OpenDoubler animates from. It must have run once before OpenDoubler or
// CloseDoubler, because both take their slide targets from the places recorded here.
void DailyPrizeView::InitDoubler()
{
    engine::Transform* body = doublerBodyTransform.Get();
    engine::Transform* header = doublerHeaderTransform.Get();
    // The first recorded places stay: every later offer slides to the same spot (a panel laid out at
    // the origin is recorded once too, instead of sinking by a canvas height on every call).
    if (!_doublerPlacesRecorded)
    {
        // Recording has to come before the lowering further down; the other way round the lowered
        // spot would become the panel's home.
        if (body)
            _doublerBodyTransformPos = body->Position();
        if (header)
            _doublerHeaderTransformPos = header->Position();
        _doublerPlacesRecorded = true;
    }
    const float height = CanvasHeight();
    // Counted from the recorded place, not the current one: with a home y of 500 and a height of
    // 1000 the body goes to -500, whether it was open, closed or halfway.
    if (body)
        body->SetPosition(Lowered(_doublerBodyTransformPos, height));
    if (header)
        header->SetPosition(Lowered(_doublerHeaderTransformPos, height));
    // Pictures start from nothing and texts from 0.8, which leaves the scale tweens in OpenDoubler
    // something to grow from.
    ScaleNow(doublerImageTransform, 0);
    ScaleNow(doublerImageBorderTransform, 0);
    ScaleNow(doublerTextTransform, 0.8f);
    ScaleNow(doublerTextGlowTransform, 0.8f);
    ScaleNow(doublerStickerTransform, 0);
}

// The opened event fires during the call, while sounds and movement sit on the returned sequence.
// The body slides from 0 to 1 s, the header from 0.23 to 1.23 s, the pictures grow from 0.73 to
// 1.33 s, and the texts and glow finish at 1.83 s.
engine::Sequence DailyPrizeView::OpenDoubler()
{
    Qor::DailyPrizeSwivelOpened.Invoke();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.InsertCallback(0, [this] { PlaySoundEffect(SoundEffects::DailyPrizeOpen); });
    // Captures by reference, which holds because it is used only inside this call. A curve of
    // length zero is not applied, and the tween keeps its default ease.
    const auto slideIn = [&](float at, engine::Transform* frame, engine::Vector3 place) {
        if (!frame)
            return;
        engine::Tween move = engine::Tweens::Move(*frame, place, 1);
        if (openPanelCurve.Length() > 0)
            move.SetEase(openPanelCurve);
        sequence.Insert(at, move);
    };
    slideIn(0, doublerBodyTransform.Get(), _doublerBodyTransformPos);
    slideIn(0.23f, doublerHeaderTransform.Get(), _doublerHeaderTransformPos);
    sequence.InsertCallback(0.73f, [this] { PlaySoundEffect(SoundEffects::PrizesAppear); });
    const auto eased = [](engine::Tween tween, const engine::Curve& curve) {
        if (curve.Length() > 0)
            tween.SetEase(curve);
        return tween;
    };
    for (engine::Transform* picture : {doublerImageTransform.Get(), doublerImageBorderTransform.Get()})
        if (picture)
            sequence.Insert(0.73f, eased(engine::Tweens::Scale(*picture, 1.0f, 0.6f), transformImageCurve));
    for (engine::Transform* text : {doublerTextTransform.Get(), doublerTextGlowTransform.Get()})
        if (text)
            sequence.Insert(0.73f, eased(engine::Tweens::Scale(*text, 1.0f, 1.1f), doublerTextCurve));
    if (engine::ui::Image* glow = doublerGlowImage.Get())
        sequence.Insert(0.73f, eased(engine::ui::UiTweens::Fade(*glow, 1, 1.1f), doublerTextCurve));
    if (engine::text::Label* text = doublerTextLabel.Get())
        sequence.Insert(0.73f, eased(engine::ui::UiTweens::ColorTo(*text, doublerTextGlowColor, 1.1f), doublerTextCurve));
    // The panel is fully in at 1.83 s whatever the scene wires.
    sequence.InsertCallback(OpenDoublerDuration, [] {});
    sequence.SetTarget(this);
    return sequence;
}

// Sound and closed event come at the call, before anything has moved. The header takes 0.73 s from
// the start; the body leaves at 0.13 s and needs 0.44 s, so it is down at 0.57 s, ahead of the
// header.
engine::Sequence DailyPrizeView::CloseDoubler()
{
    PlaySoundEffect(SoundEffects::DailyPrizeClose);
    Qor::DailyPrizeSwivelClosed.Invoke();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    const float height = CanvasHeight();
    if (engine::Transform* header = doublerHeaderTransform.Get())
    {
        engine::Tween move = engine::Tweens::Move(*header, Lowered(_doublerHeaderTransformPos, height), 0.73f);
        if (openHeaderCurve.Length() > 0)
            move.SetEase(openHeaderCurve);
        sequence.Insert(0, move);
    }
    if (engine::Transform* body = doublerBodyTransform.Get())
        sequence.Insert(0.13f, engine::Tweens::Move(*body, Lowered(_doublerBodyTransformPos, height), 0.44f)
                                   .SetEase(engine::Ease::InSine));
    // Back to the starting scales for the next opening; a picture left at 1 would have no growth
    // to show.
    sequence.InsertCallback(CloseDoublerDuration, [this] {
        ScaleNow(doublerImageTransform, 0);
        ScaleNow(doublerImageBorderTransform, 0);
        ScaleNow(doublerTextTransform, 0.8f);
    });
    sequence.SetTarget(this);
    return sequence;
}

// The active flag is set while the sequence is being built, not when it plays. From this call on
// DoublerOfferReady answers false, even if the caller puts a delay in front.
engine::Sequence DailyPrizeView::DoublerFooterAnimation()
{
    _footerDoublerActive = true;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.InsertCallback(0, [this] { PlaySoundEffect(SoundEffects::DoublerActivated); });
    if (engine::Transform* box = footerGiftBoxTransform.Get())
    {
        // The gift box hops and squashes as the doubler lights up.
        sequence.Insert(0.35f, engine::Tweens::ScaleY(*box, 0.8f, 0.1f));
        // Starts 0.01 s before the squash ends at 0.45 s. The dips get shallower (0.8, 0.94,
        // 0.97), so the bounce dies away.
        sequence.Insert(0.44f, engine::Tweens::ScaleY(*box, 1.0f, 0.1f));
        sequence.Insert(0.55f, engine::Tweens::ScaleY(*box, 0.94f, 0.1f));
        sequence.Insert(0.65f, engine::Tweens::ScaleY(*box, 1.0f, 0.1f));
        sequence.Insert(0.75f, engine::Tweens::ScaleY(*box, 0.97f, 0.1f));
        sequence.Insert(0.85f, engine::Tweens::ScaleY(*box, 1.0f, 0.1f));
    }
    // The box tweens end at 0.95 s, or are absent without a box. This empty step carries the
    // sequence to 1.5 s in both cases, so the interval after it always brings the total to
    // DoublerFooterDuration.
    sequence.InsertCallback(1.5f, [] {});
    sequence.AppendInterval(DoublerFooterDuration - 1.5f);
    sequence.SetTarget(this);
    return sequence;
}

// The footer look is built right here, so the doubler counts as active during the opening delay
// too, and a refresh in that time starts no second one.
engine::Sequence DailyPrizeView::StartDoubler()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.AppendInterval(StartDoublerDelay);
    sequence.Append(DoublerFooterAnimation());
    // The setting is read now, but the prize instance is looked up when the callback runs, as it
    // may have gone by then.
    if (AutoPop())
        sequence.AppendCallback([] {
            if (DailyPrize::Instance)
                DailyPrize::Instance->PopDoublerUi();
        });
    sequence.SetTarget(this);
    return sequence;
}

} // namespace qor
