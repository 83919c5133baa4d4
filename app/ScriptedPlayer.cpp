/*
 * Plays the game the way a person would: it looks at the live scene objects once a frame, decides
 * on a tap or drag, and sends it through the engine's pointer input. A state machine leads from
 * boot through lobby, coaching, level, result and end screens. Gestures wait in a queue that
 * Update empties one input a frame, and no step runs while the queue holds something. Two frame
 * counters drive the timing: one for patience since the last progress, one for the pause since the
 * last action. Watchers for ads, navigation bar and daily prizes run beside the steps and report
 * changes, and the first failure ends the play.
 */
#include "app/ScriptedPlayer.h"

#include "game/data/DataManager.h"
#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/data/LevelInfo.h"
#include "game/level/EarnUtilsPopup.h"
#include "game/level/HintButton.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelController.h"
#include "game/level/UserCoachingController.h"
#include "game/level/UserLetter.h"
#include "game/level/WordGridController.h"
#include "game/lobby/LobbyController.h"
#include "game/lobby/LobbyLevelFeature.h"
#include "game/sequences/BaseAnimationSequence.h"
#include "game/sequences/LevelGameEnd.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/tutorials/AppPrizeFtux.h"
#include "game/tutorials/FtuxDialogue.h"
#include "game/widgets/DynamicNumberContainer.h"

#include "framework/account/UserFlow.h"
#include "framework/ads/AdManager.h"
#include "framework/attribution/QorAppsFlyerManager.h"
#include "framework/core/Qor.h"
#include "framework/core/QorUserService.h"
#include "framework/dailyprize/DailyDoublerController.h"
#include "framework/dailyprize/DailyPrize.h"
#include "framework/dailyprize/DailyRewardsController.h"
#include "framework/dailyprize/PrizeRevealPopupController.h"
#include "framework/dailyprize/ProductController.h"
#include "framework/dailyprize/WelcomeEntriesPopupController.h"
#include "framework/navigation/Uninav.h"
#include "framework/navigation/UninavDropdowns.h"
#include "framework/records/GetAppServicesConfigResponse.h"
#include "framework/records/QorUser.h"

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/LocalAdMediation.h"
#include "engine/sdk/Services.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace App
{
namespace
{

using Controller::LetterContainerController;
using Controller::LevelController;
using Controller::LobbyController;
using Controller::QorFrameworkController;
using Controller::UserCoachingController;
using Controller::VorbalinaScenes;
using PersistentData::GameEndInfo;
using PersistentData::LevelInfo;

std::string Lower(std::string text)
{
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Without a framework host the answer is None, so comparisons with a real scene simply fail during
// early boot and callers need no null check of their own.
VorbalinaScenes CurrentScene()
{
    const QorFrameworkController* host = QorFrameworkController::GetFramework();
    return host ? host->CurrentScene : VorbalinaScenes::None;
}

// The wheel's letters for `word`, each letter of the wheel used once; empty when one is missing.
std::vector<GameObjects::UserLetter*> LettersFor(const LetterContainerController& wheel, const std::string& word)
{
    std::vector<GameObjects::UserLetter*> letters = wheel.Letters();
    std::vector<bool> used(letters.size(), false);
    std::vector<GameObjects::UserLetter*> path;
    for (char c : word)
    {
        const std::string wanted(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        std::size_t slot = 0;
        // Takes the first unused slot with the wanted letter. For "noon" on a wheel n, o, o, n the
        // path is slots 0, 1, 2, 3: without the used marks both o's would land on slot 1, and the
        // drag would cross the same letter twice.
        while (slot < letters.size() && (used[slot] || Lower(letters[slot]->GetValue()) != wanted))
            ++slot;
        if (slot == letters.size())
            return {};
        used[slot] = true;
        path.push_back(letters[slot]);
    }
    return path;
}

// Whether the multiset of `letters` holds every letter of `word`.
bool Spellable(const std::vector<std::string>& letters, const std::string& word)
{
    std::multiset<std::string> left;
    for (const std::string& letter : letters)
        left.insert(Lower(letter));
    for (char c : word)
    {
        auto found = left.find(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))));
        if (found == left.end())
            return false;
        // Erasing by iterator takes out one copy. Erasing by value would drop every equal letter,
        // so "noon" would fail on its second o even with two o's on the wheel.
        left.erase(found);
    }
    return true;
}

// The name loop is the outer one, so priority follows the list and not the order of the buttons in
// the hierarchy: a screen with an interactable decline and an interactable continue button gives
// continue. Null means nothing can be pressed yet, and the caller looks again on a later frame.
engine::ui::Button* ScreenButton(const engine::Object& screen)
{
    // The way on from every end screen: continue (or open the chest) where there is one, else decline
    // the offer.
    for (const char* name : {"Continue Button", "Chest Button", "Decline Button", "No Thanks Button"})
        for (engine::ui::Button* button : screen.GetComponentsInChildren<engine::ui::Button>())
            if (button->GetObject().Name() == name && button->IsInteractable())
                return button;
    return nullptr;
}

} // namespace

// --- reporting and steps -----------------------------------------------------------------------------

void ScriptedPlayer::Say(const std::string& line)
{
    if (Report)
        Report(line);
}

// The first failure wins. Once the outcome has left Playing, later calls neither overwrite the
// reason nor print again, and Update and LateUpdate return at their first check.
void ScriptedPlayer::Fail(const std::string& why)
{
    if (_outcome != Outcome::Playing)
        return;
    _outcome = Outcome::Failed;
    _failure = why;
    Say("player stopped: " + why);
}

// Both counters restart with the step, so the new step gets its full patience, and its pauses
// before a tap are counted from here and not from the last action of the previous step.
void ScriptedPlayer::Enter(Step step)
{
    _step = step;
    _framesInStep = 0;
    _framesSinceAction = 0;
}

// Measures time without progress rather than the length of a step, because the steps set
// _framesInStep back to zero when something moves on, such as a word found or a new end screen.
bool ScriptedPlayer::Waited() const
{
    return _framesInStep > patienceFrames;
}

// --- input -------------------------------------------------------------------------------------------

engine::Vector2 ScriptedPlayer::Middle(const engine::Object& object)
{
    // A UI object is aimed at through the centre of its screen rectangle: x 100 with width 80
    // gives 140. An object without a RectTransform falls back to its position, whose x and y are
    // then used directly as the screen point.
    if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&object.GetTransform()))
    {
        const engine::Rect area = engine::ui::RectTransformUtility::ScreenRect(*rect);
        return {area.x + area.width / 2, area.y + area.height / 2};
    }
    const engine::Vector3 p = object.GetTransform().Position();
    return {p.x, p.y};
}

// Asks the event system what a press at the point would really reach. The hit is often a child,
// such as the label on a button, so the walk goes up the parents until it meets the target. A
// popup lying over the target gives a hit outside that chain and so false, which keeps the player
// from pressing through covers.
bool ScriptedPlayer::Hits(engine::Vector2 point, const engine::Object& target)
{
    const auto& events = engine::ui::EventSystem::Current();
    if (!events.Enabled())
        return false;
    const engine::ui::RaycastResult hit = events.Raycast(point);
    for (const engine::Object* object = hit.object.Get(); object; object = object->Parent())
        if (object == &target)
            return true;
    return false;
}

// Press and lift are separate entries, so they go out on two consecutive frames. Nothing is sent
// from here: the entries wait until Update takes them from the front of the queue.
void ScriptedPlayer::QueueTap(engine::Vector2 point)
{
    _inputs.push_back([point] { engine::ui::Input::PointerDown(0, point); });
    _inputs.push_back([point] { engine::ui::Input::PointerUp(0, point); });
}

// True means the tap was queued, not that the click has had an effect. Callers must watch for the
// effect themselves and may tap again after a pause, which is counted from the reset made here.
bool ScriptedPlayer::TapIfHit(const engine::Object& target)
{
    const engine::Vector2 point = Middle(target);
    if (!Hits(point, target))
        return false;
    QueueTap(point);
    _framesSinceAction = 0;
    return true;
}

// Turns a word into one press, a move for each further letter and a lift. A four-letter word makes
// 1 + 3 + 1 = 5 inputs and so takes five frames to deliver. On false nothing has been queued, so
// the caller can simply try again on a later frame.
bool ScriptedPlayer::QueueDrag(LetterContainerController& wheel, const std::string& word)
{
    const std::vector<GameObjects::UserLetter*> path = LettersFor(wheel, word);
    if (path.empty())
        return false;
    std::vector<engine::Vector2> points;
    for (GameObjects::UserLetter* letter : path)
    {
        // The letter's frame is the preferred target, and the letter's own transform serves when
        // it has none.
        const engine::Vector3 p = letter->frame ? letter->frame->Position() : letter->GetTransform().Position();
        points.push_back({p.x, p.y});
    }
    // Checking the first point before queueing anything keeps a covered wheel from receiving half
    // a gesture. The later points are not tested.
    if (!Hits(points.front(), path.front()->GetObject()))
        return false;
    _inputs.push_back([p = points.front()] { engine::ui::Input::PointerDown(0, p); });
    for (std::size_t i = 1; i < points.size(); ++i)
        _inputs.push_back([p = points[i]] { engine::ui::Input::PointerMove(0, p); });
    _inputs.push_back([p = points.back()] { engine::ui::Input::PointerUp(0, p); });
    _framesSinceAction = 0;
    return true;
}

// A drag needs letters on the wheel, an enabled board that is not shuffling, and no selection
// under way. Starting while letters are still active would mix the new word with the old one.
bool ScriptedPlayer::WheelReady(const LetterContainerController& wheel) const
{
    return wheel.LetterCount() > 0 && !wheel.BoardDisabled() && !wheel.BoardShuffling() &&
           wheel.ActiveLetters().empty();
}

// --- the frame -----------------------------------------------------------------------------------------

void ScriptedPlayer::Update()
{
    if (_outcome != Outcome::Playing)
        return;
    // The counters and the ad watcher run before the input queue is looked at, so time passes and
    // ad events are noticed even on frames spent delivering a drag.
    ++_framesInStep;
    ++_framesSinceAction;
    WatchAds();
    // One press, move or lift a frame: the engine delivers them in the next frame's input pass.
    if (!_inputs.empty())
    {
        // The entry is taken out of the queue before it runs, and the return after it keeps the
        // watchers and steps from judging the screen in the middle of a gesture.
        std::function<void()> input = std::move(_inputs.front());
        _inputs.pop_front();
        input();
        return;
    }
    WatchBar();
    WatchDailyRewards();
    if (!_inputs.empty())
        return; // the welcome popup is being claimed
    // An open prize reveal lies over whatever the step wants to press, so the step waits until it
    // closes. The step's patience keeps counting meanwhile.
    if (PlayPrizeReveal())
        return;
    switch (_step)
    {
    case Step::Boot: WatchBoot(); break;
    case Step::Lobby: PlayLobby(); break;
    case Step::Coaching: PlayCoaching(); break;
    case Step::CoachingSteps: PlayCoachingSteps(); break;
    case Step::Level: PlayLevel(); break;
    case Step::Result: WatchResult(); break;
    case Step::EndScreens: PlayEndScreens(); break;
    case Step::LeaveLevel: LeaveLevel(); break;
    case Step::SpeedRoundTile: TapSpeedRoundTile(); break;
    case Step::SpeedRoundStart: WatchSpeedRoundStart(); break;
    case Step::SpeedRound: PlaySpeedRound(); break;
    case Step::SpeedRoundResult: WatchSpeedRoundResult(); break;
    case Step::SpeedRoundEndScreens: PlaySpeedRoundEndScreens(); break;
    case Step::Done: break;
    }
}

void ScriptedPlayer::WatchBar()
{
    const qor::Uninav* bar = qor::Uninav::Instance;
    if (!bar)
        return;
    // Reported once, after the bar has loaded its interface at least once, because the layout and
    // the balance mean nothing earlier. A missing user is printed as 0 tokens.
    if (!_barSeen && bar->InterfaceLoads() > 0)
    {
        const auto user = qor::QorUserService::User;
        Say(std::string("navigation bar: ") + (bar->ShowsRegisteredLayout() ? "logged-in" : "logged-out") +
            " layout, " + std::to_string(user ? user->TokenBalance : 0) + " tokens, configuration " +
            (qor::Uninav::ConfigResponse ? "loaded" : "missing"));
        _barSeen = true;
    }
    // The welcome-tokens panel, which only the automatic dropdowns open.
    const bool welcomeOpen = bar->welcomeTokensDropdown && bar->CurrentDropdown() == bar->welcomeTokensDropdown.Get();
    // Comparing with the last frame's state makes this a report of changes: one line when the
    // panel opens and one when it closes, rather than a line every frame.
    if (welcomeOpen != _welcomeOpen)
        Say(std::string("navigation bar: welcome tokens dropdown ") + (welcomeOpen ? "open" : "closed"));
    _welcomeOpen = welcomeOpen;
}

void ScriptedPlayer::WatchDailyRewards()
{
    const bool due = qor::WelcomeEntriesPopupController::IsEligible();
    // Speaks on the fall from due to not due, so a user who was not eligible at any time in the
    // run gets no line. _rewardsDue is also read by PlayLobby, which holds back the level tile
    // while rewards are outstanding.
    if (_rewardsDue && !due)
        Say("daily prize: today's rewards finished");
    _rewardsDue = due;

    const qor::WelcomeEntriesPopupController* popup = qor::WelcomeEntriesPopupController::Instance;
    const engine::ui::CanvasGroup* group = popup ? popup->canvasGroup.Get() : nullptr;
    // Alpha above 0.99 together with blocked raycasts means the fade-in is over and the popup
    // takes input. The flag is cleared once the popup is no longer open, so a second opening is
    // reported again.
    const bool open = group && group->Alpha() > 0.99f && group->BlocksRaycasts();
    if (open && !_welcomeShown)
    {
        _welcomeShown = true;
        Say("daily prize: welcome entries popup: " +
            (popup->entriesLabel ? popup->entriesLabel->Text() : std::string("(no entries)")));
    }
    else if (!open)
        _welcomeShown = false;
    const engine::ui::Button* claim = popup ? popup->claimBtn.Get() : nullptr;
    // One tap, then a moment for the click to land before another.
    if (open && claim && claim->IsInteractable() && _framesSinceAction > 30 && TapIfHit(claim->GetObject()))
        Say("daily prize: welcome entries claimed");

    const qor::DailyRewardsController* streak =
        qor::DailyPrize::Instance ? qor::DailyPrize::Instance->dailyRewardsController.Get() : nullptr;
    const engine::ui::CanvasGroup* streakGroup = streak ? streak->canvasGroup.Get() : nullptr;
    // The streak panel is reported on the frame it becomes opaque, and is not tapped here.
    const bool streakOpen = streakGroup && streakGroup->Alpha() > 0.99f;
    if (streakOpen && !_streakShown)
    {
        const auto& status = qor::WelcomeEntriesPopupController::DailyRewardResponse;
        const int day = status && status->visits ? status->visits->consecutive : 0;
        const auto& tiles = streak->Rewards();
        std::string days;
        // The first and last tiles give the range shown, such as "tiles 1 to 7" when those are
        // their labels. With no tiles, or an empty handle at either end, the range is left out of
        // the line.
        if (!tiles.empty() && tiles.front() && tiles.back())
            days = ", tiles " + tiles.front()->dayLabel->Text() + " to " + tiles.back()->dayLabel->Text();
        Say("daily prize: daily rewards streak: day " + std::to_string(day) + days + ", " +
            std::to_string(streak->RewardedAmount()) + " entries");
    }
    _streakShown = streakOpen;
}

// Returns true for as long as the popup is open, even on frames where it taps nothing, and Update
// takes that as the sign to skip the step. The popup's canvas groups decide which of three screens
// is showing, and each screen has its own button to press.
bool ScriptedPlayer::PlayPrizeReveal()
{
    using Popup = qor::Objects::Controllers::DailyPrize::PrizeRevealPopupController;
    const qor::DailyPrize* prize = qor::DailyPrize::Instance;
    Popup* reveal = prize ? prize->prizeRevealPopupController.Get() : nullptr;
    if (!reveal || !reveal->IsOpen())
    {
        if (_revealOpen)
            Say("prize reveal: closed");
        _revealOpen = false;
        _revealScreen.clear();
        return false;
    }
    _revealOpen = true;
    const auto shown = [](const engine::Handle<engine::ui::CanvasGroup>& group) {
        return group && group->Alpha() > 0.99f;
    };
    const auto text = [](const engine::Handle<engine::text::Label>& label) {
        return label ? label->Text() : std::string();
    };
    std::string screen;
    // The order settles overlaps: if the winner screen is opaque while another group still is too,
    // winner counts. During a cross-fade no group may pass 0.99. The name then stays empty and
    // nothing is tapped.
    if (shown(reveal->winnerRevealCanvasGroup))
        screen = "winner";
    else if (shown(reveal->drawingCanvasGroup))
        screen = "drawing";
    else if (shown(reveal->prizeRevealCanvasGroup))
        screen = "gift box";
    if (!screen.empty() && screen != _revealScreen)
    {
        if (screen == "winner")
            Say("prize reveal: " + text(reveal->winnerRevealNameLabel) + " won the " +
                text(reveal->winnerRevealPrizeLabel));
        else if (screen == "drawing")
            Say("prize reveal: the " + text(reveal->drawingPrizeLabel) + " has been drawn");
        else
        {
            const auto* card = reveal->prizeContainer.Get();
            Say("prize reveal: gift box with the " + (card ? text(card->titleLabel) : std::string()));
            // Both flags belong to one gift box. Without the reset a second box in the same run
            // would count as already unwrapped, and the player would wait for its bonus screen
            // without ever opening it.
            _revealUnwrapped = false;
            _revealClaimed = false;
        }
        _revealScreen = screen;
        // Restarting the pause gives every newly shown screen 30 frames before its first tap,
        // however long ago the last action was.
        _framesSinceAction = 0;
    }
    // A moment between taps, as a person reads.
    if (screen.empty() || _framesSinceAction < 30)
        return true;
    const auto tap = [this](const engine::Handle<engine::ui::Button>& button) {
        return button && button->GetObject().ActiveInHierarchy() && TapIfHit(button->GetObject());
    };
    if (screen == "winner")
        tap(reveal->winnerRevealConfirmBtn);
    else if (screen == "drawing")
        tap(reveal->drawingConfirmBtn);
    else if (!_revealUnwrapped)
    {
        // A gift box goes through unwrap, claim and confirm. The unwrapped flag is set when the
        // tap is queued, and the next stage then waits for the bonus group to become opaque.
        if (tap(reveal->prizeRevealUnwrapBtn))
        {
            Say("prize reveal: unwrapped the gift box");
            _revealUnwrapped = true;
        }
    }
    else if (shown(reveal->bonusCanvasGroup))
    {
        // After the claim tap the flag sends later passes on to the confirm button. If the claim
        // button is inactive or covered, tap returns false and confirm is tried in the same frame,
        // so a box that offers nothing to claim can still be closed.
        if (!_revealClaimed && tap(reveal->prizeRevealClaimBtn))
        {
            Say("prize reveal: claimed the bonus entries");
            _revealClaimed = true;
        }
        else if (tap(reveal->prizeRevealConfirmBtn))
            Say("prize reveal: confirmed");
    }
    return true;
}

void ScriptedPlayer::WatchAds()
{
    // The ad groups are reported before the SDK: the second check needs _adGroupsSeen, so the log
    // keeps this order even when both become ready in the same frame.
    if (!_adGroupsSeen && qor::AdManager::Initialized())
    {
        std::string line = "ads: " + std::to_string(qor::AdManager::AdGroups.size()) + " groups built";
        for (const auto& group : qor::AdManager::AdGroups)
            line += " " + group.name;
        Say(line);
        _adGroupsSeen = true;
    }
    if (_adGroupsSeen && !_adSdkSeen && engine::sdk::Services::AdMediation().IsInitialized())
    {
        Say("ads: ad SDK initialised");
        _adSdkSeen = true;
    }
    ObserveAdEvents();
    ObserveAdShows();
}

void ScriptedPlayer::ObserveAdShows()
{
    // Every show the SDK was asked for since the last look (the log drops its oldest half when full).
    const auto& log = engine::sdk::LocalAdMediation::Instance().Calls();
    const int shows = log.Count("Show");
    if (shows < _showsSeen)
        _showsSeen = 0;
    std::vector<const engine::sdk::SdkCall*> fresh;
    // Walks back from the newest call and stops once the unseen shows are collected: with 5 shows
    // in the log and 3 seen, it takes the last two. Inserting at the front puts them back in the
    // order they happened.
    for (auto it = log.Calls().rbegin(); it != log.Calls().rend() && static_cast<int>(fresh.size()) < shows - _showsSeen;
         ++it)
        if (it->name == "Show")
            fresh.insert(fresh.begin(), &*it);
    _showsSeen = shows;
    for (const engine::sdk::SdkCall* call : fresh)
    {
        // The arguments are read as format, unit and placement, and a missing one becomes an empty
        // text instead of an access past the end.
        const std::string format = call->args.size() > 0 ? call->args[0] : "";
        const std::string unit = call->args.size() > 1 ? call->args[1] : "";
        const std::string placement = call->args.size() > 2 ? call->args[2] : "";
        _adEvents.push_back("shown " + format + " " + unit + " " + placement);
        // The lower-case copy is for the printed line. The record in _adEvents keeps the format as
        // the SDK call spelled it.
        std::string kind = format;
        std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::tolower(c); });
        Say("ads: " + kind + " ad played: " + unit + " (" + placement + ")");
    }
}

void ScriptedPlayer::LateUpdate()
{
    // Callers assign the hub's ad events during the frame: observe them before the next answer.
    if (_outcome != Outcome::Playing)
        return;
    ObserveAdEvents();
    // A screen that a tween callback ended this frame may have started the next one, and an ad
    // with it: both are seen now, before the ad's outcome can arrive at the start of the next frame.
    if (_step == Step::EndScreens)
        if (LevelController* level = LevelController::GetScene())
            NoteEndScreen(*level, "end screen");
    ObserveAdShows();
}

void ScriptedPlayer::OnDestroy()
{
    // The hub's events outlive the player.
    qor::Qor::AdCompleteEvent -= engine::Bind(this, &ScriptedPlayer::SawAdComplete);
    qor::Qor::AdFailedEvent -= engine::Bind(this, &ScriptedPlayer::SawAdFailed);
    qor::Qor::MusicMuted -= engine::Bind(this, &ScriptedPlayer::SawMusicMuted);
    qor::Qor::MusicUnMuted -= engine::Bind(this, &ScriptedPlayer::SawMusicUnMuted);
}

void ScriptedPlayer::ObserveAdEvents()
{
    // Removing the handler before adding it leaves one subscription, however many times a frame
    // this runs. It also subscribes the player again after other code has assigned the event and
    // so thrown out its handlers. Adding alone would report one outcome many times, and
    // subscribing once at the start would lose later outcomes.
    auto keep = [](engine::Event<>& event, engine::EventHandler<> handler) {
        event -= handler;
        event += handler;
    };
    keep(qor::Qor::AdCompleteEvent, engine::Bind(this, &ScriptedPlayer::SawAdComplete));
    keep(qor::Qor::AdFailedEvent, engine::Bind(this, &ScriptedPlayer::SawAdFailed));
    keep(qor::Qor::MusicMuted, engine::Bind(this, &ScriptedPlayer::SawMusicMuted));
    keep(qor::Qor::MusicUnMuted, engine::Bind(this, &ScriptedPlayer::SawMusicUnMuted));
}

// The text serves both the record and the printed line. "complete" and "failed" are worded as ad
// outcomes, and the other two words passed in are states of the music.
void ScriptedPlayer::SawAdEvent(const std::string& what)
{
    _adEvents.push_back(what);
    if (what == "complete" || what == "failed")
        Say("ads: outcome: ad " + what);
    else
        Say("ads: music " + what);
}

// The events carry no arguments, so each has a method of its own to say which one fired. Being
// named methods, they can be bound again later to the same target, which the removals in
// ObserveAdEvents and OnDestroy depend on.
void ScriptedPlayer::SawAdComplete() { SawAdEvent("complete"); }
void ScriptedPlayer::SawAdFailed() { SawAdEvent("failed"); }
void ScriptedPlayer::SawMusicMuted() { SawAdEvent("muted"); }
void ScriptedPlayer::SawMusicUnMuted() { SawAdEvent("unmuted"); }

// Reports the milestones of the start once each, guarded by their own flags, and then waits for
// the lobby. The milestones do not hold the boot up: a ready lobby moves the player on even if one
// of them was not seen.
void ScriptedPlayer::WatchBoot()
{
    auto& runtime = engine::Runtime::Current();
    if (!_scenesSeen)
    {
        const auto& names = Controller::LoaderController::SceneNames();
        const bool all = std::all_of(names.begin(), names.end(),
                                     [&runtime](const std::string& name) { return runtime.GetScene(name) != nullptr; });
        if (all)
        {
            std::string line = "boot: scenes loaded:";
            for (const std::string& name : names)
                line += " " + name;
            Say(line);
            _scenesSeen = true;
        }
    }
    const QorFrameworkController* host = QorFrameworkController::GetFramework();
    if (!_hostSeen && host && host->ConversionDataLoaded())
    {
        Say("boot: framework host up, conversion-data wait over");
        if (const auto* attribution = qor::QorAppsFlyerManager::Instance;
            attribution && !attribution->LastOutcome().empty())
            Say("boot: attribution: " + attribution->LastOutcome());
        _hostSeen = true;
    }
    const LobbyController* lobby = LobbyController::GetScene();
    const bool lobbyReady = CurrentScene() == VorbalinaScenes::Lobby && lobby && lobby->DataLoaded();
    // Checked before leaving the boot step, because PlanWords takes its words from this same
    // entry. Failing here names the level at once, where otherwise the lobby would be played
    // towards a game that cannot be planned.
    if (lobbyReady && !LevelInfo::Puzzles.contains(LevelInfo::CurrentUserPuzzle))
    {
        Fail("lobby: no puzzle of level " + std::to_string(LevelInfo::CurrentLevel) + " can be played");
        return;
    }
    if (lobbyReady)
    {
        // The account flow's steps are done once the host has routed: the user is the one of the run.
        if (!_userSeen && qor::UserFlow::UserRetrieved && qor::QorUserService::User)
        {
            const auto& user = *qor::QorUserService::User;
            Say("boot: user " + (user.FirstName.empty() ? std::string("(no name)") : user.FirstName) +
                ", registration " + std::string(engine::EnumName(user.RegLevel)));
            _userSeen = true;
        }
        _level = LevelInfo::CurrentLevel;
        _puzzle = LevelInfo::CurrentUserPuzzle;
        Say("lobby: level " + std::to_string(_level) + ", puzzle " + std::to_string(_puzzle) + " of " +
            std::to_string(LevelInfo::Puzzles.size()));
        Enter(Step::Lobby);
        return;
    }
    if (Waited())
        Fail("the lobby did not come up");
}

// Where the player has arrived is checked first, then patience, then whether the tile may be
// tapped, so a scene that comes up on the last patient frame still counts. Pending welcome entries
// hold the tile back for at most 600 frames, ten seconds at 60 a second.
void ScriptedPlayer::PlayLobby()
{
    const LobbyController* lobby = LobbyController::GetScene();
    if (CurrentScene() == VorbalinaScenes::Coaching)
    {
        Say("coaching board: first run");
        Enter(Step::Coaching);
        return;
    }
    if (CurrentScene() == VorbalinaScenes::LevelGame)
    {
        Say("level game: level " + std::to_string(LevelInfo::CurrentLevel) + ", puzzle " +
            std::to_string(LevelInfo::CurrentUserPuzzle));
        // The plan must be built before the level step starts, since PlayLevel treats an empty
        // plan as missing level data and fails.
        PlanWords();
        Enter(Step::Level);
        return;
    }
    if (Waited())
    {
        Fail("the level tile did not lead to a game");
        return;
    }
    if (!lobby || !lobby->levelFeature || !lobby->levelFeature->levelFeaturePlayBtn)
        return;
    // On a first run the tile's button starts the home tutorial's coaching once the tutorial is up.
    const bool firstRun = !Utils::DataManager::GetPersistentData().homeFtuxFinished;
    if (firstRun && !lobby->HomeFtuxObj())
        return;
    // The day's welcome entries come first: the lobby offers them a moment after it is up.
    if (!firstRun && _rewardsDue && qor::DailyPrize::IsInitialized && _framesInStep < 600)
        return;
    // A returning player's lobby may first reveal the last drawing (the prize button stops taking taps
    // from the moment it is asked for): the player waits for it to come and go.
    if (!firstRun && qor::DailyPrize::Instance && !qor::DailyPrize::Instance->FooterInteractable())
        return;
    // A tap that changed nothing (a fade still running) is tried again after a while.
    if (_tileTapped && _framesSinceAction < 90)
        return;
    if (TapIfHit(lobby->levelFeature->levelFeaturePlayBtn->GetObject()))
    {
        // Repeated taps are silent: the line is printed for the first one, and _tileTapped then
        // switches on the 90-frame wait between tries.
        if (!_tileTapped)
            Say(std::string("lobby: tapped the level tile") + (firstRun ? " (home tutorial up)" : ""));
        _tileTapped = true;
    }
}

void ScriptedPlayer::PlayCoaching()
{
    UserCoachingController* board = UserCoachingController::GetScene();
    if (!board)
    {
        Fail("no coaching board");
        return;
    }
    Controller::WordGridController* grid = board->wordGrid.Get();
    // The grid is asked only once the board has word data, so a board that is still being set up
    // cannot pass for a finished one.
    if (grid && !board->WordData().empty() && grid->CheckGridStatus())
    {
        Say("coaching board: both words spelled");
        Enter(Step::CoachingSteps);
        return;
    }
    if (Waited())
    {
        Fail("the coaching board's words were not taken");
        return;
    }
    LetterContainerController* wheel = board->Wheel();
    // The board sets the word to spell, so an empty target means it is not asking for one yet. The
    // 20 frames count from when the last drag was queued, which leaves the board time to judge it.
    if (!wheel || !WheelReady(*wheel) || board->TargetWord().empty() || _framesSinceAction < 20)
        return;
    const std::string word = board->TargetWord();
    if (QueueDrag(*wheel, word))
        Say("coaching board: spelled " + word);
}

void ScriptedPlayer::PlayCoachingSteps()
{
    UserCoachingController* board = UserCoachingController::GetScene();
    if (!board)
        return;
    if (board->HandedOver())
    {
        Say("coaching board: finished");
        // Cleared because the way on may lead back to the lobby, where the tile has to be tapped,
        // and reported, as if for the first time.
        _tileTapped = false;
        Enter(Step::Lobby); // the host routes to the level (or back to the lobby)
        return;
    }
    if (Waited())
    {
        Fail("the coaching board's steps did not end");
        return;
    }
    // A tap anywhere moves the bubble on: on its blocker, in a corner clear of the lifted buttons.
    Ftux::FtuxDialogue* dialogue = board->ftuxDialogue.Get();
    if (!dialogue || !dialogue->blockerImage || _framesSinceAction < 30)
        return;
    const engine::Object& blocker = dialogue->blockerImage->GetObject();
    const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&blocker.GetTransform());
    if (!rect)
        return;
    const engine::Rect area = engine::ui::RectTransformUtility::ScreenRect(*rect);
    const engine::Vector2 corner{area.x + 60, area.y + 60};
    // The corner lies 60 units in from the blocker's origin on both axes. If something else covers
    // that spot the tap is put off to a later frame, so it cannot press a button by accident.
    if (!Hits(corner, blocker))
        return;
    QueueTap(corner);
    _framesSinceAction = 0;
}

// Gives a word the wheel can spell but the game should reject. Fewer than three letters, or six
// orders that are all known words, give an empty result, and the plan then goes without a wrong
// word.
std::string ScriptedPlayer::WrongWord(const std::vector<std::string>& wheelLetters, const std::set<std::string>& known)
{
    // Three of the wheel's letters in an order that is not a known word.
    if (wheelLetters.size() < 3)
        return {};
    std::vector<std::string> letters(wheelLetters.begin(), wheelLetters.begin() + 3);
    // next_permutation visits every order only when it starts from the sorted one. For t, a, c
    // with "act" known, the first order "act" is skipped and "atc" is returned.
    std::sort(letters.begin(), letters.end());
    do
    {
        const std::string word = Lower(letters[0] + letters[1] + letters[2]);
        if (!known.count(word))
            return word;
    } while (std::next_permutation(letters.begin(), letters.end()));
    return {};
}

// Builds the attempts in the order wrong word, one bonus word, theme words. The theme words come
// last because finding them completes the puzzle, after which the wheel would no longer take the
// other two. An unknown puzzle leaves the plan empty.
void ScriptedPlayer::PlanWords()
{
    _plan.clear();
    _next = 0;
    _tries = 0;
    const auto found = LevelInfo::Puzzles.find(LevelInfo::CurrentUserPuzzle);
    if (found == LevelInfo::Puzzles.end())
        return;
    const Objects::PuzzleContent& puzzle = found->second.content;
    // Theme and bonus words both go in, in lower case, so the wrong word cannot turn out to be one
    // the puzzle accepts.
    std::set<std::string> known;
    for (const auto& theme : puzzle.theme_words)
        known.insert(Lower(theme.word));
    for (const auto& bonus : puzzle.bonus_words)
        known.insert(Lower(bonus));

    const std::string wrong = WrongWord(puzzle.letters, known);
    if (!wrong.empty())
        _plan.push_back({wrong, Attempt::Kind::Wrong});
    // One bonus word is enough to exercise the counter, so the loop stops at the first that the
    // wheel's letters can spell. Unspellable ones are passed over, because QueueDrag would refuse
    // them until patience ran out.
    for (const auto& bonus : puzzle.bonus_words)
        if (Spellable(puzzle.letters, bonus))
        {
            _plan.push_back({Lower(bonus), Attempt::Kind::Bonus});
            break;
        }
    for (const auto& theme : puzzle.theme_words)
        _plan.push_back({Lower(theme.word), Attempt::Kind::Theme});
}

// Decides from the game's own state whether the last drag had its effect, with a different sign
// for each kind: the word filled in on the grid, a longer list of bonus words, or the wheel's
// rejection text.
bool ScriptedPlayer::AttemptLanded(const Attempt& attempt) const
{
    const LevelController* level = LevelController::GetScene();
    if (!level)
        return false;
    switch (attempt.kind)
    {
    case Attempt::Kind::Theme:
        return level->wordGrid && level->wordGrid->CheckWordStatus(attempt.word);
    case Attempt::Kind::Bonus:
        // Compared with the count taken just before the drag, so bonus words found earlier do not
        // pass for this one: with 2 before, it takes 3 to land.
        return static_cast<int>(level->BonusWordsFound().size()) > _bonusCountBefore;
    case Attempt::Kind::Wrong:
    {
        // The wheel says so above the letters.
        const LetterContainerController* wheel = level->GetLetterContainer();
        return wheel && wheel->wordDisplayHeader && wheel->wordDisplayHeader->Text() == "Word Not Found";
    }
    }
    return false;
}

// Alternates between two states. While _dragging is set it watches for the effect of the word at
// _next; otherwise it clears what stands in the way, such as the splash or the hint offer, and
// queues the next word once the wheel is ready.
void ScriptedPlayer::PlayLevel()
{
    LevelController* level = LevelController::GetScene();
    if (!level)
    {
        Fail("no level game");
        return;
    }
    if (_plan.empty())
    {
        Fail("the level data holds no puzzle " + std::to_string(LevelInfo::CurrentUserPuzzle));
        return;
    }
    if (_dragging)
    {
        const Attempt& attempt = _plan[_next];
        if (AttemptLanded(attempt))
        {
            const char* what = attempt.kind == Attempt::Kind::Theme   ? "theme word found"
                               : attempt.kind == Attempt::Kind::Bonus ? "bonus word counted"
                                                                      : "Word Not Found";
            Say("level game: dragged " + attempt.word + ": " + what);
            _wordsTried.push_back(attempt.word);
            _dragging = false;
            _tries = 0;
            ++_next;
            // Every word found renews the patience, so a long puzzle is not failed for its total
            // length, just for a word that gets stuck.
            _framesInStep = 0;
            if (_next == _plan.size())
            {
                Say("level game: every theme word found");
                Enter(Step::Result);
            }
            return;
        }
        // 240 frames, four seconds at 60 a second, are allowed for the drag to be delivered and
        // the game to react.
        if (_framesSinceAction < 240)
            return;
        // Nothing came of it (the wheel was not taking input yet): drag again.
        _dragging = false;
        // The counter rises after each fruitless drag and fails at 6, so a word gets six drags in
        // all. Below that the code falls through and may drag again in this same frame if the
        // wheel is ready.
        if (++_tries > 5)
        {
            Fail("the word " + attempt.word + " was not taken");
            return;
        }
    }
    if (Waited())
    {
        Fail("the wheel did not take the word " + _plan[_next].word);
        return;
    }
    // Splash of a new level: its button lets the player in.
    if (level->splashCanvas && level->splashCanvas->BlocksRaycasts() && level->splashButton)
    {
        if (_framesSinceAction > 30)
            TapIfHit(level->splashButton->GetObject());
        return;
    }
    // An offer under way goes on whatever the wheel does meanwhile.
    if (_next == 0 && (_hintOffer == HintOffer::Opened || _hintOffer == HintOffer::Accepted))
    {
        PlayHintOffer(*level);
        return;
    }
    LetterContainerController* wheel = level->GetLetterContainer();
    if (!wheel || !WheelReady(*wheel) || _framesSinceAction < 20)
        return;
    // The offer is tried before the first word alone. It returns false when there is nothing to
    // take, and the drag then follows in the same frame.
    if (_next == 0 && PlayHintOffer(*level))
        return;
    _bonusCountBefore = static_cast<int>(level->BonusWordsFound().size());
    if (QueueDrag(*wheel, _plan[_next].word))
        _dragging = true;
}

// Walks the offer through NotYet, Opened, Accepted and Done. True tells PlayLevel to leave the
// wheel alone this frame, and false lets the words go on. A missing hint button, label or popup
// counts as no offer.
bool ScriptedPlayer::PlayHintOffer(LevelController& level)
{
    GameObjects::HintButton* hint = level.GetHintButton();
    GameObjects::EarnUtilsPopup* popup = hint ? hint->earnHintsPopup : nullptr;
    if (_hintOffer == HintOffer::Done || !hint || !hint->hintBtn || !hint->hintCountLabel || !popup)
        return false;
    const std::string count = hint->hintCountLabel->Text();
    switch (_hintOffer)
    {
    case HintOffer::NotYet:
        // The label's text is the test: "0" means the hints are used up and the button leads to
        // the offer. With any other text the offer is marked Done and not considered again.
        if (count != "0")
        {
            _hintOffer = HintOffer::Done; // hints left: no offer to take
            return false;
        }
        if (TapIfHit(hint->hintBtn->GetObject()))
        {
            Say("level game: no hints left, hint button tapped");
            _hintOffer = HintOffer::Opened;
            _framesInStep = 0;
        }
        // True even when the tap was blocked, so no word is dragged before the offer has been
        // dealt with and the tap is tried again next frame.
        return true;
    case HintOffer::Opened:
        if (Waited())
        {
            Fail("the hint offer did not open");
            return true;
        }
        if (!popup->Showing() || !popup->acceptButton || _framesSinceAction < 30)
            return true;
        if (TapIfHit(popup->acceptButton->GetObject()))
        {
            Say("level game: hint offer accepted");
            _hintOffer = HintOffer::Accepted;
            _framesInStep = 0;
        }
        return true;
    case HintOffer::Accepted:
        // Both signs are needed: hints on the label show the offer has paid, and a closed popup
        // shows the wheel can be reached again. The reset below then gives the wheel its usual
        // 20-frame pause.
        if (count != "0" && !popup->Showing())
        {
            Say("level game: hint offer paid, hints " + count);
            _hintOffer = HintOffer::Done;
            _framesSinceAction = 0;
            return true;
        }
        if (Waited())
            Fail("the hint offer paid nothing");
        return true;
    case HintOffer::Done:
        break;
    }
    return false;
}

void ScriptedPlayer::WatchResult()
{
    LevelController* level = LevelController::GetScene();
    if (!level)
        return;
    // Awards are only worth reporting when the server took the result and answered it.
    using Status = LevelController::ResultStatus;
    const Status status = level->GetResultStatus();
    // These three states are final, so the run fails at once with the exact cause instead of
    // waiting for patience to run out.
    if (status == Status::Failed || status == Status::EmptyAnswer || status == Status::Unreadable)
    {
        Fail(std::string("the result was not posted and answered: ") +
             (status == Status::Failed        ? "the post failed"
              : status == Status::EmptyAnswer ? "the answer was empty"
                                              : "the answer was not a game end"));
        return;
    }
    // An answer alone is not enough: the level must also be done completing and have an end screen
    // running. The awards are read at that point, and PlayEndScreens finds a screen to work on
    // from its first frame.
    if (status == Status::Answered && !level->Completing() && level->CurrentAnimation())
    {
        Say("result posted: code " + level->Payload.code + ", score " + std::to_string(level->Payload.score));
        Say("awards: " + std::to_string(GameEndInfo::TokensAwarded) + " tokens, " +
            std::to_string(GameEndInfo::EntriesAwarded) + " entries; token balance " +
            std::to_string(GameEndInfo::TrueTokenBalance) + "; chest " +
            std::to_string(Objects::GameEndData::ChestPlaysEarned) + " of " +
            std::to_string(Objects::GameEndData::ChestPlaysNeeded));
        Enter(Step::EndScreens);
        return;
    }
    if (Waited())
        Fail(status == Status::Answered ? "the end screens did not come" : "the result was not posted in time");
}

void ScriptedPlayer::PlayEndScreens()
{
    LevelController* level = LevelController::GetScene();
    if (!level)
        return;
    if (PlayEndScreen(*level, "end screen"))
        return;
    // The scene can already be the level game before any end screen has shown, so the list of
    // screens played is what proves that the sequence has been gone through and that this is the
    // next puzzle.
    if (!_screensPlayed.empty() &&
        (CurrentScene() == VorbalinaScenes::LevelGame || CurrentScene() == VorbalinaScenes::Lobby))
    {
        Say("end screens played: " + std::to_string(_screensPlayed.size()) + "; next: level " +
            std::to_string(LevelInfo::CurrentLevel) + ", puzzle " + std::to_string(LevelInfo::CurrentUserPuzzle) +
            (CurrentScene() == VorbalinaScenes::Lobby ? " (lobby)" : ""));
        PuzzleDone();
    }
    else if (Waited())
        Fail(_screensPlayed.empty() ? "the end screens did not come" : "the next puzzle did not come");
}

void ScriptedPlayer::PuzzleDone()
{
    // _speedRound indexes the list of modes still to play. An empty list, as with the puzzle
    // alone, makes the condition false at 0 and finishes the run.
    if (_speedRound < speedRoundModes.size())
    {
        Enter(Step::LeaveLevel);
        return;
    }
    Enter(Step::Done);
    _outcome = Outcome::Finished;
}

AnimationSequences::BaseAnimationSequence* ScriptedPlayer::NoteEndScreen(Controller::BaseGameController& game,
                                                                         const std::string& what)
{
    AnimationSequences::BaseAnimationSequence* screen = game.CurrentAnimation();
    if (!screen)
        return nullptr;
    // Screens are told apart by their address, so the same one is counted and reported once
    // although both LateUpdate and PlayEndScreen come through here. A new screen also clears the
    // result flags and gets its own patience and pause.
    if (screen != _lastScreen)
    {
        _lastScreen = screen;
        _resultEntriesSeen = false;
        _resultChestSeen = false;
        _screensPlayed.push_back(screen->GetObject().Name());
        Say(what + ": " + screen->GetObject().Name());
        _framesInStep = 0;
        _framesSinceAction = 0;
    }
    return screen;
}

// Returns the current screen whether or not it was tapped, and even after failing on it. Null
// means no screen is running, which is when the caller may look for the next scene.
AnimationSequences::BaseAnimationSequence* ScriptedPlayer::PlayEndScreen(Controller::BaseGameController& game,
                                                                         const std::string& what)
{
    AnimationSequences::BaseAnimationSequence* screen = NoteEndScreen(game, what);
    if (!screen)
        return nullptr;
    if (Waited())
    {
        Fail("the " + what + " " + screen->GetObject().Name() + " did not go");
        return screen;
    }
    // The level result is handled apart because tutorials, offers and the prize panel can open on
    // top of it. None of the buttons ScreenButton looks for is pressed there.
    if (auto* result = dynamic_cast<AnimationSequences::LevelGameEnd*>(screen))
    {
        PlayLevelResult(*result);
        return screen;
    }
    // A second at 60 frames a second passes between taps, and a screen not yet showing is left
    // alone.
    if (!screen->IsShowing() || _framesSinceAction < 60)
        return screen;
    if (engine::ui::Button* button = ScreenButton(screen->GetObject()))
        TapIfHit(button->GetObject());
    return screen;
}

void ScriptedPlayer::PlayLevelResult(AnimationSequences::LevelGameEnd& result)
{
    const auto counterText = [](const engine::Handle<GameObjects::DynamicNumberContainer>& counter) {
        const engine::text::Label* label = counter ? counter->label.Get() : nullptr;
        return label && !label->Text().empty() ? label->Text() : std::string("0");
    };
    if (!_resultEntriesSeen && result.Entries() > 0)
    {
        _resultEntriesSeen = true;
        const engine::text::Label* title = result.entriesContainer ? result.entriesContainer->titleFg.Get() : nullptr;
        Say("level result: " + std::to_string(result.Entries()) + " " + (title ? title->Text() : std::string("entries")));
    }
    // The chest progress ends on the plays made and needed.
    const std::string chest =
        std::to_string(Objects::GameEndData::ChestPlaysEarned) + " / " + std::to_string(Objects::GameEndData::ChestPlaysNeeded);
    // The label is compared with the final text, for example "2 / 5" for 2 plays of 5 needed.
    // While it still shows an earlier value the report waits, so the score and token counters
    // beside it are not read at the very start of their run.
    if (!_resultChestSeen && result.levelProgress && result.levelProgress->Text() == chest)
    {
        _resultChestSeen = true;
        Say("level result: score " + counterText(result.scoreContainer) + ", tokens " +
            counterText(result.tokensContainer) + ", entries " +
            (result.Entries() > 0 ? counterText(result.entriesContainer) : std::string("none")) + ", chest " + chest);
    }
    if (_framesSinceAction < 60)
        return;

    // The prize tutorial's bubble: a tap anywhere finishes it.
    if (Ftux::AppPrizeFtux* tutorial = result.AppPrizeFtuxObj())
    {
        const engine::ui::CanvasGroup* group = tutorial->canvasGroup.Get();
        Ftux::FtuxDialogue* bubble = tutorial->startingDialogue.Get();
        // The tap stands last in the condition, so it is queued only when the bubble is opaque and
        // the tutorial unfinished. If the tap is blocked, the code goes on to the doubler and the
        // panel in the same frame.
        if (group && group->Alpha() > 0.99f && bubble && bubble->blockerBtn && !tutorial->IsFinished() &&
            TapIfHit(bubble->blockerBtn->GetObject()))
        {
            Say("level result: prize tutorial: " + bubble->Text());
            return;
        }
    }
    qor::DailyPrize* prize = qor::DailyPrize::Instance;
    if (!prize)
        return;
    // The doubler offer: declined.
    const qor::Objects::Controllers::DailyPrize::DailyDoublerController* doubler =
        prize->dailyDoublerController.Get();
    const engine::ui::CanvasGroup* doublerGroup = doubler ? doubler->mainCanvasGroup.Get() : nullptr;
    // The offer must be opaque, block raycasts and have an interactable button before it is
    // declined, so one that is still fading in is left for a later frame.
    if (doublerGroup && doublerGroup->Alpha() > 0.99f && doublerGroup->BlocksRaycasts() && doubler->noBtn &&
        doubler->noBtn->IsInteractable() && TapIfHit(doubler->noBtn->GetObject()))
    {
        Say("level result: daily prize doubler offer declined");
        return;
    }
    // The prize panel the tutorial opens holds the result until it closes.
    if (prize->IsPanelOpen())
    {
        // The panel is closed by a direct call and not by a tap, unlike the other actions here.
        // The reset of the pause afterwards gives it 60 frames to go before anything is tried
        // again.
        Say("level result: daily prize panel closed");
        prize->HideUi();
        _framesSinceAction = 0;
    }
}

} // namespace App
