/*
 * Runs a popup whose screens share one panel: a notice about the previous prize, in its drawing or
 * winner form, and a gift box with a bonus claim. The public handles are the wiring, filled in
 * from outside before an open method is called. The private members hold what one showing needs,
 * such as the bonus count, the running sequences and the one-use handlers. Screen fades and the
 * box and claim animations are returned as sequences, so they can be chained into a longer
 * timeline.
 */
#pragma once

#include "framework/records/Contest.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
// Forward declarations are enough here because the header holds these types only through handles,
// pointers and references.
class Texture;
}
namespace engine::access
{
class AccessibleButton;
class AccessibleGroupRoot;
class AccessibleLabel;
} // namespace engine::access
namespace engine::anim
{
class Animator;
}
namespace engine::audio
{
class AudioClip;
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
class AspectRatioFitter;
class Button;
class CanvasGroup;
class Image;
class RawImage;
class RectTransform;
} // namespace engine::ui

namespace qor::Objects::Controllers::DailyPrize
{

// Only a handle to the card is stored, so a source file that touches the card's own members has to
// include ProductController.h itself, as PrizeRevealScreen.cpp does.
class ProductController;

// The prize reveal popup: once per drawing it tells a returning player that the previous prize was
// drawn (the drawing screen) or who won it (the winner reveal), then lets them unwrap a gift box to
// reveal the current prize and claim the bonus entries on offer. When it closes it raises the
// completion handler its opener was waiting for.
class PrizeRevealPopupController final : public engine::Component
{
public:
    enum class SoundEffects
    {
        Glow = 0,
        PrizesAppear = 1,
        BoxOpen = 2,
        PrizeSlide = 3,
        ConfettiBurst = 4,
        TicketBurst = 5
    };
    // The names are listed a second time for the macro, so a new sound has to be added both to the
    // enum and here.
    VOR_ENUM_NAMES_IN_CLASS(SoundEffects, Glow, PrizesAppear, BoxOpen, PrizeSlide, ConfettiBurst, TicketBurst)

    static constexpr const char* PrizeRevealBoxAnimatorResetTrigger = "Reset";
    // Triggers are looked up by text: renaming one in the animator without changing the constant
    // still compiles.
    static constexpr const char* PrizeRevealBoxAnimatorPlayTrigger = "Play";
    // {0} takes the number of entries and the bold tags are markup for the visible label. With 25
    // entries the text becomes "Earn <b>25</b> bonus <b>Entries!</b>".
    static constexpr const char* BonusUnclaimedCopy = "Earn <b>{0}</b> bonus <b>Entries!</b>";
    static constexpr const char* BonusClaimedCopy = "You earned <b>{0}</b> bonus <b>Entries!</b>";
    // Started one interval apart, the ten icons leave over 9 x 0.042 = 0.378 seconds, and the last
    // lands at 0.378 + 0.42 = 0.798 seconds. The first lands at 0.42, after the last has left, so
    // for a moment all ten are in flight. Changing one of the three constants shifts this overlap
    // and the total length.
    static constexpr int FlyingEntries = 10;
    static constexpr float FlyingEntryInterval = 0.042f;
    static constexpr float FlyingEntryDuration = 0.42f;

    // frame
    engine::Handle<engine::ui::CanvasGroup> mainCanvasGroup;
    // In the built layout this group shares its object with blurImage, so fading it fades the dark
    // backdrop without touching the panel.
    engine::Handle<engine::ui::CanvasGroup> blockerCanvasGroup;
    engine::Handle<engine::ui::RectTransform> popupSafeAreaTransform;
    // The panel is a child of the safe area, so its position is relative to that area and not to
    // the whole screen.
    engine::Handle<engine::ui::RectTransform> popupPanelContainerTransform;
    engine::Handle<engine::ui::Image> blurImage;
    engine::Handle<engine::ui::Image> backgroundImage;
    // PrizeRevealScreen::Build sets neither curve; they keep their default value until the owner
    // of the popup assigns them.
    engine::Curve popOpen;
    engine::Curve popClose;

    // drawing screen
    engine::Handle<engine::ui::CanvasGroup> drawingCanvasGroup;
    engine::Handle<engine::text::Label> drawingPrizeLabel;
    engine::Handle<engine::text::Label> drawingPrizeContainerLabel;
    engine::Handle<engine::text::Label> drawingCopyLabel;
    // Sits on the same object as drawingPrizeImage, so it shapes the picture alone and leaves the
    // labels around it as they are.
    engine::Handle<engine::ui::AspectRatioFitter> drawingPrizeImageAspectRatioFitter;
    engine::Handle<engine::ui::RawImage> drawingPrizeImage;
    engine::Handle<engine::ui::Image> drawingHeader;
    engine::Handle<engine::ui::Image> drawingPrizeImageMask;
    engine::Handle<engine::ui::Image> drawingPrizeImageBorder;
    engine::Handle<engine::ui::Image> drawingPrizeImageShadow;
    engine::Handle<engine::ui::Image> drawingPrizeContainerBg;
    engine::Handle<engine::ui::Image> drawingCopyContainerBg;
    engine::Handle<engine::ui::Image> drawingTicketBox;
    engine::Handle<engine::ui::Image> drawingBoxBackground;
    engine::Handle<engine::ui::Image> drawingRays;
    engine::Handle<engine::ui::Button> drawingConfirmBtn;
    engine::Handle<engine::ui::Button> drawingTopCloseBtn;

    // prize reveal (gift-box) screen
    engine::Handle<engine::ui::CanvasGroup> prizeRevealCanvasGroup;
    // The prize and bonus groups are children of the gift-box screen. Each can fade by itself
    // while the screen stays up, but they cannot be shown while the screen itself is hidden.
    engine::Handle<engine::ui::CanvasGroup> prizeCanvasGroup;
    engine::Handle<engine::ui::CanvasGroup> bonusCanvasGroup;
    engine::Handle<engine::ui::RectTransform> prizeRevealUnwrapLabelTransform;
    engine::Handle<engine::ui::RectTransform> prizeRevealBoxBaseContainerTransform;
    engine::Handle<engine::ui::RectTransform> prizeRevealBoxLidContainerTransform;
    // The two targets are bare markers for where the base and the lid can travel to, so the end
    // points are set in the layout and not in code.
    engine::Handle<engine::ui::RectTransform> prizeRevealBoxBaseTargetTransform;
    engine::Handle<engine::ui::RectTransform> prizeRevealBoxLidTargetTransform;
    engine::Handle<engine::ui::RectTransform> bonusLabelContainerTransform;
    engine::Handle<engine::text::Label> prizeRevealUnwrapLabelBg;
    engine::Handle<engine::text::Label> prizeRevealUnwrapLabelFg;
    // Both bonus labels occupy the same spot, so only one may be visible at a time. The same holds
    // for the claim and confirm buttons below.
    engine::Handle<engine::text::Label> bonusUnclaimedCopyLabel;
    engine::Handle<engine::text::Label> bonusClaimedCopyLabel;
    engine::Handle<engine::ui::Image> prizeRevealHeader;
    engine::Handle<engine::ui::Image> prizeRevealBoxImage;
    engine::Handle<engine::ui::Image> prizeRevealBoxBaseImage;
    engine::Handle<engine::ui::Image> prizeRevealBoxBaseGlowImage;
    engine::Handle<engine::ui::Image> prizeRevealBoxLidImage;
    engine::Handle<engine::ui::Image> prizeRevealBoxLidGlowImage;
    engine::Handle<engine::ui::Image> prizeRevealBoxContentMask;
    engine::Handle<engine::ui::Image> prizeRevealBoxBackground;
    engine::Handle<engine::ui::Image> bonusCopyContainerBg;
    engine::Handle<engine::ui::Image> prizeRevealGlowImage;
    engine::Handle<engine::ui::Image> centralRaysImage;
    engine::Handle<engine::ui::Image> upperRaysImage;
    engine::Handle<engine::ui::Image> lowerRaysImage;
    engine::Handle<engine::ui::Button> prizeRevealUnwrapBtn;
    engine::Handle<engine::ui::Button> prizeRevealClaimBtn;
    engine::Handle<engine::ui::Button> prizeRevealConfirmBtn;
    engine::Handle<engine::ui::Button> prizeRevealTopCloseBtn;
    // Build does not assign the animator. One that is assigned has to know the Reset and Play
    // triggers declared above.
    engine::Handle<engine::anim::Animator> prizeRevealBoxAnimator;
    engine::Handle<engine::fx::ParticleSystem> confettiParticleSystem;
    engine::Handle<ProductController> prizeContainer;

    // winner reveal screen
    engine::Handle<engine::ui::CanvasGroup> winnerRevealCanvasGroup;
    engine::Handle<engine::text::Label> winnerRevealDateLabel;
    engine::Handle<engine::text::Label> winnerRevealPrizeLabel;
    engine::Handle<engine::text::Label> winnerRevealNameLabel;
    engine::Handle<engine::ui::AspectRatioFitter> winnerRevealPrizeImageAspectRatioFitter;
    engine::Handle<engine::ui::RawImage> winnerRevealPrizeImage;
    engine::Handle<engine::ui::Image> winnerRevealHeader;
    engine::Handle<engine::ui::Image> winnerRevealPrizeImageMask;
    engine::Handle<engine::ui::Image> winnerRevealPrizeImageBorder;
    engine::Handle<engine::ui::Image> winnerRevealPrizeContainerBackground;
    engine::Handle<engine::ui::Image> winnerRevealNameContainerBg;
    engine::Handle<engine::ui::Image> winnerRevealInfoContainerBg;
    engine::Handle<engine::ui::Image> winnerRevealRays;
    engine::Handle<engine::ui::Button> winnerRevealConfirmBtn;
    engine::Handle<engine::ui::Button> winnerRevealTopCloseBtn;
    engine::Handle<engine::fx::ParticleSystem> entriesParticleSystem;

    // daily prize layers
    engine::Handle<engine::ui::RectTransform> prizeFooterTransform;
    // These layers lie outside the subtree that PrizeRevealScreen::Build creates, and it sets none
    // of the three; they have to be wired separately.
    engine::Handle<engine::ui::RectTransform> prizeUITransform;
    engine::Handle<engine::ui::CanvasGroup> prizeUIHeaderCanvasGroup;

    // screen reader
    engine::Handle<engine::access::AccessibleGroupRoot> drawingAccessibleGroupRoot;
    // Each screen's reader root sits on the same object as its canvas group. Pass the two to
    // ShowScreen and HideScreen as a matching pair: a mixed pair compiles, but shows one screen
    // while the reader deals with another.
    engine::Handle<engine::access::AccessibleGroupRoot> prizeRevealAccessibleGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> bonusAccessibleGroupRoot;
    engine::Handle<engine::access::AccessibleGroupRoot> winnerRevealAccessibleGroupRoot;
    engine::Handle<engine::access::AccessibleLabel> accessiblePrizeRevealHeaderLabel;
    // Spoken text is kept apart from the visible copy because the copy carries bold tags, while
    // ClaimedSpeech gives a plain sentence.
    engine::Handle<engine::access::AccessibleLabel> accessibleBonusUnclaimedLabel;
    engine::Handle<engine::access::AccessibleLabel> accessibleBonusClaimedLabel;
    engine::Handle<engine::access::AccessibleButton> accessiblePrizeRevealClaimBtn;
    engine::Handle<engine::access::AccessibleButton> accessiblePrizeRevealConfirmBtn;

    // Shared ownership keeps each clip loaded for as long as it is in this list.
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;

    // The previous and current prize have identical types, as do their textures, so swapped
    // arguments compile without complaint. The order is previous first, then current, each contest
    // followed by its own texture.
    void OpenPrizeDrawingModal(const Responses::Contest& previousPrizeData,
                               const std::shared_ptr<engine::Texture>& previousPrizeTexture,
                               const Responses::Contest& currentPrizeData,
                               const std::shared_ptr<engine::Texture>& currentPrizeTexture, bool showCurrentPrize,
                               std::int32_t bonusEntries, const std::string& bonusEntriesRewardId, float delay);
    // Takes the same arguments in the same order as OpenPrizeDrawingModal, so a caller can pick
    // between the two by whether a winner is known.
    void OpenPrizeWinnerRevealModal(const Responses::Contest& previousPrizeData,
                                    const std::shared_ptr<engine::Texture>& previousPrizeTexture,
                                    const Responses::Contest& currentPrizeData,
                                    const std::shared_ptr<engine::Texture>& currentPrizeTexture, bool showCurrentPrize,
                                    std::int32_t bonusEntries, const std::string& bonusEntriesRewardId, float delay);
    void CloseModal();
    // The fade is handed back as a sequence, so the caller can join it with others or run a step
    // after it. The pointers are only borrowed; the objects stay with the layout.
    engine::Sequence ShowScreen(engine::ui::CanvasGroup* screenCanvasGroup,
                                engine::access::AccessibleGroupRoot* screenAccessibleGroupRoot, float fadeDuration);
    engine::Sequence HideScreen(engine::ui::CanvasGroup* screenCanvasGroup,
                                engine::access::AccessibleGroupRoot* screenAccessibleGroupRoot, float fadeDuration);
    void PlaySoundEffect(SoundEffects clip);
    void Reskin();

    // The gift box's opening; the unwrap button passes 0.
    engine::Sequence OpenPrizeBoxAnimation(float delay);
    // Returned and not just started, so whatever must wait for the end of the claim effect can be
    // appended to it.
    engine::Sequence ClaimBonusEntriesAnimation();

    // "You claimed {0} bonus entries!" ("entry" for one).
    static std::string ClaimedSpeech(std::int32_t bonusEntries);
    // The screen-reader title of the gift-box screen by featured prize.
    static std::string RevealHeaderText(const std::string& featuredPrize);

    bool IsOpen() const { return _open; }
    std::int32_t BonusEntries() const { return _bonusEntries; }

protected:
    void Start() override;
    // The hub's events can outlive this component. A handler still registered after destruction
    // would call into a dead object, so the one-use handlers must be gone by then.
    void OnDestroy() override;

private:
    void KeepAboveFooter();
    // Takes everything the open methods receive except the delay, which matters only for timing
    // and not for content.
    void Init(const Responses::Contest& previousPrizeData, const std::shared_ptr<engine::Texture>& previousPrizeTexture,
              const Responses::Contest& currentPrizeData, const std::shared_ptr<engine::Texture>& currentPrizeTexture,
              bool showCurrentPrize, std::int32_t bonusEntries, const std::string& bonusEntriesRewardId);
    // Besides the prize it needs showCurrentPrize, because what follows this screen depends on
    // whether there is a gift box to go on to. InitWinnerScreen takes it for the same reason.
    void InitDrawingScreen(const Responses::Contest& prizeData, const std::shared_ptr<engine::Texture>& texture,
                           bool showCurrentPrize);
    void InitWinnerScreen(const Responses::Contest& prizeData, const std::shared_ptr<engine::Texture>& texture,
                          bool showCurrentPrize);
    void InitPrizeRevealScreen(const Responses::Contest& prizeData, const std::shared_ptr<engine::Texture>& texture);
    void HidePanelAtOnce();
    engine::Sequence OpenModalAnimation(engine::access::AccessibleGroupRoot* screenAccessibleGroupRoot);
    engine::Sequence BeginOpening();
    // The screen being left is passed in as its group, reader root and header, so one transition
    // can serve both the drawing and the winner screen.
    void GoToPrizeReveal(engine::ui::CanvasGroup* fromScreen, engine::access::AccessibleGroupRoot* fromRoot,
                         engine::ui::Image* fromHeader);
    void WinnerToPrizeReveal();
    void RestoreSiblingOrder();
    void Claim();
    void SubmitClaim();
    void AnimatePrizeEntries();
    // The icon parameter is a reference to a pointer: the method hands the new icon back through
    // it and returns the tween separately, so the caller can still reach the icon once the tween
    // is over.
    engine::Tween CreatePrizeEntriesIcon(engine::ui::RectTransform& icon, engine::Vector3 start, engine::Vector3 end,
                                         float duration);
    // The buttons live as long as the popup, not as long as one showing. Listeners left from an
    // earlier showing would make a single tap act twice.
    void RemoveAllButtonListeners();
    void RemoveAdHandlers();
    void RemoveMaxEntriesHandlers();

    // Zero until a showing supplies a count, so BonusEntries() reads 0 before the first one.
    std::int32_t _bonusEntries = 0;
    std::string _bonusEntriesRewardId;
    // The popup's place among its siblings, needed to undo a move to the front; it has to be read
    // before the order is changed.
    int _initialSiblingIndex = 0;
    // Starting places of the parts that move. Base and lid also need a rotation, since they can
    // turn as they fly off. Capture these before anything moves, or the displaced pose becomes the
    // new starting point.
    engine::Vector3 _initialPrizeContainerPosition;
    engine::Vector3 _initialPrizeBoxBaseLocalPosition;
    engine::Vector3 _initialPrizeBoxLidLocalPosition;
    engine::Quaternion _initialPrizeBoxBaseRotation;
    engine::Quaternion _initialPrizeBoxLidRotation;
    // The rays have their own sequence, so they can keep running or be stopped independently of
    // the main animation.
    engine::Sequence _currentAnimationSequence;
    engine::Sequence _raysAnimationSequence;
    // The completion handlers the hub held when the popup opened.
    engine::Event<> _popupClosedEvent;
    bool _open = false;
    // One-use hub handlers of the claim (video outcome, max-entries hand-off).
    engine::EventHandler<> _adHandler;
    // Handlers are kept as members because removing one from an event needs the same handler that
    // was added.
    engine::EventHandler<> _maxOpenedHandler;
    engine::EventHandler<> _maxClosedHandler;
};

} // namespace qor::Objects::Controllers::DailyPrize
