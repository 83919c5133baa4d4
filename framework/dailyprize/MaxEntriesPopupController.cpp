/*
 * Opens and closes a modal over a blurred backdrop while temporarily raising the footer's entry
 * box above it. Startup sets the hidden pose and creates the blur material that both animations
 * drive. Opening resets the pose, refreshes the total, finds the footer box through the parent
 * view, raises its event and starts the timeline; closing raises its own event and plays a
 * timeline that also takes the added footer components away. Both timelines are targeted at this
 * component, so either can interrupt the other, and the footer handles record what has been added
 * so that an interrupted close doesn't lead to duplicates.
 */
#include "framework/dailyprize/MaxEntriesPopupController.h"

#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyPrizeView.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/MaxEntriesData.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

void SetActive(const engine::Handle<engine::ui::Image>& image, bool active)
{
    if (engine::ui::Image* i = image.Get())
        i->GetObject().SetActive(active);
}

void SetGroupRoot(const engine::Handle<engine::access::AccessibleGroupRoot>& root, bool enabled)
{
    if (engine::access::AccessibleGroupRoot* r = root.Get())
        r->SetEnabled(enabled);
}

// The starting amount is read when the tween is built, not when it begins to play. If an opening
// is cut short at 0.0006, the closing therefore blurs from 0.0006 down to 0 without a jump. The
// weak pointer keeps a running tween from extending the material's life; once the material is gone
// the updates do nothing, and a null material starts from 0.
engine::Tween BlurTo(const std::shared_ptr<engine::ui::Material>& material, float amount, float duration)
{
    std::weak_ptr<engine::ui::Material> weak = material;
    const float from = material ? material->GetFloat(MaxEntriesPopupController::BlurProperty) : 0.0f;
    return engine::Tweens::Float(from, amount, duration,
                                 [weak](float value)
                                 {
                                     if (auto m = weak.lock())
                                         m->SetFloat(MaxEntriesPopupController::BlurProperty, value);
                                 });
}

} // namespace

void MaxEntriesPopupController::Start()
{
    KeepAboveFooter();
    InitTransforms();
    InitBlur();
    Reskin();
}

void MaxEntriesPopupController::KeepAboveFooter()
{
    qor::DailyPrize::KeepPanelAboveFooter(popupSafeAreaTransform.Get(), popupPanelContainerTransform.Get());
}

// Sets the closed pose: panel at zero scale, both groups transparent, input and accessibility off.
// It runs at startup and again at each opening, so a reopened modal grows from nothing even if its
// closing was cut short. The blur isn't reset here; BlurTo picks up its current value.
void MaxEntriesPopupController::InitTransforms()
{
    if (engine::ui::RectTransform* container = popupPanelContainerTransform.Get())
        container->SetLocalScale({0, 0, 0});
    if (engine::ui::CanvasGroup* group = mainCanvasGroup.Get())
    {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    if (engine::ui::CanvasGroup* blocker = blockerCanvasGroup.Get())
        blocker->SetAlpha(0);
    SetGroupRoot(groupRoot, false);
}

void MaxEntriesPopupController::InitBlur()
{
    // This component owns a material of its own and drives it through _blurMat. It must exist
    // before the first opening, or the blur tween has nothing to change.
    _blurMat = std::make_shared<engine::ui::Material>("UIBlur");
    _blurMat->SetFloat(BlurProperty, 0);
    if (engine::ui::Image* blur = blurImage.Get())
    {
        blur->SetMaterial(_blurMat);
        // The blur object is inactive except while the modal is up or animating; the timelines
        // switch it on and off.
        blur->GetObject().SetActive(false);
    }
}

void MaxEntriesPopupController::Reskin()
{
    const auto skin = Skins::MaxEntriesData::Resolve(QorSettings::Instance().maxEntriesSkin);
    if (!skin)
        return;
    // These parts are set active or inactive according to the skin, so a later skin can bring back
    // what an earlier one hid.
    SetActive(bgTickets, skin->enableBackgroundTickets);
    SetActive(bgRays, skin->enableBackgroundRays);
    SetActive(headerGlow, skin->enableHeaderGlow);
    SetActive(entriesContainerTicketIcon, skin->enableEntriesContainerTicketIcon);
    SetActive(entriesContainerBg, skin->enableEntriesContainerBackground);
    PrizeArt::ApplySprite(bgImage.Get(), skin->backgroundImage);
    PrizeArt::ApplySprite(bgTickets.Get(), skin->backgroundTickets);
    PrizeArt::ApplySprite(bgRays.Get(), skin->backgroundRays);
    PrizeArt::ApplySprite(headerImage.Get(), skin->headerImage);
    PrizeArt::ApplySprite(headerGlow.Get(), skin->headerGlow);
    PrizeArt::ApplySprite(entriesContainer.Get(), skin->entriesContainer);
    PrizeArt::ApplySprite(entriesContainerTicketIcon.Get(), skin->entriesContainerTicketIcon);
    PrizeArt::ApplySprite(entriesContainerLockIcon.Get(), skin->entriesContainerLockIcon);
    PrizeArt::ApplySprite(entriesContainerBg.Get(), skin->entriesContainerBg);
    PrizeArt::ApplySprite(copyContainer.Get(), skin->copyContainer);
    if (engine::ui::Button* button = topCloseBtn.Get())
        PrizeArt::ApplySprite(button->GetComponent<engine::ui::Image>(), skin->closeBtn);
    if (engine::ui::Button* button = confirmBtn.Get())
        PrizeArt::ApplySprite(button->GetComponent<engine::ui::Image>(), skin->confirmBtn);
    PrizeArt::ApplyFont(entriesTitleLabel.Get(), skin->entriesLabelFont);
    PrizeArt::ApplyFont(entriesTotalLabel.Get(), skin->entriesFont);
    PrizeArt::ApplyFont(mainCopyLabel.Get(), skin->copyFont);
}

engine::Object* MaxEntriesPopupController::FooterEntries() const
{
    return _footerEntries ? &_footerEntries->GetObject() : nullptr;
}

void MaxEntriesPopupController::OpenModal()
{
    // An opening or closing still under way gives way to this opening; what it added to the footer's
    // entry box is reused, never added twice.
    engine::Tweens::Kill(this);
    InitTransforms();
    // The total is read at this moment and isn't refreshed while the modal stays open. The
    // invariant "G" format adds no group separators, so 12000 shows as "12000".
    if (engine::text::Label* total = entriesTotalLabel.Get())
        total->SetText(engine::Culture::Invariant().FormatNumber(
            qor::DailyPrize::userEntriesInfo.UserCurrentEntriesTotal, "G"));
    // Both buttons close the modal. Clearing first keeps repeated openings from stacking several
    // CloseModal calls on one click.
    for (const auto* handle : {&topCloseBtn, &confirmBtn})
        if (engine::ui::Button* button = handle->Get())
        {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(engine::Bind(this, &MaxEntriesPopupController::CloseModal));
        }
    engine::Transform* footerEntries = nullptr;
    if (auto* view = GetComponentInParent<DailyPrizeView>())
        footerEntries = view->footerLeftBoxTransform.Get();
    // If the footer box has changed since the last opening, the canvas and raycaster on the old
    // one are removed before its handle is overwritten. For the same box they are kept for
    // LiftFooterEntries to reuse. Without a parent view the handle becomes null and nothing is
    // lifted.
    if (_footerEntries.Get() != footerEntries)
        DropFooterEntries();
    _footerEntries = footerEntries;
    // Listeners run before the animation starts, with the total already written and the footer box
    // already chosen.
    Qor::MaxEntriesOpened.Invoke();
    OpenAnimation();
}

// Puts the footer box on its own canvas at sorting order 999. Each component is added only when
// its handle is empty, which makes a repeated call harmless; the canvas comes first because the
// raycaster belongs to it.
void MaxEntriesPopupController::LiftFooterEntries()
{
    engine::Transform* entries = _footerEntries.Get();
    if (!entries)
        return;
    engine::Object& box = entries->GetObject();
    box.SetActive(false);
    box.SetActive(true);
    if (!_footerCanvas)
        _footerCanvas = box.AddComponent<engine::ui::Canvas>();
    _footerCanvas->SetOverrideSorting(true);
    _footerCanvas->SetSortingOrder(FooterEntriesSortingOrder);
    if (!_footerRaycaster)
        _footerRaycaster = box.AddComponent<engine::ui::GraphicRaycaster>();
}

void MaxEntriesPopupController::DropFooterEntries()
{
    // The raycaster first: it belongs to the canvas.
    if (engine::ui::GraphicRaycaster* raycaster = _footerRaycaster.Get())
        engine::Destroy(raycaster);
    if (engine::ui::Canvas* canvas = _footerCanvas.Get())
        engine::Destroy(canvas);
    // Clearing the handles tells the next LiftFooterEntries to add new components. The
    // _footerEntries handle stays, so FooterEntries() still returns the box after closing.
    _footerRaycaster = nullptr;
    _footerCanvas = nullptr;
}

// Timeline in seconds: blur 0 to 0.5, fade 0 to 0.25, panel scale 0.25 to 0.65, blocker 0.4 to
// 0.9. Pointer input is accepted from the start, so the modal can be closed while it is still
// opening.
void MaxEntriesPopupController::OpenAnimation()
{
    engine::ui::CanvasGroup* group = mainCanvasGroup.Get();
    if (group)
    {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    LiftFooterEntries();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<engine::ui::Image> blur = blurImage;
    sequence.InsertCallback(0, [blur] {
        if (blur)
            blur->GetObject().SetActive(true);
    });
    sequence.Insert(0, BlurTo(_blurMat, BlurAmount, 0.5f));
    if (group)
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 1, 0.25f));
    if (engine::ui::RectTransform* container = popupPanelContainerTransform.Get())
    {
        engine::Tween scale = engine::Tweens::Scale(*container, 1.0f, 0.4f);
        if (popOpen)
            scale.SetEase(*popOpen);
        else
            scale.SetEase(engine::Ease::Linear);
        sequence.Insert(0.25f, scale);
    }
    if (engine::ui::CanvasGroup* blocker = blockerCanvasGroup.Get())
        sequence.Insert(0.4f, engine::ui::UiTweens::Fade(*blocker, 1, 0.5f));
    engine::Handle<engine::access::AccessibleGroupRoot> root = groupRoot;
    // Appended to the end of the sequence, so the accessible group is enabled only once the modal
    // has settled: at 0.9 s, or 0.65 s without a blocker.
    sequence.AppendCallback([root] { SetGroupRoot(root, true); });
    sequence.SetTarget(this);
}

void MaxEntriesPopupController::CloseModal()
{
    Qor::MaxEntriesClosed.Invoke();
    // Also cancels an opening's pending callback, which would otherwise enable the accessible
    // group on a closing modal.
    engine::Tweens::Kill(this);
    engine::ui::CanvasGroup* group = mainCanvasGroup.Get();
    if (group)
    {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<engine::access::AccessibleGroupRoot> root = groupRoot;
    sequence.InsertCallback(0, [root] { SetGroupRoot(root, false); });
    if (engine::ui::RectTransform* container = popupPanelContainerTransform.Get())
        sequence.Insert(0, engine::Tweens::Scale(*container, 0.0f, 0.4f));
    if (group)
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 0, 0.25f));
    // The blur begins to clear once the fade is over and ends at 0.25 + 0.5 = 0.75 s, the moment
    // the image below is switched off. Changing one of these times means changing the other.
    sequence.Insert(0.25f, BlurTo(_blurMat, 0, 0.5f));
    engine::Handle<engine::ui::Image> blur = blurImage;
    sequence.InsertCallback(0.75f, [blur] {
        if (blur)
            blur->GetObject().SetActive(false);
    });
    // Placed by time, not by its position in the code: the footer box drops back as the fade ends
    // at 0.25 s. Reopening before then kills this callback, and the components still in place are
    // reused.
    sequence.InsertCallback(0.25f, [this] { DropFooterEntries(); });
    sequence.SetTarget(this);
}

} // namespace qor::Objects::Controllers::DailyPrize
