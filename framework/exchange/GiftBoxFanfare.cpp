/*
 * Takes the gift lightbox through fill, fade in, tap, fade out and hide. PopGiftBoxFanfare
 * refreshes the balance, writes the texts, shares out their heights and starts the fade; the tap
 * it arms leads to AnimateOutFanfare, while CloseFanfare reaches the same hidden state without a
 * fade. The fades share one canvas group, and a running one is killed before the next step, so
 * that an old completion does not act on a newer state. Heights noted on the first reveal are the
 * base for later ones.
 */
#include "framework/exchange/GiftBoxFanfare.h"

#include "framework/core/Qor.h"
#include "framework/exchange/RedemptionCenter.h"
#include "framework/exchange/RedemptionCenterAccessibility.h"
#include "framework/navigation/Uninav.h"

#include "engine/access/AccessibleElement.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace qor::Objects
{
namespace
{

// Null for a missing label, which lets the helpers below skip texts that a layout leaves out.
engine::ui::RectTransform* RectOf(const engine::Handle<engine::text::Label>& label)
{
    return label ? &label->GetObject().TransformAs<engine::ui::RectTransform>() : nullptr;
}

float HeightOf(const engine::Handle<engine::text::Label>& label)
{
    engine::ui::RectTransform* rect = RectOf(label);
    return rect ? rect->SizeDelta().y : 0.0f;
}

void SetHeight(const engine::Handle<engine::text::Label>& label, float height)
{
    if (engine::ui::RectTransform* rect = RectOf(label))
        rect->SetSizeDelta({rect->SizeDelta().x, height});
}

// `from` gives its height to `to` and keeps none.
void GiveHeight(const engine::Handle<engine::text::Label>& from,
                const engine::Handle<engine::text::Label>& to)
{
    engine::ui::RectTransform* source = RectOf(from);
    engine::ui::RectTransform* target = RectOf(to);
    if (!source)
        return;
    // The target must grow before the source is emptied, since the sum reads the source's height.
    // A second call would add 0.
    if (target)
        target->SetSizeDelta({target->SizeDelta().x, target->SizeDelta().y + source->SizeDelta().y});
    source->SetSizeDelta({0, 0});
}

} // namespace

// True from the start of the fade in until the end of the fade out, because the object is switched
// off only once the fade is over.
bool GiftBoxFanfare::IsShown() const
{
    return canvasGroup && canvasGroup->GetObject().ActiveSelf();
}

void GiftBoxFanfare::ShowLightbox(bool shown)
{
    if (canvasGroup)
        canvasGroup->GetObject().SetActive(shown);
}

void GiftBoxFanfare::OpenMainView()
{
    if (redemptionCenterAccessibility)
        redemptionCenterAccessibility->OpenMainView();
}

void GiftBoxFanfare::RestoreCopyLayout()
{
    // A reveal lends the room of a missing headline or footer to the body: each reveal starts again
    // from the layout, so that the body does not keep growing.
    if (!_copyHeights)
    {
        // The first call only takes the measurements: no height has been lent and no reader
        // element switched off yet, so there is nothing to put back.
        _copyHeights = CopyHeights{HeightOf(copyHeadline), HeightOf(copyBody), HeightOf(copyFooter)};
        return;
    }
    SetHeight(copyHeadline, _copyHeights->headline);
    SetHeight(copyBody, _copyHeights->body);
    SetHeight(copyFooter, _copyHeights->footer);
    for (const auto& label : {accessibleLabelHeadline, accessibleLabelBody})
        if (label)
            label->SetEnabled(true);
}

void GiftBoxFanfare::PopGiftBoxFanfare(const Responses::MysteryGiftResponse::LightBox& lightBox)
{
    // The balance as the server has it after the gift, in English grouping.
    if (RedemptionCenter::IsInitialized && RedemptionCenter::Instance)
        RedemptionCenter::Instance->StartTask(RedemptionCenter::Instance->UpdateTokenBalance(
            engine::Culture::Invariant().FormatInteger(lightBox.token_balance, "N0")));
    if (Uninav::Instance)
        Uninav::Instance->LoadUninav(false);

    // An answer without messages counts as three empty texts, so the body then gets the room of
    // both the headline and the footer.
    const Responses::MysteryGiftResponse::Messages messages =
        lightBox.messages.value_or(Responses::MysteryGiftResponse::Messages{});
    if (copyHeadline)
        copyHeadline->SetText(messages.message1);
    if (copyBody)
        copyBody->SetText(messages.message2);
    if (copyFooter)
        copyFooter->SetText(messages.message3);

    const std::string rules = lightBox.policies ? lightBox.policies->rules : std::string{};
    if (rulesButton)
    {
        rulesButton->GetObject().SetActive(!rules.empty());
        // The same button serves every reveal; without this, a click would also open the links of
        // earlier gifts. The link is captured by copy because the local string is gone by the time
        // of the click.
        rulesButton->onClick.RemoveAllListeners();
        if (!rules.empty())
            rulesButton->onClick.AddListener([rules] { Qor::LaunchUrlClickEvent(rules, false, false); });
    }

    // A missing headline or footer leaves its room to the body.
    RestoreCopyLayout();
    // With heights of 160, 400 and 160, an empty headline makes the body 560, and an empty footer
    // as well makes it 720.
    if (messages.message1.empty())
    {
        GiveHeight(copyHeadline, copyBody);
        if (accessibleLabelHeadline)
            accessibleLabelHeadline->SetEnabled(false);
    }
    if (messages.message3.empty())
    {
        GiveHeight(copyFooter, copyBody);
        // The default layout binds this element to the footer label, so it goes silent with the
        // third message and not with the body.
        if (accessibleLabelBody)
            accessibleLabelBody->SetEnabled(false);
    }

    // Handles are captured instead of a bare pointer, as a tap or a fade's end may come after the
    // component is gone.
    const engine::Handle<GiftBoxFanfare> self(this);
    if (copyButton)
    {
        copyButton->onClick.RemoveAllListeners();
        copyButton->onClick.AddListener(
            [self]
            {
                if (self)
                    self->AnimateOutFanfare();
            });
    }
    ShowLightbox(true);
    if (!canvasGroup)
        return;
    const engine::Handle<engine::ui::CanvasGroup> group = canvasGroup;
    // A fade out still running would hide the lightbox again when it completes.
    engine::Tweens::Kill(group.Get());
    engine::ui::UiTweens::Fade(*group, 1.0f, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [self, group]
            {
                if (group)
                    group->SetBlocksRaycasts(true);
                if (self && self->redemptionCenterAccessibility)
                    self->redemptionCenterAccessibility->OpenFanfareView();
            });
}

void GiftBoxFanfare::AnimateOutFanfare()
{
    // Disarmed first, so that a second tap during the fade cannot start it over.
    if (copyButton)
        copyButton->onClick.RemoveAllListeners();
    if (!canvasGroup)
        return;
    const engine::Handle<GiftBoxFanfare> self(this);
    const engine::Handle<engine::ui::CanvasGroup> group = canvasGroup;
    engine::Tweens::Kill(group.Get());
    engine::ui::UiTweens::Fade(*group, 0.0f, FadeSeconds)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete(
            [self, group]
            {
                // The group is released before the check on the component, so it stops blocking
                // touches even if only the group is left.
                if (group)
                    group->SetBlocksRaycasts(false);
                if (!self)
                    return;
                self->ShowLightbox(false);
                self->OpenMainView();
            });
}

void GiftBoxFanfare::CloseFanfare()
{
    if (copyButton)
        copyButton->onClick.RemoveAllListeners();
    if (canvasGroup)
    {
        // A fade still running would bring it back.
        engine::Tweens::Kill(canvasGroup.Get());
        // Sets by hand what the killed fade would have left, so that the next reveal starts from
        // 0.
        canvasGroup->SetAlpha(0);
        canvasGroup->SetBlocksRaycasts(false);
    }
    ShowLightbox(false);
    OpenMainView();
}

} // namespace qor::Objects
