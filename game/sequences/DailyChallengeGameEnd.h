#pragma once

#include "game/sequences/AnimatedLootIcon.h"
#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/AudioController.h"

#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Object;
class Transform;
} // namespace engine
namespace engine::anim
{
class AnimatorController;
}
namespace engine::text
{
class Label;
}
namespace engine::ui
{
class Image;
}
namespace GameObjects
{
class DynamicNumberContainer;
}

namespace AnimationSequences
{

// The speed-round result screen. The queue owner queues it twice around the interstitial step and
// the screen plays two passes, told apart by `_played` (false before a round's first showing, true
// between the two, false again after the second):
// 1. Tally: "great game", the words found, the entries and tokens won with their icon flights, then
//    a collect button that ends the showing.
// 2. Confirmation: the confirmed badges and, when entries were won, the offer to double them by a
//    rewarded ad; the extra entries go to the daily prize as bonus entries. Without entries the
//    confirmation ends by itself.
// Each showing ends exactly once, whichever of its buttons, its timeline or the bonus answer asks.
class DailyChallengeGameEnd final : public BaseAnimationSequence
{
public:
    using Sounds = Controller::AudioController::DailyChallengeSounds;

    static constexpr float REWARDED_MULTIPLIER = 2.0f;
    static constexpr const char* AdGroup = "vorbalina_ads_max";
    static constexpr const char* GreatGameText = "GREAT GAME!";
    static constexpr const char* ConfirmedText = "Entries and Tokens Confirmed";
    // Rows of the tally stand this many row heights apart.
    static constexpr float RowSpacing = 2.1f;

    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::ui::RectTransform> headerRect;
    // Carries its own canvas group and screen-reader element.
    engine::Handle<engine::ui::Button> collectBtn;
    engine::Template<GameObjects::AnimatedLootIcon> lootAnimationIconObject;
    engine::Handle<GameObjects::DynamicNumberContainer> wordsCount;
    engine::Handle<engine::ui::RectTransform> wordsCountRect;
    engine::Handle<engine::text::Label> wordsCountLabel;
    engine::Handle<GameObjects::DynamicNumberContainer> entriesCount;
    engine::Handle<engine::ui::RectTransform> entriesCountRect;
    engine::Handle<engine::ui::RectTransform> entriesAnimationStartPoint;
    engine::Handle<engine::ui::RectTransform> entriesAnimationEndPoint;
    engine::Handle<engine::ui::Image> entriesAnimationIcon;
    std::shared_ptr<const engine::anim::AnimatorController> entriesAnimatorController; // not used
    engine::Handle<GameObjects::DynamicNumberContainer> tokensCount;
    engine::Handle<engine::ui::RectTransform> tokensCountRect;
    engine::Handle<engine::ui::RectTransform> tokensAnimationStartPoint;
    engine::Handle<engine::ui::RectTransform> tokensAnimationEndPoint;
    engine::Handle<engine::ui::Image> tokensAnimationIcon;
    std::shared_ptr<const engine::anim::AnimatorController> tokensAnimatorController; // not used
    engine::Handle<engine::ui::RectTransform> rewardedMultiplierBtnsContainer;        // not used
    engine::Handle<engine::ui::Button> multiplierAcceptBtn;
    engine::Handle<engine::ui::Button> multiplierDenyBtn;
    engine::Handle<engine::ui::Image> multiplierBadge;
    engine::Handle<engine::ui::Image> btnShine;
    engine::Handle<engine::ui::Image> doubleText; // not used
    engine::Handle<engine::Transform> rewardedCopy;
    engine::Handle<engine::ui::RectTransform> scoreConfirmedHeaderRect;
    engine::Handle<engine::ui::RectTransform> scoreConfirmedFooterRect;
    engine::Handle<engine::ui::RectTransform> scoreConfirmedEntriesBadgeRect;
    engine::Handle<engine::ui::RectTransform> scoreConfirmedTokensBadgeRect;
    engine::Handle<engine::Object> fireworks;
    std::vector<Controller::AudioController::ClipPtr> audioClips;

    // Keeps the header's words text (a count, or found and goal as "3/5") and shows it; called
    // before the screen is queued.
    void InitializeWordCounter(const std::string& wordsFoundString);

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    // Base steps (loader, content hidden), then the end; once per showing.
    void PreEndSequence() override;

    void MultiplierAcceptBtnCallback();
    void MultiplierDenyBtnCallback();
    // The rewarded ad's outcome: both pay the bonus.
    void OnAdComplete();
    void OnAdFailed();
    // The daily prize's answer to the bonus (0 when it failed or the daily prize is off).
    void BonusSubmitCallback(std::int32_t entriesAwarded);
    void AwardMultiplierEntries(std::int32_t entriesToAward);
    // The day's next speed-round rewarded placement, counted and saved, then the ad.
    static void PlayRewardedAd();

    void PositionCounters(bool showWordsFound, bool showEntriesAwarded, bool showTokensAwarded);
    void ToggleFireworks(bool on);
    void AnimateItemIcons(bool isToken);
    engine::Sequence CreateItemIcon(int index, bool isToken);
    void PlaySoundEffect(Sounds name);

    // The spoken lines and titles.
    static std::string WordsText(const std::string& wordsFoundString);
    static std::string EntriesText(std::int32_t entries);
    static std::string TokensText(std::int32_t tokens);
    // The entries counter's title for a featured prize category; empty for a text that names none.
    static std::string EntriesTitle(const std::string& featuredPrize);
    // The extra entries of the doubling offer: the round's entries once more.
    static std::int32_t BonusEntries(std::int32_t entriesAwarded);

    // --- state of the showing (tests, the scripted player) ------------------------------------------
    const std::string& WordsFoundString() const { return _wordsFoundString; }
    bool Played() const { return _played; }
    std::int32_t EntriesAwarded() const { return _entriesAwarded; }
    std::int32_t TokensAwarded() const { return _tokensAwarded; }
    // The confirmation offers the doubling and waits for the player.
    bool OfferingMultiplier() const { return _offering; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void InitMultiplier();
    void BuildTally();
    void BuildConfirmation();
    engine::Sequence ShowButton();
    engine::Sequence MultiplierBtnAnimation();
    engine::Sequence MultiplierAnimation(std::int32_t totalEntriesAwarded);
    void HideOffer();
    void PayBonus();
    void HandleFtux();
    void EndFtux() {}

    std::string _wordsFoundString;
    std::int32_t _entriesAwarded = 0;
    std::int32_t _tokensAwarded = 0;
    bool _played = false;
    std::array<float, GameObjects::IconFlight::IconCount> _itemXValues =
        GameObjects::IconFlight::DefaultXValues;

    engine::Sequence _timeline;
    engine::Sequence _multiplierTimeline;
    // The offer is up and not yet taken or declined.
    bool _offering = false;
    // The player took the offer: the bonus's answer ends the showing.
    bool _accepted = false;
    // A rewarded ad was asked for and its outcome has not come.
    bool _awaitingAd = false;
    bool _ending = false;
};

} // namespace AnimationSequences
