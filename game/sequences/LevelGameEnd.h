#pragma once

#include "game/sequences/AnimatedLootIcon.h"
#include "game/sequences/BaseAnimationSequence.h"
#include "game/shell/AudioController.h"

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
class Canvas;
class Image;
class Slider;
} // namespace engine::ui
namespace GameObjects
{
class DynamicNumberContainer;
class LevelEndAvatar;
class ScalableObject;
} // namespace GameObjects
namespace Ftux
{
class AppPrizeFtux;
}

namespace AnimationSequences
{

class LevelComplete;
class RewardedAd;

// The first screen after a level puzzle: the score, the tokens awarded and the daily-prize entries
// earned count up with icons flying into their counters; the play goes to the daily prize 2 s in.
// When the daily prize has posted the entries they animate; once it reports the submission complete
// (its doubler or fixed-reward offer included) the chest progress of the level plays, pausing while a
// daily-prize panel is open. Then the prize-box token is redeemed: a paid box puts the chest opening
// at the front of the queue. The screen ends by itself.
class LevelGameEnd final : public BaseAnimationSequence
{
public:
    using Sounds = Controller::AudioController::GameEndSounds;

    // --- set in the layout --------------------------------------------------------------------------
    // Every label under it (itself included) carries the header's copy.
    engine::Handle<engine::text::Label> headerCopy;
    engine::Handle<engine::ui::RectTransform> tokenStartPoint;
    engine::Handle<engine::ui::RectTransform> tokenEndPoint;
    std::shared_ptr<const engine::anim::AnimatorController> tokenAnimatorController;   // not used
    std::shared_ptr<const engine::anim::AnimatorController> entriesAnimatorController; // not used
    engine::Handle<engine::ui::RectTransform> entriesEndPoint;
    engine::Handle<engine::ui::Image> tokenImage;
    engine::Handle<engine::ui::Image> entriesImage;
    engine::Handle<GameObjects::DynamicNumberContainer> scoreContainer;
    engine::Handle<GameObjects::DynamicNumberContainer> tokensContainer;
    engine::Handle<GameObjects::DynamicNumberContainer> entriesContainer;
    engine::Template<GameObjects::AnimatedLootIcon> itemIconObject;
    // Parent of the prize tutorial.
    engine::Handle<engine::ui::Canvas> canvas;
    engine::Handle<engine::ui::Image> chestBg;
    // Plays x 0.1: a full bar is 10 plays.
    engine::Handle<engine::ui::Slider> progressBar;
    engine::Handle<engine::ui::Image> progressFill;
    engine::Handle<engine::text::Label> levelProgress;
    engine::Handle<GameObjects::LevelEndAvatar> avatar;
    engine::Handle<engine::ui::RectTransform> avatarTarget;
    engine::Handle<GameObjects::ScalableObject> chestScalableObject;
    engine::Handle<GameObjects::ScalableObject> progressBarScalableObject;
    engine::Handle<LevelComplete> levelComplete;
    engine::Handle<RewardedAd> rewardedAd;
    std::vector<Controller::AudioController::ClipPtr> audioClips;
    engine::Template<Ftux::AppPrizeFtux> appPrizeFtux;

    static constexpr const char* GreatJobCopy = "GREAT JOB!";
    static constexpr const char* WellDoneCopy = "WELL DONE!";
    // The entries counter's place when no tokens were awarded: the tokens counter's.
    static constexpr float EntriesUpperOffset = 400.0f;

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    void ResetEndGame();
    void SetHeaderCopy(const std::string& text);
    // The daily prize has posted the play (0, 0 when nothing was awarded or it is off).
    void AnimatePrizeEntries(std::int32_t entries, std::int32_t totalEntries);
    // The submission and its follow-up offer are over: the chest progress, then the end.
    void AnimateChestProgress();
    void AnimateItemIcons(bool isToken);
    engine::Sequence CreateItemIcon(int index, bool isToken);
    void GoToNextLevel();
    void OnGameReward(const Responses::GameRewardResponse* response);
    void StartAppPrizeFtux();
    void PlaySoundEffect(Sounds name);

    // The spoken lines.
    static std::string ScoreText(std::int32_t score);
    static std::string TokensText(std::int32_t tokens);
    static std::string EntriesText(std::int32_t entries);
    static std::string ChestText(std::int32_t playsLeft);
    // The entries counter's title for a featured prize category; empty for a text that names none.
    static std::string EntriesTitle(const std::string& featuredPrize);

    // --- state of the showing (tests, the scripted player) ------------------------------------------
    std::int32_t Score() const { return _score; }
    std::int32_t Entries() const { return _entries; }
    const engine::Sequence& ChestTimeline() const { return _chestTimeline; }
    Ftux::AppPrizeFtux* AppPrizeFtuxObj() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PauseChestTimeline();
    void ResumeChestTimeline();
    void RemoveHandlers();
    engine::Transform* HeaderTransform() const;

    std::int32_t _score = 0;
    std::int32_t _tokens = 0; // not used
    std::int32_t _entries = 0;
    engine::Handle<engine::ui::RectTransform> _entriesStartPoint;
    engine::Handle<Ftux::AppPrizeFtux> _appPrizeFtuxObj;
    std::array<float, GameObjects::IconFlight::IconCount> _itemXValues = GameObjects::IconFlight::DefaultXValues;

    engine::Sequence _timeline;
    engine::Sequence _entriesTimeline;
    engine::Sequence _chestTimeline;
    bool _ending = false;
};

} // namespace AnimationSequences
