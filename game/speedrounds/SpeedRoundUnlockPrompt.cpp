/*
 * Offers a video for a missed round while the round's data loads in the background. ShowScreen
 * opens the prompt and starts the load task, which fetches, parses and checks the data, downloads
 * the background and passes the result to the scene through InitScene. Accepting leaves that task
 * running and leads to BeginSpeedRound, directly or through an ad event; declining stops it. The
 * two strands meet only in the scene controller: BeginSpeedRound does not look at whether the load
 * has finished.
 */
#include "game/speedrounds/SpeedRoundUnlockPrompt.h"

#include "game/data/Communication.h"
#include "game/data/DailyChallengeData.h"
#include "game/speedrounds/RoundDataLimits.h"

#include "framework/core/Qor.h"

#include "engine/core/Log.h"
#include "engine/json/Record.h"
#include "engine/ui/Button.h"

#include <memory>

namespace GameObjects
{

std::array<engine::Transform*, 4> SpeedRoundUnlockPrompt::Icons() const
{
    // Present indexes this array, so the order must stay generic, Word Rush, Crossword Countdown,
    // Mystery Words.
    return {missedSpeedRoundRect.Get(), missedWordRushRect.Get(), missedCrosswordCountdownRect.Get(),
            missedMysteryWordsRect.Get()};
}

void SpeedRoundUnlockPrompt::ShowScreen(const std::string& dailyChallengeDataUrl, std::int32_t dailyChallengeNumber,
                                        Mode mode, const std::string& dailyChallengeCode, std::function<void()> callback)
{
    TrackRewardedAdOffered();
    if (auto* confirm = confirmBtn.Get())
    {
        // Otherwise a second showing would accept the ad twice on one press, once for each
        // listener.
        confirm->onClick.RemoveAllListeners();
        confirm->onClick.AddListener([this, callback = std::move(callback)] {
            AcceptAd();
            if (callback)
                callback();
        });
    }
    Present(mode, "YOU MISSED", "Watch a video to\nunlock this round?", "Watch a video to unlock this round?", "WATCH");
    // Stops the load of an earlier showing, whose late reply could otherwise put a different
    // round's data into the scene.
    _activeLoadDailyChallengeDataTask.Stop();
    _activeLoadDailyChallengeDataTask =
        StartTask(LoadDailyChallengeDataFromServer(dailyChallengeDataUrl, dailyChallengeNumber, dailyChallengeCode));
}

// The strings are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first co_await.
engine::Task<void> SpeedRoundUnlockPrompt::LoadDailyChallengeDataFromServer(std::string dailyChallengeDataUrl,
                                                                            std::int32_t /*challengeNumber*/,
                                                                            std::string /*code*/)
{
    std::string reply;
    Utils::Communication::ResponseCallback onReply = [&reply](const std::string& text) { reply = text; };
    engine::Task<void> request = Utils::Communication::MakeServerCall("GET", dailyChallengeDataUrl, "", std::move(onReply));
    co_await request;
    // No reply text counts as a failed request: the load ends quietly and InitScene is not called.
    if (reply.empty())
        co_return;
    auto data = std::make_shared<Objects::DailyChallengeData>();
    std::string why;
    const engine::json::ParseResult parsed = engine::json::FromJson(reply, *data);
    // The limits are checked only on data that parsed, so `why` has a meaning just in that case;
    // after a parse failure the log takes the parser's own error.
    if (!parsed || !SpeedRounds::RoundDataLimits::Check(*data, why))
    {
        engine::Log::Warning("Missed speed round: unusable round data (" + (parsed ? why : parsed.error) + ")");
        co_return;
    }
    std::shared_ptr<engine::Texture> background;
    Utils::Communication::TextureCallback onImage = [&background](std::shared_ptr<engine::Texture> texture) {
        background = std::move(texture);
    };
    engine::Task<void> download = Utils::Communication::DownloadTexture(data->assets.background, std::move(onImage));
    co_await download;
    // A background that fails to download is no reason to give up: the round is passed on without
    // the image.
    if (background)
        data->backgroundImage = std::move(background);
    // The scene is looked up after both waits, since it may have gone away or been replaced during
    // them.
    if (auto* scene = Controller::DailyChallengeController::GetScene())
        scene->InitScene(data);
}

void SpeedRoundUnlockPrompt::AcceptAd()
{
    TrackRewardedAdAccepted();
    const int available = qor::Qor::GetNextRewardedVideo(AdGroup, AdContent, false, true);
    // With no video on offer the player is not made to wait, and the round begins straight away.
    if (available < 1)
    {
        HideScreen();
        BeginSpeedRound();
        return;
    }
    // Watched or not, the round begins: the offer was taken.
    qor::Qor::AdCompleteEvent = [this] { BeginSpeedRound(); };
    qor::Qor::AdFailedEvent = [this] { BeginSpeedRound(); };
    // Both events are assigned before playback starts, so an outcome reported immediately still
    // begins the round.
    qor::Qor::PlayRewardedVideo(AdGroup, AdContent, AdPlacement);
    HideScreen();
}

void SpeedRoundUnlockPrompt::BeginSpeedRound()
{
    if (auto* scene = Controller::DailyChallengeController::GetScene())
        scene->LoadScene();
}

// Reached through Close, so the close button and the back gesture both count as declining.
// Stopping the load keeps the refused round's data out of the scene.
void SpeedRoundUnlockPrompt::DeclineAd()
{
    TrackRewardedAdDeclined();
    _activeLoadDailyChallengeDataTask.Stop();
    HideScreen();
}

void SpeedRoundUnlockPrompt::TrackRewardedAdOffered()
{
    qor::Qor::Track("Ad_Rewarded_Modal_Serve", {{"Content", std::string("Unlock Speed Round")}});
}

void SpeedRoundUnlockPrompt::TrackRewardedAdAccepted()
{
    qor::Qor::Track("Ad_Rewarded_Accept", {{"Location", std::string("Unlock Speed Round")}});
}

void SpeedRoundUnlockPrompt::TrackRewardedAdDeclined()
{
    qor::Qor::Track("Ad_Rewarded_Decline", {{"Location", std::string("Unlock Speed Round")}});
}

} // namespace GameObjects
