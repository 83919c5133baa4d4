/*
 * Plays the result screen that follows a level, then settles the prize box before the next screen.
 * Init resets the widgets and runs a first timeline that counts up score and tokens and submits
 * the play to the daily prize. From there events drive the screen: AnimatePrizeEntries runs when
 * the entries are posted and subscribes AnimateChestProgress, whose timeline closes by calling
 * PreEndSequence. That redeems the prize-box token if there is one, and OnGameReward records the
 * contents and adjusts the queue before the screen ends. The three timelines, _entries and _ending
 * carry state between these stages, so ResetEndGame has to clear them before each showing.
 */
#include "game/sequences/LevelGameEnd.h"

#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/level/LevelController.h"
#include "game/lobby/LobbyController.h"
#include "game/sequences/LevelComplete.h"
#include "game/sequences/RewardedAd.h"
#include "game/tutorials/AppPrizeFtux.h"
#include "game/widgets/DynamicNumberContainer.h"
#include "game/widgets/LevelEndAvatar.h"
#include "game/widgets/ScalableObject.h"

#include "framework/core/Qor.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/navigation/Uninav.h"
#include "framework/records/GetAppServicesConfigResponse.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"

namespace AnimationSequences
{

using Objects::GameEndData;
using PersistentData::GameEndInfo;

namespace
{

// A bar value for a number of plays: a full bar is 10 plays.
float BarValue(std::int32_t plays)
{
    return static_cast<float>(plays) * 0.1f;
}

} // namespace

// --- texts ---------------------------------------------------------------------------------------------

std::string LevelGameEnd::ScoreText(std::int32_t score)
{
    return " You earned: " + std::to_string(score) + " points!";
}

std::string LevelGameEnd::TokensText(std::int32_t tokens)
{
    return std::to_string(tokens) + " tokens!";
}

std::string LevelGameEnd::EntriesText(std::int32_t entries)
{
    return std::to_string(entries) + " " + (entries == 1 ? "entry" : "entries") + "!";
}

// Zero or a negative count both mean unlocked, so a player past the goal gets the same line. With
// 5 plays needed and 4 earned, playsLeft is 1 and the text uses the singular "game".
std::string LevelGameEnd::ChestText(std::int32_t playsLeft)
{
    if (playsLeft <= 0)
        return "You've unlocked your treasure chest!";
    return "Complete " + std::to_string(playsLeft) + " more " + (playsLeft == 1 ? "game" : "games") +
           " to unlock your treasure chest";
}

std::string LevelGameEnd::EntriesTitle(const std::string& featuredPrize)
{
    using Types = qor::DailyPrize::FeaturedPrizeTypes;
    // A text that matches no category gives an empty title, which AnimatePrizeEntries takes as
    // "leave the counter's title as it is".
    const std::optional<Types> type = engine::EnumParse<Types>(featuredPrize);
    if (!type)
        return {};
    switch (*type)
    {
    case Types::dailyprize: return "Daily Prize Entries";
    case Types::weeklyprize: return "Weekly Prize Entries";
    case Types::monthlyprize: return "Grand Prize Entries";
    }
    // Reached by a parsed value without a case above; unlike an unparsed text, it still replaces
    // the counter's title.
    return "Prize Entries";
}

// --- lifecycle -----------------------------------------------------------------------------------------

void LevelGameEnd::Start()
{
    BaseAnimationSequence::Start();
    // Hidden until Init turns the screen on again with ToggleScreen(1, true).
    ToggleScreen(0, false);
}

void LevelGameEnd::Update()
{
    // While this screen blocks input, the accessibility status of the lobby and of the level is
    // switched off on every update, so a scene that turns it back on loses it again at the next
    // one. Either scene may be absent, so each is looked up and tested separately.
    auto* main = mainCanvasGroup.Get();
    if (!main || !main->BlocksRaycasts())
        return;
    if (Controller::LobbyController* lobby = Controller::LobbyController::GetScene())
        lobby->SetAdaStatus(false);
    if (Controller::LevelController* level = Controller::LevelController::GetScene())
        level->SetAdaStatus(false);
}

void LevelGameEnd::OnDestroy()
{
    // The events are static and outlive this object; a binding left behind would call into a
    // destroyed screen.
    RemoveHandlers();
}

// Takes out this object's own bindings only, unlike PreEndSequence, which empties three of the
// events. All four are listed whatever stage the showing reached, so some may never have been
// added.
void LevelGameEnd::RemoveHandlers()
{
    qor::Qor::PrizeEntriesPosted -= engine::Bind(this, &LevelGameEnd::AnimatePrizeEntries);
    qor::Qor::DailyPrizeSubmissionComplete -= engine::Bind(this, &LevelGameEnd::AnimateChestProgress);
    qor::Qor::DailyPrizeSwivelOpened -= engine::Bind(this, &LevelGameEnd::PauseChestTimeline);
    qor::Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &LevelGameEnd::ResumeChestTimeline);
}

engine::Transform* LevelGameEnd::HeaderTransform() const
{
    engine::text::Label* header = headerCopy.Get();
    return header ? &header->GetTransform() : nullptr;
}

Ftux::AppPrizeFtux* LevelGameEnd::AppPrizeFtuxObj() const
{
    return _appPrizeFtuxObj.Get();
}

void LevelGameEnd::PlaySoundEffect(Sounds name)
{
    Controller::AudioController::PlayNamedEffect(audioClips, name);
}

void LevelGameEnd::SetHeaderCopy(const std::string& text)
{
    if (engine::text::Label* header = headerCopy.Get())
        for (engine::text::Label* label : header->GetObject().GetComponentsInChildren<engine::text::Label>(true))
            label->SetText(text);
    // Spoken even when the layout has no header label.
    qor::Qor::SpeakText(text);
}

// --- the showing -------------------------------------------------------------------------------------

void LevelGameEnd::ResetEndGame()
{
    // Init subscribes again right after this reset; without the removal a second showing would
    // handle each post twice.
    qor::Qor::PrizeEntriesPosted -= engine::Bind(this, &LevelGameEnd::AnimatePrizeEntries);
    // What a former showing left running must not play into this one.
    _timeline.Kill();
    _entriesTimeline.Kill();
    _chestTimeline.Kill();
    // AnimateChestProgress reads _entries to decide whether the entries counter takes part, and
    // _ending blocks a second end. Left over from a former showing, the first would bring in the
    // wrong counter and the second would keep this showing from ending.
    _entries = 0;
    _ending = false;

    qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::Full, true);
    // The header starts at zero scale because Init's timeline grows it to 1 in 0.3 s.
    if (engine::Transform* header = HeaderTransform())
        header->SetLocalScale(engine::Vector3::Zero());
    for (const auto& counter : {scoreContainer, tokensContainer, entriesContainer})
        if (counter)
            counter->ScaleContainer(0, 0, 0);
    for (const auto& counter : {tokensContainer, entriesContainer})
        if (counter)
        {
            // Undoes the shift that AnimatePrizeEntries gives the entries counter when no tokens
            // were awarded.
            counter->MoveContainerToOriginalPos(0.5f, engine::Ease::Linear);
            counter->SetText(0, 0, 0, false);
        }
    for (const auto& scalable : {chestScalableObject, progressBarScalableObject})
        if (scalable)
            scalable->GetTransform().SetLocalScale(engine::Vector3::Zero());
    if (engine::ui::Image* bg = chestBg.Get())
        bg->SetAlpha(0);
    if (GameObjects::LevelEndAvatar* mascot = avatar.Get())
        mascot->MoveAvatarToOriginalLocalPos(0);
}

// Starts a showing. The reset must come first, since it stops the old timelines and puts the
// widgets in their starting state before the screen becomes visible. The award is added to the
// balance on each call, so Init should run once per finished level.
void LevelGameEnd::Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation)
{
    ResetEndGame();
    _score = GameEndInfo::Score;
    _entriesStartPoint = qor::Qor::GetPrizeFooterTicketIcon();
    // Subscribed before the timeline is built, so the listener is in place when the submission
    // goes out at 2 s.
    qor::Qor::PrizeEntriesPosted += engine::Bind(this, &LevelGameEnd::AnimatePrizeEntries);

    BaseAnimationSequence::Init(std::move(endOfSequence), std::move(addAnimation), std::move(removeAnimation));
    ToggleScreen(1, true);
    SetHeaderCopy(GreatJobCopy);

    // The callbacks fire later, when the screen may be gone. They hold a handle and test it
    // instead of using a bare this pointer.
    engine::Handle<LevelGameEnd> self(this);
    _timeline = engine::Tweens::CreateSequence();
    _timeline.InsertCallback(0, [self] {
        if (self)
            self->PlaySoundEffect(Sounds::WellDone);
    });
    if (engine::Transform* header = HeaderTransform())
        _timeline.Insert(0, engine::Tweens::Scale(*header, 1.0f, 0.3f));
    const std::int32_t score = _score;
    _timeline.InsertCallback(0.25f, [self, score] {
        if (!self)
            return;
        self->PlaySoundEffect(Sounds::AnimateItems);
        qor::Qor::SpeakText(ScoreText(score));
    });
    if (GameObjects::DynamicNumberContainer* counter = scoreContainer.Get())
        _timeline.Insert(0.5f, counter->PopContainerWithScore(0, static_cast<float>(_score)));
    // This timeline does not end the screen. What follows depends on PrizeEntriesPosted and then
    // DailyPrizeSubmissionComplete.
    _timeline.InsertCallback(2.0f, [] { qor::Qor::SubmitDailyPrize(Ftux::AppPrizeFtux::StoredFinished()); });

    // Insert takes an absolute time, so the token steps below play before the 2 s submission
    // although they are added after it: the counter pops in at 1.25 s, icons fly at 1.5 s and the
    // count-up starts at 1.75 s.
    const std::int32_t tokens = GameEndData::TokensAwarded;
    if (tokens > 0)
    {
        _timeline.InsertCallback(0.75f, [self] {
            if (self)
                self->PlaySoundEffect(Sounds::CheckMark);
        });
        if (GameObjects::DynamicNumberContainer* counter = tokensContainer.Get())
            _timeline.Insert(1.25f, counter->PopContainer(0.25f, engine::Ease::OutBack));
        _timeline.InsertCallback(1.5f, [self] {
            if (!self)
                return;
            self->PlaySoundEffect(Sounds::AnimateItems);
            self->AnimateItemIcons(true);
        });
        _timeline.InsertCallback(1.75f, [tokens] { qor::Qor::SpeakText(TokensText(tokens)); });
        if (GameObjects::DynamicNumberContainer* counter = tokensContainer.Get())
            _timeline.Insert(1.75f, counter->SetText(0, static_cast<float>(tokens), 1, true));
    }
    _timeline.SetTarget(this);

    // Raised at once and not from the timeline, so the balance is right even if the animation is
    // cut short. A balance of 120 with 30 awarded becomes 150 here.
    GameEndInfo::TokensBalance += tokens;
}

// Stores the count even when it is 0, as the chest stage reads it later. The entries animation is
// built only for a positive count, but the chest stage is subscribed in both cases.
void LevelGameEnd::AnimatePrizeEntries(std::int32_t entries, std::int32_t totalEntries)
{
    _entries = entries;
    if (entries > 0)
    {
        GameObjects::DynamicNumberContainer* counter = entriesContainer.Get();
        if (counter)
        {
            if (GameEndData::TokensAwarded <= 0)
                counter->AdjustContainerPosition(0, EntriesUpperOffset, 0, engine::Ease::Linear);
            counter->SetInitialText(0);
            // Without a configuration the counter keeps the title it already has.
            if (const auto& config = qor::Uninav::ConfigResponse)
            {
                const std::string title = EntriesTitle(config->featured_prize);
                if (!title.empty())
                    counter->SetTitle(title);
            }
        }
        engine::Handle<LevelGameEnd> self(this);
        // Entries may be posted more than once. Stopping the old sequence before the handle is
        // overwritten keeps two count-ups from driving the same counter.
        _entriesTimeline.Kill();
        _entriesTimeline = engine::Tweens::CreateSequence();
        _entriesTimeline.InsertCallback(0, [self] {
            if (self)
                self->PlaySoundEffect(Sounds::CheckMark);
        });
        if (counter)
            _entriesTimeline.Insert(0.25f, counter->PopContainer(0.25f, engine::Ease::OutBack));
        _entriesTimeline.InsertCallback(0.5f, [self] {
            if (!self)
                return;
            self->PlaySoundEffect(Sounds::AnimateItems);
            self->AnimateItemIcons(false);
        });
        // totalEntries already includes the new ones, so the start value is found by subtraction:
        // 5 new entries with a total of 25 count from 20 to 25.
        if (counter)
            _entriesTimeline.Insert(0.5f, counter->SetText(static_cast<float>(totalEntries - entries),
                                                           static_cast<float>(totalEntries), 1, true));
        _entriesTimeline.InsertCallback(0.75f, [entries] { qor::Qor::SpeakText(EntriesText(entries)); });
        _entriesTimeline.SetTarget(this);
    }
    // Once per showing, however often the entries are posted.
    qor::Qor::DailyPrizeSubmissionComplete -= engine::Bind(this, &LevelGameEnd::AnimateChestProgress);
    // Kept outside the test for positive entries: a play that earned none still needs the chest
    // progress, which is what leads to the end of the screen.
    qor::Qor::DailyPrizeSubmissionComplete += engine::Bind(this, &LevelGameEnd::AnimateChestProgress);
}

void LevelGameEnd::PauseChestTimeline()
{
    // The call that ends the screen is the last step of this timeline, so pausing also holds back
    // the ending while a panel is open.
    _chestTimeline.Pause();
}

void LevelGameEnd::ResumeChestTimeline()
{
    _chestTimeline.Play();
}

// Builds the whole chest stage in one go from the values of this moment, then lets it run to
// GoToNextLevel. It unsubscribes itself first, so a repeated completion report cannot restart the
// stage.
void LevelGameEnd::AnimateChestProgress()
{
    qor::Qor::DailyPrizeSubmissionComplete -= engine::Bind(this, &LevelGameEnd::AnimateChestProgress);
    _chestTimeline.Kill();
    _chestTimeline = engine::Tweens::CreateSequence();
    // Removed before being added, so that running this stage again does not leave double bindings.
    qor::Qor::DailyPrizeSwivelOpened -= engine::Bind(this, &LevelGameEnd::PauseChestTimeline);
    qor::Qor::DailyPrizeSwivelClosed -= engine::Bind(this, &LevelGameEnd::ResumeChestTimeline);
    qor::Qor::DailyPrizeSwivelOpened += engine::Bind(this, &LevelGameEnd::PauseChestTimeline);
    qor::Qor::DailyPrizeSwivelClosed += engine::Bind(this, &LevelGameEnd::ResumeChestTimeline);

    // The earned count already includes the play just finished, so label and bar start one play
    // back. With 3 earned of 5 needed they show "2 / 5" and 0.2, then at 4 s change to "3 / 5" and
    // move towards 0.3, while left is 2. Once left is 0 or less, the unlock sound replaces the
    // progress sound.
    const std::int32_t earned = GameEndData::ChestPlaysEarned;
    const std::int32_t needed = GameEndData::ChestPlaysNeeded;
    const std::int32_t left = needed - earned;
    engine::Transform* header = HeaderTransform();
    // Taken before the shake is scheduled, so the move at 2.5 s can bring the header back to
    // exactly this place.
    const engine::Vector3 headerPosition = header ? header->LocalPosition() : engine::Vector3::Zero();
    const Sounds barSound = left <= 0 ? Sounds::Unlock : Sounds::LevelProgressBar;

    if (engine::text::Label* label = levelProgress.Get())
        label->SetText(std::to_string(earned - 1) + " / " + std::to_string(needed));
    if (engine::ui::Image* fill = progressFill.Get())
        fill->SetAlpha(0);
    if (engine::ui::Slider* bar = progressBar.Get())
        bar->SetValue(BarValue(earned - 1));
    GameObjects::LevelEndAvatar* mascot = avatar.Get();
    if (mascot)
    {
        mascot->FadeOut(0, 0.5f);
        mascot->RandomizeSprite();
    }

    engine::Handle<LevelGameEnd> self(this);
    engine::Sequence& timeline = _chestTimeline;
    // The tutorial needs three things: not yet stored as finished, a template in the layout, and
    // an initialized daily prize. If only the last is missing, the branch below stores it as
    // finished.
    const bool showTutorial = !Ftux::AppPrizeFtux::StoredFinished() && appPrizeFtux && qor::DailyPrize::IsInitialized;
    if (showTutorial)
        timeline.InsertCallback(0, [self] {
            if (!self)
                return;
            self->StartAppPrizeFtux();
            qor::Qor::PopPartialPrizeUi();
        });
    else if (appPrizeFtux && !Ftux::AppPrizeFtux::StoredFinished())
        Ftux::AppPrizeFtux::StoreFinished(); // never shown here, never offered again

    // The tokens and entries counters take part only if their award was above 0, the same
    // condition under which they were popped in earlier.
    const bool tokensShown = GameEndData::TokensAwarded > 0;
    const bool entriesShown = _entries > 0;
    timeline.InsertCallback(1.0f, [self] {
        if (self)
            self->PlaySoundEffect(Sounds::GamesCounter);
    });
    if (scoreContainer)
        timeline.Insert(1.0f, scoreContainer->ScaleContainer(1, 0, 0.5f));
    if (tokensShown && tokensContainer)
        timeline.Insert(1.0f, tokensContainer->ScaleContainer(1, 0, 0.5f));
    if (entriesShown && entriesContainer)
        timeline.Insert(1.0f, entriesContainer->ScaleContainer(1, 0, 0.5f));
    timeline.InsertCallback(1.75f, [self] {
        if (self)
            self->PlaySoundEffect(Sounds::WellDone);
    });
    if (header)
    {
        // Shakes from 2.0 to 2.5 s; the copy changes at 2.1 s, while the header is still in
        // motion.
        timeline.Insert(2.0f, engine::Tweens::ShakePosition(*header, 0.5f, engine::Vector3{1000, 0, 0}, 10, 90, true)
                                  .SetEase(engine::Ease::Linear));
        timeline.Insert(2.5f, engine::Tweens::LocalMove(*header, headerPosition, 0.2f));
    }
    timeline.InsertCallback(2.1f, [self] {
        if (self)
            self->SetHeaderCopy(WellDoneCopy);
    });
    timeline.InsertCallback(2.5f, [self] {
        if (self && self->chestScalableObject)
            self->chestScalableObject->ScaleWithResolution(0.5f, 1);
    });
    if (engine::ui::Image* fill = progressFill.Get())
        timeline.Insert(2.75f, engine::ui::UiTweens::Fade(*fill, 1, 0.1f));
    timeline.InsertCallback(3.0f, [self] {
        if (self && self->progressBarScalableObject)
            self->progressBarScalableObject->ScaleWithResolution(0.5f, 1);
    });
    if (engine::ui::Image* bg = chestBg.Get())
        timeline.Insert(3.0f, engine::ui::UiTweens::Fade(*bg, 1, 2.0f));
    timeline.InsertCallback(3.25f, [self, barSound] {
        if (self)
            self->PlaySoundEffect(barSound);
    });
    if (mascot)
    {
        // The target position is read now, while the timeline is being built; moving the target
        // later does not change the flight.
        if (engine::ui::RectTransform* target = avatarTarget.Get())
            timeline.Insert(3.5f, mascot->MoveAvatar(target->Position(), 0.5f));
        timeline.Insert(3.65f, mascot->FadeIn(1, 0.5f));
    }
    // Blanks the fill just before 4 s so that the flashing below starts from transparent.
    timeline.InsertCallback(3.95f, [self] {
        if (self && self->progressFill)
            self->progressFill->SetAlpha(0);
    });
    // The numbers are captured by value, so label, spoken line and bar agree even if the shared
    // game-end data changes before this step plays.
    timeline.InsertCallback(4.0f, [self, earned, needed, left] {
        if (!self)
            return;
        if (engine::text::Label* label = self->levelProgress.Get())
            label->SetText(std::to_string(earned) + " / " + std::to_string(needed));
        qor::Qor::SpeakText(ChestText(left));
    });
    if (engine::ui::Slider* bar = progressBar.Get())
    {
        engine::Handle<engine::ui::Slider> slider(bar);
        // The slider may disappear while the tween runs, so both getter and setter go through a
        // handle; the getter then falls back to 0.
        timeline.Insert(4.0f, engine::Tweens::To<float>([slider] { return slider ? slider->Value() : 0.0f; },
                                                        [slider](float value) {
                                                            if (slider)
                                                                slider->SetValue(value);
                                                        },
                                                        BarValue(earned), 2.0f)
                                  .SetTarget(bar));
    }
    // Five passes of 0.2 s flash the fill from 4 to 5 s, the first half of the bar's two-second
    // movement. The odd count makes the last pass run forwards, towards the visible value.
    if (engine::ui::Image* fill = progressFill.Get())
        timeline.Insert(4.0f, engine::ui::UiTweens::Fade(*fill, 1, 0.2f)
                                  .SetEase(engine::Ease::Flash)
                                  .SetLoops(5, engine::Tween::LoopType::Yoyo));

    // Append adds after everything inserted so far. With the bar's movement ending at 6 s, the
    // screen closes at 8 s, or at 10 s when the footer animation adds its own 2 s. Pauses push
    // both back.
    if (showTutorial)
    {
        timeline.AppendCallback([] { qor::Qor::PlayFooterAttractAnimation(true, true); });
        timeline.AppendInterval(2.0f);
    }
    timeline.AppendInterval(2.0f);
    timeline.AppendCallback([self] {
        if (self)
            self->GoToNextLevel();
    });
    timeline.SetTarget(this);
}

void LevelGameEnd::StartAppPrizeFtux()
{
    if (!appPrizeFtux)
        return;
    // Falls back to this screen's own object when the layout names no canvas.
    engine::Object* parent = canvas ? &canvas->GetObject() : &GetObject();
    Ftux::AppPrizeFtux* tutorial = appPrizeFtux.Instantiate(parent);
    _appPrizeFtuxObj = tutorial;
    if (!tutorial)
        return;
    // The delayed start follows the tutorial's lifetime, not the screen's. It is also separate
    // from the chest timeline, so pausing that does not hold it back.
    engine::Handle<Ftux::AppPrizeFtux> handle(tutorial);
    engine::Tweens::DelayedCall(0.75f, [handle] {
        if (handle)
            handle->StartFtux();
    }).SetTarget(tutorial);
}

void LevelGameEnd::GoToNextLevel()
{
    PreEndSequence();
}

void LevelGameEnd::PreEndSequence()
{
    if (_ending)
        return; // one end per showing
    // Set before any other work, so the prize-box token is redeemed at most once per showing.
    // ResetEndGame clears it for the next one.
    _ending = true;
    // Drops every handler, also those of other subscribers: the level scene subscribes again
    // whenever a level loads.
    qor::Qor::DailyPrizeSubmissionComplete = nullptr;
    qor::Qor::DailyPrizeSwivelOpened = nullptr;
    qor::Qor::DailyPrizeSwivelClosed = nullptr;
    BaseAnimationSequence::PreEndSequence();
    // With no token there is nothing to redeem, and the screen ends at once.
    if (GameEndInfo::PrizeBoxToken.empty())
    {
        EndSequence();
        return;
    }
    HideDailyPrizeFooterWhenLoading();
    engine::Handle<LevelGameEnd> self(this);
    // From here the ending waits for the reply: EndSequence is called in OnGameReward and not
    // below. If the screen has been destroyed by then, the reply is dropped.
    StartTask(GameReward(
        GameEndInfo::PrizeBoxToken,
        [self](const Responses::GameRewardResponse* response) {
            if (self)
                self->OnGameReward(response);
        },
        true));
}

// Handles the answer to the redemption. A null response stores nothing and leaves the queue alone,
// but the screen still ends, so a failed request cannot hold the player here.
void LevelGameEnd::OnGameReward(const Responses::GameRewardResponse* response)
{
    if (response)
    {
        GameEndInfo::MaxTokens = response->max_tokens;
        // A game end without a prize box record still gets the paid box's contents.
        if (!GameEndInfo::PrizeBoxData)
            GameEndInfo::PrizeBoxData.emplace();
        // The amounts replace what the record held and are not added to it, so the record matches
        // what this response paid out.
        GameEndInfo::PrizeBoxData->entries = response->entries_awarded;
        GameEndInfo::PrizeBoxData->tokens = response->tokens_awarded;
        GameEndInfo::PrizeBoxData->hints = response->hints_awarded;
        GameEndInfo::PrizeBoxData->shuffles = response->shuffles_awarded;
        // The loot is prepared only for a token payout, and its task is started before the chest
        // screen is queued. A box with hints alone still queues the chest, without this
        // preparation.
        if (response->tokens_awarded > 0)
            if (LevelComplete* chest = levelComplete.Get())
                StartTask(chest->UpdateData());
        AddToAnimation(levelComplete.Get());
        if (GameEndInfo::MaxTokens)
            RemoveFromAnimation(rewardedAd.Get());
    }
    // Called last, once the queue changes above have been made.
    EndSequence();
}

// --- icon flights --------------------------------------------------------------------------------------

engine::Sequence LevelGameEnd::CreateItemIcon(int index, bool isToken)
{
    // Tokens fly between two points set in the layout; entries start at the footer's ticket icon,
    // which Init looked up for this showing.
    GameObjects::IconFlight::Route route;
    route.icon = itemIconObject;
    route.start = isToken ? tokenStartPoint.Get() : _entriesStartPoint.Get();
    route.end = isToken ? tokenEndPoint.Get() : entriesEndPoint.Get();
    route.source = isToken ? tokenImage.Get() : entriesImage.Get();
    // The index wraps round the table of horizontal offsets, so an index equal to IconCount uses
    // the first one again. It is expected to be zero or more.
    const auto slot = static_cast<std::size_t>(index) % _itemXValues.size();
    return GameObjects::IconFlight::CreateIcon(route, _itemXValues[slot]);
}

void LevelGameEnd::AnimateItemIcons(bool isToken)
{
    // Each icon gets its own index, and with it its own horizontal offset, while isToken picks one
    // route for the whole group.
    GameObjects::IconFlight::Stagger([this, isToken](int i) { return CreateItemIcon(i, isToken); });
}

} // namespace AnimationSequences
