/*
 * Takes a speed round from its loaded data to the posted result. LoadDailyChallengeDataFromServer
 * fills a shared slot per playable mode ahead of time; StartSpeedRound waits for the chosen slot,
 * builds the scene with InitScene and runs the countdown, whose end starts the current round kind.
 * That kind judges the words and reports a reached goal, the header reports the end of the time,
 * and both ways lead to CompleteRound. UpdateSpeedRoundMode chooses the kind and cleans up the one
 * before it. The tutorial hooks borrow the same wheel, pie and header and then repeat InitScene
 * and Countdown.
 */
#include "game/speedrounds/DailyChallengeController.h"

#include "game/data/Communication.h"
#include "game/data/DailyChallengeInfo.h"
#include "game/data/DataManager.h"
#include "game/data/GameEndData.h"
#include "game/data/GameEndInfo.h"
#include "game/data/GameEndResponse.h"
#include "game/data/GameEndpoints.h"
#include "game/level/GameEndAwards.h"
#include "game/level/LetterContainerController.h"
#include "game/level/LevelInfoHeaderController.h"
#include "game/level/LevelSound.h"
#include "game/lobby/LobbyController.h"
#include "game/lobby/LobbyLevelFeature.h"
#include "game/sequences/InterstitialAd.h"
#include "game/shell/ErrorController.h"
#include "game/shell/LoaderController.h"
#include "game/shell/QorFrameworkController.h"
#include "game/shell/UtilFunctions.h"
#include "game/speedrounds/DailyChallengeFirstWordBandge.h"
#include "game/speedrounds/DailyChallengeGoalWordsFinish.h"
#include "game/speedrounds/RoundDataLimits.h"
#include "game/speedrounds/SpeedRound.h"
#include "game/speedrounds/SpeedRoundLoadingPopup.h"
#include "game/tutorials/SpeedRoundFtux.h"
#include "game/widgets/MovableObject.h"
#include "game/widgets/PieWordCounter.h"

#include "framework/core/Qor.h"

#include "engine/access/AccessibleGroupRoot.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/access/ScreenReader.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/StaticState.h"
#include "engine/io/Files.h"
#include "engine/json/Record.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageTexture.h"
#include "engine/ui/Input.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace Controller
{

VOR_REGISTER_STATICS("Controller::DailyChallengeController", engine::StaticState::Layer::Game,
                     &DailyChallengeController::ResetStatics)

namespace
{

using PersistentData::DailyChallengeInfo;
using PersistentData::GameEndInfo;
using Mode = DailyChallengeController::SpeedRoundMode;

void SetGroup(engine::access::AccessibleGroupRoot* group, bool on)
{
    if (group)
        group->SetEnabled(on);
}

// Old listeners go first, because the pause screen sets its buttons each time it opens and one
// click would otherwise run the action several times. An empty action leaves the button without
// any listener.
void ReplaceListeners(engine::ui::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    if (action)
        button->onClick.AddListener(std::move(action));
}

// Hides at once, without a tween. Raycasts are a separate switch from alpha, so both are set;
// otherwise the invisible group could still take touches meant for what lies below.
void HideGroup(engine::ui::CanvasGroup* group)
{
    if (!group)
        return;
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
}

// The modes are loaded one after another in this order, since each load is awaited before the next
// begins. Classic is not listed and so has no server data here.
constexpr Mode kLoadOrder[] = {Mode::MysteryWords, Mode::CrosswordCountdown, Mode::WordRush};

} // namespace

// --- modes -------------------------------------------------------------------------------------------

DailyChallengeController::SpeedRoundMode DailyChallengeController::ReadSpeedRoundModeFromString(std::string_view modeString)
{
    if (modeString == "rush")
        return SpeedRoundMode::WordRush;
    if (modeString == "crossword")
        return SpeedRoundMode::CrosswordCountdown;
    if (modeString == "mystery")
        return SpeedRoundMode::MysteryWords;
    // Unknown and empty text also ends up here. ModeText gives "" for both Classic and None, so
    // None does not survive a round trip: it comes back as Classic.
    return SpeedRoundMode::Classic;
}

std::string DailyChallengeController::ModeText(SpeedRoundMode mode)
{
    switch (mode)
    {
    case SpeedRoundMode::WordRush: return "rush";
    case SpeedRoundMode::CrosswordCountdown: return "crossword";
    case SpeedRoundMode::MysteryWords: return "mystery";
    default: return "";
    }
}

// Gives a writable reference to shared state in DailyChallengeInfo, so the data is not tied to
// this controller's lifetime. Every mode except crossword and mystery maps to the time rush slot,
// so a caller has to rule out Classic and None first.
DailyChallengeController::DataPtr& DailyChallengeController::Slot(SpeedRoundMode mode) const
{
    switch (mode)
    {
    case SpeedRoundMode::CrosswordCountdown: return DailyChallengeInfo::CrosswordData;
    case SpeedRoundMode::MysteryWords: return DailyChallengeInfo::MysteryWordsData;
    default: return DailyChallengeInfo::TimeRushData;
    }
}

// Classic and None have no flag and always give false. LoadSpeedRound turns them away before it
// waits, or it would sit out its whole time limit.
bool DailyChallengeController::IsLoaded(SpeedRoundMode mode) const
{
    switch (mode)
    {
    case SpeedRoundMode::WordRush: return _timeRushLoaded;
    case SpeedRoundMode::CrosswordCountdown: return _crosswordLoaded;
    case SpeedRoundMode::MysteryWords: return _mysteryLoaded;
    default: return false;
    }
}

const std::string& DailyChallengeController::LoadedCode(SpeedRoundMode mode) const
{
    // Static because the method returns a reference, which must not point to a local that is gone
    // after the return.
    static const std::string kNone;
    switch (mode)
    {
    case SpeedRoundMode::WordRush: return _loadedTimeRushCode;
    case SpeedRoundMode::CrosswordCountdown: return _loadedCrosswordCode;
    case SpeedRoundMode::MysteryWords: return _loadedMysteryCode;
    default: return kNone;
    }
}

// --- life cycle --------------------------------------------------------------------------------------

void DailyChallengeController::Start()
{
    BaseGameController::Start();
    // Only an object without a parent is marked to survive scene changes; a child lives and dies
    // with the object above it.
    if (!GetObject().Parent())
        engine::Runtime::Current().DontDestroyOnLoad(&GetObject());
    _dailyChallengeController = this;
    qor::Qor::HideBannerAd(BannerAdGroup);
    ReplaceListeners(shuffleBtn.Get(), [this] { Shuffle(); });
    // Nothing has been through a kind's Init yet, so UpdateSpeedRoundMode has nothing to clean up.
    _clean = true;
    _challengeNumber = 0;
    _challengeMode = SpeedRoundMode::None;
    Code.clear();
    qor::Qor::DebugAPI::CreateButtonTool(
        [this] {
            if (auto* popup = loadingPopup.Get())
                popup->SkipLoad = !popup->SkipLoad;
        },
        "Toggle Speed Round Load", "Speed Round", true);
}

void DailyChallengeController::OnDestroy()
{
    // The shared pointer is cleared only if it still names this object. When a newer controller
    // has already registered itself in Start, the end of the older one must leave that entry
    // alone.
    if (_dailyChallengeController == this)
        _dailyChallengeController = nullptr;
    BaseGameController::OnDestroy();
}

LetterContainerController* DailyChallengeController::GetLetterContainer() const
{
    auto* object = letterContainer.Get();
    return object ? object->GetComponent<LetterContainerController>() : nullptr;
}

// --- loader ------------------------------------------------------------------------------------------

engine::Task<void> DailyChallengeController::LoadDailyChallengeDataFromServer(Rounds speedRounds,
                                                                              std::function<void()> onDataLoadedCallback)
{
    // Goes through the playable modes and fetches just those whose round code differs from the one
    // loaded last, so calling this again with an unchanged list costs no requests. A mode absent
    // from the list keeps what it has. The callback runs after all modes were tried, even if some
    // loads failed.
    for (Mode mode : kLoadOrder)
    {
        const std::string text = ModeText(mode);
        const auto entry = std::find_if(speedRounds.begin(), speedRounds.end(),
                                        [&text](const Objects::UserSpeedRoundData& round) { return round.mode == text; });
        if (entry == speedRounds.end() || entry->code == LoadedCode(mode))
            continue;
        // LoadMode takes the entry by reference and suspends several times. This copy lives in the
        // waiting coroutine's frame, so the reference stays valid until the load is done.
        const Objects::UserSpeedRoundData round = *entry;
        engine::Task<bool> load = LoadMode(round, mode);
        co_await load;
    }
    if (onDataLoadedCallback)
        onDataLoadedCallback();
}

// Fetches the round's JSON, checks it, downloads its background and only then publishes the
// result. The loaded flag drops at the start, which makes LoadSpeedRound wait during a reload.
// Each failure logs a warning and returns false without storing the new code, so a later call that
// lists the same round tries it again.
engine::Task<bool> DailyChallengeController::LoadMode(const Objects::UserSpeedRoundData& entry, SpeedRoundMode mode)
{
    // Any mode other than rush and crossword falls through to the mystery fields, so only modes
    // from kLoadOrder may be passed in.
    bool* loaded = mode == Mode::WordRush ? &_timeRushLoaded : mode == Mode::CrosswordCountdown ? &_crosswordLoaded
                                                                                                 : &_mysteryLoaded;
    std::string* loadedCode = mode == Mode::WordRush            ? &_loadedTimeRushCode
                              : mode == Mode::CrosswordCountdown ? &_loadedCrosswordCode
                                                                 : &_loadedMysteryCode;
    *loaded = false;

    std::string reply;
    // The callback writes into a local by reference. That local is part of the coroutine frame and
    // outlives the awaited request; without the await the reference would dangle. The image
    // callback further down relies on the same thing.
    Utils::Communication::ResponseCallback onReply = [&reply](const std::string& text) { reply = text; };
    engine::Task<void> request = Utils::Communication::MakeServerCall("GET", entry.url, "", std::move(onReply));
    co_await request;
    if (reply.empty())
    {
        engine::Log::Warning("Speed round " + ModeText(mode) + ": no round data");
        co_return false;
    }
    auto data = std::make_shared<Objects::DailyChallengeData>();
    const engine::json::ParseResult parsed = engine::json::FromJson(reply, *data);
    std::string why;
    if (!parsed)
        why = parsed.error;
    else if (!SpeedRounds::RoundDataLimits::Check(*data, why))
        why = "out of bounds: " + why;
    // The text is both the reason and the verdict: it stays empty for usable data, and anything in
    // it rejects the round before the image is requested.
    if (!why.empty())
    {
        engine::Log::Warning("Speed round " + ModeText(mode) + ": unusable round data (" + why + ")");
        co_return false;
    }

    std::shared_ptr<engine::Texture> background;
    Utils::Communication::TextureCallback onImage = [&background](std::shared_ptr<engine::Texture> texture) {
        background = std::move(texture);
    };
    engine::Task<void> download = Utils::Communication::DownloadTexture(data->assets.background, std::move(onImage));
    co_await download;
    if (!background)
    {
        engine::Log::Warning("Speed round " + ModeText(mode) + ": no background image");
        co_return false;
    }
    data->backgroundImage = std::move(background);
    // Runs once for this controller, after its first successful image download, and not again for
    // the other modes or later reloads.
    if (!_clearedUnloadedSpeedRoundImages)
    {
        _clearedUnloadedSpeedRoundImages = true;
        // Only the image cache's own folder of this URL, never the data folder around it.
        Utils::UtilFunctions::DeleteUnloadedTexturesForUrl(data->assets.background);
    }
    // Slot, code and flag change together after the last suspension point. A waiting
    // LoadSpeedRound therefore cannot see the flag set while the slot still holds the previous
    // round.
    data->code = entry.code;
    Slot(mode) = std::move(data);
    *loadedCode = entry.code;
    *loaded = true;
    co_return true;
}

// --- starting a round --------------------------------------------------------------------------------

void DailyChallengeController::StartSpeedRound(SpeedRoundMode mode)
{
    // A second request while one is loading is dropped, not queued. Two loads side by side would
    // both build the scene and start a countdown.
    if (_loadTask.IsRunning())
    {
        engine::Log::Info("A speed round is loading already");
        return;
    }
    _loadTask = StartTask(LoadSpeedRound(mode));
}

// Called from inside the load task when one of its waits runs too long. The popup is closed with
// an empty callback, so no countdown follows.
void DailyChallengeController::AbandonLoad(const std::string& why)
{
    engine::Log::Warning("Speed round not started: " + why);
    if (auto* popup = loadingPopup.Get())
        popup->HideScreen({});
    const ErrorController* error = ErrorController::GetErrorController();
    if (error && error->IsShown())
    {
        // A failed request showed the connection error: the player deals with it there.
        HideScene();
        return;
    }
    // The base version is called on purpose: this class's own BackToLobby stops _loadTask, which
    // is the very task this call is running in.
    BaseGameController::BackToLobby();
}

// Shows the popup, waits for the data, builds the scene while the popup is still up, waits for the
// popup's minimum time and then counts down. It polls once per frame, so a load that ends between
// two frames is noticed on the next one.
engine::Task<void> DailyChallengeController::LoadSpeedRound(SpeedRoundMode mode)
{
    if (mode != SpeedRoundMode::WordRush && mode != SpeedRoundMode::CrosswordCountdown &&
        mode != SpeedRoundMode::MysteryWords)
    {
        // Checked before anything shows, so that no popup is left up.
        engine::Log::Warning("Speed round of mode " + engine::EnumName(mode) + " is not playable");
        co_return;
    }
    ClearSplashScreen(mode);
    TrackDailyChallengeStart(mode);
    LoadScene();

    // Adds up frame times. The counter is set back to zero before the second wait, so the data and
    // the popup each get the full LoadTimeoutSeconds.
    float waited = 0;
    while (!IsLoaded(mode))
    {
        if (waited >= LoadTimeoutSeconds)
        {
            AbandonLoad("the " + ModeText(mode) + " round's data did not arrive");
            co_return;
        }
        co_await engine::NextFrame{};
        waited += engine::Time::DeltaTime();
    }
    InitScene(Slot(mode));
    Code = Slot(mode) ? Slot(mode)->code : std::string();

    waited = 0;
    // The handle is tested anew each frame because the popup can disappear during the wait. With
    // no popup the loop ends at once and the countdown starts directly.
    while (loadingPopup && !loadingPopup->IsMinimumWaitTimeOver())
    {
        if (waited >= LoadTimeoutSeconds)
        {
            AbandonLoad("the loading popup's minimum time did not end");
            co_return;
        }
        co_await engine::NextFrame{};
        waited += engine::Time::DeltaTime();
    }
    // The countdown is handed over as the callback of the hiding popup, so it starts when the
    // popup runs it and not while the popup is still leaving.
    if (auto* popup = loadingPopup.Get())
        popup->HideScreen([this] { Countdown(); });
    else
        Countdown();
}

// Starts the music, fades the splash screen over one second and opens the loading popup. The
// splash keeps taking touches until its fade is complete, while its screen reader group goes off
// at once so its labels are not read under the popup.
void DailyChallengeController::ClearSplashScreen(SpeedRoundMode mode)
{
    PlayBgMusic(Sounds::BgMusicMain);
    PlaySoundEffect(Sounds::Button);
    if (auto* splash = splashScreen.Get())
    {
        engine::Handle<engine::ui::CanvasGroup> group(splash);
        engine::ui::UiTweens::Fade(*splash, 0.0f, 1.0f).OnComplete([group] {
            if (auto* g = group.Get())
                g->SetBlocksRaycasts(false);
        });
    }
    SetGroup(splashScreenGroupRoot.Get(), false);
    // The mark that the splash was shown is saved right away, so it is kept even if the round
    // never gets as far as starting.
    auto& stored = Utils::DataManager::GetPersistentData();
    stored.dailyChallengeSplashShown = true;
    Utils::DataManager::SavePersistentData(stored);
    if (auto* popup = loadingPopup.Get())
        popup->ShowScreen(mode);
}

void DailyChallengeController::LoadScene()
{
    if (QorFrameworkController* host = QorFrameworkController::GetFramework())
        host->SetCurrentScene(VorbalinaScenes::DailyChallenge);
    if (LoaderController::GetLoader())
        qor::Qor::ShowDailyPrizeFooter(qor::Qor::DailyPrizeFooterState::None, false);
    BaseGameController::LoadScene();
}

// Reports the number last given to UpdateSpeedRoundMode, so that has to be called before the round
// is started; Start and BackToLobby set it back to 0.
void DailyChallengeController::TrackDailyChallengeStart(SpeedRoundMode mode)
{
    qor::Qor::TrackTargeted(qor::Qor::AllTrackers, "SpeedRound_Start",
                            {{"Challenge_Number", static_cast<std::int64_t>(_challengeNumber)}, {"GameType", ModeText(mode)}});
}

// Switches to the round kind for a mode. The old kind is cleaned up before its handle is replaced,
// since it cannot be reached through _speedRoundType afterwards. _clean turns false only when
// InitScene has initialised a kind, so CleanUp is skipped for a kind that was never set up. None
// leaves no kind at all.
void DailyChallengeController::UpdateSpeedRoundMode(SpeedRoundMode mode, std::int32_t challengeNumber)
{
    _challengeMode = mode;
    _challengeNumber = challengeNumber;
    if (!_clean)
    {
        if (auto* kind = _speedRoundType.Get())
            kind->CleanUp();
        _clean = true;
    }
    switch (mode)
    {
    case SpeedRoundMode::Classic: _speedRoundType = classicSpeedRound; break;
    case SpeedRoundMode::WordRush: _speedRoundType = timeRushSpeedRound; break;
    case SpeedRoundMode::CrosswordCountdown: _speedRoundType = crosswordSpeedRound; break;
    case SpeedRoundMode::MysteryWords: _speedRoundType = mysteryWordsSpeedRound; break;
    default: _speedRoundType = nullptr; break;
    }
}

// Resets every overlay and fills background, wheel, header and round kind from the data. It runs
// for each new round and again from FtuxStartGame, so the steps must not assume a fresh scene.
// Null data leaves the current scene as it is.
void DailyChallengeController::InitScene(const DataPtr& challengeData)
{
    if (!challengeData)
    {
        engine::Log::Warning("Speed round set-up without data");
        return;
    }
    // Shares ownership of the data. A reload may put a newer round into the slot while this one is
    // still being played or reported, and the old data has to stay alive until then.
    _challengeData = challengeData;
    HidePauseScreen();
    SceneLoaded = false;

    const Objects::DailyChallengeData& data = *challengeData;
    _firstWordMultiplier = data.first_word_bonus_multiplier;
    const auto texture = engine::ui::ToUiTexture(data.backgroundImage);
    if (auto* image = bgImage.Get())
        image->SetTexture(texture);
    if (auto* image = slashBgImage.Get())
        image->SetTexture(texture);

    if (auto* canvas = visualsCanvas.Get())
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&canvas->GetTransform()))
        {
            const float height = rect->Height();
            // Shrinks the play area on canvases lower than the reference and leaves taller ones
            // alone. A canvas at three quarters of ReferenceHeight gives s = 0.75 on all axes. The
            // height test above zero keeps a canvas without a layout from scaling everything to
            // nothing.
            if (height > 0 && height < ReferenceHeight)
                if (auto* area = gamePlayContainer.Get())
                {
                    const float s = height / ReferenceHeight;
                    area->SetLocalScale({s, s, s});
                }
        }

    if (auto* wheel = GetLetterContainer())
        wheel->Init(this, data.content.letters, 3, true);
    if (auto* badge = firstWordBadge.Get())
        badge->Init("FIRST\nWORD", _firstWordMultiplier);

    HideGroup(splashScreen.Get());
    SetGroup(splashScreenGroupRoot.Get(), false);
    InitPauseScreen();
    InitTimesUpScreen();
    InitCountdownScreen();

    if (auto* header = headerInfoDisplay.Get())
    {
        header->InitForDailyChallenge(static_cast<float>(data.time), [this] { TimeUp(); }, [this] { ShowPauseScreen(); },
                                      [this] { BackToLobby(); });
        header->InitializeWordCounter(data.word_goal);
    }
    SceneLoaded = true;
    if (auto* pie = pieWordCounter.Get())
        pie->ScalePie(0, 0, engine::Ease::Linear);
    if (auto* celebration = goalWordsFound.Get())
        celebration->HideScreen();
    _dailyChallengeFinished = false;

    // The mode named in the data wins over the one chosen before. If they differ the kind is
    // switched here, before its Init, and the challenge number is kept.
    const SpeedRoundMode mode = ReadSpeedRoundModeFromString(data.mode);
    if (mode != _challengeMode)
        UpdateSpeedRoundMode(mode, _challengeNumber);
    if (auto* kind = _speedRoundType.Get())
    {
        // The kind gets the goal callback here and the time-out callback later, in TimeUp. From
        // this point it holds round state, hence _clean turns false.
        kind->Init(data, GetLetterContainer(), headerInfoDisplay.Get(), [this] { GoalWordsFound(); });
        _clean = false;
    }
}

// The buttons lose their actions until ShowPauseScreen gives them new ones. The alpha is set
// directly, so the screen is gone at once and does not wait for the fade started by
// HidePauseScreen.
void DailyChallengeController::InitPauseScreen()
{
    SetGroup(pauseScreenGroupRoot.Get(), false);
    HideGroup(pauseScreen.Get());
    for (auto* button : {pauseXBtn.Get(), pauseGameBtn.Get(), pauseLobbyBtn.Get()})
        ReplaceListeners(button, {});
}

void DailyChallengeController::InitTimesUpScreen()
{
    HideGroup(timesUpFrame.Get());
    if (auto* clock = clockRect.Get())
        clock->SetLocalScale({0, 0, 0});
    if (auto* logo = logoRect.Get())
        logo->SetLocalScale({0, 0, 0});
}

// Puts the countdown back to its first frame, whatever an interrupted run left behind. The old
// sequence is killed first, or its final callback could still start the game in the middle of the
// new set-up.
void DailyChallengeController::InitCountdownScreen()
{
    _countdownSequence.Kill();
    if (auto* frame = countdownFrame.Get())
    {
        // The two-second fade from CountdownFinished is not part of the sequence, so it needs its
        // own kill; left running, it would keep changing the alpha set below.
        engine::Tweens::Kill(frame);
        HideGroup(frame);
    }
    if (auto* bg = countdownBgRect.Get())
    {
        engine::Vector3 scale{1, 1, 1};
        if (auto* canvas = visualsCanvas.Get())
        {
            const engine::Vector3 s = canvas->GetTransform().LocalScale();
            // Cancels the canvas scale: a canvas at 0.5 gives the background a scale of 2, and the
            // product is 1. An axis with scale 0 uses 1 to avoid dividing by zero.
            scale = {s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1};
        }
        bg->SetLocalScale(scale);
        // Twice the screen size in both directions, so 1000 by 2000 pixels become 2000 by 4000.
        bg->SetSizeDelta({2.0f * static_cast<float>(engine::ui::Screen::Width()),
                          2.0f * static_cast<float>(engine::ui::Screen::Height())});
    }
    for (auto* callout : {callout3.Get(), callout2.Get(), callout1.Get()})
        if (callout)
        {
            // Back to the initial position before the shift, so every set-up starts from the same
            // place even if the last countdown stopped halfway. Countdown later slides the callout
            // back to that initial position.
            callout->LocalMoveToInitialPosition(0, engine::Ease::Linear);
            callout->Move(0, 800, 0, 0, engine::Ease::Linear);
        }
    for (auto* image : {callout3Image.Get(), callout2Image.Get(), callout1Image.Get()})
        if (image)
            image->SetAlpha(0);
    if (auto* go = calloutGoRect.Get())
    {
        // A countdown killed during a punch rotation can leave the object tilted, so the rotation
        // is reset along with the scale.
        go->SetLocalRotation(engine::Quaternion::Identity());
        go->SetLocalScale({0, 0, 0});
    }
}

// --- countdown ---------------------------------------------------------------------------------------

void DailyChallengeController::Countdown()
{
    // Touches are held back until CountdownFinished lets them through, so the player cannot use
    // the wheel early.
    if (auto* frame = countdownFrame.Get())
        frame->SetBlocksRaycasts(true);
    TurnOffAdaComponents();
    _countdownSequence.Kill();
    engine::Sequence seq = engine::Tweens::CreateSequence();
    seq.SetTarget(this);
    if (auto* frame = countdownFrame.Get())
        seq.Insert(0, engine::ui::UiTweens::Fade(*frame, 1.0f, 0.2f).SetEase(engine::Ease::Linear));

    // One number of the countdown; previous is the image that fades out as this one fades in, and
    // is null for the first.
    struct Step
    {
        GameObjects::MovableObject* callout;
        engine::ui::Image* image;
        engine::ui::Image* previous;
        const char* spoken;
    };
    const Step steps[] = {{callout3.Get(), callout3Image.Get(), nullptr, "3"},
                          {callout2.Get(), callout2Image.Get(), callout3Image.Get(), "2"},
                          {callout1.Get(), callout1Image.Get(), callout2Image.Get(), "1"}};
    // Start time of the current number. The steps fall at 0.3, 1.3 and 2.3 seconds, which leaves
    // 3.3 after the loop. The fixed times below continue from there, so a change to the start, the
    // spacing or the number of steps has to be carried over to them.
    float at = 0.3f;
    for (const Step& step : steps)
    {
        if (step.previous)
            seq.Insert(at, engine::ui::UiTweens::Fade(*step.previous, 0.0f, 0.1f));
        if (step.image)
            seq.Insert(at, engine::ui::UiTweens::Fade(*step.image, 1.0f, 0.1f));
        if (step.callout)
            seq.Insert(at, step.callout->LocalMoveToInitialPosition(0.6f, engine::Ease::OutCubic));
        const std::string spoken = step.spoken;
        seq.InsertCallback(at, [this, spoken] {
            qor::Qor::SpeakText(spoken);
            PlaySoundEffect(Sounds::CountDown);
        });
        at += 1.0f;
    }
    if (auto* image = callout1Image.Get())
        seq.Insert(3.3f, engine::ui::UiTweens::Fade(*image, 0.0f, 0.1f));
    if (auto* go = calloutGoRect.Get())
    {
        seq.Insert(3.3f, engine::Tweens::Scale(*go, engine::Vector3{1, 1, 0}, 0.3f).SetEase(engine::Ease::OutCubic));
        seq.Insert(3.3f, engine::Tweens::PunchRotation(*go, {0, 0, 60}, 0.3f, 10, 1));
        seq.Insert(3.6f, engine::Tweens::PunchRotation(*go, {0, 0, 10}, 0.3f, 10, 1).SetEase(engine::Ease::OutCubic));
        seq.Insert(4.3f, engine::Tweens::Scale(*go, 0.0f, 0.3f).SetEase(engine::Ease::OutCubic));
    }
    // The game starts as the "go" object begins to shrink, so the last 0.3 seconds of that tween
    // overlap with play.
    seq.InsertCallback(4.3f, [this] { CountdownFinished(); });
    _countdownSequence = seq;
}

// Hands the screen to the player. The frame stops taking touches at once although it needs two
// more seconds to fade, and the screen reader parts come back before the kind starts. After
// BackToLobby there is no kind and nothing is started.
void DailyChallengeController::CountdownFinished()
{
    if (auto* pie = pieWordCounter.Get())
        pie->InitiatePie(_challengeData ? _challengeData->word_goal : 0, true);
    if (auto* frame = countdownFrame.Get())
    {
        frame->SetBlocksRaycasts(false);
        engine::ui::UiTweens::Fade(*frame, 0.0f, 2.0f);
    }
    TurnOnAdaComponents();
    if (auto* kind = _speedRoundType.Get())
        kind->StartGame();
}

// --- play --------------------------------------------------------------------------------------------

void DailyChallengeController::CheckUserSelection(const std::string& userWord)
{
    if (auto* kind = _speedRoundType.Get())
        kind->CheckUserSelection(userWord);
}

void DailyChallengeController::CheckActiveSelection(const std::string& /*partialWord*/) {}

// Ignored while two or more fingers are down. After a shuffle the button rests for half a second;
// the delayed call holds a handle, because the button may be destroyed before the time is up.
void DailyChallengeController::Shuffle()
{
    if (engine::ui::Input::TouchCount() >= 2)
        return;
    PlaySoundEffect(Sounds::CheatsClick);
    PlaySoundEffect(Sounds::Reshuffle);
    if (auto* wheel = GetLetterContainer())
        wheel->ShuffleFeature();
    if (auto* button = shuffleBtn.Get())
    {
        button->SetInteractable(false);
        engine::Handle<engine::ui::Button> handle(button);
        engine::Tweens::DelayedCall(0.5f, [handle] {
            if (auto* b = handle.Get())
                b->SetInteractable(true);
        }).SetTarget(this);
    }
}

void DailyChallengeController::ShowPauseScreen()
{
    ReplaceListeners(pauseXBtn.Get(), [this] { HidePauseScreen(); });
    ReplaceListeners(pauseGameBtn.Get(), [this] { HidePauseScreen(); });
    ReplaceListeners(pauseLobbyBtn.Get(), [this] { BackToLobby(); });
    if (auto* pause = pauseScreen.Get())
    {
        pause->SetBlocksRaycasts(true);
        engine::ui::UiTweens::Fade(*pause, 1.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([this] {
            SetGroup(pauseScreenGroupRoot.Get(), true);
            if (auto* label = pauseScreenMessageLabelAda.Get())
                label->Select();
        });
    }
    for (auto* group : {letterContainerCanvasGroup.Get(), instructionsCanvasGroup.Get()})
        if (group)
            engine::ui::UiTweens::Fade(*group, 0.0f, 0.2f).SetEase(engine::Ease::Linear);
    if (auto* wheel = GetLetterContainer())
        wheel->IsBoardDisabled(true);
}

// Closes the pause screen and resumes the timer. InitScene also uses it as a reset, so it has to
// work when the screen was never open.
void DailyChallengeController::HidePauseScreen()
{
    if (auto* pause = pauseScreen.Get())
    {
        pause->SetBlocksRaycasts(false);
        engine::ui::UiTweens::Fade(*pause, 0.0f, 0.2f).SetEase(engine::Ease::Linear).OnComplete([this] {
            SetGroup(pauseScreenGroupRoot.Get(), false);
        });
    }
    for (auto* group : {letterContainerCanvasGroup.Get(), instructionsCanvasGroup.Get()})
        if (group)
            engine::ui::UiTweens::Fade(*group, 1.0f, 0.2f).SetEase(engine::Ease::Linear);
    if (auto* header = headerInfoDisplay.Get())
        header->UnpauseTimer();
    // The board is given back only while the round is still going. Closing the pause screen after
    // the end must not let the player enter more words.
    if (auto* wheel = GetLetterContainer(); wheel && !_dailyChallengeFinished && wheel->BoardDisabled())
        wheel->IsBoardDisabled(false);
}

// --- the end of a round ------------------------------------------------------------------------------

void DailyChallengeController::TimeUp()
{
    // Keeps touches off the board while the round winds down; CompleteRound releases them once
    // this frame has faded out.
    if (auto* frame = timesUpFrame.Get())
        frame->SetBlocksRaycasts(true);
    TurnOffAdaComponents();
    PlaySoundEffect(Sounds::TimesUp);
    // The kind may play its own ending first and then calls back to finish the round. Without a
    // kind nobody would call back, so the round is finished directly.
    if (auto* kind = _speedRoundType.Get())
        kind->TimeUp([this] { DailyChallengeFinished(); });
    else
        DailyChallengeFinished();
}

void DailyChallengeController::DailyChallengeFinished()
{
    _dailyChallengeFinished = true;
    BeginLevelComplete();
}

// The other way a round ends, called by the kind when the goal is met. Here the background music
// is paused and the times-up frame stays unused.
void DailyChallengeController::GoalWordsFound()
{
    TurnOffAdaComponents();
    if (auto* audio = AudioController::GetInstance())
        audio->PauseBg();
    _dailyChallengeFinished = true;
    BeginLevelComplete();
}

// Both endings meet here, and a second one that arrives while the first is still being posted is
// dropped.
void DailyChallengeController::BeginLevelComplete()
{
    // One post per round.
    if (_levelCompleteTask.IsRunning())
        return;
    _levelCompleteTask = StartTask(LevelComplete());
}

engine::Task<void> DailyChallengeController::LevelComplete()
{
    engine::Task<void> body = CompleteRound();
    co_await body;
}

// Builds the payload, posts it, stores the answer for the end screens and moves on to the game
// end. A failed post does not stop the flow: the round then ends with its awards reset.
engine::Task<void> DailyChallengeController::CompleteRound()
{
    auto* header = headerInfoDisplay.Get();
    // Taken from the header before the base class runs its own LevelComplete step, and 0 when
    // there is no header.
    WordsFound = header ? header->WordsFound : 0;
    engine::Task<void> payload = BaseGameController::LevelComplete();
    co_await payload;
    // Entries and tokens come from the static payload filled by the round kind. They are copied
    // after the base step, so whatever that step put into these two fields is replaced.
    Payload.entries = SpeedRounds::SpeedRound::GameCompletePayload.entries;
    Payload.tokens = SpeedRounds::SpeedRound::GameCompletePayload.tokens;

    std::string answer;
    Utils::Communication::ResponseCallback onAnswer = [&answer](const std::string& text) { answer = text; };
    const std::string url = Utils::Communication::GetEnvironmentUrl(
        Utils::GameEndpoints::AppServicesUrlTemplate(Utils::GameEndpoints::SpeedRoundComplete));
    engine::Task<void> post =
        Utils::Communication::MakeServerCall("POST", url, engine::json::ToJson(Payload), std::move(onAnswer));
    co_await post;

    Responses::GameEndResponse response;
    if (!answer.empty() && engine::json::FromJson(answer, response))
    {
        GameEndInfo::CopyFrom(response, true);
        qor::Qor::TrackEntriesEarned(response.entries_awarded, "Speed Round");
        // Started but not awaited, so the end screens do not wait for the next rounds to download.
        // Rounds whose code is already loaded are skipped.
        StartTask(LoadDailyChallengeDataFromServer(response.endless, {}));
    }
    else
    {
        // No result for this round: the end screens must not show or offer an earlier round's awards.
        if (!answer.empty())
            engine::Log::Warning("Unreadable speed-round complete answer");
        GameEndAwards::Reset();
    }
    qor::Qor::RefreshUninav();

    // Fetched again because the header may have been destroyed while the requests were awaited;
    // the pointer from the start must not be reused.
    header = headerInfoDisplay.Get();
    GameEndInfo::Type = GameEndInfo::GameType::DailyChallenge;
    GameEndInfo::TotalWords = header ? header->WordsTotal : 0;
    GameEndInfo::WordsFound = header ? header->WordsFound : 0;
    // Videos are preloaded only if ads are enabled for speed rounds, at least one is due and no
    // screen reader is on.
    if (GameEndInfo::DailyChallengeShowInterstitialAd &&
        AnimationSequences::InterstitialAd::GetSpeedRoundInterstitialAdsToPlay() >= 1 &&
        !engine::access::ScreenReader::Instance().IsEnabled())
        qor::Qor::PreloadFirstInterstitialVideos();
    // Reads the awards from GameEndInfo, so it has to come after the branch that copies or resets
    // them; earlier it would report the previous round.
    TrackDailyChallengeEnd(GameEndInfo::WordsFound, GameEndInfo::EntriesAwarded, GameEndInfo::TokensAwarded);

    if (auto* frame = timesUpFrame.Get())
    {
        engine::Handle<engine::ui::CanvasGroup> handle(frame);
        engine::ui::UiTweens::Fade(*frame, 0.0f, 2.0f).OnComplete([handle] {
            if (auto* f = handle.Get())
                f->SetBlocksRaycasts(false);
        });
    }
    if (auto* wheelArea = letterContainerCanvasGroup.Get())
        engine::ui::UiTweens::Fade(*wheelArea, 0.0f, 2.0f);
    GameEnd();
}

// The game type is the mode text from the round data itself, whereas the start event uses the mode
// that was asked for. Without data it is empty.
void DailyChallengeController::TrackDailyChallengeEnd(std::int32_t wordsFound, std::int32_t entriesWon,
                                                      std::int32_t tokensWon)
{
    qor::Qor::TrackTargeted(qor::Qor::AllTrackers, "SpeedRound_Complete",
                            {{"NumberWords", static_cast<std::int64_t>(wordsFound)},
                             {"EntriesWon", static_cast<std::int64_t>(entriesWon)},
                             {"TokensWon", static_cast<std::int64_t>(tokensWon)},
                             {"Challenge_Number", static_cast<std::int64_t>(_challengeNumber)},
                             {"GameType", _challengeData ? _challengeData->mode : std::string()}});
}

// Leaves the round from any stage: loading, countdown, play or pause. It stops whatever could
// still call back into the scene, drops the round kind and then lets the base class change to the
// lobby.
void DailyChallengeController::BackToLobby()
{
    // A round still loading must not come up after the player has left.
    if (_loadTask.IsRunning())
    {
        _loadTask.Stop();
        // Closed with an empty callback, unlike in LoadSpeedRound, so that hiding the popup does
        // not start a countdown.
        if (auto* popup = loadingPopup.Get(); popup && popup->IsShowing())
            popup->HideScreen({});
    }
    // The timer has to stop before the kind is dropped. If it ran out afterwards, TimeUp would
    // find no kind, finish the round directly and post a result for a round the player has left.
    if (auto* header = headerInfoDisplay.Get())
        header->StopTimer();
    UpdateSpeedRoundMode(SpeedRoundMode::None, 0);
    if (auto* ftux = _speedRoundFtux.Get())
        ftux->FinishFtux();
    BaseGameController::BackToLobby();
    Code.clear();
    // A countdown left running would go on speaking its numbers and would switch the gameplay
    // screen reader parts back on at its end.
    _countdownSequence.Kill();
    if (auto* frame = countdownFrame.Get())
        engine::Tweens::Kill(frame);
    // Ends the fades on the wheel area, such as the two-second one that CompleteRound starts.
    if (auto* group = letterContainerCanvasGroup.Get())
        engine::Tweens::Kill(group);
}

// --- tutorial hooks ----------------------------------------------------------------------------------

void DailyChallengeController::FtuxGuessStep(Ftux::SpeedRoundFtux* speedRoundFtux)
{
    // Remembered so that BackToLobby can end the tutorial early and FtuxEndingStep can pass its
    // callback on.
    _speedRoundFtux = speedRoundFtux;
    if (auto* pie = pieWordCounter.Get())
    {
        pie->SetCanvasOverride(true);
        // Pie and header counter get the same tutorial word amount in place of the round's goal;
        // FtuxStartGame brings the real goal back through InitScene.
        pie->InitiatePie(FTUX_CHALLENGE_WORD_AMOUNT, true);
    }
    if (auto* header = headerInfoDisplay.Get())
        header->InitializeWordCounter(FTUX_CHALLENGE_WORD_AMOUNT);
    if (auto* wheel = GetLetterContainer())
        wheel->SetCanvasState(LetterContainerController::CanvasState::Invisible);
}

// Moves the focus from the pie to the wheel, which shows the letters of FTUX_WORD. It is
// initialised without a controller and made non-interactable, so the tutorial letters are for
// looking at and enter no words.
void DailyChallengeController::FtuxWordLengthStep()
{
    if (auto* pie = pieWordCounter.Get())
        pie->SetCanvasOverride(false);
    if (auto* wheel = GetLetterContainer())
    {
        wheel->SetCanvasState(LetterContainerController::CanvasState::Override);
        wheel->Init(nullptr, SpeedRounds::SpeedRound::Characters(FTUX_WORD), 0, true);
        if (wheel->canvasGroup)
            wheel->canvasGroup->SetInteractable(false);
    }
}

// Makes the wheel interactable again while it is invisible. If this step were left out, the player
// could not use it in the real round.
void DailyChallengeController::FtuxGetReadyStep()
{
    if (auto* wheel = GetLetterContainer())
    {
        wheel->SetCanvasState(LetterContainerController::CanvasState::Invisible);
        if (wheel->canvasGroup)
            wheel->canvasGroup->SetInteractable(true);
    }
}

// Leaves the tutorial and starts the real round. InitScene runs again because the earlier steps
// replaced the wheel's letters and the word counter. It relies on _challengeData from a previous
// InitScene.
void DailyChallengeController::FtuxStartGame()
{
    if (auto* pie = pieWordCounter.Get())
        pie->ClearPieWalls();
    if (auto* wheel = GetLetterContainer())
        wheel->SetCanvasState(LetterContainerController::CanvasState::Visible);
    InitScene(_challengeData);
    Countdown();
}

// Passes the callback to the tutorial stored by FtuxGuessStep. If none is stored, or it is gone,
// the callback is not run.
void DailyChallengeController::FtuxEndingStep(std::function<void()> callback)
{
    if (auto* ftux = _speedRoundFtux.Get())
        ftux->EndingStep(std::move(callback));
}

// --- screen reader and sound -------------------------------------------------------------------------

void DailyChallengeController::TurnOnAdaComponents()
{
    // Restores just the parts used during play. The splash and pause groups, which
    // TurnOffAdaComponents also switches off, stay off until their own screens enable them.
    SetGroup(gameplayContainerGroupRoot.Get(), true);
    if (auto* wheel = GetLetterContainer())
        wheel->SetAdaFocus();
    if (auto* header = headerInfoDisplay.Get())
        header->SetAdaStatus(true);
    SetGroup(instructionsGroupRoot.Get(), true);
}

// Used when the countdown starts and when a round ends, so that the reader cannot reach controls
// which do not respond at that moment.
void DailyChallengeController::TurnOffAdaComponents()
{
    SetGroup(gameplayContainerGroupRoot.Get(), false);
    if (auto* wheel = GetLetterContainer())
        wheel->SetAdaStatus(false);
    if (auto* header = headerInfoDisplay.Get())
        header->SetAdaStatus(false);
    for (auto* group : {splashScreenGroupRoot.Get(), pauseScreenGroupRoot.Get(), instructionsGroupRoot.Get()})
        SetGroup(group, false);
}

void DailyChallengeController::SetAdaStatus(bool status)
{
    if (status)
        TurnOnAdaComponents();
    else
        TurnOffAdaComponents();
}

void DailyChallengeController::PlaySoundEffect(Sounds clipName)
{
    LevelComponents::PlayListedSound(audioClips, clipName);
}

// Finds the clip by comparing its asset name with the name of the enum value, so renaming either
// one silences the music without an error. Empty entries in the list are skipped.
void DailyChallengeController::PlayBgMusic(Sounds clipName)
{
    const std::string name = engine::EnumName(clipName);
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == name)
            AudioController::GetInstance()->PlayBg(clip, true, 1.0f);
}

} // namespace Controller
