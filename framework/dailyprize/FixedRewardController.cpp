/*
 * Runs a modal that offers bonus entries, reports the player's answer through a callback and later
 * shows the entries awarded. An offer stores its callback and amount, fills the offer screen and
 * slides the panel in. Claiming slides the panel out with the blur left on, sets up the claimed
 * screen and then submits; AdComplete brings the panel back and counts up. Closing submits a
 * refusal, or after a claim announces the completed submission and may queue the max-entries
 * popup. The recorded home positions, the blur material and the claimed flag are shared by these
 * steps.
 */
#include "framework/dailyprize/FixedRewardController.h"

#include "framework/core/Qor.h"
#include "framework/core/QorDataManager.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/MaxEntriesPopupController.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/dailyprize/ProductController.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/ui/FixedRewardData.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/core/Object.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/text/CurvedTextOnACircle.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <cmath>

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

void SetShown(engine::Component* component, bool shown)
{
    if (component)
        component->GetObject().SetActive(shown);
}

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(text);
}

void SetGroupRoot(const engine::Handle<engine::access::AccessibleGroupRoot>& root, bool enabled)
{
    if (engine::access::AccessibleGroupRoot* r = root.Get())
        r->SetEnabled(enabled);
}

void EnableButton(const engine::Handle<engine::ui::Button>& button, bool enabled)
{
    if (engine::ui::Button* b = button.Get())
        b->SetEnabled(enabled);
}

// The search resumes after the inserted number, so replaced text is not scanned again. With 25 and
// the claimed copy, the 7-character marker at index 3 becomes "25" and the next search starts at
// index 5.
std::string WithValue(const char* copy, std::int64_t value)
{
    std::string text = copy;
    const std::string number = std::to_string(value);
    for (size_t at = text.find("{VALUE}"); at != std::string::npos; at = text.find("{VALUE}", at + number.size()))
        text.replace(at, 7, number);
    return text;
}

// A curve without keys leaves the tween with the ease it already had.
engine::Tween Eased(engine::Tween tween, const engine::Curve& curve)
{
    if (curve.Length() > 0)
        tween.SetEase(curve);
    return tween;
}

// Counts as off until a config response with app parameters has arrived.
bool BackgroundEffectsOn()
{
    return Uninav::ConfigResponse && Uninav::ConfigResponse->app_params &&
        Uninav::ConfigResponse->app_params->enablePrizeBgEffects;
}

void StopAndClear(const engine::Handle<engine::fx::ParticleSystem>& system)
{
    if (engine::fx::ParticleSystem* s = system.Get())
        s->Stop(true, engine::fx::ParticleSystem::StopBehavior::StopEmittingAndClear);
}

} // namespace

// The header stays hidden until Init shows it for an offer. InitTransforms runs here while the
// parts still stand at their layout positions, which it records as their homes.
void FixedRewardController::Start()
{
    SetShown(headerTransform.Get(), false);
    InitTransforms();
    InitBlur();
    Reskin();
}

void FixedRewardController::OnDestroy()
{
    // The event belongs to Qor and not to this component, so a popup handler still waiting for a
    // close has to be taken off here.
    if (_maxEntriesHandler)
        Qor::DailyPrizeSwivelClosed -= _maxEntriesHandler;
}

// The root canvas is looked up once and then kept. Without a canvas the height is 0, so the panel
// parts are not shifted from their homes.
float FixedRewardController::CanvasHeight()
{
    if (!_canvas)
        if (engine::ui::Canvas* canvas = GetComponentInParent<engine::ui::Canvas>())
            _canvas = canvas->RootCanvas();
    engine::ui::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->PixelRect().height : 0.0f;
}

void FixedRewardController::InitTransforms()
{
    const float height = CanvasHeight();
    const auto place = [height](engine::ui::RectTransform* part, engine::Vector3& home) {
        if (!part)
            return;
        // A home still at zero counts as not recorded. Later calls reuse the stored value, because
        // the part may already be parked: with home y 540 and height 1080 it goes to -540, and a
        // second call gives -540 again instead of -1620.
        if (home.SqrMagnitude() < 1e-10f)
            home = part->Position();
        part->SetPosition({home.x, home.y - height, home.z});
    };
    place(headerTransform.Get(), _headerDefaultPos);
    place(bodyTransform.Get(), _bodyDefaultPos);
    // The button holder waits at scale 0 until OpenAnimation pops it in.
    if (engine::ui::RectTransform* holder = confirmBtnTransform.Get())
        holder->SetLocalScale({0, 0, 0});
    if (engine::ui::Image* rays = bgRays.Get())
        rays->SetAlpha(0);
}

void FixedRewardController::InitBlur()
{
    // The controller creates its own material, so the blur tween changes a value that it alone set
    // up. The image stays inactive until AnimateBlur turns it on.
    _blurMat = std::make_shared<engine::ui::Material>("UIBlur");
    _blurMat->SetFloat(BlurProperty, 0);
    if (engine::ui::Image* blur = blurImage.Get())
    {
        blur->SetMaterial(_blurMat);
        blur->GetObject().SetActive(false);
    }
}

void FixedRewardController::Reskin()
{
    // When no skin resolves, the panel keeps its current look.
    const auto skin = Skins::FixedRewardData::Resolve(QorSettings::Instance().fixedRewardSkin);
    if (!skin)
        return;
    SetShown(bgTopDecoration.Get(), skin->enableBackgroundTopDecoration);
    SetShown(bgRays.Get(), skin->enableBackgroundRays);
    SetShown(bgParticleSystem.Get(), skin->enableBackgroundStarsParticleEffect);
    if (engine::text::Label* label = valueBgLabel.Get())
        label->SetEnabled(skin->enableValueBgFont);
    if (engine::text::Label* label = valueFgLabel.Get())
        label->SetEnabled(skin->enableValueFgFont);
    PrizeArt::ApplySprite(bgImage.Get(), skin->backgroundImage);
    PrizeArt::ApplySprite(bgMirrorImage.Get(), skin->backgroundImage);
    PrizeArt::ApplySprite(bgTopDecoration.Get(), skin->backgroundTopDecoration);
    PrizeArt::ApplySprite(bgRays.Get(), skin->backgroundRays);
    PrizeArt::ApplySprite(offerHeaderImage.Get(), skin->offerHeaderImage);
    PrizeArt::ApplySprite(claimedHeaderImage.Get(), skin->claimedHeaderImage);
    // The button sprites go to the Image on the button's own object, which is why each button is
    // checked first.
    if (engine::ui::Button* button = topCloseBtn.Get())
        PrizeArt::ApplySprite(button->GetComponent<engine::ui::Image>(), skin->closeBtn);
    if (engine::ui::Button* button = claimBtn.Get())
        PrizeArt::ApplySprite(button->GetComponent<engine::ui::Image>(), skin->claimBtn);
    if (engine::ui::Button* button = confirmBtn.Get())
        PrizeArt::ApplySprite(button->GetComponent<engine::ui::Image>(), skin->confirmBtn);
    PrizeArt::ApplyFont(valueBgLabel.Get(), skin->valueBgFont);
    PrizeArt::ApplyFont(valueMgLabel.Get(), skin->valueMgFont);
    PrizeArt::ApplyFont(valueFgLabel.Get(), skin->valueFgFont);
    PrizeArt::ApplyFont(mainPanelLabel.Get(), skin->copyFont);
    PrizeArt::ApplyFont(bottomCloseCopy.Get(), skin->bottomCloseCopyFont);
}

void FixedRewardController::OfferFixedReward(Submit submit, const std::shared_ptr<engine::Texture>& prizeTexture,
                                             std::int32_t bonusAmount, const Responses::Contest& prizeData,
                                             const std::string& rewardId)
{
    // These are stored before Init, which builds its texts from the bonus amount.
    _submit = std::move(submit);
    _rewardId = rewardId;
    _bonusAmount = bonusAmount;
    Init(prizeTexture, prizeData);
    OpenModal();
}

void FixedRewardController::SetValueLabels(const std::string& text)
{
    SetText(valueBgLabel, text);
    SetText(valueMgLabel, text);
    SetText(valueFgLabel, text);
}

// Sets up the offer screen and undoes what InitClaimedScreen changed, so one modal can serve
// several offers. Clearing the claimed flag makes a close count as a refusal again.
void FixedRewardController::Init(const std::shared_ptr<engine::Texture>& prizeTexture,
                                 const Responses::Contest& prizeData)
{
    _claimed = false;
    if (ProductController* card = prizeContainer.Get())
        card->Init(prizeTexture, prizeData);
    SetShown(headerTransform.Get(), true);
    SetShown(claimBtn.Get(), true);
    SetShown(bottomCloseBtn.Get(), true);
    SetShown(confirmBtn.Get(), false);
    SetText(mainPanelLabel, WithValue(MainCopyOffer, _bonusAmount));
    if (engine::ui::RectTransform* header = offerHeaderTransform.Get())
    {
        header->GetObject().SetActive(true);
        header->SetLocalScale({1, 1, 1});
    }
    SetShown(claimedHeaderTransform.Get(), false);
    SetValueLabels(std::to_string(_bonusAmount));
    SetText(bottomCloseCopy, BottomCloseBtnCopy);
    // This comes after the header is activated and scaled, so the curved texts are refreshed in
    // their final state.
    UpdateCurvedText(offerHeaderTransform.Get());
}

void FixedRewardController::UpdateCurvedText(engine::Transform* container)
{
    if (!container)
        return;
    for (auto* curved : container->GetObject().GetComponentsInChildren<engine::text::CurvedTextOnACircle>(true))
    {
        // Switching the component off and on makes it go through its enable step again.
        curved->SetEnabled(false);
        curved->SetEnabled(true);
    }
}

void FixedRewardController::OpenModal()
{
    // Claiming and closing disable buttons, so a new offer has to enable them again.
    for (const auto* handle : {&claimBtn, &topCloseBtn, &bottomCloseBtn, &confirmBtn})
        EnableButton(*handle, true);
    for (const auto* handle : {&topCloseBtn, &bottomCloseBtn, &confirmBtn})
        if (engine::ui::Button* button = handle->Get())
        {
            // The modal can open repeatedly. Without removing the old listeners, a click on the
            // second opening would run the close twice and submit two refusals.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(engine::Bind(this, &FixedRewardController::CloseBtnClick));
        }
    if (engine::ui::Button* button = claimBtn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(engine::Bind(this, &FixedRewardController::ConfirmBtnClick));
    }
    Qor::DailyPrizeSwivelOpened.Invoke();
    engine::Handle<engine::access::AccessibleGroupRoot> root = groupRoot;
    // The accessibility group is enabled only when the panel has arrived. The lambda holds a
    // copied handle, so it does not depend on this controller.
    OpenAnimation().OnComplete([root] { SetGroupRoot(root, true); });
}

// Shows the blur image, moves the blur to the target over 0.5 s, then leaves the image active or
// not as asked. The tween starts from the material's current value, so it carries on from whatever
// blur is showing.
engine::Sequence FixedRewardController::AnimateBlur(float targetBlurAmount, bool targetEnabled)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<engine::ui::Image> blur = blurImage;
    sequence.InsertCallback(0, [blur] {
        if (blur)
            blur->GetObject().SetActive(true);
    });
    // The tween holds the material weakly, so a running animation does not keep it alive; once it
    // is gone, reads give 0 and writes do nothing.
    std::weak_ptr<engine::ui::Material> weak = _blurMat;
    sequence.Append(engine::Tweens::To<float>(
        [weak] {
            const auto m = weak.lock();
            return m ? m->GetFloat(BlurProperty) : 0.0f;
        },
        [weak](float value) {
            if (const auto m = weak.lock())
                m->SetFloat(BlurProperty, value);
        },
        targetBlurAmount, 0.5f));
    sequence.AppendCallback([blur, targetEnabled] {
        if (blur)
            blur->GetObject().SetActive(targetEnabled);
    });
    sequence.SetTarget(this);
    return sequence;
}

// Timeline in seconds: blur 0 to 0.5, header and body 0 to 1, stars from 0.75 if the config allows
// them, rays 1.25 to 2.25, button holder 2.25 to 2.75. It expects the parts parked by
// InitTransforms or by an earlier close.
engine::Sequence FixedRewardController::OpenAnimation()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    sequence.Insert(0, AnimateBlur(BlurAmount, true));
    if (engine::ui::RectTransform* body = bodyTransform.Get())
        sequence.Insert(0, Eased(engine::Tweens::MoveY(*body, _bodyDefaultPos.y, 1), openPanelCurve));
    if (engine::ui::RectTransform* header = headerTransform.Get())
        sequence.Insert(0, Eased(engine::Tweens::MoveY(*header, _headerDefaultPos.y, 1), openPanelCurve));
    if (engine::ui::Image* rays = bgRays.Get())
        sequence.Insert(1.25f, engine::ui::UiTweens::Fade(*rays, 1, 1));
    if (BackgroundEffectsOn())
    {
        engine::Handle<engine::fx::ParticleSystem> stars = bgParticleSystem;
        sequence.InsertCallback(0.75f, [stars] {
            if (stars)
                stars->Play();
        });
    }
    if (engine::ui::RectTransform* holder = confirmBtnTransform.Get())
        sequence.Insert(2.25f, Eased(engine::Tweens::Scale(*holder, 1.0f, 0.5f), btnCurve));
    // The empty callback holds the sequence at its full length even when the button holder is
    // missing, so whatever follows starts at 2.75 s either way.
    sequence.InsertCallback(OpenDuration, [] {});
    sequence.SetTarget(this);
    return sequence;
}

// Slides the panel out by one canvas height. The blur is faded only for a final close; a claim
// passes false because the panel returns over the same blur.
engine::Sequence FixedRewardController::CloseModalAnimation(bool blur, std::function<void()> then)
{
    StopAndClear(bgParticleSystem);
    StopAndClear(counterParticleSystem);
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    if (blur)
        sequence.Insert(0, AnimateBlur(0, false));
    if (engine::ui::Image* rays = bgRays.Get())
        sequence.Insert(0, engine::ui::UiTweens::Fade(*rays, 0, 0.25f));
    const float height = CanvasHeight();
    if (engine::ui::RectTransform* header = headerTransform.Get())
        sequence.Insert(0, Eased(engine::Tweens::MoveY(*header, _headerDefaultPos.y - height, 0.73f), closeHeaderCurve));
    if (engine::ui::RectTransform* body = bodyTransform.Get())
        sequence.Insert(0, Eased(engine::Tweens::MoveY(*body, _bodyDefaultPos.y - height, 0.73f), closeHeaderCurve));
    engine::Handle<engine::ui::RectTransform> holder = confirmBtnTransform;
    // Runs after the longest tween, so the buttons vanish once the panel is out and can pop in
    // again from 0.
    sequence.AppendCallback([holder] {
        if (holder)
            holder->SetLocalScale({0, 0, 0});
    });
    // The closed event goes out before the follow-up step, so its listeners run before the claimed
    // screen is set up and the claim submitted.
    sequence.OnComplete([then = std::move(then)] {
        Qor::DailyPrizeSwivelClosed.Invoke();
        if (then)
            then();
    });
    sequence.SetTarget(this);
    return sequence;
}

void FixedRewardController::CloseModal()
{
    SetGroupRoot(groupRoot, false);
    CloseModalAnimation(true);
}

// The claim button of the offer runs this; the confirm button of the claimed screen runs
// CloseBtnClick.
void FixedRewardController::ConfirmBtnClick()
{
    ClaimReward();
}

void FixedRewardController::ClaimReward()
{
    // Turned off at once, so a second click during the slide cannot submit the claim again.
    EnableButton(claimBtn, false);
    CloseModalAnimation(false, [this] {
        // The claimed screen must be ready before the callback runs, since AdComplete animates the
        // panel from the parked state set up here. The claimed flag is set after the callback
        // returns, so code called inside it still reads false.
        InitClaimedScreen();
        if (_submit)
            _submit(true, _rewardId);
        _claimed = true;
    });
}

void FixedRewardController::InitClaimedScreen()
{
    InitTransforms();
    SetShown(offerHeaderTransform.Get(), false);
    if (engine::ui::RectTransform* header = claimedHeaderTransform.Get())
    {
        header->GetObject().SetActive(true);
        header->SetLocalScale({1, 1, 1});
    }
    // The text starts at 0, the value from which AdComplete counts.
    SetText(mainPanelLabel, WithValue(MainCopyClaimed, 0));
    SetShown(claimBtn.Get(), false);
    SetShown(bottomCloseBtn.Get(), false);
    SetShown(confirmBtn.Get(), true);
    // The blur stayed on during the claim. Holding the material at the open value means the next
    // open tween runs from 0.00125 to 0.00125 and shows no jump.
    if (_blurMat)
        _blurMat->SetFloat(BlurProperty, BlurAmount);
}

void FixedRewardController::AdComplete()
{
    const float awarded = qor::DailyPrize::userEntriesInfo.UserEntriesAwarded;
    // Converting NaN or infinity to an integer is undefined in C++, so those become 0. The
    // fraction is dropped: 24.9 entries count as 24.
    _bonusAmount = std::isfinite(awarded) ? static_cast<std::int32_t>(std::trunc(awarded)) : 0;
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // The sparkles and the count wait for the whole opening, so the number runs from 2.75 s to
    // 3.75 s, and the accessibility group is enabled after that.
    sequence.Append(OpenAnimation());
    engine::Handle<engine::fx::ParticleSystem> sparkles = counterParticleSystem;
    sequence.AppendCallback([sparkles] {
        if (sparkles)
            sparkles->Play();
    });
    engine::Handle<engine::text::Label> label = mainPanelLabel;
    sequence.Append(engine::Tweens::To<int>([] { return 0; },
                                            [label](int value) {
                                                if (label)
                                                    label->SetText(WithValue(MainCopyClaimed, value));
                                            },
                                            _bonusAmount, 1));
    engine::Handle<engine::access::AccessibleGroupRoot> root = groupRoot;
    sequence.OnComplete([root] { SetGroupRoot(root, true); });
    sequence.SetTarget(this);
}

void FixedRewardController::OpenMaxEntriesOnNextClose()
{
    // Replaces a handler that is still pending, so one close does not open the popup twice.
    if (_maxEntriesHandler)
        Qor::DailyPrizeSwivelClosed -= _maxEntriesHandler;
    engine::Handle<FixedRewardController> self = this;
    _maxEntriesHandler = engine::EventHandler<>([self] {
        FixedRewardController* controller = self.Get();
        if (!controller)
            return;
        // One-shot: the popup opens after this close only, and the other listeners keep theirs.
        Qor::DailyPrizeSwivelClosed -= controller->_maxEntriesHandler;
        // An empty handler tells OnDestroy and later calls that nothing is pending.
        controller->_maxEntriesHandler = {};
        if (MaxEntriesPopupController* popup = controller->maxEntriesPopupController.Get())
            popup->OpenModal();
    });
    Qor::DailyPrizeSwivelClosed += _maxEntriesHandler;
}

void FixedRewardController::CloseBtnClick()
{
    // After a claim the answer has already been submitted, so the close only announces completion.
    // Before one, it is reported as a refusal.
    if (_claimed)
    {
        Qor::DailyPrizeSubmissionComplete.Invoke();
        const auto& cache = Utils::QorDataManager::GetStoredData().dailyPrizeCache;
        // The handler must be added before CloseModal below, because the popup opens on the closed
        // event of that very animation.
        if (cache.maxBonusEntries || cache.maxEntries)
            OpenMaxEntriesOnNextClose();
    }
    else if (_submit)
        _submit(false, _rewardId);
    // The slide takes time, and a further click on these buttons would report the close again.
    // They stay off until the next OpenModal.
    EnableButton(topCloseBtn, false);
    EnableButton(bottomCloseBtn, false);
    EnableButton(confirmBtn, false);
    CloseModal();
}

} // namespace qor::Objects::Controllers::DailyPrize
