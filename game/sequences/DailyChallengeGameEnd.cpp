/*
 * Runs the daily challenge end screen, whose showings alternate through _played: one Init builds a
 * tally of words, entries and tokens with a collect button, the next a confirmation with the
 * doubling offer. InitializeWordCounter has to come before a tally Init, which copies the words
 * into its speech. An accepted offer goes from the ad events through PayBonus and SubmitPrizeBonus
 * to BonusSubmitCallback, which plays the multiplier and ends the showing. The flags _offering,
 * _accepted, _awaitingAd and _ending keep late presses and repeated answers from acting twice.
 */
#include "game/sequences/DailyChallengeGameEnd.h"

#include "game/data/GameEndInfo.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/InterstitialAd.h"
#include "game/speedrounds/DailyChallengeController.h"
#include "game/tutorials/SpeedRoundFtux.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "framework/core/Qor.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/access/AccessibleElement.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace AnimationSequences
{

using Controller::DailyChallengeController;
using PersistentData::GameEndInfo;

namespace
{

// Sets a uniform scale with no tween. Null is ignored, so callers can pass layout parts that are
// not set; scale 0 serves throughout as the hidden state.
void ScaleAtOnce(engine::Transform* transform, float scale)
{
    if (transform)
        transform->SetLocalScale(engine::Vector3::One() * scale);
}

engine::Transform* TransformOf(engine::Component* component)
{
    return component ? &component->GetTransform() : nullptr;
}

// Looks for the canvas group on the button's own object. Null means either no button or no group,
// and callers treat both alike.
engine::ui::CanvasGroup* GroupOf(engine::ui::Button* button)
{
    return button ? button->GetObject().GetComponent<engine::ui::CanvasGroup>() : nullptr;
}

} // namespace

// --- texts ---------------------------------------------------------------------------------------------

std::string DailyChallengeGameEnd::WordsText(const std::string& wordsFoundString)
{
    // A slash marks a found-of-total count: "3/10" becomes "3 of 10 words!". This form keeps the
    // plural even for "1/1"; a plain "1" takes the branch below and gives "1 word!".
    if (wordsFoundString.find('/') != std::string::npos)
    {
        std::string text;
        for (char c : wordsFoundString)
            text += c == '/' ? std::string(" of ") : std::string(1, c);
        return text + " words!";
    }
    return wordsFoundString + " " + (wordsFoundString == "1" ? "word" : "words") + "!";
}

std::string DailyChallengeGameEnd::EntriesText(std::int32_t entries)
{
    // Only exactly 1 takes the singular: 1 gives "1 entry!" and 0 gives "0 entries!".
    return std::to_string(entries) + " " + (entries == 1 ? "entry" : "entries") + "!";
}

std::string DailyChallengeGameEnd::TokensText(std::int32_t tokens)
{
    return std::to_string(tokens) + " " + (tokens == 1 ? "token" : "tokens") + "!";
}

// Picks the counter title from the configured prize name. A name that does not parse gives an
// empty string, which Init takes as a sign to leave the title alone.
std::string DailyChallengeGameEnd::EntriesTitle(const std::string& featuredPrize)
{
    using Types = qor::DailyPrize::FeaturedPrizeTypes;
    const std::optional<Types> type = engine::EnumParse<Types>(featuredPrize);
    if (!type)
        return {};
    switch (*type)
    {
    case Types::dailyprize:
        return "DAILY PRIZE ENTRIES";
    case Types::weeklyprize:
        return "WEEKLY PRIZE ENTRIES";
    case Types::monthlyprize:
        return "GRAND PRIZE ENTRIES";
    }
    // Reached when the name parses to a value other than the three above.
    return "PRIZE ENTRIES";
}

// Returns just the extra entries, not the new total. With a multiplier of 2, 5 entries give 10 - 5
// = 5; a fractional result is cut toward zero, so 1.5 would give 2.5 and return 2.
std::int32_t DailyChallengeGameEnd::BonusEntries(std::int32_t entriesAwarded)
{
    const float entries = static_cast<float>(entriesAwarded);
    return static_cast<std::int32_t>(entries * REWARDED_MULTIPLIER - entries);
}

// --- lifecycle -----------------------------------------------------------------------------------------

void DailyChallengeGameEnd::InitializeWordCounter(const std::string& wordsFoundString)
{
    // Kept even when there is no label, because BuildTally also speaks this text.
    _wordsFoundString = wordsFoundString;
    if (auto* label = wordsCountLabel.Get())
        label->SetText(_wordsFoundString);
}

// Repeated on each update while the main canvas group blocks raycasts, so the status stays off in
// the lobby and the challenge scene for as long as this screen covers them.
void DailyChallengeGameEnd::Update()
{
    auto* main = mainCanvasGroup.Get();
    if (!main || !main->BlocksRaycasts())
        return;
    if (Controller::LobbyController* lobby = Controller::LobbyController::GetScene())
        lobby->SetAdaStatus(false);
    if (DailyChallengeController* scene = DailyChallengeController::GetScene())
        scene->SetAdaStatus(false);
}

void DailyChallengeGameEnd::OnDestroy()
{
    // The events are shared, so they are cleared only while this screen waits for its ad. At other
    // times PayBonus has already released them, or they may belong to someone else.
    if (_awaitingAd)
    {
        qor::Qor::AdCompleteEvent = nullptr;
        qor::Qor::AdFailedEvent = nullptr;
    }
}

void DailyChallengeGameEnd::PlaySoundEffect(Sounds name)
{
    Controller::AudioController::PlayNamedEffect(audioClips, name);
}

void DailyChallengeGameEnd::ToggleFireworks(bool on)
{
    if (engine::Object* effect = fireworks.Get())
        effect->SetActive(on);
}

// Stacks the shown rows from the top down and scales the others to zero, so a missing row leaves
// no gap. The tallest shown row sets the step between rows.
void DailyChallengeGameEnd::PositionCounters(bool showWordsFound, bool showEntriesAwarded,
                                             bool showTokensAwarded)
{
    const struct
    {
        engine::ui::RectTransform* rect;
        bool shown;
    } rows[] = {{wordsCountRect.Get(), showWordsFound},
                {entriesCountRect.Get(), showEntriesAwarded},
                {tokensCountRect.Get(), showTokensAwarded}};
    float height = 0;
    int shown = 0;
    for (const auto& row : rows)
        if (row.shown)
        {
            ++shown;
            if (row.rect)
                height = std::max(height, row.rect->Height());
        }
    // Half the height of the whole stack. With three rows of height 100 and a RowSpacing of 1.2
    // this is 100 * (2 * 1.2 + 1) * 0.5 = 170, and the rows land at 170, 50 and -70. That centres
    // the stack on 0 for rows whose pivot is at the top.
    float y = shown > 0 ? height * (static_cast<float>(shown - 1) * RowSpacing + 1) * 0.5f : 0.0f;
    for (const auto& row : rows)
    {
        if (!row.rect)
        {
            // A shown row with no rect still uses up its slot, matching the count in shown.
            if (row.shown)
                y -= height * RowSpacing;
            continue;
        }
        if (row.shown)
        {
            // Undoes the zero scale a former showing may have left on this row.
            row.rect->SetLocalScale(engine::Vector3::One());
            row.rect->SetAnchoredPosition({row.rect->AnchoredPosition().x, y});
            y -= height * RowSpacing;
        }
        else
        {
            row.rect->SetLocalScale(engine::Vector3::Zero());
        }
    }
}

// --- the showing -------------------------------------------------------------------------------------

void DailyChallengeGameEnd::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    // What a former showing left running must not play into this one.
    _timeline.Kill();
    // Also drops the appended callback that would otherwise end the new showing early.
    _multiplierTimeline.Kill();
    // These flags describe one showing. A leftover _ending would make PreEndSequence return at
    // once, and a leftover _accepted would disable the deny button.
    _ending = false;
    _offering = false;
    _accepted = false;
    _awaitingAd = false;

    // Keeps the screen reader quiet during the animation. In a tally, ShowButton resumes it once
    // the button has arrived.
    engine::access::ScreenReader::Instance().Pause();
    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation),
                                std::move(removeAnimation));
    _entriesAwarded = GameEndInfo::EntriesAwarded;
    // The three token sources are shown as one number: 10, 5 and 2 appear as 17.
    _tokensAwarded =
        GameEndInfo::TokensAwarded + GameEndInfo::BonusTokensAwarded + GameEndInfo::WordBonusTokensAwarded;
    // The authored title stays when there is no configuration or the prize name is unknown.
    if (GameObjects::DynamicNumberContainer* counter = entriesCount.Get())
        if (const auto& config = qor::Uninav::ConfigResponse)
            if (const std::string title = EntriesTitle(config->featured_prize); !title.empty())
                counter->SetTitle(title);

    engine::ui::Button* collect = collectBtn.Get();
    BindButton(collect, [this] { PreEndSequence(); });
    if (collect)
    {
        // A tween still running on the button would overwrite the scale set next.
        engine::Tweens::Kill(collect);
        // The button stays at zero until the first pulse in ShowButton grows it. A confirmation
        // never plays that, so there it remains hidden.
        ScaleAtOnce(&collect->GetTransform(), 0);
    }
    ScaleAtOnce(scoreConfirmedEntriesBadgeRect.Get(), 0);
    ScaleAtOnce(scoreConfirmedTokensBadgeRect.Get(), 0);
    InitMultiplier();

    ToggleScreen(1, true);
    ToggleFireworks(false);
    _timeline = engine::Tweens::CreateSequence();
    // Paused while the parts are added, then played at the end of Init, so time does not run on a
    // half-built timeline.
    _timeline.Pause();
    // Flipping _played makes the showings alternate: tally, confirmation, then tally again.
    if (!_played)
    {
        _played = true;
        BuildTally();
    }
    else
    {
        _played = false;
        BuildConfirmation();
    }
    _timeline.SetTarget(this);
    _timeline.Play();
}

// Hides the whole offer. Init calls it for both kinds of showing, so a tally never carries over
// buttons from an earlier confirmation.
void DailyChallengeGameEnd::InitMultiplier()
{
    ScaleAtOnce(TransformOf(btnShine.Get()), 0);
    if (engine::ui::Image* badge = multiplierBadge.Get())
    {
        // Starts at three times its size and invisible, so that MultiplierAnimation can shrink it
        // into place while it fades in.
        ScaleAtOnce(&badge->GetTransform(), 3);
        badge->SetAlpha(0);
    }
    ScaleAtOnce(TransformOf(multiplierAcceptBtn.Get()), 0);
    ScaleAtOnce(TransformOf(multiplierDenyBtn.Get()), 0);
    ScaleAtOnce(rewardedCopy.Get(), 0);
    BindButton(multiplierAcceptBtn.Get(), [this] { MultiplierAcceptBtnCallback(); });
    BindButton(multiplierDenyBtn.Get(), [this] { MultiplierDenyBtnCallback(); });
}

// Lays out the first kind of showing on fixed times: words at 0.25 s, then entries, then tokens.
// Counters for zero amounts are left out, and the rest moves up to fill the time.
void DailyChallengeGameEnd::BuildTally()
{
    ScaleAtOnce(headerRect.Get(), 1);
    ScaleAtOnce(scoreConfirmedHeaderRect.Get(), 0);
    ScaleAtOnce(scoreConfirmedFooterRect.Get(), 0);
    const bool entries = _entriesAwarded > 0;
    const bool tokens = _tokensAwarded > 0;
    PositionCounters(true, entries, tokens);

    engine::Handle<DailyChallengeGameEnd> self(this);
    engine::Sequence& timeline = _timeline;
    timeline.InsertCallback(0, [] { qor::Qor::SpeakText(GreatGameText); });
    timeline.InsertCallback(0.5f,
                            [self]
                            {
                                if (!self)
                                    return;
                                self->PlaySoundEffect(Sounds::Fireworks);
                                self->ToggleFireworks(true);
                            });
    timeline.InsertCallback(0.25f,
                            [self]
                            {
                                if (self)
                                    self->PlaySoundEffect(Sounds::TokensConfirmed);
                            });
    if (GameObjects::DynamicNumberContainer* counter = wordsCount.Get())
        timeline.Insert(0.25f, counter->PopContainer(0.25f, engine::Ease::OutBack));
    // Copied into the callback, so the speech uses the text as it stands now.
    const std::string words = WordsText(_wordsFoundString);
    timeline.InsertCallback(0.75f, [words] { qor::Qor::SpeakText(words); });

    // Start of the token block. Without entries the tokens pop at 2.75 + 0.25 = 3.0 s, the time
    // the entries would have used; with entries t0 becomes 5.5 and they pop at 5.75 s.
    float t0 = 2.75f;
    if (entries)
    {
        const std::int32_t amount = _entriesAwarded;
        timeline.InsertCallback(3.0f,
                                [self]
                                {
                                    if (self)
                                        self->PlaySoundEffect(Sounds::GreatGame);
                                });
        if (GameObjects::DynamicNumberContainer* counter = entriesCount.Get())
            timeline.Insert(3.0f, counter->PopContainerWithScore(0, static_cast<float>(amount)));
        timeline.InsertCallback(3.25f,
                                [self]
                                {
                                    if (self)
                                        self->AnimateItemIcons(false);
                                });
        timeline.InsertCallback(3.5f, [amount] { qor::Qor::SpeakText(EntriesText(amount)); });
        t0 = 5.5f;
    }
    if (tokens)
    {
        const std::int32_t amount = _tokensAwarded;
        timeline.InsertCallback(t0 + 0.25f,
                                [self]
                                {
                                    if (self)
                                        self->PlaySoundEffect(Sounds::YourTokens);
                                });
        if (GameObjects::DynamicNumberContainer* counter = tokensCount.Get())
            timeline.Insert(t0 + 0.25f, counter->PopContainerWithScore(0, static_cast<float>(amount)));
        timeline.InsertCallback(t0 + 0.5f,
                                [self]
                                {
                                    if (self)
                                        self->AnimateItemIcons(true);
                                });
        timeline.InsertCallback(t0 + 0.75f, [amount] { qor::Qor::SpeakText(TokensText(amount)); });
    }
    // Counted from the end of the last thing inserted, so the pause follows whichever counter came
    // last.
    timeline.AppendInterval(2.75f);
    timeline.AppendCallback(
        [self]
        {
            if (self)
                self->HandleFtux();
        });
    // ShowButton runs now, during Init; only the sequence it returns waits for its turn. Its start
    // pose is therefore set well before the button appears.
    timeline.Append(ShowButton());
}

// Sets the button's start pose at once and returns the moves that bring it in. Without a button
// the sequence is empty, and the timeline simply ends after the callbacks.
engine::Sequence DailyChallengeGameEnd::ShowButton()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::ui::Button* button = collectBtn.Get();
    if (!button)
        return sequence;
    engine::Transform& transform = button->GetTransform();
    // Read before the button is moved down by 5, as this is where the tween has to bring it back.
    const engine::Vector3 position = transform.LocalPosition();
    transform.SetLocalPosition(position - engine::Vector3{0, 5, 0});
    engine::ui::CanvasGroup* group = GroupOf(button);
    if (group)
    {
        // Turns input back on, which BuildConfirmation switches off on the same group in the
        // showing before.
        group->SetAlpha(0);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }

    engine::Handle<DailyChallengeGameEnd> self(this);
    sequence.InsertCallback(0,
                            [self]
                            {
                                if (self)
                                    self->PlaySoundEffect(Sounds::SwhooshInCollectTokens);
                            });
    sequence.Insert(0, engine::Tweens::LocalMove(transform, position, 0.75f).SetEase(engine::Ease::OutBack));
    if (group)
        sequence.Insert(0, engine::ui::UiTweens::Fade(*group, 1, 0.1f).SetEase(engine::Ease::Linear));
    sequence.AppendCallback(
        [self]
        {
            if (!self)
                return;
            // Resumed only after the move, so that the reader does not meet a button still on its
            // way.
            engine::access::ScreenReader::Instance().Resume();
            self->PlaySoundEffect(Sounds::ConfirmButton);
        });
    // Two equal beats of 0.25 + 0.15 + 0.15 = 0.55 s, 1.1 s in all. Each beat ends at 1.0, so the
    // button is left at its normal size.
    const struct
    {
        float scale;
        float duration;
    } pulses[] = {{1.05f, 0.25f}, {0.9f, 0.15f}, {1.0f, 0.15f}, {1.05f, 0.25f}, {0.9f, 0.15f}, {1.0f, 0.15f}};
    for (const auto& pulse : pulses)
        sequence.Append(engine::Tweens::Scale(transform, pulse.scale, pulse.duration));
    engine::Handle<engine::ui::Button> handle(button);
    sequence.AppendCallback(
        [handle]
        {
            if (!handle)
                return;
            // Selecting comes last, when the reader is running again and the button has stopped
            // pulsing.
            if (auto* element =
                    handle->GetObject().GetComponentInChildren<engine::access::AccessibleElement>())
                element->Select();
        });
    // The button is the target because Init passes that same button to Tweens::Kill.
    sequence.SetTarget(button);
    return sequence;
}

// Lays out the second kind of showing. The words row is hidden, and the showing ends by timer when
// there are no entries, or else through the offer.
void DailyChallengeGameEnd::BuildConfirmation()
{
    ScaleAtOnce(headerRect.Get(), 0);
    ScaleAtOnce(scoreConfirmedHeaderRect.Get(), 1);
    ScaleAtOnce(scoreConfirmedFooterRect.Get(), 1);
    PositionCounters(false, _entriesAwarded > 0, _tokensAwarded > 0);
    // The collect button has no part here, so it must neither show nor catch presses meant for the
    // offer.
    if (engine::ui::CanvasGroup* group = GroupOf(collectBtn.Get()))
    {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }

    engine::Handle<DailyChallengeGameEnd> self(this);
    engine::Sequence& timeline = _timeline;
    timeline.InsertCallback(0.1f,
                            [self]
                            {
                                if (!self)
                                    return;
                                self->PlaySoundEffect(Sounds::FireworksShort);
                                self->ToggleFireworks(true);
                            });
    timeline.InsertCallback(0.4f,
                            [self]
                            {
                                if (self)
                                    self->PlaySoundEffect(Sounds::TokensConfirmed);
                            });
    for (engine::Transform* badge : {TransformOf(scoreConfirmedEntriesBadgeRect.Get()),
                                     TransformOf(scoreConfirmedTokensBadgeRect.Get())})
        if (badge)
            timeline.Insert(0.75f, engine::Tweens::Scale(*badge, 1, 1).SetEase(engine::Ease::OutBack));
    // These finish growing at 2.5 s, which is when MultiplierBtnAnimation is inserted, so its bump
    // on the accept button starts from full size.
    for (engine::Transform* offer :
         {TransformOf(multiplierAcceptBtn.Get()), TransformOf(multiplierDenyBtn.Get()), rewardedCopy.Get()})
        if (offer)
            timeline.Insert(1.5f, engine::Tweens::Scale(*offer, 1, 1).SetEase(engine::Ease::OutBack));
    timeline.InsertCallback(1.5f, [] { qor::Qor::SpeakText(ConfirmedText); });

    // With nothing to double, the screen closes by itself 3 s after the last tween: at 5.5 s when
    // the badges or offer parts are set. It returns with _offering still false, so the accept
    // button does nothing.
    if (_entriesAwarded <= 0)
    {
        timeline.AppendInterval(3.0f);
        timeline.AppendCallback(
            [self]
            {
                if (self)
                    self->PreEndSequence();
            });
        return;
    }
    // The offer waits for the player.
    _offering = true;
    timeline.Insert(2.5f, MultiplierBtnAnimation());
}

// Draws attention to the offer: the shine grows to 5 while the accept button swells to 1.1 and
// returns to 1 within half a second.
engine::Sequence DailyChallengeGameEnd::MultiplierBtnAnimation()
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    // Happens while the timeline is being built, not when this sequence plays; until 1.5 s the
    // zero scale keeps the copy hidden.
    if (engine::Transform* copy = rewardedCopy.Get())
        copy->GetObject().SetActive(true);
    if (engine::ui::Image* shine = btnShine.Get())
        sequence.Insert(
            0, engine::Tweens::Scale(shine->GetTransform(), 5, 0.5f).SetEase(engine::Ease::OutCubic));
    if (engine::ui::Button* accept = multiplierAcceptBtn.Get())
    {
        engine::Handle<DailyChallengeGameEnd> self(this);
        sequence.InsertCallback(0,
                                [self]
                                {
                                    if (self)
                                        self->PlaySoundEffect(Sounds::ConfirmButton);
                                });
        sequence.Insert(
            0, engine::Tweens::Scale(accept->GetTransform(), 1.1f, 0.25f).SetEase(engine::Ease::OutCubic));
        sequence.Insert(
            0.25f, engine::Tweens::Scale(accept->GetTransform(), 1, 0.25f).SetEase(engine::Ease::InCubic));
    }
    return sequence;
}

// --- the doubling offer ---------------------------------------------------------------------------------

void DailyChallengeGameEnd::MultiplierAcceptBtnCallback()
{
    // One ad per offer, and none once the showing is ending or when there is nothing to double.
    if (!_offering || _ending)
        return;
    // The flags and both handlers are set before the ad is requested, so an answer that arrives
    // during the request still finds _awaitingAd true and gets paid.
    _offering = false;
    _accepted = true;
    _awaitingAd = true;
    qor::Qor::AdCompleteEvent = engine::Bind(this, &DailyChallengeGameEnd::OnAdComplete);
    qor::Qor::AdFailedEvent = engine::Bind(this, &DailyChallengeGameEnd::OnAdFailed);
    PlayRewardedAd();
}

void DailyChallengeGameEnd::MultiplierDenyBtnCallback()
{
    if (_accepted)
        return; // the bonus's answer ends the showing
    // Cleared before the end begins, so a late press on accept cannot start an ad.
    _offering = false;
    PreEndSequence();
}

// The outcome arrives through AdCompleteEvent or AdFailedEvent, which the caller has to bind
// first.
void DailyChallengeGameEnd::PlayRewardedAd()
{
    qor::Qor::PlayRewardedVideo(AdGroup, "Challenge",
                                InterstitialAd::NextPlacement("SpeedRound", "Rewarded"));
}

void DailyChallengeGameEnd::OnAdComplete()
{
    PayBonus();
}

void DailyChallengeGameEnd::OnAdFailed()
{
    // A failed or skipped ad pays the bonus as a completed one does.
    PayBonus();
}

// Both ad outcomes meet here. The first one clears _awaitingAd and pays; a second report for the
// same ad finds it false and returns, so the bonus is submitted once.
void DailyChallengeGameEnd::PayBonus()
{
    qor::Qor::AdCompleteEvent = nullptr;
    qor::Qor::AdFailedEvent = nullptr;
    if (!_awaitingAd)
        return;
    _awaitingAd = false;
    HideOffer();
    // Submits just the extra entries, since the original ones are already counted in
    // _entriesAwarded.
    AwardMultiplierEntries(BonusEntries(_entriesAwarded));
}

void DailyChallengeGameEnd::HideOffer()
{
    ScaleAtOnce(TransformOf(multiplierAcceptBtn.Get()), 0);
    ScaleAtOnce(TransformOf(multiplierDenyBtn.Get()), 0);
    ScaleAtOnce(rewardedCopy.Get(), 0);
}

// The answer comes back through a callback, possibly after this screen is destroyed, so it goes
// through a handle that is tested first.
void DailyChallengeGameEnd::AwardMultiplierEntries(std::int32_t entriesToAward)
{
    engine::Handle<DailyChallengeGameEnd> self(this);
    qor::Qor::SubmitPrizeBonus(entriesToAward, true,
                               [self](int entriesAwarded)
                               {
                                   if (self)
                                       self->BonusSubmitCallback(entriesAwarded);
                               });
}

void DailyChallengeGameEnd::BonusSubmitCallback(std::int32_t entriesAwarded)
{
    // An answer that arrives after the showing began to end must not start a new animation or a
    // second end.
    if (_ending)
        return;
    _multiplierTimeline.Kill();
    // The callback reports the bonus alone, so it is added to what was held: 5 more on top of 5
    // counts up to 10. _entriesAwarded itself keeps the old value, because the count starts from
    // it.
    _multiplierTimeline = MultiplierAnimation(entriesAwarded + _entriesAwarded);
    engine::Handle<DailyChallengeGameEnd> self(this);
    _multiplierTimeline.AppendCallback(
        [self]
        {
            if (self)
                self->PreEndSequence();
        });
    _multiplierTimeline.SetTarget(this);
}

// Builds the badge stamp, the removal of the confirmed badge and the count to the new total, in
// that order. The caller appends the end of the showing.
engine::Sequence DailyChallengeGameEnd::MultiplierAnimation(std::int32_t totalEntriesAwarded)
{
    engine::Sequence sequence = engine::Tweens::CreateSequence();
    engine::Handle<DailyChallengeGameEnd> self(this);
    if (engine::ui::Image* badge = multiplierBadge.Get())
    {
        engine::Transform& transform = badge->GetTransform();
        // The resting height, read before the hop, so that the second move returns the badge
        // exactly there: up 10 at 1.25 s, back by 1.5 s.
        const float y = transform.LocalPosition().y;
        sequence.InsertCallback(0.5f,
                                [self]
                                {
                                    if (self)
                                        self->PlaySoundEffect(Sounds::ScoreMultiplier);
                                });
        sequence.Insert(0.5f, engine::Tweens::Scale(transform, 1, 0.5f).SetEase(engine::Ease::OutCubic));
        sequence.Insert(0.5f, engine::ui::UiTweens::Fade(*badge, 1, 0.25f).SetEase(engine::Ease::OutCubic));
        sequence.Insert(
            1.25f, engine::Tweens::LocalMoveY(transform, y + 10, 0.125f).SetEase(engine::Ease::OutCubic));
        sequence.Insert(1.375f,
                        engine::Tweens::LocalMoveY(transform, y, 0.125f).SetEase(engine::Ease::InCubic));
    }
    if (engine::ui::RectTransform* entriesBadge = scoreConfirmedEntriesBadgeRect.Get())
        sequence.Insert(0.75f, engine::Tweens::Scale(*entriesBadge, 0, 0.5f).SetEase(engine::Ease::OutCubic));
    if (GameObjects::DynamicNumberContainer* counter = entriesCount.Get())
    {
        // Built when its turn comes: building a count shows its start value at once.
        const float from = static_cast<float>(_entriesAwarded);
        const float to = static_cast<float>(totalEntriesAwarded);
        engine::Handle<GameObjects::DynamicNumberContainer> handle(counter);
        sequence.AppendCallback(
            [handle, from, to]
            {
                if (handle)
                    handle->SetText(from, to, 1.0f, false).SetTarget(handle.Get());
            });
        // The count is started from a callback and runs outside this sequence, so this interval
        // reserves its one second. Without it the closing pause would overlap the count.
        sequence.AppendInterval(1.0f);
    }
    // Leaves the new total readable before the showing ends. With the badge and counter set, the
    // count runs from 1.5 to 2.5 s and the sequence ends at 5.5 s.
    sequence.AppendInterval(3.0f);
    return sequence;
}

// --- the end -------------------------------------------------------------------------------------------

void DailyChallengeGameEnd::PreEndSequence()
{
    // The collect button, the deny button, the timed end and the bonus animation all lead here,
    // and two of them can come close together.
    if (_ending)
        return; // one end per showing
    _ending = true;
    _offering = false;
    BaseAnimationSequence::PreEndSequence();
    EndSequence();
}

// Runs in the tally just before the collect button appears. It does nothing unless the challenge
// scene exists and its tutorial is in progress; the scene calls EndFtux back when the step is
// done.
void DailyChallengeGameEnd::HandleFtux()
{
    if (DailyChallengeController* scene = DailyChallengeController::GetScene(); scene && Ftux::SpeedRoundFtux::InProgress)
        scene->FtuxEndingStep([this] { EndFtux(); });
}

// --- icon flights --------------------------------------------------------------------------------------

engine::Sequence DailyChallengeGameEnd::CreateItemIcon(int index, bool isToken)
{
    GameObjects::IconFlight::Route route;
    route.icon = lootAnimationIconObject;
    route.start = isToken ? tokensAnimationStartPoint.Get() : entriesAnimationStartPoint.Get();
    route.end = isToken ? tokensAnimationEndPoint.Get() : entriesAnimationEndPoint.Get();
    route.source = isToken ? tokensAnimationIcon.Get() : entriesAnimationIcon.Get();
    // Wraps round the list of x values, so there can be more icons than values: with 4 values,
    // index 5 uses slot 1. The list must not be empty, as the remainder by zero is undefined.
    const auto slot = static_cast<std::size_t>(index) % _itemXValues.size();
    return GameObjects::IconFlight::CreateIcon(route, _itemXValues[slot]);
}

// Stagger supplies the index and CreateItemIcon turns it into an icon, so entries and tokens share
// one flight pattern.
void DailyChallengeGameEnd::AnimateItemIcons(bool isToken)
{
    GameObjects::IconFlight::Stagger([this, isToken](int i) { return CreateItemIcon(i, isToken); })
        .SetTarget(this);
}

} // namespace AnimationSequences
