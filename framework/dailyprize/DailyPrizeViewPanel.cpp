// The daily prize view's swivel panel (full and partial rise, fall) and its more-winners panel. Both
// wait one canvas height below their laid-out places, so that a rise brings them up from below the
// screen.
#include "framework/dailyprize/DailyPrizeView.h"

#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/MoreWinnersData.h"
#include "framework/ui/PrizeSwivelData.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

namespace qor
{
namespace
{

// Switches the whole object behind the transform, children included. An unwired handle is skipped.
void Show(const engine::Handle<engine::Transform>& frame, bool shown)
{
    if (engine::Transform* t = frame.Get())
        t->GetObject().SetActive(shown);
}

// Moves a frame by `dy` canvas units, at once.
void Lower(engine::Transform* frame, float dy)
{
    if (!frame)
        return;
    // A positive dy goes down: y 200 with dy 1000 ends at -800. This is Position, not
    // LocalPosition, so the parent's own place does not matter.
    engine::Vector3 position = frame->Position();
    position.y -= dy;
    frame->SetPosition(position);
}

// Keeps x and z, so a button moved between the full and partial layouts stays in its column.
void SetLocalY(engine::Transform& frame, float y)
{
    engine::Vector3 local = frame.LocalPosition();
    local.y = y;
    frame.SetLocalPosition(local);
}

} // namespace

namespace
{

using Objects::Controllers::DailyPrize::PrizeArt;

// Does for a component handle what Show does for a transform; T needs a GetObject method.
template <class T> void ShowPart(const engine::Handle<T>& part, bool shown)
{
    if (T* p = part.Get())
        p->GetObject().SetActive(shown);
}

} // namespace

// The two skins are resolved apart, and one that is not found leaves its panel as the scene has
// it. Run this before InitMainUI: it decides _combine and the body's parent, and the local home
// recorded there is only meaningful under the parent the body keeps.
void DailyPrizeView::ReskinPanels()
{
    if (const auto swivel = Skins::PrizeSwivelData::Resolve(QorSettings::Instance().prizeSwivelSkin))
    {
        PrizeArt::ApplySprite(moreWinnersBtnImage.Get(), swivel->moreWinnersBtnImage);
        PrizeArt::ApplyFont(howItWorksBtnLabel.Get(), swivel->howItWorksBtnFont);
        PrizeArt::ApplyFont(prizeValueLabel.Get(), swivel->prizeValueLabelFont);
        // Selects one of two header labels: the plain one when header and body are apart, the
        // combined one when they are joined.
        const bool combine = swivel->combineHeaderAndBody;
        ShowPart(headerLabel, !combine);
        ShowPart(headerCombinedBodyLabel, combine);
        PrizeArt::ApplyFont(headerLabel.Get(), swivel->headerTitleFont);
        PrizeArt::ApplyFont(headerCombinedBodyLabel.Get(), swivel->headerTitleFont);
        // An empty foreground font hides both foreground labels. Otherwise the one matching the
        // combined setting is shown, so the two are never on together.
        const bool foreground = !swivel->headerFgFont.empty();
        ShowPart(headerLabelFg, foreground && !combine);
        ShowPart(headerCombinedBodyLabelFg, foreground && combine);
        if (foreground)
        {
            PrizeArt::ApplyFont(headerLabelFg.Get(), swivel->headerFgFont);
            PrizeArt::ApplyFont(headerCombinedBodyLabelFg.Get(), swivel->headerFgFont);
        }
        // The mirrored half takes the same sprite as the main half; changing one alone would split
        // the background.
        PrizeArt::ApplySprite(headerBgImage.Get(), swivel->headerBgImage);
        PrizeArt::ApplySprite(headerBgMirrorImage.Get(), swivel->headerBgImage);
        PrizeArt::ApplySprite(bodyBgImage.Get(), swivel->bodyBgImage);
        PrizeArt::ApplySprite(bodyBgMirrorImage.Get(), swivel->bodyBgImage);

        // Combined, the body rides on the header; apart, it hangs from its own anchor.
        _combine = combine;
        engine::Transform* body = bodyTransform.Get();
        engine::Transform* parent = combine ? headerTransform.Get() : bodyAnchorTransform.Get();
        // Leaves the body where it is when the wanted parent is not wired, and keeps it from
        // becoming its own parent.
        if (body && parent && parent != body)
            body->GetObject().SetParent(&parent->GetObject(), true);
        // A combined body has no background of its own.
        ShowPart(bodyBgImage, !combine);
        ShowPart(bodyBgMirrorImage, !combine);
    }
    if (const auto winners = Skins::MoreWinnersData::Resolve(QorSettings::Instance().moreWinnersSkin))
    {
        PrizeArt::ApplySprite(moreWinnersBg.Get(), winners->bgImage);
        PrizeArt::ApplySprite(moreWinnersMirrorBg.Get(), winners->bgImage);
        PrizeArt::ApplySprite(topDecoration.Get(), winners->topDecorationImage);
        ShowPart(topDecoration, winners->showTopDecoration);
        PrizeArt::ApplyFont(moreWinnersTitle.Get(), winners->titleFont);
        PrizeArt::ApplyFont(moreWinnersTitleFg.Get(), winners->titleFgFont);
        ShowPart(moreWinnersTitleFg, winners->showTitleForeground);
        // The picture belongs to the button's own object, so it is fetched from there rather than
        // from a separate handle.
        if (engine::ui::Button* close = moreWinnersTopCloseBtn.Get())
            PrizeArt::ApplySprite(close->GetComponent<engine::ui::Image>(), winners->closeBtnImage);
    }
}

// Takes a home in the parent's space and a drop in canvas units. Drop 0 lands the frame at home;
// with a home y of 400 and a drop of 1000 it ends at -600. Opening and closing share it, so both
// measure from the same spot.
engine::Tween DailyPrizeView::SlideHome(engine::Transform& frame, engine::Vector3 localHome, float drop,
                                        float duration)
{
    // The home is taken from the frame's parent now: a panel whose parent moved still lands in place.
    engine::Vector3 target = HomeOf(frame, localHome);
    target.y -= drop;
    return engine::Tweens::Move(frame, target, duration);
}

// Records the homes, then lowers the panel. It takes whatever places it finds, so it must run
// while the panel still stands where it was laid out, and before the first OpenMainUi or
// CloseMainUi.
void DailyPrizeView::InitMainUI()
{
    engine::Transform* body = bodyTransform.Get();
    engine::Transform* header = headerTransform.Get();
    if (body)
        _bodyTransformInitialLocalPos = body->LocalPosition();
    if (header)
        _headerTransformInitialLocalPos = header->LocalPosition();
    const float height = CanvasHeight();
    // A body combined with the header is its child and goes down with it.
    if (!_combine)
        Lower(body, height);
    Lower(header, height);
    // OpenMainUi puts the button back to this height after a partial opening has moved it.
    if (engine::Transform* button = howItWorksBtnTransform.Get())
        _howItWorksBtnOriginalPos = button->LocalPosition();
}

// The opened event goes out first; a subscribed PauseDoubler marks the panel active through it
// before anything moves. The entries panel and the header blocker belong to the full opening only.
engine::Sequence DailyPrizeView::OpenMainUi(bool partial)
{
    _mainUIOpened.Invoke();
    Show(entriesPanelTransform, !partial);
    Show(uiBlockerHeader, !partial);
    engine::Transform* button = howItWorksBtnTransform.Get();
    // Restored at once for a full opening, since an earlier partial one may have left the button
    // at its anchor.
    if (!partial && button)
        SetLocalY(*button, _howItWorksBtnOriginalPos.y);

    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The partial stop is a share of the canvas height below home, so it scales with the screen. A
    // full opening has no drop.
    const float drop = partial ? PartialOpenDrop * CanvasHeight() : 0.0f;
    const auto rise = [&](float at, engine::Transform* frame, engine::Vector3 localHome)
    {
        if (!frame)
            return;
        engine::Tween move = SlideHome(*frame, localHome, drop, OpenPanelDuration);
        if (openPanelCurve.Length() > 0)
            move.SetEase(openPanelCurve);
        sequence.Insert(at, move);
    };
    // A combined body travels as the header's child; a slide of its own would move it twice.
    if (!_combine)
        rise(0, bodyTransform.Get(), _bodyTransformInitialLocalPos);
    rise(0.23f, headerTransform.Get(), _headerTransformInitialLocalPos);
    if (partial)
    {
        // The how-it-works button moves up to the partial panel's anchor.
        engine::Handle<engine::Transform> target = howItWorksBtnTransform;
        // Both handles are copied into the callback and tested when it runs at 0.3 s, as either
        // object may be gone by then. The anchor's local y is used unchanged as the button's local
        // y.
        engine::Handle<engine::Transform> place = partialHowItWorksTransform;
        sequence.InsertCallback(0.3f,
                                [target, place]
                                {
                                    if (target && place)
                                        SetLocalY(*target, place->LocalPosition().y);
                                });
    }
    sequence.InsertCallback(0.73f, [this] { PlaySoundEffect(SoundEffects::PrizesAppear); });
    sequence.SetTarget(this);
    return sequence;
}

// Two closed signals with different timing: _mainUIClosed fires at the call, so UnpauseDoubler and
// a waiting StartDoublerAfterClose run while the panel is still up. DailyPrizeSwivelClosed follows
// on the timeline, at MainUiClosedEventTime.
engine::Sequence DailyPrizeView::CloseMainUi()
{
    _mainUIClosed.Invoke();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    const float height = CanvasHeight();
    if (engine::Transform* header = headerTransform.Get())
    {
        // One canvas height below home is where InitMainUI parked the header, so the next opening
        // rises from the same place.
        engine::Tween move = SlideHome(*header, _headerTransformInitialLocalPos, height, CloseHeaderDuration);
        if (openHeaderCurve.Length() > 0)
            move.SetEase(openHeaderCurve);
        sequence.Insert(0, move);
    }
    if (!_combine)
        if (engine::Transform* body = bodyTransform.Get())
            sequence.Insert(CloseBodyDelay,
                            SlideHome(*body, _bodyTransformInitialLocalPos, height, CloseBodyDuration)
                                .SetEase(engine::Ease::InSine));
    sequence.InsertCallback(MainUiClosedEventTime, [] { Qor::DailyPrizeSwivelClosed.Invoke(); });
    sequence.SetTarget(this);
    return sequence;
}

// Takes turns with UnpauseDoubler: each removes itself from its event and subscribes the other, so
// repeated openings do not stack handlers. RefreshDoublerState reads the flag to decide whether a
// doubler must wait.
void DailyPrizeView::PauseDoubler()
{
    _mainUIOpened -= engine::Bind(this, &DailyPrizeView::PauseDoubler);
    _mainUIClosed += engine::Bind(this, &DailyPrizeView::UnpauseDoubler);
    _mainUIActive = true;
}

// Re-arms PauseDoubler for the next opening and lets the doubler start directly again.
void DailyPrizeView::UnpauseDoubler()
{
    _mainUIOpened += engine::Bind(this, &DailyPrizeView::PauseDoubler);
    _mainUIClosed -= engine::Bind(this, &DailyPrizeView::UnpauseDoubler);
    _mainUIActive = false;
}

// Makes the panel invisible, untouchable and silent to the screen reader, then parks it below the
// screen. All of this is undone by OpenMoreWinners.
void DailyPrizeView::InitMoreWinners()
{
    if (engine::ui::CanvasGroup* group = moreWinnersCanvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    if (engine::access::AccessibleGroupRoot* root = moreWinnersGroupRoot.Get())
        root->SetEnabled(false);
    if (engine::Transform* panel = moreWinnersTransform.Get())
    {
        // The home must be read before the lowering, as both later slides aim from it.
        _moreWinnersTransformInitialLocalPos = panel->LocalPosition();
        Lower(panel, CanvasHeight());
    }
}

// The fade runs apart from the slide and is not stopped with it. It matters for the first opening
// only, because closing leaves the alpha at 1.
void DailyPrizeView::OpenMoreWinners()
{
    if (engine::ui::CanvasGroup* group = moreWinnersCanvasGroup.Get())
    {
        engine::ui::UiTweens::Fade(*group, 1, 0.25f).SetTarget(this);
        group->SetBlocksRaycasts(true);
    }
    if (engine::access::AccessibleGroupRoot* root = moreWinnersGroupRoot.Get())
        root->SetEnabled(true);
    if (engine::ui::Button* close = moreWinnersTopCloseBtn.Get())
    {
        // Clearing first keeps a single close per tap, however often the panel is opened. It also
        // drops any other listener on this button.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(engine::Bind(this, &DailyPrizeView::CloseMoreWinners));
    }
    // A closing still under way stops where it is (its end would take the screen reader away again).
    if (_moreWinnersSlide.IsActive())
        _moreWinnersSlide.Kill(false);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (engine::Transform* panel = moreWinnersTransform.Get())
    {
        // Moves in local space straight to the recorded home, starting from wherever a stopped
        // closing left the panel.
        engine::Tween move =
            engine::Tweens::LocalMove(*panel, _moreWinnersTransformInitialLocalPos, OpenPanelDuration);
        if (openPanelCurve.Length() > 0)
            move.SetEase(openPanelCurve);
        sequence.Insert(0, move);
    }
    sequence.InsertCallback(0.73f, [this] { PlaySoundEffect(SoundEffects::PrizesAppear); });
    sequence.SetTarget(this);
    _moreWinnersSlide = sequence;
}

// The button's listeners go first, so a second tap during the slide cannot restart the closing.
// Without a panel there is nothing to slide and the method ends there.
void DailyPrizeView::CloseMoreWinners()
{
    if (engine::ui::Button* close = moreWinnersTopCloseBtn.Get())
        close->onClick.RemoveAllListeners();
    engine::Transform* panel = moreWinnersTransform.Get();
    if (!panel)
        return;
    // Alpha and raycasts stay as they are until the next opening (the panel is out of sight); the
    // screen reader leaves the panel once it is down, so that its rows cannot be reached below the
    // screen.
    if (_moreWinnersSlide.IsActive())
        _moreWinnersSlide.Kill(false);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Insert(CloseBodyDelay,
                    SlideHome(*panel, _moreWinnersTransformInitialLocalPos, CanvasHeight(), CloseBodyDuration)
                        .SetEase(engine::Ease::InSine));
    engine::Handle<engine::access::AccessibleGroupRoot> root = moreWinnersGroupRoot;
    // Runs at the end of the slide. A reopening kills the slide without completing it, so this
    // step is then dropped and the panel stays readable.
    sequence.AppendCallback(
        [root]
        {
            if (root)
                root->SetEnabled(false);
        });
    sequence.SetTarget(this);
    _moreWinnersSlide = sequence;
}

} // namespace qor
