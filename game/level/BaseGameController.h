#pragma once

#include "game/data/GameEndPayload.h"
#include "game/shell/VorbalinaScenes.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <deque>
#include <string>

namespace engine
{
class Object;
}
namespace engine::ui
{
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace engine::ui
namespace AnimationSequences
{
class BaseAnimationSequence;
class DailyChallengeGameEnd;
class InterstitialAd;
class LevelComplete;
class RewardedAd;
class TokenCap;
class Zentoria;
} // namespace AnimationSequences

namespace Controller
{

class LevelInfoHeaderController;

// Base of the scenes in which the player spells words (level game, speed rounds, coaching board):
// one life cycle (hidden at start, faded in when loaded, faded out and reset when left), the
// screen-reader switch on scene changes, the banner placement, the game-complete request body, and
// the end-of-game queue: the end screens that play after a game, one after the other, before the
// player goes back to the lobby (or, after a level, straight on).
//
// The queue holds references to the scene's screen objects (never copies); one screen may stand in
// it several times. A screen that dies while queued is skipped.
class BaseGameController : public engine::Component
{
public:
    using Screen = AnimationSequences::BaseAnimationSequence;

    // --- set in the scene ---------------------------------------------------------------------------
    VorbalinaScenes sceneType = VorbalinaScenes::None;
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    // The scene's letter wheel (emptied when the scene is left).
    engine::Handle<engine::Object> letterContainer;
    engine::Handle<LevelInfoHeaderController> headerInfoDisplay;
    engine::Handle<engine::ui::Canvas> visualsCanvas;
    engine::Handle<engine::ui::CanvasGroup> contentCanvasGroup;
    bool showBannerAd = false;
    engine::Handle<engine::ui::RectTransform> gamePlayContainer;
    float gamePlayBottomPadding = 0;
    engine::Handle<AnimationSequences::DailyChallengeGameEnd> dailyChallengeGameEnd;
    engine::Handle<Screen> updatedLevelGameEnd;
    engine::Handle<AnimationSequences::LevelComplete> levelComplete;
    engine::Handle<AnimationSequences::Zentoria> zentoria;
    engine::Handle<AnimationSequences::InterstitialAd> interstitialAd;
    engine::Handle<AnimationSequences::RewardedAd> rewardedAd;
    engine::Handle<AnimationSequences::TokenCap> tokenCap;

    // --- game state ---------------------------------------------------------------------------------
    Payloads::GameEndPayload Payload;
    std::string Code;
    std::int32_t WordsFound = 0;
    bool SceneLoaded = false;
    std::deque<engine::Handle<Screen>> Animations;

    static constexpr const char* BannerAdGroup = "vorbalina_ads";
    static constexpr const char* RewardedAdGroup = "vorbalina_ads_max";

    ~BaseGameController() override;

    virtual void CheckUserSelection(const std::string& userWord) = 0;
    virtual void CheckActiveSelection(const std::string& partialWord) = 0;
    virtual void TurnOnAdaComponents() = 0;
    virtual void TurnOffAdaComponents() = 0;
    virtual void InitScene();
    virtual void DisplayScene();
    virtual void LoadScene();
    virtual void HideScene();
    virtual void BackToLobby();
    // Builds the game-complete body (the subclass has set Code and, for a speed round, WordsFound).
    virtual engine::Task<void> LevelComplete();
    virtual void GameEndFinished();

    // Fills the end-of-game queue from the last game's result and starts it.
    void GameEnd();
    void PlayAnimation();
    // `anim` plays next; the others keep their order behind it.
    void AddToQueue(Screen* anim);
    // Drops every entry that is `anim`.
    void RemoveFromQueue(Screen* anim);
    void HandleSceneChange(VorbalinaScenes scene);
    void HandleAdaPause(bool adaStatus);

    Screen* CurrentAnimation() const { return _currentAnimation.Get(); }

    // Whole days from the stored offer date to today are at least one (an empty date, or one that
    // cannot be read, counts as due).
    static bool TopPrizeOfferDue(const std::string& zentoriaOfferDate);

protected:
    // Start hook: subclasses call it first from their own Start.
    void Start() override;
    void OnDestroy() override;

private:
    void PlaceGamePlayArea();
    void Fade(float alpha, float seconds, std::function<void()> onComplete);
    void Enqueue(Screen* screen);

    engine::Handle<Screen> _currentAnimation;
    // Counts the times the scene was left; a screen started before the last leave ends into nothing,
    // so a queue abandoned half-way can never pull the player out of the next game.
    std::uint32_t _queueRun = 0;
    engine::Handle<Screen> _leftOverAnimation;
    engine::Tween _fade;
    bool _subscribed = false;
};

} // namespace Controller
