#include "framework/dailyprize/ProductController.h"

#include "framework/core/Controller.h"
#include "framework/core/Qor.h"
#include "framework/dailyprize/DailyPrize.h"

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
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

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

} // namespace

std::string ProductController::WholeValue(const std::string& prizeValue)
{
    return prizeValue.substr(0, prizeValue.find('.'));
}

void ProductController::Init(const std::shared_ptr<engine::Texture>& texture, const Responses::Contest& prizeData)
{
    if (engine::ui::RawImage* image = productImage.Get())
        image->SetTexture(engine::ui::ToUiTexture(texture));
    if (engine::ui::AspectRatioFitter* fitter = productAspectRatio.Get(); fitter && texture && texture->Height() > 0)
        fitter->SetAspectRatio(static_cast<float>(texture->Width()) / static_cast<float>(texture->Height()));

    const Responses::Prize prize = prizeData.prize.value_or(Responses::Prize{});
    SetText(titleLabel, prize.prize_name);
    SetText(productCopyLabel, prize.prize_detail);
    const std::string value = "$" + WholeValue(prize.prize_value);
    SetText(valueBannerLabel, value + " VALUE");
    SetText(prizeDetailValueBannerLabel, value + " VALUE");
    SetText(productValue, value);
    SetText(productValueBg, value);

    if (auto* rect = engine::ui::RectTransform::Of(&GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);

    if (engine::ui::Image* overlay = productOverlay.Get())
        overlay->GetObject().SetActive(false);
    SetButtonActive(productInfoBackBtn, false);
    if (engine::access::AccessibleGroupRoot* root = productOverlayGroupRoot.Get())
        root->SetEnabled(false);
    SetButtonActive(productInfoBtn, true);
    if (engine::ui::Button* info = productInfoBtn.Get())
    {
        info->onClick.RemoveAllListeners();
        info->onClick.AddListener([this] {
            PlaySoundEffect(SoundEffects::ProductInfoSpin);
            PopProductInfo();
        });
    }
}

engine::Sequence ProductController::ScaleBanners(float scale, float duration, const engine::Curve* animationCurve)
{
    std::vector<engine::Transform*> targets;
    if (engine::ui::Image* overlay = productOverlay.Get())
        targets.push_back(&overlay->GetTransform());
    if (engine::Object* picture = productGameObject.Get())
        targets.push_back(&picture->GetTransform());
    if (engine::ui::RectTransform* title = productTitleContainerTransform.Get())
        targets.push_back(title);
    if (engine::ui::RectTransform* value = productValueContainerTransform.Get())
        targets.push_back(value);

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
        sequence.Insert(0, tween);
    }
    sequence.SetTarget(this);
    return sequence;
}

void ProductController::PopProductInfo()
{
    qor::DailyPrize::TrackSwivelMoreInfo(titleLabel ? titleLabel->Text() : std::string());
    if (engine::ui::Image* overlay = productOverlay.Get())
        overlay->GetObject().SetActive(true);
    if (engine::access::AccessibleGroupRoot* root = productOverlayGroupRoot.Get())
        root->SetEnabled(true);
    SetButtonActive(productInfoBackBtn, true);
    if (engine::ui::Button* back = productInfoBackBtn.Get())
    {
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener([this] {
            PlaySoundEffect(SoundEffects::ProductInfoSpin);
            HideProductInfo();
        });
    }
}

void ProductController::HideProductInfo()
{
    if (engine::access::AccessibleGroupRoot* root = productOverlayGroupRoot.Get())
        root->SetEnabled(false);
    if (engine::ui::Button* back = productInfoBackBtn.Get())
    {
        back->onClick.RemoveAllListeners();
        back->GetObject().SetActive(false);
    }
    if (engine::ui::Image* overlay = productOverlay.Get())
        overlay->GetObject().SetActive(false);
}

void ProductController::PlaySoundEffect(SoundEffects value)
{
    const std::string name = engine::EnumName(value);
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == name)
            Controller::GetInstance()->PlaySoundEffect(clip, false, 1.0f);
}

} // namespace qor::Objects::Controllers::DailyPrize
