/*
 * Fills a prize card from a contest, skins it and builds its animations. Start applies the skin;
 * Init writes the picture and texts, returns the card to its front and wires the info button. A
 * click there leads to PopProductInfo, which wires the back button, whose click leads to
 * HideProductInfo, and both turn the card through Flip. Flip keeps its sequence in _flip so that a
 * later flip or Init can cut it short, while ScaleBanners and AttractAnimation hand their
 * sequences to the caller. Widget handles are resolved when needed, and a missing widget is
 * skipped.
 */
#include "framework/dailyprize/ProductController.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/core/QorSettings.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/PrizeArt.h"
#include "framework/ui/ProductControllerData.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/image/Texture.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace qor::Objects::Controllers::DailyPrize
{
namespace
{

void SetText(const engine::Handle<engine::text::Label>& label, const std::string& text)
{
    if (engine::text::Label* l = label.Get())
        l->SetText(text);
}

void SetButtonActive(const engine::Handle<engine::ui::Button>& button, bool active)
{
    if (engine::ui::Button* b = button.Get())
        b->GetObject().SetActive(active);
}

// A colour as four 0..255 channels; the outline pulse steps in these.
using ColorBytes = std::array<std::uint8_t, 4>;

ColorBytes ToBytes(engine::Color color)
{
    // Clamps before scaling, because converting a float outside 0..255 to a byte is undefined. A
    // channel of 0.652 becomes 166.26 and is stored as 166.
    const auto channel = [](float value)
    {
        // Halves go to the even neighbour (the default rounding mode).
        return static_cast<std::uint8_t>(std::nearbyint(engine::Mathf::Clamp01(value) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

engine::Color Between(const ColorBytes& a, const ColorBytes& b, float t)
{
    t = engine::Mathf::Clamp01(t);
    std::array<float, 4> out{};
    // The bytes promote to int before the subtraction, so a falling channel gives a negative step
    // instead of wrapping. The result is cut to a whole byte, not rounded: from 255 to 166 at t =
    // 0.5 gives 210.5, hence 210, and then 210 / 255.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(static_cast<std::uint8_t>(a[i] + (b[i] - a[i]) * t)) / 255.0f;
    return {out[0], out[1], out[2], out[3]};
}

// The outline colour of `material` from `from` to `to`.
engine::Tween OutlineTween(std::shared_ptr<engine::ui::Material> material, ColorBytes from, ColorBytes to,
                           float duration)
{
    // Runs a plain 0..1 float and mixes the colours in the setter, so an ease set on the tween
    // bends the mixing too. The setter holds a share of the material, which keeps it alive for as
    // long as the tween does.
    return engine::Tweens::Float(
        0, 1, duration,
        [material = std::move(material), from, to](float t)
        { material->SetColor(ProductController::OutlineColor, Between(from, to, t)); });
}

} // namespace

void ProductController::Start()
{
    Reskin();
}

void ProductController::Reskin()
{
    // Without a skin the card keeps the look it already has.
    const auto skin = Skins::ProductControllerData::Resolve(QorSettings::Instance().productControllerSkin);
    if (!skin)
        return;
    // Switches the image component, not its object, so the object itself stays active.
    if (engine::ui::Image* border = outerBorder.Get())
        border->SetEnabled(skin->enableOuterBorder);
    if (engine::ui::Image* border = innerBorder.Get())
        border->SetEnabled(skin->enableInnerBorder);
    PrizeArt::ApplyFont(productValue.Get(), skin->prizeValueFont);
    PrizeArt::ApplyFont(productValueBg.Get(), skin->prizeValueBgFont);
    PrizeArt::ApplyFont(titleLabel.Get(), skin->prizeTitleFont);
    PrizeArt::ApplyFont(prizeDetailLabel.Get(), skin->prizeDetailFont);
    PrizeArt::ApplyFont(valueBannerLabel.Get(), skin->bannerFont);
    PrizeArt::ApplyFont(valueBannerOverlayLabel.Get(), skin->bannerFont);
    PrizeArt::ApplyFont(takeTheCashLabel.Get(), skin->takeTheCashFont);
    PrizeArt::ApplyFont(takeTheCashOverlayLabel.Get(), skin->takeTheCashFont);
    PrizeArt::ApplyFont(productCopyLabel.Get(), skin->copyFont);
    PrizeArt::ApplySprite(outerBorder.Get(), skin->outerBorderImage);
    PrizeArt::ApplySprite(innerBorder.Get(), skin->innerBorderImage);
    PrizeArt::ApplySprite(productTitleBg.Get(), skin->titleBackgroundImage);
    PrizeArt::ApplySprite(productInfoBtnImage.Get(), skin->nextButtonImage);
    // The back button wears the same picture as the info button.
    PrizeArt::ApplySprite(productInfoBackBtnImage.Get(), skin->nextButtonImage);
    PrizeArt::ApplySprite(productImageMask.Get(), skin->prizeImageMask);
}

std::string ProductController::WholeValue(const std::string& prizeValue)
{
    // Cuts the text without parsing or rounding it: "1250.99" gives "1250". With no full stop,
    // find returns npos and substr takes everything.
    return prizeValue.substr(0, prizeValue.find('.'));
}

void ProductController::Init(const std::shared_ptr<engine::Texture>& texture, const Responses::Contest& prizeData)
{
    if (engine::ui::RawImage* image = productImage.Get())
        image->SetTexture(engine::ui::ToUiTexture(texture));
    // The height test prevents a division by zero, and the casts keep the fraction: 300 by 200
    // gives 1.5, where integer division would give 1. Without a usable picture the fitter keeps
    // its previous ratio.
    if (engine::ui::AspectRatioFitter* fitter = productAspectRatio.Get(); fitter && texture && texture->Height() > 0)
        fitter->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));

    // A contest without a prize is shown as a default-constructed one, so every text below is
    // still overwritten and nothing of the previous prize remains.
    const Responses::Prize prize = prizeData.prize.value_or(Responses::Prize{});
    SetText(titleLabel, prize.prize_name);
    SetText(productCopyLabel, prize.prize_detail);
    const std::string value = "$" + WholeValue(prize.prize_value);
    SetText(valueBannerLabel, value + " VALUE");
    SetText(prizeDetailValueBannerLabel, value + " VALUE");
    SetText(productValue, value);
    SetText(productValueBg, value);

    // Comes after the texts, since their new lengths are what the layout has to be measured with.
    if (auto* rect = engine::ui::RectTransform::Of(&GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);

    // A new prize starts on the front: a flip under way would bring the overlay back halfway.
    _flip.Kill();
    // Killing the flip can leave these parts at an angle, so they are put face-on directly.
    for (engine::ui::RectTransform* part : {panelTransform.Get(), productValueContainerTransform.Get()})
        if (part)
            part->SetLocalEulerAngles({0, 0, 0});
    _showingInfo = false;
    SetOverlayShown(false);
    SetButtonActive(productInfoBackBtn, false);
    // The back button's listener is added by PopProductInfo when the overlay opens, so none is
    // needed on the front.
    if (engine::ui::Button* back = productInfoBackBtn.Get())
        back->onClick.RemoveAllListeners();
    if (engine::access::AccessibleGroupRoot* root = productOverlayGroupRoot.Get())
        root->SetEnabled(false);
    SetButtonActive(productInfoBtn, true);
    if (engine::ui::Button* info = productInfoBtn.Get())
    {
        // Init may run again for another prize; without clearing first, one click would play the
        // sound and start the flip once per earlier Init.
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener([this] {
            PlaySoundEffect(SoundEffects::ProductInfoSpin);
            PopProductInfo();
        });
    }
}

engine::Sequence ProductController::ScaleBanners(float scale, float duration, const engine::Curve* animationCurve)
{
    // Collects the parts that exist, so the loop below treats them alike. Title and value are
    // already transforms; the overlay and the picture are reached through their owners.
    std::vector<engine::Transform*> targets;
    if (engine::ui::Image* overlay = productOverlay.Get())
        targets.push_back(&overlay->GetTransform());
    if (engine::Object* picture = productGameObject.Get())
        targets.push_back(&picture->GetTransform());
    if (engine::ui::RectTransform* title = productTitleContainerTransform.Get())
        targets.push_back(title);
    if (engine::ui::RectTransform* value = productValueContainerTransform.Get())
        targets.push_back(value);

    // With a zero or negative duration this sequence stays empty, but it is still returned, so the
    // caller can handle both cases the same way.
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    for (engine::Transform* target : targets)
    {
        if (duration <= 0)
        {
            // A sequence only starts next frame; a zero duration must take effect now.
            target->SetLocalScale({scale, scale, scale});
            continue;
        }
        engine::Tween tween = engine::Tweens::Scale(*target, scale, duration);
        if (animationCurve)
            tween.SetEase(*animationCurve);
        else
            tween.SetEase(engine::Ease::Linear);
        // Each tween is inserted at 0, so the parts scale together rather than one after another.
        sequence.Insert(0, tween);
    }
    sequence.SetTarget(this);
    return sequence;
}

void ProductController::PopProductInfo()
{
    // Reports the title as the label shows it now, or an empty text when there is no label.
    qor::DailyPrize::TrackSwivelMoreInfo(titleLabel ? titleLabel->Text() : std::string());
    if (engine::access::AccessibleGroupRoot* root = productOverlayGroupRoot.Get())
        root->SetEnabled(true);
    SetButtonActive(productInfoBackBtn, true);
    if (engine::ui::Button* back = productInfoBackBtn.Get())
    {
        // Keeps a single listener however often the overlay is opened.
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener([this] {
            PlaySoundEffect(SoundEffects::ProductInfoSpin);
            HideProductInfo();
        });
    }
    // Set before the turn begins, so IsShowingInfo already answers true while the overlay is still
    // hidden.
    _showingInfo = true;
    Flip(-90, true);
}

void ProductController::HideProductInfo()
{
    if (engine::access::AccessibleGroupRoot* root = productOverlayGroupRoot.Get())
        root->SetEnabled(false);
    if (engine::ui::Button* back = productInfoBackBtn.Get())
    {
        // Hidden before the turn starts, so the back button can't be clicked again during the flip
        // back.
        back->GetObject().SetActive(false);
        back->onClick.RemoveAllListeners();
    }
    _showingInfo = false;
    // The opposite sign to PopProductInfo's -90, so the card swings the other way on its return.
    Flip(90, false);
}

void ProductController::Flip(float edgeAngle, bool showOverlay)
{
    _flip.Kill();
    // Timeline: 0 to 0.16 s turns to the edge, the overlay switches at 0.16 s, and 0.16 to 0.32 s
    // turns back. At the edge the face can't be seen, which hides the switch. The end angles are
    // absolute, so a flip begun in mid-turn still finishes face-on.
    engine::Sequence flip = engine::Tweens::CreateSequence();
    const std::array<engine::ui::RectTransform*, 2> parts{panelTransform.Get(),
                                                          productValueContainerTransform.Get()};
    for (engine::ui::RectTransform* part : parts)
        if (part)
            flip.Insert(0, engine::Tweens::LocalRotate(*part, {0, edgeAngle, 0}, FlipHalfDuration));
    // Inserted even when both parts are missing, so the overlay still changes after the same
    // delay.
    flip.InsertCallback(FlipHalfDuration, [this, showOverlay] { SetOverlayShown(showOverlay); });
    for (engine::ui::RectTransform* part : parts)
        if (part)
            flip.Insert(FlipHalfDuration, engine::Tweens::LocalRotate(*part, {0, 0, 0}, FlipHalfDuration));
    flip.SetTarget(this);
    _flip = flip;
}

void ProductController::SetOverlayShown(bool shown)
{
    if (engine::ui::Image* overlay = productOverlay.Get())
        overlay->GetObject().SetActive(shown);
}

engine::Sequence ProductController::AttractAnimation()
{
    engine::Sequence pulse = engine::Tweens::CreateSequence();
    if (engine::ui::RectTransform* value = productValueContainerTransform.Get())
    {
        pulse.Insert(
            0,
            engine::Tweens::Scale(*value, AttractScale, AttractHalfDuration).SetEase(engine::Ease::OutQuad));
        pulse.Insert(AttractHalfDuration,
                     engine::Tweens::Scale(*value, 1, AttractHalfDuration).SetEase(engine::Ease::InQuad));
    }
    if (engine::text::Label* valueBg = productValueBg.Get())
    {
        // The colour to return to is the one the material has now, not when the pulse plays.
        std::shared_ptr<engine::ui::Material> material = valueBg->FontSharedMaterial();
        // Taken in bytes, like the glow, because Between works on bytes.
        const ColorBytes back = ToBytes(material->GetColor(OutlineColor));
        const ColorBytes glow = ToBytes(AttractGlowColor);
        pulse.Insert(0,
                     OutlineTween(material, back, glow, AttractHalfDuration).SetEase(engine::Ease::OutQuad));
        pulse.Insert(AttractHalfDuration,
                     OutlineTween(material, glow, back, AttractHalfDuration).SetEase(engine::Ease::InQuad));
    }
    else if (!productValueContainerTransform)
        pulse.AppendInterval(2 * AttractHalfDuration);
    // Without value block and background label, the interval above still gives the pulse its 0.7
    // s, so whatever is chained after it keeps its timing.
    pulse.SetTarget(this);
    return pulse;
}

void ProductController::PlaySoundEffect(SoundEffects value)
{
    const std::string name = engine::EnumName(value);
    // A clip is found by its name, which must equal the enumerator's: "ProductInfoSpin". The loop
    // doesn't stop at a match, so two clips of that name would both play.
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == name)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

} // namespace qor::Objects::Controllers::DailyPrize
