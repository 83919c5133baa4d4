/*
 * Turns the data of one speed round into a lobby tile and starts a game from it. SetupIcon stores
 * the round, derives its local times and mode, and wraps the tweens that SetupVisuals builds with
 * ChangePanel; a refresh runs the label and visual steps again from the stored data. Taps on the
 * plain and the spoken button both end in BeginSpeedRound, which hands the mode to the daily
 * challenge scene. The active panel handles carry state between setups: they tell the next one
 * which panel has to be animated away.
 */
#include "game/lobby/SpeedRoundFeatureIcon.h"

#include "game/data/Communication.h"
#include "game/level/LevelSound.h"
#include "game/lobby/LobbyController.h"
#include "game/lobby/LobbyLevelFeature.h"
#include "game/lobby/SpeedRoundFeature.h"
#include "game/lobby/SpeedRoundsFeatureContainer.h"
#include "game/speedrounds/RoundDataLimits.h"

#include "engine/access/AccessibleButton.h"
#include "engine/access/AccessibleLabel.h"
#include "engine/core/Object.h"
#include "engine/culture/Culture.h"
#include "engine/image/Texture.h"
#include "engine/json/Record.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <cstdio>

namespace LobbyComponents
{

using engine::Ease;
using engine::Tweens;

namespace
{
// Epoch seconds the date type can hold (year 9999); anything beyond reads as the epoch.
constexpr std::int64_t kLatestSeconds = 253'402'300'799;

engine::DateTime FromEpoch(std::int64_t seconds)
{
    // Negative values are treated like too large ones: -5 becomes 0, which gives 1 January 1970
    // UTC instead of a date outside the range.
    if (seconds < 0 || seconds > kLatestSeconds)
        seconds = 0;
    return engine::DateTime::FromUnixSeconds(seconds);
}

std::optional<engine::DateTime> FromOverride(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // The added Z marks the text as UTC, and the callers convert the result to local time. An
    // empty result sends them back to the epoch seconds.
    return engine::Culture::Invariant().TryParseDateTime(text + "Z");
}
} // namespace

engine::DateTime SpeedRoundFeatureIcon::StartOf(const Objects::UserSpeedRoundData& data)
{
    // An override that does not parse is ignored, and the epoch seconds below decide.
    if (!data.postman_start_time.empty())
        if (auto start = FromOverride(data.postman_start_time))
            return start->ToLocalTime();
    return FromEpoch(data.start_time).ToLocalTime();
}

engine::DateTime SpeedRoundFeatureIcon::EndOf(const Objects::UserSpeedRoundData& data)
{
    if (!data.postman_start_time.empty())
        if (auto end = FromOverride(data.postman_end_time))
            return end->ToLocalTime();
    // The 59 seconds stretch the end over its whole last minute: an end_time of 13:59:00 lasts
    // until 13:59:59. An override end is taken exactly as written.
    return FromEpoch(data.end_time).ToLocalTime().AddSeconds(59);
}

std::string SpeedRoundFeatureIcon::MakeModeString(Mode mode)
{
    switch (mode)
    {
    case Mode::WordRush: return "Word Rush";
    case Mode::CrosswordCountdown: return "Crossword Countdown";
    case Mode::MysteryWords: return "Mystery Words";
    default: return "";
    }
}

std::string SpeedRoundFeatureIcon::MakeTimeString(const engine::DateTime& dateTime)
{
    const int hour = dateTime.Hour();
    // Room for two digits and the terminator, which is enough because minutes run from 0 to 59.
    char minutes[3];
    std::snprintf(minutes, sizeof minutes, "%02d", dateTime.Minute());
    if (hour == 0)
        return std::string("12:") + minutes + " AM";
    if (hour < 12)
        return std::to_string(hour) + ":" + minutes + " AM";
    if (hour == 12)
        return std::string("12:") + minutes + " PM";
    // Hours 13 to 23 get here, so 23 becomes 11 PM. Midnight and noon are handled above because
    // the subtraction or the plain hour would print them wrongly.
    return std::to_string(hour - 12) + ":" + minutes + " PM";
}

// Wires the tile's controls. The reading order is taken from _speedRoundIndex here and not updated
// later, so SetupIcon has to run first; otherwise the tile is ordered as index 0.
void SpeedRoundFeatureIcon::Start()
{
    _rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    if (auto* button = mainBtn.Get())
    {
        // Clearing first leaves a single listener, so one tap starts one round.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { BeginSpeedRound(); });
    }
    // Each tile takes two neighbouring places in the reading order, label before button: index 3
    // gives 6 and 7.
    if (auto* label = mainAccessibleLabel.Get())
        label->manualPositionOrder = 2 * _speedRoundIndex;
    if (auto* spoken = mainAccessibleButton.Get())
    {
        spoken->manualPositionOrder = 2 * _speedRoundIndex + 1;
        spoken->onClick = engine::EventHandler<>([this] { BeginSpeedRound(); });
    }
}

engine::Sequence SpeedRoundFeatureIcon::SetupIcon(const Objects::UserSpeedRoundData& data, std::int32_t speedRoundIndex)
{
    // The fields must be filled before the calls below: SetupAccessibleLabel reads _challengeMode,
    // and SetupVisuals reads the stored data and the start date.
    _speedRoundIndex = speedRoundIndex;
    _speedRoundData = data;
    _challengeStartDateLocal = StartOf(data);
    _challengeEndDateLocal = EndOf(data);
    _challengeMode = Controller::DailyChallengeController::ReadSpeedRoundModeFromString(data.mode);
    SetupAccessibleLabel();
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.SetTarget(this);
    sequence.Append(SetupVisuals());
    return sequence;
}

void SpeedRoundFeatureIcon::SetupAccessibleLabel()
{
    const std::string text = "Play the " + MakeModeString(_challengeMode) + " Speed Round now";
    if (auto* label = mainAccessibleLabel.Get())
        label->SetText(text);
    if (auto* spoken = mainAccessibleButton.Get())
        spoken->SetText(text);
}

// Adds a swap of two panels at the start of the given sequence. Null panels and groups are
// skipped, so the same code serves a first appearance (no old panel) and a removal (no new one).
// With everything present it takes 0.25 + 0.1 + 0.1 + 0.5 = 0.95 seconds.
void SpeedRoundFeatureIcon::ChangePanel(engine::Sequence& sequence, engine::Transform* oldPanel,
                                        engine::ui::CanvasGroup* oldGroup, engine::Transform* newPanel,
                                        engine::ui::CanvasGroup* newGroup)
{
    // Without this check a panel swapped with itself would shrink away and bounce back.
    if (oldPanel == newPanel)
        return;
    // The callbacks run later than this method, so they hold handles and look the objects up
    // again; one that has gone by then is skipped.
    engine::Handle<engine::Transform> oldHandle(oldPanel), newHandle(newPanel);
    engine::Handle<engine::ui::CanvasGroup> oldGroupHandle(oldGroup), newGroupHandle(newGroup);
    auto pose = [oldHandle, newHandle, oldGroupHandle, newGroupHandle](float oldValue, float newValue) {
        if (auto* p = oldHandle.Get())
            p->SetLocalScale({oldValue, oldValue, oldValue});
        if (auto* g = oldGroupHandle.Get())
            g->SetAlpha(oldValue);
        if (auto* p = newHandle.Get())
            p->SetLocalScale({newValue, newValue, newValue});
        if (auto* g = newGroupHandle.Get())
            g->SetAlpha(newValue);
    };
    engine::Sequence change = Tweens::CreateSequence();
    // Fixes the starting pose, old fully shown and new at zero, whatever an earlier animation left
    // behind. The closing callback fixes the opposite pose.
    change.AppendCallback([pose] { pose(1, 0); });
    if (oldPanel)
        change.Append(Tweens::Scale(*oldPanel, 0.0f, 0.25f).SetEase(Ease::InBack));
    if (oldGroup)
        change.Append(engine::ui::UiTweens::Fade(*oldGroup, 0.0f, 0.1f));
    if (newGroup)
        change.Append(engine::ui::UiTweens::Fade(*newGroup, 1.0f, 0.1f));
    if (newPanel)
        change.Append(Tweens::Scale(*newPanel, 1.0f, 0.5f).SetEase(Ease::OutBounce));
    change.AppendCallback([pose] { pose(0, 1); });
    // Inserted at 0 rather than appended, so that the background and foreground swaps run side by
    // side.
    sequence.Insert(0, change);
}

// Builds the sequence that shows the stored round. The time text and the foreground handles change
// only when the sequence plays, while the background handle is also set immediately.
engine::Sequence SpeedRoundFeatureIcon::SetupVisuals()
{
    engine::Sequence sequence = Tweens::CreateSequence();
    sequence.SetTarget(this);
    sequence.InsertCallback(0, [this] {
        if (auto* label = timeLabel.Get())
            label->SetText(MakeTimeString(_challengeStartDateLocal));
    });
    // The panel follows the raw mode text. For any other text it stays null, so the old background
    // shrinks away and nothing replaces it.
    engine::Transform* panel = nullptr;
    if (_speedRoundData.mode == "rush")
        panel = wordRushBgPanelTransform.Get();
    else if (_speedRoundData.mode == "crossword")
        panel = crosswordCountdownBgPanelTransform.Get();
    else if (_speedRoundData.mode == "mystery")
        panel = mysteryWordsBgPanelTransform.Get();
    ChangePanel(sequence, _activeBgPanelTransform.Get(), nullptr, panel, nullptr);
    engine::Handle<engine::Transform> panelHandle(panel);
    sequence.InsertCallback(0, [this, panelHandle] { _activeBgPanelTransform = panelHandle; });
    // Set at once as well: a tile is judged by its panel before its first sequence has played.
    _activeBgPanelTransform = panelHandle;

    // On the first setup the active foreground is empty and the panel bounces in. Once the
    // callback below has run, old and new are the same panel and a refresh leaves it alone.
    ChangePanel(sequence, _activeFgPanelTransform.Get(), _activeFgPanelCanvasGroup.Get(),
                currentSpeedRoundFgPanelTransform.Get(), currentSpeedRoundFgPanelContainerCanvasGroup.Get());
    sequence.InsertCallback(0, [this] {
        _activeFgPanelTransform = currentSpeedRoundFgPanelTransform;
        _activeFgPanelCanvasGroup = currentSpeedRoundFgPanelContainerCanvasGroup;
        if (auto* spoken = mainAccessibleButton.Get())
            spoken->SetEnabled(true);
    });
    return sequence;
}

void SpeedRoundFeatureIcon::RefreshIconVisuals()
{
    SetupAccessibleLabel();
    SetupVisuals();
}

void SpeedRoundFeatureIcon::RefreshAllIcons()
{
    // Any link of this chain can be absent, for instance when no lobby scene is loaded; then there
    // is nothing to refresh.
    const Controller::LobbyController* lobby = Controller::LobbyController::GetScene();
    SpeedRoundFeature* feature = lobby ? lobby->speedRoundFeature.Get() : nullptr;
    SpeedRoundsFeatureContainer* container = feature ? feature->speedRoundFeatureContainer.Get() : nullptr;
    if (!container)
        return;
    for (SpeedRoundFeatureIcon* icon : container->Icons())
        icon->RefreshIconVisuals();
}

// Shrinks the tile and destroys its object when the tween completes, so the tile still exists for
// those 0.15 seconds. The handle turns the callback into a no-op if the object has gone earlier.
engine::Sequence SpeedRoundFeatureIcon::DeleteIcon()
{
    engine::Sequence sequence = Tweens::CreateSequence();
    engine::Handle<engine::Object> object(&GetObject());
    engine::Tween shrink = Tweens::Scale(GetTransform(), 0.0f, 0.15f);
    shrink.OnComplete([object] {
        if (auto* o = object.Get())
            o->Destroy();
    });
    sequence.Append(shrink);
    return sequence;
}

void SpeedRoundFeatureIcon::BeginSpeedRound()
{
    // Without a daily challenge scene the tap has no effect.
    if (auto* scene = Controller::DailyChallengeController::GetScene())
        scene->StartSpeedRound(Controller::DailyChallengeController::ReadSpeedRoundModeFromString(_speedRoundData.mode));
}

// Fetches a round's puzzle, then its background, and passes both to the scene. An empty,
// unreadable or out-of-limits reply ends the task before InitScene, though the scene's mode has
// been updated by then.
engine::Task<void> SpeedRoundFeatureIcon::LoadDailyChallengeDataFromServer(std::string url)
{
    auto* scene = Controller::DailyChallengeController::GetScene();
    if (!scene)
        co_return;
    scene->UpdateSpeedRoundMode(_challengeMode, _speedRoundIndex);
    std::string reply;
    // Capturing reply by reference works because it lives in the coroutine's frame, which outlasts
    // the awaited request.
    Utils::Communication::ResponseCallback onReply = [&reply](const std::string& text) { reply = text; };
    engine::Task<void> request = Utils::Communication::MakeServerCall("GET", url, "", std::move(onReply));
    co_await request;
    auto data = std::make_shared<Objects::DailyChallengeData>();
    std::string why;
    // The order matters: the limits are checked on data that has been parsed, and the image
    // address is used only after both steps succeed.
    if (reply.empty() || !engine::json::FromJson(reply, *data) || !SpeedRounds::RoundDataLimits::Check(*data, why))
        co_return;
    // A failed download leaves backgroundImage as it was, and the round still goes to the scene.
    Utils::Communication::TextureCallback onImage = [data](std::shared_ptr<engine::Texture> texture) {
        if (texture)
            data->backgroundImage = std::move(texture);
    };
    engine::Task<void> download = Utils::Communication::DownloadTexture(data->assets.background, std::move(onImage));
    co_await download;
    // The scene is looked up again because it may have been closed or replaced during the two
    // awaits.
    if ((scene = Controller::DailyChallengeController::GetScene()))
        scene->InitScene(data);
}

void SpeedRoundFeatureIcon::PlaySoundEffect(LobbySounds sound)
{
    LevelComponents::PlayListedSound(audioClips, sound);
}

} // namespace LobbyComponents
