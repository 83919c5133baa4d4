#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"

#include <functional>

namespace engine
{
class Transform;
}
namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace Ads
{

// The animated offer inside the rewarded-ad step: a star, a title and the bonus amount pop in, the
// view shakes, and the get-tokens and decline buttons rise into place. Each showing takes one choice;
// after it the parts are reset for the next showing (the frame stays up until the step hides).
class RewardedAdOffer final : public engine::Component
{
public:
    // How far below their places the buttons wait, beyond their own height.
    static constexpr float ButtonDrop = 500.0f;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> frameCanvasGroup;
    engine::Handle<engine::ui::RectTransform> star;
    engine::Handle<engine::ui::RectTransform> title;
    engine::Handle<engine::ui::RectTransform> textAmount;
    engine::Handle<engine::ui::RectTransform> textShadow;
    engine::Handle<engine::ui::RectTransform> textBonus;
    engine::Handle<engine::ui::RectTransform> textTokens;
    engine::Handle<engine::ui::RectTransform> getTokensBtnRect;
    engine::Handle<engine::ui::RectTransform> declineBtnRect;
    engine::Handle<engine::ui::Button> getTokensBtn;
    engine::Handle<engine::ui::Button> declineBtn;

    // Tracks the offer, binds the buttons to the two choices and returns the entrance timeline.
    engine::Sequence Init(std::function<void()> onAccept, std::function<void()> onDecline);
    void GetTokens();
    void Decline();
    // Input blocking at once; the returned tween sets the alpha (in 0 s).
    engine::Tween SetFrameAlpha(float alpha, bool raycasts);
    // Star, title and texts at scale 0, the buttons below their places.
    void ResetComponents();

    static void TrackRewardedAdOffered();
    static void TrackRewardedAdAccepted();
    static void TrackRewardedAdDeclined();

protected:
    void Start() override;

private:
    // Runs the pending choice once: a second tap, or a tap on the other button, finds none.
    void Choose(std::function<void()> choice);

    std::function<void()> _onAccept;
    std::function<void()> _onDecline;
    // The view that shakes: the top of this panel's hierarchy (there is no camera object).
    engine::Handle<engine::Transform> _mainCam;
    engine::Vector3 _getBtnPos;
    engine::Vector3 _declineBtnPos;
    engine::Sequence _entrance;
};

} // namespace Ads
