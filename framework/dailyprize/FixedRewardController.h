#pragma once

#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Texture;
}
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::fx
{
class ParticleSystem;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Button;
class Canvas;
class Image;
class Material;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

class MaxEntriesPopupController;
class ProductController;

// The fixed-reward offer: a number of bonus entries paid by watching a rewarded video, in a header
// and body that slide up over a blur, then a claimed screen that counts the entries the server
// awarded. The daily prize opens it and performs the claim; the modal reports the player's choice
// through the submit callback.
class FixedRewardController final : public engine::Component
{
public:
    using Submit = std::function<void(bool accept, const std::string& rewardId)>;

    static constexpr const char* MainCopyOffer = "Claim <b>{VALUE} bonus entries</b> now\nby watching a video";
    static constexpr const char* MainCopyClaimed = "<b>{VALUE} bonus entries</b> claimed!";
    static constexpr const char* BottomCloseBtnCopy = "No Thanks";
    static constexpr float BlurAmount = 0.00125f;
    static constexpr std::string_view BlurProperty = "_BlurAmount";
    // The open animation's length: the panel is back and the buttons have popped in.
    static constexpr float OpenDuration = 2.75f;

    engine::Handle<engine::ui::RectTransform> headerTransform;
    engine::Handle<engine::ui::RectTransform> bodyTransform;
    engine::Handle<engine::ui::RectTransform> confirmBtnTransform;
    engine::Handle<engine::ui::RectTransform> offerHeaderTransform;
    engine::Handle<engine::ui::RectTransform> claimedHeaderTransform;
    engine::Handle<ProductController> prizeContainer;
    engine::Handle<engine::text::Label> valueBgLabel;
    engine::Handle<engine::text::Label> valueMgLabel;
    engine::Handle<engine::text::Label> valueFgLabel;
    engine::Handle<engine::text::Label> mainPanelLabel;
    engine::Handle<engine::text::Label> bottomCloseCopy;
    engine::Handle<engine::ui::Button> confirmBtn;
    engine::Handle<engine::ui::Button> claimBtn;
    engine::Handle<engine::ui::Button> topCloseBtn;
    engine::Handle<engine::ui::Button> bottomCloseBtn;
    engine::Handle<engine::ui::Image> blurImage;
    engine::Handle<engine::ui::Image> bgImage;
    engine::Handle<engine::ui::Image> bgMirrorImage;
    engine::Handle<engine::ui::Image> bgTopDecoration;
    engine::Handle<engine::ui::Image> bgRays;
    engine::Handle<engine::ui::Image> offerHeaderImage;
    engine::Handle<engine::ui::Image> claimedHeaderImage;
    engine::Curve openPanelCurve;
    engine::Curve closeHeaderCurve;
    engine::Curve btnCurve;
    engine::Handle<engine::access::AccessibleGroupRoot> groupRoot;
    engine::Handle<engine::fx::ParticleSystem> bgParticleSystem;
    engine::Handle<engine::fx::ParticleSystem> counterParticleSystem;
    engine::Handle<MaxEntriesPopupController> maxEntriesPopupController;

    // Opens the offer of `bonusAmount` entries; `rewardId` is empty for the after-game offer.
    void OfferFixedReward(Submit submit, const std::shared_ptr<engine::Texture>& prizeTexture, std::int32_t bonusAmount,
                          const Responses::Contest& prizeData, const std::string& rewardId);
    // The claim is recorded: the panel comes back and counts up to the entries awarded.
    void AdComplete();
    void CloseModal();

    void CloseBtnClick();
    void ConfirmBtnClick();

    void Reskin();
    const std::shared_ptr<engine::ui::Material>& BlurMaterial() const { return _blurMat; }
    const std::string& RewardId() const { return _rewardId; }
    bool Claimed() const { return _claimed; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Init(const std::shared_ptr<engine::Texture>& prizeTexture, const Responses::Contest& prizeData);
    void OpenModal();
    void ClaimReward();
    void InitClaimedScreen();
    void InitTransforms();
    void InitBlur();
    engine::Sequence AnimateBlur(float targetBlurAmount, bool targetEnabled);
    engine::Sequence OpenAnimation();
    engine::Sequence CloseModalAnimation(bool blur, std::function<void()> then = {});
    static void UpdateCurvedText(engine::Transform* container);
    float CanvasHeight();
    void SetValueLabels(const std::string& text);
    void OpenMaxEntriesOnNextClose();

    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Vector3 _headerDefaultPos;
    engine::Vector3 _bodyDefaultPos;
    Submit _submit;
    std::string _rewardId;
    std::int32_t _bonusAmount = 0;
    bool _claimed = false;
    std::shared_ptr<engine::ui::Material> _blurMat;
    // The one-shot swivel-closed handler that opens the max-entries popup.
    engine::EventHandler<> _maxEntriesHandler;
};

} // namespace qor::Objects::Controllers::DailyPrize
