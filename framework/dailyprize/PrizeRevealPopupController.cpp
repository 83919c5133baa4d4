/*
 * Runs a popup with a drawing, a winner and a prize reveal screen, the last with a bonus area.
 * Both opening methods call Init, which puts the screens back to their starting state, then show
 * one screen and play a timed sequence. Its buttons lead on to the prize reveal, where unwrapping
 * and claiming play further sequences, or to CloseModal. Start must have run before, as it records
 * the layout that Init restores. A claim may wait for a rewarded video, and when the entry limit
 * is reached the completion event is left to the closing of the max-entries popup.
 */
#include "framework/dailyprize/PrizeRevealPopupController.h"

#include "framework/ads/AdManager.h"
#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/dailyprize/ProductController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/ui/PrizeRevealData.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

using engine::access::AccessibleGroupRoot;

// Like the other helpers here, it skips an empty handle, so a layout may leave elements out.
void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(text);
}

// Scale zero is how this popup hides most single elements: the object stays active, and a tween
// can grow it again from there.
template <class T>
void SetScale(const engine::Handle<T>& handle, float scale)
{
    if (T* t = handle.Get())
        t->GetTransform().SetLocalScale({scale, scale, scale});
}

void SetAlpha(const engine::Handle<engine::ui::Image>& image, float alpha)
{
    if (engine::ui::Image* i = image.Get())
        i->SetAlpha(alpha);
}

template <class T>
void SetReaderItem(const engine::Handle<T>& item, bool enabled)
{
    if (T* i = item.Get())
        i->SetEnabled(enabled);
}

void SetRoot(AccessibleGroupRoot* root, bool enabled)
{
    if (root)
        root->SetEnabled(enabled);
}

// Alpha alone is not enough, since an invisible group could still take presses or block those
// meant for what lies below it.
void HideGroupAtOnce(engine::ui::CanvasGroup* group)
{
    if (!group)
        return;
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

// Old listeners go first because Init runs at each opening. Otherwise a press would run the action
// once for every opening so far.
void Listen(const engine::Handle<engine::ui::Button>& button, std::function<void()> action)
{
    if (engine::ui::Button* b = button.Get())
    {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(std::move(action));
    }
}

// An empty curve leaves the tween with its default easing.
engine::Tween Eased(engine::Tween tween, const engine::Curve& curve)
{
    if (curve.Length() > 0)
        tween.SetEase(curve);
    return tween;
}

// The ratio is width by height, so 600 by 400 gives 1.5. Without a picture, or with height zero,
// the fitter keeps its earlier ratio and nothing is divided by zero.
void ShowPicture(const engine::Handle<engine::ui::RawImage>& image,
                 const engine::Handle<engine::ui::AspectRatioFitter>& fitter,
                 const std::shared_ptr<engine::Texture>& texture)
{
    if (engine::ui::RawImage* i = image.Get())
        i->SetTexture(engine::ui::ToUiTexture(texture));
    if (engine::ui::AspectRatioFitter* f = fitter.Get(); f && texture && texture->Height() > 0)
        f->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));
}

// Tries the device culture, then the invariant one, and turns universal time into local time
// before the day is taken from it. An empty or unreadable text gives an empty string, which blanks
// the label.
std::string LongDate(const std::string& text)
{
    if (text.empty())
        return {};
    std::optional<engine::DateTime> parsed = engine::Culture::Current().TryParseDateTime(text);
    if (!parsed)
        parsed = engine::Culture::Invariant().TryParseDateTime(text);
    if (!parsed)
        return {};
    engine::DateTime time = *parsed;
    if (time.GetKind() == engine::DateTime::Kind::Utc)
        time = time.ToLocalTime();
    return engine::Culture::Current().Format(time, "D");
}

// The default-built config is static so that the reference returned without a response stays
// valid.
const Responses::GetAppServicesConfigResponse::AppServicesAppConfig& AppParams()
{
    static const Responses::GetAppServicesConfigResponse::AppServicesAppConfig defaults{};
    if (Uninav::ConfigResponse && Uninav::ConfigResponse->app_params)
        return *Uninav::ConfigResponse->app_params;
    return defaults;
}

engine::access::ScreenReader& Reader()
{
    return engine::access::ScreenReader::Instance();
}

// Replaces only the first placeholder, whose three characters are the 3 below. "Claim {0}" with
// "5" gives "Claim 5", and a copy without a placeholder comes back unchanged.
std::string ReplaceValue(std::string text, const std::string& value)
{
    const auto at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

} // namespace

// The order matters. KeepAboveFooter goes first, so a shift it makes is already part of the
// recorded positions, and HidePanelAtOnce goes last, because scaling the panel to zero would pull
// the world positions of everything under it together.
void PrizeRevealPopupController::Start()
{
    KeepAboveFooter();
    _initialSiblingIndex = GetObject().GetSiblingIndex();
    if (ProductController* card = prizeContainer.Get())
        _initialPrizeContainerPosition = card->GetTransform().Position();
    // The local position and the world rotation are kept, and InitPrizeRevealScreen writes them
    // back in the same spaces after an unwrap has moved the part.
    if (engine::ui::RectTransform* base = prizeRevealBoxBaseContainerTransform.Get())
    {
        _initialPrizeBoxBaseLocalPosition = base->LocalPosition();
        _initialPrizeBoxBaseRotation = base->Rotation();
    }
    if (engine::ui::RectTransform* lid = prizeRevealBoxLidContainerTransform.Get())
    {
        _initialPrizeBoxLidLocalPosition = lid->LocalPosition();
        _initialPrizeBoxLidRotation = lid->Rotation();
    }
    Reskin();
    HidePanelAtOnce();
}

// The handlers hang on static events, which outlive this object, so they have to be taken off
// here.
void PrizeRevealPopupController::OnDestroy()
{
    RemoveAdHandlers();
    RemoveMaxEntriesHandlers();
}

void PrizeRevealPopupController::KeepAboveFooter()
{
    qor::DailyPrize::KeepPanelAboveFooter(popupSafeAreaTransform.Get(), popupPanelContainerTransform.Get());
}

void PrizeRevealPopupController::HidePanelAtOnce()
{
    SetScale(popupPanelContainerTransform, 0);
    HideGroupAtOnce(blockerCanvasGroup.Get());
    HideGroupAtOnce(mainCanvasGroup.Get());
}

// Without a skin the template's look stays. The switches and the sprites are independent: a
// decoration that is switched off still gets its sprite.
void PrizeRevealPopupController::Reskin()
{
    const auto skin = Skins::PrizeRevealData::Resolve(QorSettings::Instance().prizeRevealSkin);
    if (!skin)
        return;
    const auto active = [](const engine::Handle<engine::ui::Image>& image, bool on) {
        if (engine::ui::Image* i = image.Get())
            i->GetObject().SetActive(on);
    };
    const auto sprite = [](const engine::Handle<engine::ui::Image>& image, const std::string& name) {
        PrizeArt::ApplySprite(image.Get(), name);
    };
    // A button's picture is the Image component on its own object, so a button without one is
    // passed over by ApplySprite's null check.
    const auto buttonSprite = [](const engine::Handle<engine::ui::Button>& button, const std::string& name) {
        if (engine::ui::Button* b = button.Get())
            PrizeArt::ApplySprite(b->GetComponent<engine::ui::Image>(), name);
    };
    const auto font = [](const engine::Handle<engine::text::Label>& label, const std::string& name) {
        PrizeArt::ApplyFont(label.Get(), name);
    };
    active(drawingRays, skin->enableDrawingBoxRays);
    active(drawingBoxBackground, skin->enableDrawingBoxBg);
    active(centralRaysImage, skin->enablePrizeRevealCentralRays);
    active(upperRaysImage, skin->enablePrizeRevealUpperRays);
    active(lowerRaysImage, skin->enablePrizeRevealLowerRays);
    active(prizeRevealBoxBackground, skin->enablePrizeBoxBg);
    active(winnerRevealRays, skin->enableWinnerRevealRays);
    active(winnerRevealPrizeContainerBackground, skin->enableWinnerRevealPrizeContainerBg);
    sprite(backgroundImage, skin->backgroundImage);
    // The five ray images share one sprite of the skin, although each has its own switch above.
    for (const auto* rays : {&drawingRays, &centralRaysImage, &upperRaysImage, &lowerRaysImage, &winnerRevealRays})
        sprite(*rays, skin->backgroundRays);
    sprite(drawingHeader, skin->drawingHeader);
    sprite(drawingTicketBox, skin->drawingTicketBox);
    sprite(drawingPrizeContainerBg, skin->drawingPrizeContainerBg);
    sprite(drawingPrizeImageMask, skin->drawingPrizeImageMask);
    sprite(drawingPrizeImageBorder, skin->drawingPrizeImageBorder);
    sprite(drawingPrizeImageShadow, skin->drawingPrizeImageShadow);
    sprite(drawingBoxBackground, skin->drawingBoxBg);
    sprite(drawingCopyContainerBg, skin->copyContainer);
    sprite(bonusCopyContainerBg, skin->copyContainer);
    for (const auto* close : {&drawingTopCloseBtn, &prizeRevealTopCloseBtn, &winnerRevealTopCloseBtn})
        buttonSprite(*close, skin->closeBtn);
    buttonSprite(drawingConfirmBtn, skin->drawingConfirmBtn);
    buttonSprite(prizeRevealClaimBtn, skin->prizeRevealClaimBtn);
    buttonSprite(prizeRevealConfirmBtn, skin->prizeRevealConfirmBtn);
    buttonSprite(winnerRevealConfirmBtn, skin->winnerRevealConfirmBtn);
    sprite(prizeRevealHeader, skin->prizeRevealHeader);
    sprite(prizeRevealBoxBackground, skin->prizeBoxBg);
    sprite(prizeRevealBoxImage, skin->prizeBox);
    sprite(prizeRevealBoxBaseImage, skin->prizeBoxBase);
    sprite(prizeRevealBoxBaseGlowImage, skin->prizeBoxBaseGlow);
    sprite(prizeRevealBoxLidImage, skin->prizeBoxLid);
    sprite(prizeRevealBoxLidGlowImage, skin->prizeBoxLidGlow);
    sprite(prizeRevealBoxContentMask, skin->prizeBoxContentMask);
    sprite(winnerRevealHeader, skin->winnerRevealHeader);
    sprite(winnerRevealPrizeContainerBackground, skin->winnerRevealPrizeContainerBg);
    sprite(winnerRevealPrizeImageMask, skin->winnerRevealPrizeImageMask);
    sprite(winnerRevealPrizeImageBorder, skin->winnerRevealPrizeImageBorder);
    sprite(winnerRevealNameContainerBg, skin->winnerRevealNameContainerBg);
    sprite(winnerRevealInfoContainerBg, skin->winnerRevealInfoContainerBg);
    font(drawingCopyLabel, skin->copyFont);
    font(bonusUnclaimedCopyLabel, skin->copyFont);
    font(bonusClaimedCopyLabel, skin->copyFont);
    font(drawingPrizeContainerLabel, skin->drawingPrizeContainerFont);
    font(prizeRevealUnwrapLabelBg, skin->prizeRevealUnwrapBgFont);
    font(prizeRevealUnwrapLabelFg, skin->prizeRevealUnwrapFgFont);
    font(winnerRevealDateLabel, skin->winnerRevealDateFont);
    font(winnerRevealPrizeLabel, skin->winnerRevealPrizeFont);
    font(winnerRevealNameLabel, skin->winnerRevealNameFont);
}

// The clip's asset name must equal the enumerator's name. If no clip matches, nothing is played
// and no error is raised.
void PrizeRevealPopupController::PlaySoundEffect(SoundEffects clip)
{
    const std::string name = engine::EnumName(clip);
    for (const auto& audio : audioClips)
        if (audio && audio->Name() == name)
            Controller::GetInstance()->PlaySoundEffect(audio, false, 1.0f);
}

// One entry gives "You claimed 1 bonus entry!" and five give "You claimed 5 bonus entries!".
std::string PrizeRevealPopupController::ClaimedSpeech(std::int32_t bonusEntries)
{
    return "You claimed " + std::to_string(bonusEntries) + " bonus " + (bonusEntries == 1 ? "entry" : "entries") + "!";
}

// Any other value, including the empty text passed when there is no config, gets the last heading.
std::string PrizeRevealPopupController::RevealHeaderText(const std::string& featuredPrize)
{
    if (featuredPrize == "dailyprize")
        return "TODAY'S DAILY PRIZE";
    if (featuredPrize == "weeklyprize")
        return "THIS WEEK'S GRAND PRIZE";
    return "CURRENT GRAND PRIZE";
}

// --- opening -------------------------------------------------------------------------------------

void PrizeRevealPopupController::Init(const Responses::Contest& previousPrizeData,
                                      const std::shared_ptr<engine::Texture>& previousPrizeTexture,
                                      const Responses::Contest& currentPrizeData,
                                      const std::shared_ptr<engine::Texture>& currentPrizeTexture,
                                      bool showCurrentPrize, std::int32_t bonusEntries,
                                      const std::string& bonusEntriesRewardId)
{
    // A reveal still under way gives way to this one.
    _currentAnimationSequence.Kill();
    _raysAnimationSequence.Kill();
    // Handlers left from an earlier opening would otherwise submit its claim or press the confirm
    // button during this one.
    RemoveAdHandlers();
    RemoveMaxEntriesHandlers();
    // Has to be stored before InitPrizeRevealScreen runs, which reads the number to choose between
    // the claim and the confirm-only layout.
    _bonusEntries = bonusEntries;
    _bonusEntriesRewardId = bonusEntriesRewardId;
    _popupClosedEvent = Qor::PrizeRevealComplete;

    _raysAnimationSequence = engine::Tweens::CreateSequence();
    for (const auto* rays : {&drawingRays, &centralRaysImage, &upperRaysImage, &lowerRaysImage, &winnerRevealRays})
        if (engine::ui::Image* image = rays->Get())
        {
            // The start at -7.5 degrees and the added 15 centre the swing: the rays go from -7.5
            // to 7.5 in 4 seconds and the yoyo loop takes them back. This runs on until CloseModal
            // or the next Init kills it.
            image->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -7.5f));
            _raysAnimationSequence.Insert(0, engine::Tweens::LocalRotate(image->GetTransform(), {0, 0, 15}, 4,
                                                                         engine::Tweens::RotateMode::LocalAxisAdd)
                                                 .SetEase(engine::Ease::InOutSine));
        }
    _raysAnimationSequence.SetLoops(-1, engine::Tween::LoopType::Yoyo).SetTarget(this);

    // The drawing and winner screens are about the previous prize and the reveal screen about the
    // current one. All three are prepared whichever is opened, because the first two can lead to
    // the third.
    InitDrawingScreen(previousPrizeData, previousPrizeTexture, showCurrentPrize);
    InitPrizeRevealScreen(currentPrizeData, currentPrizeTexture);
    InitWinnerScreen(previousPrizeData, previousPrizeTexture, showCurrentPrize);
    HidePanelAtOnce();
}

void PrizeRevealPopupController::InitDrawingScreen(const Responses::Contest& prizeData,
                                                   const std::shared_ptr<engine::Texture>& texture,
                                                   bool showCurrentPrize)
{
    Listen(drawingTopCloseBtn, [this] { CloseModal(); });
    // The same button goes on to the current prize when there is one to show, and otherwise ends
    // the popup.
    if (showCurrentPrize)
        Listen(drawingConfirmBtn, [this] {
            GoToPrizeReveal(drawingCanvasGroup.Get(), drawingAccessibleGroupRoot.Get(), drawingHeader.Get());
        });
    else
        Listen(drawingConfirmBtn, [this] { CloseModal(); });
    // GoToPrizeReveal shrinks this header to zero, so a second opening has to bring it back.
    SetScale(drawingHeader, 1);
    ShowPicture(drawingPrizeImage, drawingPrizeImageAspectRatioFitter, texture);
    SetText(drawingPrizeLabel, prizeData.prize ? prizeData.prize->prize_name : std::string());
    // Starts at zero because the opening sequence grows it.
    SetScale(drawingPrizeContainerBg, 0);
    // Completing the sequence applies the zero alpha now instead of at the next tween update.
    HideScreen(drawingCanvasGroup.Get(), drawingAccessibleGroupRoot.Get(), 0).Complete();
}

void PrizeRevealPopupController::InitWinnerScreen(const Responses::Contest& prizeData,
                                                  const std::shared_ptr<engine::Texture>& texture,
                                                  bool showCurrentPrize)
{
    Listen(winnerRevealTopCloseBtn, [this] { CloseModal(); });
    if (showCurrentPrize)
        Listen(winnerRevealConfirmBtn, [this] { WinnerToPrizeReveal(); });
    else
        Listen(winnerRevealConfirmBtn, [this] { CloseModal(); });
    SetScale(winnerRevealHeader, 1);
    ShowPicture(winnerRevealPrizeImage, winnerRevealPrizeImageAspectRatioFitter, texture);
    // An empty record stands in for a missing winner, so the fields below can be read without a
    // check.
    const Responses::Winner winner = prizeData.winner.value_or(Responses::Winner{});
    SetText(winnerRevealDateLabel,
            LongDate(!prizeData.drawing_time.empty() ? prizeData.drawing_time : winner.date_selected));
    SetText(winnerRevealPrizeLabel, prizeData.prize ? prizeData.prize->prize_name : std::string());
    SetText(winnerRevealNameLabel, winner.first_name + " " + winner.last_name + ".");
    SetScale(winnerRevealPrizeContainerBackground, 0);
    // Removes tickets that may still be in the air from an earlier burst.
    if (engine::fx::ParticleSystem* tickets = entriesParticleSystem.Get())
        tickets->Clear();
    HideScreen(winnerRevealCanvasGroup.Get(), winnerRevealAccessibleGroupRoot.Get(), 0).Complete();
}

void PrizeRevealPopupController::InitPrizeRevealScreen(const Responses::Contest& prizeData,
                                                       const std::shared_ptr<engine::Texture>& texture)
{
    Listen(prizeRevealTopCloseBtn, [this] { CloseModal(); });
    // Unwrap and claim are kept as the current sequence, so CloseModal and a new Init can kill
    // them halfway.
    Listen(prizeRevealUnwrapBtn, [this] { _currentAnimationSequence = OpenPrizeBoxAnimation(0); });
    Listen(prizeRevealClaimBtn, [this] { _currentAnimationSequence = ClaimBonusEntriesAnimation(); });
    Listen(prizeRevealConfirmBtn, [this] { CloseModal(); });
    // Left at zero for GoToPrizeReveal to grow.
    SetScale(prizeRevealHeader, 0);
    if (engine::access::AccessibleLabel* header = accessiblePrizeRevealHeaderLabel.Get())
        header->SetText(RevealHeaderText(Uninav::ConfigResponse ? Uninav::ConfigResponse->featured_prize : ""));

    // The closed box.
    SetScale(prizeRevealUnwrapLabelTransform, 1);
    // The closed box is a single image. The separate base and lid stay transparent until
    // OpenPrizeBoxAnimation swaps them in.
    SetAlpha(prizeRevealBoxImage, 1);
    SetAlpha(prizeRevealBoxBackground, 1);
    for (const auto* image : {&prizeRevealBoxBaseImage, &prizeRevealBoxBaseGlowImage, &prizeRevealBoxLidImage,
                              &prizeRevealBoxLidGlowImage})
        SetAlpha(*image, 0);
    // An earlier unwrap leaves base and lid at their flight targets with scale zero, so scale,
    // position and rotation all have to be put back.
    if (engine::ui::RectTransform* base = prizeRevealBoxBaseContainerTransform.Get())
    {
        base->SetLocalScale({1, 1, 1});
        base->SetLocalPosition(_initialPrizeBoxBaseLocalPosition);
        base->SetRotation(_initialPrizeBoxBaseRotation);
    }
    if (engine::ui::RectTransform* lid = prizeRevealBoxLidContainerTransform.Get())
    {
        lid->SetLocalScale({1, 1, 1});
        lid->SetLocalPosition(_initialPrizeBoxLidLocalPosition);
        lid->SetRotation(_initialPrizeBoxLidRotation);
    }
    if (engine::anim::Animator* animator = prizeRevealBoxAnimator.Get())
        animator->SetTrigger(PrizeRevealBoxAnimatorResetTrigger);

    // The card, boxed.
    if (ProductController* card = prizeContainer.Get())
    {
        card->Init(texture, prizeData);
        // The banners start at zero apart from the card, because they appear only after the card
        // has reached its place.
        card->ScaleBanners(0, 0).Complete();
        card->GetTransform().SetLocalScale({0, 0, 0});
    }
    // The card group and the glow start half transparent and fade to full while the card comes out
    // of the box.
    if (engine::ui::CanvasGroup* group = prizeCanvasGroup.Get())
        group->SetAlpha(0.5f);
    SetAlpha(prizeRevealGlowImage, 0.5f);
    // The central rays belong to the closed box; the upper and lower ones take over after it has
    // opened.
    SetAlpha(centralRaysImage, 1);
    SetAlpha(upperRaysImage, 0);
    SetAlpha(lowerRaysImage, 0);
    if (engine::fx::ParticleSystem* confetti = confettiParticleSystem.Get())
        confetti->Clear();

    // The bonus area: claim and confirm, or confirm only.
    const auto& info = qor::DailyPrize::userEntriesInfo;
    // A user who has reached either limit gets the layout without a claim even if a bonus came
    // with the call: 5 bonus entries with UserMaxEntries set still shows only the confirm button.
    const bool noBonus = _bonusEntries <= 0 || info.UserMaxEntries || info.UserMaxBonusEntries;
    if (noBonus)
    {
        // Each element's scale and its reader item are changed together, so the reader does not
        // offer a button that cannot be seen.
        SetScale(bonusLabelContainerTransform, 0);
        SetScale(prizeRevealClaimBtn, 0);
        SetReaderItem(accessibleBonusUnclaimedLabel, false);
        SetReaderItem(accessiblePrizeRevealClaimBtn, false);
        SetScale(prizeRevealConfirmBtn, 1);
        SetReaderItem(accessiblePrizeRevealConfirmBtn, true);
    }
    else
    {
        const std::string value = std::to_string(_bonusEntries);
        SetText(bonusUnclaimedCopyLabel, ReplaceValue(BonusUnclaimedCopy, value));
        SetText(bonusClaimedCopyLabel, ReplaceValue(BonusClaimedCopy, value));
        // A claim in an earlier opening faded this copy out.
        if (engine::text::Label* label = bonusUnclaimedCopyLabel.Get())
            label->SetAlpha(1);
        SetScale(bonusLabelContainerTransform, 1);
        SetScale(prizeRevealClaimBtn, 1);
        SetReaderItem(accessibleBonusUnclaimedLabel, true);
        SetReaderItem(accessiblePrizeRevealClaimBtn, true);
        SetScale(prizeRevealConfirmBtn, 0);
        SetReaderItem(accessiblePrizeRevealConfirmBtn, false);
    }
    // The claimed copy and its reader item wait for ClaimBonusEntriesAnimation, in both layouts.
    if (engine::text::Label* label = bonusClaimedCopyLabel.Get())
        label->SetAlpha(0);
    SetReaderItem(accessibleBonusClaimedLabel, false);
    // The bonus area is hidden separately from the reveal screen, since it comes up only once the
    // box is open.
    HideScreen(prizeRevealCanvasGroup.Get(), prizeRevealAccessibleGroupRoot.Get(), 0).Complete();
    HideScreen(bonusCanvasGroup.Get(), bonusAccessibleGroupRoot.Get(), 0).Complete();
}

// Gives the screen its input and its reader root only after the fade, so a half-visible screen
// cannot be pressed. The root may be null, which the opening methods use to leave the reader to
// OpenModalAnimation.
engine::Sequence PrizeRevealPopupController::ShowScreen(engine::ui::CanvasGroup* screenCanvasGroup,
                                                        AccessibleGroupRoot* screenAccessibleGroupRoot,
                                                        float fadeDuration)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (screenCanvasGroup)
        sequence.Append(engine::ui::UiTweens::Fade(*screenCanvasGroup, 1, fadeDuration));
    // The callback runs later, so it holds handles and looks the objects up again instead of
    // keeping raw pointers.
    engine::Handle<engine::ui::CanvasGroup> group = screenCanvasGroup;
    engine::Handle<AccessibleGroupRoot> root = screenAccessibleGroupRoot;
    sequence.AppendCallback([group, root] {
        if (engine::ui::CanvasGroup* g = group.Get())
        {
            g->SetInteractable(true);
            g->SetBlocksRaycasts(true);
        }
        SetRoot(root.Get(), true);
    });
    sequence.SetTarget(this);
    return sequence;
}

// The reverse order of ShowScreen: input and reader are cut off during this call, before the
// returned sequence has played, and only the fade takes time.
engine::Sequence PrizeRevealPopupController::HideScreen(engine::ui::CanvasGroup* screenCanvasGroup,
                                                        AccessibleGroupRoot* screenAccessibleGroupRoot,
                                                        float fadeDuration)
{
    if (screenCanvasGroup)
    {
        screenCanvasGroup->SetInteractable(false);
        screenCanvasGroup->SetBlocksRaycasts(false);
    }
    SetRoot(screenAccessibleGroupRoot, false);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (screenCanvasGroup)
        sequence.Append(engine::ui::UiTweens::Fade(*screenCanvasGroup, 0, fadeDuration));
    sequence.SetTarget(this);
    return sequence;
}

// The panel grows from 0 to 0.4 s and the blocker fades in from 0.15 to 0.65 s. Times count from
// where the caller inserts the sequence, so after a delay the popup counts as open only when that
// delay is over.
engine::Sequence PrizeRevealPopupController::OpenModalAnimation(AccessibleGroupRoot* screenAccessibleGroupRoot)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.InsertCallback(0, [this] {
        _open = true;
        auto& stored = Utils::QorDataManager::GetStoredData();
        // The invariant culture keeps the stored text in one format, whatever language the device
        // is set to.
        stored.prizeRevealSeen = engine::Culture::Invariant().Format(engine::DateTime::Now(), "G");
        Utils::QorDataManager::SaveStoredData();
        if (engine::ui::CanvasGroup* main = mainCanvasGroup.Get())
        {
            main->SetAlpha(1);
            main->SetInteractable(true);
            main->SetBlocksRaycasts(true);
        }
    });
    if (engine::ui::RectTransform* panel = popupPanelContainerTransform.Get())
        sequence.Insert(0, Eased(engine::Tweens::Scale(*panel, 1.0f, 0.4f), popOpen));
    if (engine::ui::CanvasGroup* blocker = blockerCanvasGroup.Get())
        sequence.Insert(0.15f, engine::ui::UiTweens::Fade(*blocker, 1, 0.5f));
    engine::Handle<AccessibleGroupRoot> root = screenAccessibleGroupRoot;
    // Set to the end of the blocker's fade, 0.15 + 0.5. It lifts the reader block that
    // BeginOpening put in place, so an opening that skips this step would leave the reader
    // blocked.
    sequence.InsertCallback(0.65f, [root] {
        SetRoot(root.Get(), true);
        Reader().BlockInput(false);
    });
    return sequence;
}

// Shuts out touches, the footer and the reader right away, before the delay has passed, so the
// user cannot start something else while the popup is still on its way.
engine::Sequence PrizeRevealPopupController::BeginOpening()
{
    if (engine::ui::CanvasGroup* blocker = blockerCanvasGroup.Get())
        blocker->SetBlocksRaycasts(true);
    if (qor::DailyPrize::Instance)
        qor::DailyPrize::Instance->DisableFooterInteractions(false);
    Reader().BlockInput(true);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.SetTarget(this);
    return sequence;
}

void PrizeRevealPopupController::OpenPrizeDrawingModal(const Responses::Contest& previousPrizeData,
                                                       const std::shared_ptr<engine::Texture>& previousPrizeTexture,
                                                       const Responses::Contest& currentPrizeData,
                                                       const std::shared_ptr<engine::Texture>& currentPrizeTexture,
                                                       bool showCurrentPrize, std::int32_t bonusEntries,
                                                       const std::string& bonusEntriesRewardId, float delay)
{
    // Must come first: it hides all screens and kills the old sequences, and the lines below then
    // bring one screen back.
    Init(previousPrizeData, previousPrizeTexture, currentPrizeData, currentPrizeTexture, showCurrentPrize, bonusEntries,
         bonusEntriesRewardId);
    // The panel still has scale zero, so nothing is visible yet. The null root keeps the reader
    // away until OpenModalAnimation enables it.
    ShowScreen(drawingCanvasGroup.Get(), nullptr, 0).Complete();
    // Negative, infinite and not-a-number delays count as zero, since they would give the sequence
    // times it cannot use.
    delay = std::isfinite(delay) && delay > 0 ? delay : 0;
    _currentAnimationSequence = BeginOpening();
    // With a delay of 1 the panel grows from 1 to 1.4 s, the prize container from 1.4 to 1.8 s,
    // and the glow sounds at 1.65 s, when the nested opening is over.
    _currentAnimationSequence.Insert(
        delay, engine::Sequence(OpenModalAnimation(drawingAccessibleGroupRoot.Get()))
                   .AppendCallback([this] { PlaySoundEffect(SoundEffects::Glow); }));
    if (engine::ui::Image* background = drawingPrizeContainerBg.Get())
        _currentAnimationSequence.Insert(
            delay + 0.4f, Eased(engine::Tweens::Scale(background->GetTransform(), 1.0f, 0.4f), popOpen));
}

void PrizeRevealPopupController::OpenPrizeWinnerRevealModal(
    const Responses::Contest& previousPrizeData, const std::shared_ptr<engine::Texture>& previousPrizeTexture,
    const Responses::Contest& currentPrizeData, const std::shared_ptr<engine::Texture>& currentPrizeTexture,
    bool showCurrentPrize, std::int32_t bonusEntries, const std::string& bonusEntriesRewardId, float delay)
{
    // Init prepares both this screen and the reveal behind it, so WinnerToPrizeReveal can switch
    // over without loading anything more.
    Init(previousPrizeData, previousPrizeTexture, currentPrizeData, currentPrizeTexture, showCurrentPrize, bonusEntries,
         bonusEntriesRewardId);
    ShowScreen(winnerRevealCanvasGroup.Get(), nullptr, 0).Complete();
    delay = std::isfinite(delay) && delay > 0 ? delay : 0;
    _currentAnimationSequence = BeginOpening();
    _currentAnimationSequence.InsertCallback(delay, [this] {
        // Moves the popup to one index under the prize UI panel's, 5 for a panel at 6, and not
        // below 0. RestoreSiblingOrder undoes this.
        if (engine::ui::RectTransform* panel = prizeUITransform.Get())
            GetObject().SetSiblingIndex(std::max(0, panel->GetObject().GetSiblingIndex() - 1));
        // Takes the header out of the influence of the canvas groups above it, so their alpha and
        // input settings do not reach it.
        if (engine::ui::CanvasGroup* header = prizeUIHeaderCanvasGroup.Get())
            header->SetIgnoreParentGroups(true);
        PlaySoundEffect(SoundEffects::TicketBurst);
        if (engine::fx::ParticleSystem* tickets = entriesParticleSystem.Get())
            tickets->Play();
    });
    _currentAnimationSequence.Insert(
        delay, engine::Sequence(OpenModalAnimation(winnerRevealAccessibleGroupRoot.Get()))
                   .AppendCallback([this] { PlaySoundEffect(SoundEffects::Glow); }));
    // Held back by 1.25 s so that the ticket burst and the panel's opening come first.
    if (engine::ui::Image* background = winnerRevealPrizeContainerBackground.Get())
        _currentAnimationSequence.Insert(
            delay + 1.25f, engine::Tweens::Scale(background->GetTransform(), 1.0f, 1).SetEase(engine::Ease::OutQuad));
}

// The screen being left loses its input at once, and the new one gains it only after its fade of
// 0.5 s. In between neither takes a press, so a quick second tap cannot start the change again.
void PrizeRevealPopupController::GoToPrizeReveal(engine::ui::CanvasGroup* fromScreen, AccessibleGroupRoot* fromRoot,
                                                 engine::ui::Image* fromHeader)
{
    PlaySoundEffect(SoundEffects::PrizesAppear);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (fromHeader)
        sequence.Insert(0, engine::Tweens::Scale(fromHeader->GetTransform(), 0.0f, 0.15f));
    if (engine::ui::Image* header = prizeRevealHeader.Get())
        sequence.Insert(0, Eased(engine::Tweens::Scale(header->GetTransform(), 1.0f, 0.5f), popOpen));
    sequence.Insert(0, HideScreen(fromScreen, fromRoot, 0.25f));
    sequence.Insert(0, ShowScreen(prizeRevealCanvasGroup.Get(), prizeRevealAccessibleGroupRoot.Get(), 0.5f));
    sequence.SetTarget(this);
}

// The winner screen opened with the popup moved in the sibling order, so that is undone before the
// reveal. The drawing screen makes no such move and calls GoToPrizeReveal directly.
void PrizeRevealPopupController::WinnerToPrizeReveal()
{
    RestoreSiblingOrder();
    GoToPrizeReveal(winnerRevealCanvasGroup.Get(), winnerRevealAccessibleGroupRoot.Get(), winnerRevealHeader.Get());
}

// Takes back the two changes made by the winner opening and by the end of the unwrapping. It
// writes fixed values, so it can also run when neither was made.
void PrizeRevealPopupController::RestoreSiblingOrder()
{
    GetObject().SetSiblingIndex(_initialSiblingIndex);
    if (engine::ui::CanvasGroup* header = prizeUIHeaderCanvasGroup.Get())
        header->SetIgnoreParentGroups(false);
}

// --- the gift box ----------------------------------------------------------------------------------

engine::Sequence PrizeRevealPopupController::OpenPrizeBoxAnimation(float delay)
{
    // A second press would start another unwrap over the running one. The listener comes back with
    // the next Init.
    if (engine::ui::Button* unwrap = prizeRevealUnwrapBtn.Get())
        unwrap->onClick.RemoveAllListeners();
    // The moment the closed box is replaced by its halves: 0.25 s for the caption to shrink, then
    // 1.0625 s for the box animation triggered after it. Without a delay that is 1.3125 s, and the
    // later steps count from here.
    const float t = delay + 0.25f + 1.0625f;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<AccessibleGroupRoot> screenRoot = prizeRevealAccessibleGroupRoot;
    // Keeps the reader quiet while nothing on the screen is settled. The unwrap part stays off for
    // the reader afterwards; the bonus area's root is the one enabled later.
    sequence.InsertCallback(0, [screenRoot] {
        Reader().Pause();
        SetRoot(screenRoot.Get(), false);
    });
    sequence.InsertCallback(delay, [this] { PlaySoundEffect(SoundEffects::BoxOpen); });
    if (engine::ui::RectTransform* caption = prizeRevealUnwrapLabelTransform.Get())
        sequence.Insert(delay, engine::Tweens::Scale(*caption, 0.0f, 0.25f));
    sequence.InsertCallback(delay + 0.25f, [this] {
        if (engine::anim::Animator* animator = prizeRevealBoxAnimator.Get())
            animator->SetTrigger(PrizeRevealBoxAnimatorPlayTrigger);
    });
    // Swaps the whole box for base and lid in one step, so the change is not seen. The card
    // appears at a quarter of its size and takes only its height from the box, keeping its own x
    // and z.
    sequence.InsertCallback(t, [this] {
        SetAlpha(prizeRevealBoxImage, 0);
        SetAlpha(prizeRevealBoxBaseImage, 1);
        SetAlpha(prizeRevealBoxLidImage, 1);
        SetAlpha(prizeRevealBoxBaseGlowImage, 0.75f);
        SetAlpha(prizeRevealBoxLidGlowImage, 0.75f);
        if (ProductController* card = prizeContainer.Get())
        {
            card->GetTransform().SetLocalScale({0.25f, 0.25f, 0.25f});
            if (engine::ui::RectTransform* base = prizeRevealBoxBaseContainerTransform.Get())
            {
                engine::Vector3 position = card->GetTransform().Position();
                position.y = base->Position().y;
                card->GetTransform().SetPosition(position);
            }
        }
    });
    const auto fade = [&](const engine::Handle<engine::ui::Image>& image, engine::Ease ease) {
        if (engine::ui::Image* i = image.Get())
            sequence.Insert(t, engine::ui::UiTweens::Fade(*i, 0, 1).SetEase(ease));
    };
    fade(prizeRevealBoxBackground, engine::Ease::OutCubic);
    fade(prizeRevealBoxBaseImage, engine::Ease::OutCubic);
    fade(prizeRevealBoxLidImage, engine::Ease::OutCubic);
    fade(prizeRevealBoxBaseGlowImage, engine::Ease::OutExpo);
    fade(prizeRevealBoxLidGlowImage, engine::Ease::OutExpo);
    // Both ends must exist, or the part stays where it is and only fades. The target's position
    // and rotation are read now, while the sequence is built, not when the flight begins.
    const auto fly = [&](engine::ui::RectTransform* part, engine::ui::RectTransform* target) {
        if (!part || !target)
            return;
        sequence.Insert(t, engine::Tweens::Move(*part, target->Position(), 1).SetEase(engine::Ease::OutSine));
        sequence.Insert(t, engine::Tweens::Rotate(*part, target->Rotation().EulerAngles(), 1)
                               .SetEase(engine::Ease::OutSine));
    };
    fly(prizeRevealBoxBaseContainerTransform.Get(), prizeRevealBoxBaseTargetTransform.Get());
    fly(prizeRevealBoxLidContainerTransform.Get(), prizeRevealBoxLidTargetTransform.Get());

    // The sounds, the confetti and the card's rise share this time, an eighth of a second after
    // the box has split.
    sequence.InsertCallback(t + 0.125f, [this] {
        PlaySoundEffect(SoundEffects::PrizeSlide);
        PlaySoundEffect(SoundEffects::ConfettiBurst);
        if (engine::fx::ParticleSystem* confetti = confettiParticleSystem.Get())
            confetti->Play(true);
    });
    if (engine::ui::Image* glow = prizeRevealGlowImage.Get())
        sequence.Insert(t + 0.125f, engine::ui::UiTweens::Fade(*glow, 1, 1));
    if (engine::ui::CanvasGroup* group = prizeCanvasGroup.Get())
        sequence.Insert(t + 0.125f, engine::ui::UiTweens::Fade(*group, 1, 1));
    if (ProductController* card = prizeContainer.Get())
    {
        sequence.Insert(t + 0.125f, Eased(engine::Tweens::Scale(card->GetTransform(), 1.0f, 1), popOpen));
        // Brings the card from the box's height back to the world position recorded in Start.
        sequence.Insert(t + 0.125f, engine::Tweens::Move(card->GetTransform(), _initialPrizeContainerPosition, 1)
                                        .SetEase(engine::Ease::OutExpo));
    }
    // The halves have just finished their fade of one second. Scaling them away leaves them for
    // InitPrizeRevealScreen to restore.
    sequence.InsertCallback(t + 1, [this] {
        SetScale(prizeRevealBoxBaseContainerTransform, 0);
        SetScale(prizeRevealBoxLidContainerTransform, 0);
    });
    // The card has arrived by now, 0.125 + 1 s after the split. The popup moves to one index under
    // the footer's, and the daily prize can be used again while the popup is still open.
    sequence.InsertCallback(t + 1.125f, [this] {
        if (qor::DailyPrize::Instance)
            qor::DailyPrize::Instance->FadeFooterGlow(0, 0);
        if (engine::ui::RectTransform* footer = prizeFooterTransform.Get())
            GetObject().SetSiblingIndex(std::max(0, footer->GetObject().GetSiblingIndex() - 1));
        if (engine::ui::CanvasGroup* header = prizeUIHeaderCanvasGroup.Get())
            header->SetIgnoreParentGroups(true);
        Qor::EnableDailyPrizeInteractions();
    });
    // The central rays fade out as the upper and lower ones fade in, over the same half second.
    if (engine::ui::Image* rays = centralRaysImage.Get())
        sequence.Insert(t + 1.125f, engine::ui::UiTweens::Fade(*rays, 0, 0.5f));
    if (engine::ui::Image* rays = upperRaysImage.Get())
        sequence.Insert(t + 1.125f, engine::ui::UiTweens::Fade(*rays, 1, 0.5f));
    if (engine::ui::Image* rays = lowerRaysImage.Get())
        sequence.Insert(t + 1.125f, engine::ui::UiTweens::Fade(*rays, 1, 0.5f));
    // The bonus area and the banners come up together and are done at t + 1.625, which is when the
    // reader resumes.
    sequence.Insert(t + 1.125f, ShowScreen(bonusCanvasGroup.Get(), bonusAccessibleGroupRoot.Get(), 0.5f));
    if (ProductController* card = prizeContainer.Get())
        sequence.Insert(t + 1.125f, card->ScaleBanners(1, 0.5f));
    sequence.InsertCallback(t + 1.625f, [] { Reader().Resume(); });
    sequence.SetTarget(this);
    return sequence;
}

engine::Sequence PrizeRevealPopupController::ClaimBonusEntriesAnimation()
{
    // Allows one claim for each opening, as only Init puts the listener back.
    if (engine::ui::Button* claim = prizeRevealClaimBtn.Get())
        claim->onClick.RemoveAllListeners();
    SetReaderItem(accessiblePrizeRevealClaimBtn, false);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The claim is started here and not waited for. The copy and the buttons below change at fixed
    // times, even while a video or the submission is still running.
    sequence.InsertCallback(0, [this] {
        SetReaderItem(accessibleBonusUnclaimedLabel, false);
        Claim();
    });
    if (engine::text::Label* copy = bonusUnclaimedCopyLabel.Get())
        sequence.Insert(0, engine::ui::UiTweens::Fade(*copy, 0, 0.25f));
    if (engine::ui::Button* claim = prizeRevealClaimBtn.Get())
        sequence.Insert(0, engine::Tweens::Scale(claim->GetTransform(), 0.0f, 0.25f));
    if (engine::text::Label* copy = bonusClaimedCopyLabel.Get())
        sequence.Insert(0.25f, engine::ui::UiTweens::Fade(*copy, 1, 0.25f));
    // Grows from 0.25 to 0.75 s, and the reader gets the button only at 0.75 s, when it has its
    // full size.
    if (engine::ui::Button* confirm = prizeRevealConfirmBtn.Get())
        sequence.Insert(0.25f, engine::Tweens::Scale(confirm->GetTransform(), 1.0f, 0.5f));
    sequence.InsertCallback(0.5f, [this] { SetReaderItem(accessibleBonusClaimedLabel, true); });
    sequence.InsertCallback(0.75f, [this] { SetReaderItem(accessiblePrizeRevealConfirmBtn, true); });
    sequence.SetTarget(this);
    return sequence;
}

// The claim is submitted directly when the config does not ask for a video or none can be had;
// otherwise the submission waits for the video's end.
void PrizeRevealPopupController::Claim()
{
    if (!AppParams().enablePrizeRevealClaimRewardAd)
    {
        SubmitClaim();
        return;
    }
    const std::string group = AdManager::DailyDoublerGroupTitle.value_or(std::string());
    // A result of -1 skips the video, so the user gets the bonus all the same.
    if (Qor::GetNextRewardedVideo(group, "prize_reveal", false) == -1)
    {
        SubmitClaim();
        return;
    }
    // The reward is recorded once the video is over, whether it played or failed.
    RemoveAdHandlers();
    engine::Handle<PrizeRevealPopupController> self = this;
    // One handler serves both events and takes itself off both before it submits, so a video that
    // reports twice still claims once. The handle covers a popup destroyed during the video.
    _adHandler = engine::EventHandler<>([self] {
        if (PrizeRevealPopupController* popup = self.Get())
        {
            popup->RemoveAdHandlers();
            popup->SubmitClaim();
        }
    });
    // Subscribed before the video starts, so an event raised during the call itself is not missed.
    Qor::AdCompleteEvent += _adHandler;
    Qor::AdFailedEvent += _adHandler;
    Qor::PlayRewardedVideo(group, "prize_reveal", "Prize_Reveal_Offer_Claimed");
}

// Without a daily prize instance nothing is submitted and no entries fly. The answer may come
// after the popup is gone, which is why the callback goes through a handle.
void PrizeRevealPopupController::SubmitClaim()
{
    if (!qor::DailyPrize::Instance)
        return;
    engine::Handle<PrizeRevealPopupController> self = this;
    qor::DailyPrize::Instance->SubmitPrizeRewardsByName(true, _bonusEntriesRewardId, [self] {
        if (PrizeRevealPopupController* popup = self.Get())
            popup->AnimatePrizeEntries();
    });
}

// Can be called at any time: an empty handler means that nothing is subscribed, and clearing it
// here keeps that true.
void PrizeRevealPopupController::RemoveAdHandlers()
{
    if (!_adHandler)
        return;
    Qor::AdCompleteEvent -= _adHandler;
    Qor::AdFailedEvent -= _adHandler;
    _adHandler = {};
}

// The two are checked one by one, because the opened handler removes itself while the closed one
// is still waiting.
void PrizeRevealPopupController::RemoveMaxEntriesHandlers()
{
    if (_maxOpenedHandler)
        Qor::MaxEntriesOpened -= _maxOpenedHandler;
    if (_maxClosedHandler)
        Qor::MaxEntriesClosed -= _maxClosedHandler;
    _maxOpenedHandler = {};
    _maxClosedHandler = {};
}

void PrizeRevealPopupController::AnimatePrizeEntries()
{
    // Read once, so the handlers set up below and the call to AwardEntries work from the same
    // answer.
    const bool maxEntries = qor::DailyPrize::userEntriesInfo.UserMaxEntries;
    if (maxEntries)
    {
        // The reveal closes under the max-entries popup; its completion waits for that popup.
        _popupClosedEvent = nullptr;
        // Drops leftovers before the fields are overwritten, since a handler can no longer be
        // unsubscribed once it is lost.
        RemoveMaxEntriesHandlers();
        engine::Handle<PrizeRevealPopupController> self = this;
        // Closes the reveal by invoking its confirm button, whose listener is CloseModal. If the
        // user has closed it already, the button has no listeners and nothing happens.
        _maxOpenedHandler = engine::EventHandler<>([self] {
            PrizeRevealPopupController* popup = self.Get();
            if (!popup)
                return;
            Qor::MaxEntriesOpened -= popup->_maxOpenedHandler;
            popup->_maxOpenedHandler = {};
            if (engine::ui::Button* confirm = popup->prizeRevealConfirmBtn.Get())
                confirm->onClick.Invoke();
        });
        // Raises the completion here, in place of the event cleared above, so it arrives once the
        // max-entries popup has closed.
        _maxClosedHandler = engine::EventHandler<>([self] {
            if (PrizeRevealPopupController* popup = self.Get())
            {
                Qor::MaxEntriesClosed -= popup->_maxClosedHandler;
                popup->_maxClosedHandler = {};
            }
            Qor::PrizeRevealComplete.Invoke();
        });
        // Both must be in place before AwardEntries below, in case the max-entries popup opens
        // during that call.
        Qor::MaxEntriesOpened += _maxOpenedHandler;
        Qor::MaxEntriesClosed += _maxClosedHandler;
    }
    if (qor::DailyPrize::Instance)
        qor::DailyPrize::Instance->AwardEntries(maxEntries, false);

    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The tickets need both the footer icon and the card. Without one of them the sequence still
    // speaks and moves the reader on.
    engine::ui::RectTransform* icon = Qor::GetPrizeFooterTicketIcon();
    ProductController* card = prizeContainer.Get();
    if (icon && card)
    {
        const engine::Vector3 start = card->GetTransform().Position();
        const engine::Vector3 end = icon->Position();
        // The tickets follow each other at a fixed interval: the first starts at 0 and the third
        // at twice the interval.
        for (int i = 0; i < FlyingEntries; ++i)
            sequence.Insert(static_cast<float>(i) * FlyingEntryInterval,
                            CreatePrizeEntriesIcon(*icon, start, end, FlyingEntryDuration));
    }
    // A copy, so the spoken number stays that of this claim even if the popup is opened again in
    // the meantime.
    const std::int32_t bonus = _bonusEntries;
    sequence.InsertCallback(0.25f, [bonus] { Qor::SpeakText(ClaimedSpeech(bonus)); });
    engine::Handle<engine::access::AccessibleButton> confirm = accessiblePrizeRevealConfirmBtn;
    // Appended after everything inserted, so the reader moves to the confirm button when the last
    // ticket has finished.
    sequence.AppendCallback([confirm] {
        if (engine::access::AccessibleButton* button = confirm.Get())
            Reader().SelectElement(button);
    });
    sequence.SetTarget(this);
}

// Builds one ticket and its flight. The ticket belongs to its own tween, which destroys it on
// completion, so callers only need to place the returned tween in a sequence.
engine::Tween PrizeRevealPopupController::CreatePrizeEntriesIcon(engine::ui::RectTransform& icon, engine::Vector3 start,
                                                                  engine::Vector3 end, float duration)
{
    // A copy of the footer's ticket: same parent, picture, size and rotation.
    engine::Object* copy = engine::Object::Create<engine::ui::RectTransform>(icon.GetObject().Name() + " (Flying)",
                                                                             icon.GetObject().Parent());
    auto& rect = copy->TransformAs<engine::ui::RectTransform>();
    rect.SetSizeDelta(icon.SizeDelta());
    rect.SetPosition(start);
    rect.SetRotation(icon.Rotation());
    // Hidden until its flight begins, because later tickets wait at the start point for their
    // turn.
    rect.SetLocalScale({0, 0, 0});
    if (const auto* picture = icon.GetObject().GetComponent<engine::ui::Image>())
    {
        auto* image = copy->AddComponent<engine::ui::Image>();
        image->SetSprite(picture->GetSprite());
        image->SetColor(picture->GetColor());
        // A ticket in flight must not catch presses meant for the buttons below it.
        image->SetRaycastTarget(false);
    }
    // The control points make the ticket set off sideways and come in vertically. From (0, 0) to
    // (100, -200) they are (50, 0) and (100, -100).
    const engine::Vector3 control1(start.x + (end.x - start.x) * 0.5f, start.y, 0);
    const engine::Vector3 control2(end.x, start.y + (end.y - start.y) * 0.5f, 0);
    engine::Sequence flight = engine::Tweens::CreateSequence();
    flight.Insert(0, engine::Tweens::Path(rect, {end, control1, control2}, duration,
                                          engine::Tweens::PathType::CubicBezier, 10)
                         .SetEase(engine::Ease::OutSine));
    // For a flight of 1 s the ticket grows to the icon's scale until 0.2 s, holds it until 0.4 s,
    // and shrinks to nothing by the time it arrives.
    flight.Insert(0, engine::Tweens::Scale(rect, icon.LocalScale(), duration * 0.2f).SetEase(engine::Ease::OutSine));
    flight.Insert(duration * 0.4f, engine::Tweens::Scale(rect, 0.0f, duration * 0.6f).SetEase(engine::Ease::InSine));
    engine::Handle<engine::ui::RectTransform> flying = &rect;
    // The handle covers a ticket that was destroyed with its parent before the flight ended.
    flight.OnComplete([flying] {
        if (engine::ui::RectTransform* r = flying.Get())
            r->GetObject().Destroy();
    });
    return flight;
}

// --- closing -----------------------------------------------------------------------------------------

void PrizeRevealPopupController::RemoveAllButtonListeners()
{
    // Covers the buttons of all screens, also those not shown now, so a new button with a listener
    // from Init belongs in this list.
    for (const auto* button : {&drawingTopCloseBtn, &drawingConfirmBtn, &prizeRevealTopCloseBtn, &prizeRevealUnwrapBtn,
                               &prizeRevealClaimBtn, &prizeRevealConfirmBtn, &winnerRevealTopCloseBtn,
                               &winnerRevealConfirmBtn})
        if (engine::ui::Button* b = button->Get())
            b->onClick.RemoveAllListeners();
}

void PrizeRevealPopupController::CloseModal()
{
    // Done before anything else, so a second press during the closing cannot start it again.
    RemoveAllButtonListeners();
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The running sequences are killed before the closing tweens start, as both may change the
    // same scales and alphas. The closing sequence is not stored as the current one, so it does
    // not kill itself.
    sequence.AppendCallback([this] {
        _currentAnimationSequence.Kill();
        _raysAnimationSequence.Kill();
        for (const auto* system : {&confettiParticleSystem, &entriesParticleSystem})
            if (engine::fx::ParticleSystem* s = system->Get())
                s->Stop(true, engine::fx::ParticleSystem::StopBehavior::StopEmittingAndClear);
        // Needed on every way out, since the popup may be closed on the winner screen or after the
        // unwrap with its place still changed.
        RestoreSiblingOrder();
        if (qor::DailyPrize::Instance)
            qor::DailyPrize::Instance->FadeFooterGlow(1, 0);
        for (AccessibleGroupRoot* root : {drawingAccessibleGroupRoot.Get(), prizeRevealAccessibleGroupRoot.Get(),
                                          bonusAccessibleGroupRoot.Get(), winnerRevealAccessibleGroupRoot.Get()})
            SetRoot(root, false);
    });
    // Appended, not inserted: the blocker fades for 0.1 s and then the panel shrinks for 0.15 s, a
    // quarter of a second in all.
    if (engine::ui::CanvasGroup* blocker = blockerCanvasGroup.Get())
        sequence.Append(engine::ui::UiTweens::Fade(*blocker, 0, 0.1f));
    if (engine::ui::RectTransform* panel = popupPanelContainerTransform.Get())
        sequence.Append(Eased(engine::Tweens::Scale(*panel, 0.0f, 0.15f), popClose));
    sequence.AppendCallback([this] {
        HideGroupAtOnce(mainCanvasGroup.Get());
        HideGroupAtOnce(blockerCanvasGroup.Get());
        // Cleared before the event below is raised, so its listeners already find the popup
        // closed.
        _open = false;
        Qor::EnableDailyPrizeInteractions();
        // The completion is raised once per opening.
        engine::Event<> closed = _popupClosedEvent;
        // Cleared before the call, not after it: a listener may open the popup again, and Init
        // then sets a new event that must not be wiped. After a claim that reached the limit the
        // copy is empty, and the completion comes from the max-entries handler.
        _popupClosedEvent = nullptr;
        closed.Invoke();
    });
    sequence.SetTarget(this);
}

} // namespace qor::Objects::Controllers::DailyPrize
