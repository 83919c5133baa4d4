#pragma once

#include "game/sequences/BaseAnimationSequence.h"

#include <cstdint>

namespace AnimationSequences
{

class LevelComplete;
class RewardedAd;

// The level result screen. While it shows it follows the daily prize's entry and swivel events;
// its continue button starts the end steps: the prize-box reward claim, whose answer puts the chest
// opening at the front of the queue (and drops the rewarded offer once the daily token maximum is
// reached). Without an answer nothing is queued. Then it ends.
class LevelGameEnd final : public BaseAnimationSequence
{
public:
    engine::Handle<LevelComplete> levelComplete;
    engine::Handle<RewardedAd> rewardedAd;
    engine::Handle<engine::ui::Button> continueBtn;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    // Entries posted to the daily prize while the screen shows (for its entry counter).
    std::int32_t EntriesPosted() const { return _entriesPosted; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnPrizeEntriesPosted(std::int32_t entries, std::int32_t total);
    void OnDailyPrizeSubmissionComplete();
    void OnDailyPrizeSwivelClosed();
    void RemoveHandlers();
    void OnGameReward(const Responses::GameRewardResponse* response);

    std::int32_t _entriesPosted = 0;
    bool _ending = false;
};

} // namespace AnimationSequences
