/*
 * Plays the token payout as two chained sequences. Init copies the counts from GameEndInfo, shifts
 * the moving parts away from their places and builds _timeline; when that completes,
 * StartTokenFlight runs the coins and the count-up, and the end of that calls PreEndSequence.
 * Start has to run before Init, because Init and FancyStars work from the positions Start stores.
 * The background star tweens belong to neither sequence, so KillTimelines stops them through their
 * own list.
 */
#include "game/sequences/CollectTokens.h"

#include "game/data/GameEndInfo.h"
#include "game/widgets/ConfettiController.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/FlyingCoins.h"
#include "game/widgets/StarBanner.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace AnimationSequences
{

using PersistentData::GameEndInfo;

void CollectTokens::PlaySoundEffect(Sounds name)
{
    Controller::AudioController::PlayNamedEffect(audioClips, name);
}

void CollectTokens::ToggleStarConfetti(bool on)
{
    if (engine::Object* stars = starConfetti.Get())
        stars->SetActive(on);
}

// Takes the authored positions before a showing has moved the parts. Init offsets from these
// stored values, so repeated showings do not drift.
void CollectTokens::Start()
{
    BaseAnimationSequence::Start();
    ToggleScreen(0, false);
    ToggleStarConfetti(false);
    if (auto* banner = starBanner.Get())
        banner->StartBannerScroll();
    if (header)
        _headerOgPosition = header->LocalPosition();
    if (bottomFlag)
        _bottomFlagOgPosition = bottomFlag->LocalPosition();
    _fancyStarPositions.clear();
    // An unset star still gets an entry, here zero, so that index i means the same star in both
    // lists.
    for (const auto& star : fancyStars)
        _fancyStarPositions.push_back(star ? star->LocalPosition() : engine::Vector3::Zero());
}

// Init calls this first, so that callbacks and moves left from a showing cut short cannot act on
// the new one. The list is emptied so that finished tweens do not pile up.
void CollectTokens::KillTimelines()
{
    _timeline.Kill();
    _flight.Kill();
    for (engine::Tween& tween : _starTweens)
        tween.Kill();
    _starTweens.clear();
}

void CollectTokens::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    KillTimelines();
    ToggleStarConfetti(false);
    _tokenBalance = GameEndInfo::TokensBalance;
    _tokensEarned = GameEndInfo::TokensEarned;
    _tokensAwarded = GameEndInfo::TokensAwarded;
    // The start point is 900 above the stored position, not the current one, so a second Init does
    // not push the header higher still.
    if (header)
        header->SetLocalPosition(_headerOgPosition + engine::Vector3{0, 900, 0});
    if (bottomFlag)
        bottomFlag->SetLocalPosition(_bottomFlagOgPosition - engine::Vector3{0, 500, 0});
    ToggleScreen(1, true);
    PlaySoundEffect(Sounds::NiceJob3);
    GameObjects::DynamicNumberContainer* reward = tokenLabel.Get();
    GameObjects::DynamicNumberContainer* balance = totalTokensLabel.Get();
    if (reward)
        reward->SetInitialText(static_cast<float>(_tokensEarned));
    if (balance)
        balance->SetInitialText(static_cast<float>(_tokenBalance));
    // Later screens of this game end start from the new balance.
    GameEndInfo::TokensBalance = _tokenBalance + _tokensAwarded;
    // Moves the balance away at once; MoveContainerToOriginalPos near the end of the timeline
    // brings it back with a bounce.
    if (balance)
        balance->AdjustContainerPosition(0, 700, 0, engine::Ease::Linear);

    // The background stars grow on their own, each after its own short wait.
    engine::Random& random = engine::Runtime::Current().Random();
    for (const auto& star : bgStars)
        if (star)
        {
            star->SetLocalScale(engine::Vector3::One() * 0.5f);
            engine::Tween grow = engine::Tweens::Scale(*star, 1.0f, 5.0f);
            // With a wait of up to 0.5 s and 5 s of growth, a star can still be growing 5.5 s in,
            // whatever the timeline is doing.
            grow.SetEase(engine::Ease::OutCubic).SetDelay(random.Range(0.0f, 0.5f));
            _starTweens.push_back(grow);
        }

    // The callbacks hold a handle and test it, since they may run after this screen is gone.
    engine::Handle<CollectTokens> self(this);
    _timeline = engine::Tweens::CreateSequence();
    _timeline.SetTarget(this);
    if (header)
        _timeline.Insert(
            0, engine::Tweens::LocalMove(*header, _headerOgPosition, 0.75f).SetEase(engine::Ease::OutBack));
    if (bottomFlag)
        _timeline.Insert(0, engine::Tweens::LocalMove(*bottomFlag, _bottomFlagOgPosition, 0.75f)
                                .SetEase(engine::Ease::OutBack));
    engine::Sequence stars = FancyStars();
    // The time at which the stars have settled, counted from the timeline's start: a stars
    // sequence of 1.25 s gives 1.5. The star confetti is switched on then.
    const float starsEnd = 0.25f + stars.Duration();
    _timeline.Insert(0.25f, stars);
    _timeline.InsertCallback(0.25f,
                             [self]
                             {
                                 if (!self)
                                     return;
                                 if (GameObjects::ConfettiController* burst = self->confetti.Get())
                                 {
                                     burst->SetAttributes(1.0f, 0.25f, 0.5f, engine::Ease::OutQuint);
                                     burst->Spray(false);
                                 }
                             });
    _timeline.InsertCallback(starsEnd,
                             [self]
                             {
                                 if (self)
                                     self->ToggleStarConfetti(true);
                             });
    // Append starts where everything inserted so far has ended, so the reward pops after the stars
    // and the balance drops in after the reward.
    if (reward)
        _timeline.Append(reward->ScaleContainer(0, 1, 0.5f));
    if (balance)
        _timeline.Append(balance->MoveContainerToOriginalPos(0.5f, engine::Ease::OutBounce));
    _timeline.OnComplete(
        [self]
        {
            if (self)
                self->StartTokenFlight();
        });
}

// Puts the stars in their start pose right away and returns the unplayed moves for Init to insert.
// Unset stars are skipped.
engine::Sequence CollectTokens::FancyStars()
{
    engine::Sequence stars = engine::Tweens::CreateSequence();
    if (auto* group = fancyStarsCanvasGroup.Get())
        group->SetAlpha(1);
    for (size_t i = 0; i < fancyStars.size(); ++i)
    {
        engine::ui::RectTransform* star = fancyStars[i].Get();
        if (!star)
            continue;
        // The current position stands in when the list grew after Start stored the places.
        const engine::Vector3 place =
            i < _fancyStarPositions.size() ? _fancyStarPositions[i] : star->LocalPosition();
        // Going back to the settled place first restores x; then only the anchored y is zeroed, so
        // the star travels vertically to its place.
        star->SetLocalPosition(place);
        star->SetAnchoredPosition({star->AnchoredPosition().x, 0});
        star->SetLocalScale(engine::Vector3::Zero());
        engine::Tween settle = engine::Tweens::LocalMove(*star, place, 1.0f);
        // The first star leads and the others follow together 0.25 s later.
        settle.SetEase(engine::Ease::OutBack).SetDelay(i == 0 ? 0.0f : 0.25f);
        stars.Insert(0, settle);
        stars.Insert(0, engine::Tweens::Scale(*star, 1.0f, 0.25f).SetEase(engine::Ease::OutBack));
    }
    return stars;
}

// The count runs from 0.75 to 3.75 s. Without a balance label, an empty callback at 3.75 s keeps
// the sequence as long, so the coins still have time to fly.
void CollectTokens::StartTokenFlight()
{
    engine::Handle<CollectTokens> self(this);
    _flight = engine::Tweens::CreateSequence();
    _flight.SetTarget(this);
    if (auto* coins = flyingCoins.Get())
        _flight.Insert(0, coins->StartCoins(0.75f, 2));
    if (auto* balance = totalTokensLabel.Get())
        // A balance of 0 or 1 still shows its number.
        _flight.Insert(0.75f,
                       balance->SetText(static_cast<float>(_tokenBalance),
                                        static_cast<float>(_tokenBalance + _tokensAwarded), 3.0f, true));
    else
        _flight.InsertCallback(3.75f, [] {});
    _flight.AppendCallback(
        [self]
        {
            if (self)
                self->ToggleStarConfetti(false);
        });
    _flight.AppendInterval(0.5f);
    _flight.OnComplete(
        [self]
        {
            if (self)
                self->PreEndSequence();
        });
}

void CollectTokens::PreEndSequence()
{
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

} // namespace AnimationSequences
