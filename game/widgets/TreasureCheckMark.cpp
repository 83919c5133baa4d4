/*
 * Switches a mark between its two colour pairs and builds its pop and collapse sequences.
 * PopCheckMark puts a temporary canvas on the object and keeps it in _canvas; DestroyCanvas
 * removes it, both before a new pop and when a pop completes. Scaling goes through FrameTransform,
 * which falls back to the object's own transform when no frame is set.
 */
#include "game/widgets/TreasureCheckMark.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace GameObjects
{

engine::Transform& TreasureCheckMark::FrameTransform() const
{
    return frame ? static_cast<engine::Transform&>(*frame) : GetTransform();
}

void TreasureCheckMark::Init(bool active)
{
    if (active)
        SetCheckMarkToActive();
    else
        SetCheckMarkToInactive();
}

void TreasureCheckMark::SetCheckMarkToActive()
{
    if (auto* border = bgBorder.Get())
        engine::ui::UiTweens::ColorTo(*border, kActiveBorder, kColorTime);
    if (auto* disc = bg.Get())
        engine::ui::UiTweens::ColorTo(*disc, kActiveBg, kColorTime);
}

void TreasureCheckMark::SetCheckMarkToInactive()
{
    if (auto* border = bgBorder.Get())
    {
        // A colour tween from SetCheckMarkToActive may still be running and would write over the
        // grey, so it is killed first.
        engine::Tweens::Kill(border);
        border->SetColor(kInactiveBorder);
    }
    if (auto* disc = bg.Get())
    {
        engine::Tweens::Kill(disc);
        disc->SetColor(kInactiveBg);
    }
}

engine::Sequence TreasureCheckMark::PopCheckMark(engine::Ease ease)
{
    // _canvas holds a single canvas, so one left from an earlier pop goes before the handle is
    // overwritten.
    DestroyCanvas();
    auto* canvas = GetObject().AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kPopSortingOrder);
    _canvas = canvas;

    engine::Handle<TreasureCheckMark> self(this);
    engine::Transform& target = FrameTransform();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    // Shares its 0.25 s start with the scale tween below, which shrinks from the size set here.
    // The tween lasts 0.5 s, so the pop completes and drops its canvas at 0.75 s.
    sequence.InsertCallback(0.25f, [self] {
        if (!self)
            return;
        self->SetCheckMarkToActive();
        self->FrameTransform().SetLocalScale({3, 3, 0});
    });
    sequence.Insert(0.25f, engine::Tweens::Scale(target, engine::Vector3{1, 1, 0}, 0.5f).SetEase(ease));
    sequence.OnComplete([self] {
        if (self)
            self->DestroyCanvas();
    });
    return sequence;
}

engine::Sequence TreasureCheckMark::CollapsePop()
{
    engine::Transform& target = FrameTransform();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    // Down to a tenth in 0.15 s, then back in 0.85 s: one second in all.
    sequence.Append(engine::Tweens::Scale(target, 0.1f, 0.15f).SetEase(engine::Ease::Linear));
    sequence.Append(engine::Tweens::Scale(target, 1.0f, 0.85f).SetEase(engine::Ease::OutBack));
    return sequence;
}

void TreasureCheckMark::DestroyCanvas()
{
    if (auto* canvas = _canvas.Get())
        GetObject().DestroyComponent(canvas);
    _canvas = nullptr;
}

} // namespace GameObjects
