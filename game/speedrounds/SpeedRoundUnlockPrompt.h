#pragma once

#include "game/speedrounds/SpeedRoundPrompt.h"

#include "engine/core/Task.h"

#include <cstdint>

namespace GameObjects
{

// "YOU MISSED": offers a rewarded video to unlock a missed round, and meanwhile loads that round's
// data into the speed-round scene. The round begins (the scene is shown) once the offer is taken,
// whether or not the video was watched to its end, and at once when no video is available.
class SpeedRoundUnlockPrompt final : public SpeedRoundPrompt
{
public:
    static constexpr const char* AdGroup = "vorbalina_ads_max";
    static constexpr const char* AdContent = "speed_round_unlock";
    static constexpr const char* AdPlacement = "Speed_Round_Unlock";

    engine::Handle<engine::Transform> missedSpeedRoundRect;
    engine::Handle<engine::Transform> missedWordRushRect;
    engine::Handle<engine::Transform> missedCrosswordCountdownRect;
    engine::Handle<engine::Transform> missedMysteryWordsRect;

    // The number and the code go to the loader unused.
    void ShowScreen(const std::string& dailyChallengeDataUrl, std::int32_t dailyChallengeNumber, Mode mode,
                    const std::string& dailyChallengeCode, std::function<void()> callback = {});
    void AcceptAd();
    void DeclineAd();
    void BeginSpeedRound();
    engine::Task<void> LoadDailyChallengeDataFromServer(std::string dailyChallengeDataUrl, std::int32_t challengeNumber,
                                                        std::string code);
    bool Loading() const { return _activeLoadDailyChallengeDataTask.IsRunning(); }

protected:
    std::array<engine::Transform*, 4> Icons() const override;
    void Close() override { DeclineAd(); }

private:
    static void TrackRewardedAdOffered();
    static void TrackRewardedAdAccepted();
    static void TrackRewardedAdDeclined();

    engine::TaskHandle _activeLoadDailyChallengeDataTask;
};

} // namespace GameObjects
