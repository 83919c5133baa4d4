#pragma once

#include "framework/core/Qor.h"

#include "engine/core/Component.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Sequence.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Transform;
}
namespace engine::access
{
class AccessibleGroupRoot;
}
namespace engine::ui
{
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Material;
class RectTransform;
} // namespace engine::ui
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

namespace qor
{

class GiftBox;

// The daily prize's view: the footer's parts and the swivel panel's opening and closing.
class DailyPrizeView final : public engine::Component
{
public:
    // The footer's entry box (the max-entries popup lifts it above itself).
    engine::Handle<engine::ui::RectTransform> footerLeftBoxTransform;
    engine::Handle<GiftBox> giftBox;

    // --- the swivel panel and the more-winners panel -------------------------------------------------
    // The swivel's entries panel and the header's blocker: shown only in a full opening.
    engine::Handle<engine::Transform> entriesPanelTransform;
    engine::Handle<engine::Transform> uiBlockerHeader;
    // The more-winners panel: its frame, its fade and raycast switch, its screen-reader group and its
    // close button.
    engine::Handle<engine::Transform> moreWinnersTransform;
    engine::Handle<engine::ui::CanvasGroup> moreWinnersCanvasGroup;
    engine::Handle<engine::access::AccessibleGroupRoot> moreWinnersGroupRoot;
    engine::Handle<engine::ui::Button> moreWinnersTopCloseBtn;
    // How long the panels take to rise, and how far into the swivel's closing its closed event comes.
    static constexpr float OpenPanelDuration = 1.0f;
    static constexpr float MainUiClosedEventTime = 0.5f;
    // Closing slides: the header's, and the body's (which starts a little later).
    static constexpr float CloseHeaderDuration = 0.73f;
    static constexpr float CloseBodyDelay = 0.13f;
    static constexpr float CloseBodyDuration = 0.44f;

    // Parts the swivel and more-winners skins dress (fonts and pictures): the more-winners button, the
    // how-it-works caption, the prize value, the header titles (apart or on the body, with their
    // foreground copies), header and body backgrounds with their mirrors, and the more-winners
    // panel's backgrounds, decoration and titles.
    engine::Handle<engine::ui::Image> moreWinnersBtnImage;
    engine::Handle<engine::text::Label> howItWorksBtnLabel;
    engine::Handle<engine::text::Label> prizeValueLabel;
    engine::Handle<engine::text::Label> headerLabel;
    engine::Handle<engine::text::Label> headerLabelFg;
    engine::Handle<engine::text::Label> headerCombinedBodyLabel;
    engine::Handle<engine::text::Label> headerCombinedBodyLabelFg;
    engine::Handle<engine::ui::Image> headerBgImage;
    engine::Handle<engine::ui::Image> headerBgMirrorImage;
    engine::Handle<engine::ui::Image> bodyBgImage;
    engine::Handle<engine::ui::Image> bodyBgMirrorImage;
    // The body's parent while header and body are apart.
    engine::Handle<engine::Transform> bodyAnchorTransform;
    engine::Handle<engine::ui::Image> moreWinnersBg;
    engine::Handle<engine::ui::Image> moreWinnersMirrorBg;
    engine::Handle<engine::ui::Image> topDecoration;
    engine::Handle<engine::text::Label> moreWinnersTitle;
    engine::Handle<engine::text::Label> moreWinnersTitleFg;
    // The swivel and more-winners skins; a combining swivel skin puts the body under the header, where
    // it stays on screen as it was.
    void ReskinPanels();

    // Records the swivel's laid-out places and puts header and body one canvas height down.
    void InitMainUI();
    // The swivel rises from below the screen: body at 0, header at 0.23 s, each over 1 s; a partial
    // opening stops 0.4 canvas heights lower, without the entries panel and the header's blocker.
    engine::Sequence OpenMainUi(bool partial);
    // The swivel slides back below the screen; DailyPrizeSwivelClosed 0.5 s in.
    engine::Sequence CloseMainUi();
    // Hidden and one canvas height down until the more-winners button opens it.
    void InitMoreWinners();
    // Fades in, takes taps and rises home; its close button gets CloseMoreWinners as its only listener.
    void OpenMoreWinners();
    // Slides the more-winners panel back below the screen.
    void CloseMoreWinners();
    // Whether the swivel panel is open (from the start of its opening to the start of its closing).
    bool MainUIActive() const { return _mainUIActive; }
    // Keep MainUIActive in step with the swivel: each one swaps itself for the other.
    void PauseDoubler();
    void UnpauseDoubler();
    // The footer counts its entries up to `totalEntries`.
    engine::Sequence EntriesAwardedAnimation(float totalEntries, bool activateDoubler);
    // The footer shows that the maximum is reached.
    engine::Sequence MaxEntriesFooterAnimation();
    static constexpr float EntriesAwardedDuration = 1.0f;
    // The lock, burst and label pops of the max-entries footer end this long after it starts.
    static constexpr float MaxEntriesFooterDuration = 1.76f;

    // --- the doubler offer's panel and the footer's doubler look -------------------------------------
    static constexpr float OpenDoublerDuration = 1.83f;
    static constexpr float CloseDoublerDuration = 1.0f;
    static constexpr float DoublerFooterDuration = 2.0f;
    // The pause before StartDoubler's doubler look.
    static constexpr float StartDoublerDelay = 3.0f;
    engine::Handle<engine::Transform> doublerHeaderTransform;
    engine::Handle<engine::Transform> doublerBodyTransform;
    engine::Handle<engine::Transform> doublerTextTransform;
    engine::Handle<engine::Transform> doublerTextGlowTransform;
    engine::Handle<engine::text::Label> doublerTextLabel;
    engine::Handle<engine::ui::Image> doublerGlowImage;
    engine::Color doublerTextGlowColor = engine::Color(1, 1, 1, 1);
    engine::Curve openHeaderCurve;
    engine::Curve doublerTextCurve;
    // Remembers the doubler panel's on-screen place (first call only) and puts it one canvas height
    // down, its picture and sticker at scale 0 and its text at 0.8.
    void InitDoubler();
    // Raises DailyPrizeSwivelOpened at once and slides the doubler panel in (1.83 s).
    engine::Sequence OpenDoubler();
    // Raises DailyPrizeSwivelClosed at once and slides the doubler panel out (1 s).
    engine::Sequence CloseDoubler();
    // The footer's doubler look (the gift box hops, the doubler sound).
    engine::Sequence DoublerFooterAnimation();
    // A 3 s pause, the doubler look, then, with the configuration's auto-pop, the offer.
    engine::Sequence StartDoubler();
    // The footer skin's look, the gift box's among it.
    void Reskin();

    // --- panel and footer animation steps ------------------------------------------------------------
    // Sound clip names, by number.
    enum class SoundEffects
    {
        AttractAnimation = 0,
        DailyPrizeClose = 1,
        DailyPrizeOpen = 2,
        DoublerActivated = 3,
        DoublerEntriesAndBadge = 4,
        GiftBoxDrop = 5,
        MaxEntries = 6,
        PlatformSpin = 7,
        PrizesAppear = 8,
        TicketsCount = 9
    };
    VOR_ENUM_NAMES_IN_CLASS(SoundEffects, AttractAnimation, DailyPrizeClose, DailyPrizeOpen, DoublerActivated,
                            DoublerEntriesAndBadge, GiftBoxDrop, MaxEntries, PlatformSpin, PrizesAppear, TicketsCount)
    // How far below home a partial opening leaves the panel, in canvas heights.
    static constexpr float PartialOpenDrop = 0.4f;

    engine::Handle<engine::Transform> bodyTransform;
    engine::Handle<engine::Transform> headerTransform;
    engine::Handle<engine::Transform> howItWorksBtnTransform;
    engine::Handle<engine::Transform> partialHowItWorksTransform;
    engine::Handle<engine::Transform> doublerFooterMessageTransform;
    engine::Handle<engine::Transform> doublerImageTransform;
    engine::Handle<engine::Transform> doublerImageBorderTransform;
    engine::Handle<engine::Transform> doublerStickerTransform;
    engine::Handle<engine::Transform> footerGiftBoxTransform;
    engine::Handle<engine::Transform> glowPlatformTransform;
    engine::Handle<engine::Transform> dailyPrizeTopLevel;
    engine::Handle<engine::Transform> uiBlur;
    engine::Handle<engine::Transform> doublerBlocker;
    engine::Handle<engine::text::Label> ticketLabel;
    engine::Handle<engine::fx::ParticleSystem> awardEntriesParticleSystem;
    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;
    engine::Curve openPanelCurve;
    engine::Curve transformImageCurve;

    // The doubler's accepted screen: the label counts from total − awarded to total " Entries"; at the
    // end DailyPrizeSubmissionComplete is raised and endOfAcceptScreen runs.
    engine::Sequence ShowDoublerAccepted(engine::text::Label* entriesLabel, float entriesAwarded, float totalEntries,
                                         std::function<void()> endOfAcceptScreen);
    // The gift box drops onto its platform; the doubler's background effects pause meanwhile unless
    // `ignoreDoublerEffects`.
    engine::Sequence AnimateGiftBox(bool ignoreDoublerEffects);
    // Draws the eye to the footer: a footer out of sight first shows the gift box, at once; the box
    // hops, squashes and glows, and (without the doubler look) the noise glow and the stars flare up
    // and fade out at the end.
    engine::Sequence FooterAttractAnimation();
    // Parts of the attract animation: the gift box's shadow, the glow under the box, the box's glow
    // material ("_Glow"), the noise glow behind it with its material ("_AlphaScale") and the stars.
    engine::Handle<engine::ui::Image> footerGiftShadowImage;
    engine::Handle<engine::ui::Image> footerPlatformGlowImage;
    std::shared_ptr<engine::ui::Material> footerGiftBoxMaterial;
    engine::Handle<engine::Transform> noiseGlowTransform;
    std::shared_ptr<engine::ui::Material> noiseGlowMaterial;
    engine::Handle<engine::fx::ParticleSystem> footerStarsParticleSystem;
    static constexpr const char* GlowProperty = "_Glow";
    static constexpr const char* NoiseAlphaProperty = "_AlphaScale";
    // The effects behind the footer's doubler look, on or off.
    void ActivateDoublerBackgroundAnimations(bool animate) { _doublerBackgroundAnimating = animate; }
    bool DoublerBackgroundAnimating() const { return _doublerBackgroundAnimating; }
    // Counts the label from `from` to `to` as a grouped whole number followed by the suffix.
    engine::Tween SetText(engine::text::Label* label, float from, float to, float duration, std::string suffix);
    void PlaySoundEffect(SoundEffects clipName);
    // Header and body move as one (the body is not moved on its own).
    void SetCombine(bool combine) { _combine = combine; }
    bool FooterDoublerActive() const { return _footerDoublerActive; }

    // --- footer sequences -----------------------------------------------------------------------------
    // The footer's background bar and its prize button (both slide vertically).
    engine::Handle<engine::Transform> footerBgRectTransform;
    engine::Handle<engine::Transform> footerPrizeButtonRectTransform;
    // The glow ray behind the gift box, the glow rings' group and the rays.
    engine::Handle<engine::ui::Image> glowRay;
    engine::Handle<engine::ui::CanvasGroup> footerGlowRingsCanvasGroup;
    engine::Handle<engine::ui::Image> footerRays;
    // The footer's entries count, as a frame (it swells while counting).
    engine::Handle<engine::Transform> ticketLabelTransform;
    // How long the footer's slides take when animated.
    float footerAnimationDuration = 0.5f;
    // The slides' resting heights of the bar and the prize button.
    static constexpr float FooterBarShownY = 0;
    static constexpr float FooterBarPartialY = -500;
    static constexpr float FooterHiddenY = -600;

    // The full footer (Full at the end), the gift box alone (Partial) or nothing (None); each completes a
    // running footer change first. A show offers the doubler when `doublerEligible` and an ad is ready.
    void ShowFooter(bool doublerEligible, bool animate, bool animateGiftBox);
    void ShowGiftBox(bool doublerEligible, bool animate, bool animateGiftBox);
    void HideFooter(bool animate);
    Qor::DailyPrizeFooterState CurrentFooterState() const { return _currentFooterState; }
    // The state the footer had when the last show or hide began.
    Qor::DailyPrizeFooterState PreviousFooterState() const { return _previousFooterState; }
    // Fades the glow rings and the rays to `alpha`.
    engine::Sequence FadeFooterGlow(float alpha, float duration);
    // Leaves the doubler look.
    void ResetFooter();
    // After a refresh: a look no longer due is left; a due one with an ad ready starts (StartDoubler),
    // at once with the panel closed, else once when the panel next closes. Nothing while hidden.
    void RefreshDoublerState(bool doublerEligible);

protected:
    void Start() override;

private:
    float CanvasHeight();
    engine::Vector3 HomeOf(const engine::Transform& frame, engine::Vector3 localHome) const;
    // A slide of `frame` to its recorded local home lowered by `drop` (canvas units).
    engine::Tween SlideHome(engine::Transform& frame, engine::Vector3 localHome, float drop, float duration);
    engine::Vector3 _howItWorksBtnOriginalPos;
    engine::Vector3 _moreWinnersTransformInitialLocalPos;
    // The more-winners panel's running rise or fall.
    engine::Sequence _moreWinnersSlide;
    bool _mainUIActive = false;
    // Raised when the swivel starts to open and to close.
    engine::Event<> _mainUIOpened;
    engine::Event<> _mainUIClosed;

    engine::Handle<engine::ui::Canvas> _canvas;
    engine::Vector3 _bodyTransformInitialLocalPos;
    engine::Vector3 _headerTransformInitialLocalPos;
    bool _combine = false;
    bool _footerDoublerActive = false;
    bool _doublerBackgroundAnimating = false;
    engine::Vector3 _doublerBodyTransformPos;
    engine::Vector3 _doublerHeaderTransformPos;
    bool _doublerPlacesRecorded = false;
    // Footer changes.
    bool DoublerOfferReady(bool doublerEligible) const;
    // StartDoubler as a one-shot handler of the panel's closing.
    void StartDoublerAfterClose();
    void AppendDoublerSteps(engine::Sequence& sequence, bool popAfter);
    void WaitForDailyRewards();
    void OnDailyRewardsFinished();
    engine::Sequence BeginFooterChange(bool animate, float& duration);
    // The prize button's slide up and, from out of sight, the glow ray and the gift-box drop.
    void AppendFooterRise(engine::Sequence& sequence, Qor::DailyPrizeFooterState from, float duration,
                          bool animateGiftBox);
    Qor::DailyPrizeFooterState _currentFooterState = Qor::DailyPrizeFooterState::None;
    Qor::DailyPrizeFooterState _previousFooterState = Qor::DailyPrizeFooterState::None;
    engine::Sequence _footerAnimation;
    // The footer's one-shot wait for the day's welcome bonus.
    engine::EventHandler<> _dailyRewardsHandler;
};

} // namespace qor
