#pragma once

#include "game/sequences/BaseAnimationSequence.h"

#include <string>

namespace engine::access
{
class AccessibleButton;
}
namespace engine::ui
{
class AspectRatioFitter;
class RawImage;
} // namespace engine::ui

namespace AnimationSequences
{

class ZentoriaEntries;
class ZentoriaPrompt;

// The top-prize entry offer: a downloaded offer image, rules and facts links, accept and decline.
// A fully registered player's accept claims the first-gameplay reward (a paid claim puts the award
// screen next); below full registration accept hands over to the registration prompt. Declining
// stores the last day the offer stays hidden.
class Zentoria final : public BaseAnimationSequence
{
public:
    // --- set in the layout --------------------------------------------------------------------------
    engine::Handle<engine::ui::CanvasGroup> offerCanvasGroup;
    engine::Handle<engine::ui::RectTransform> offerRect;
    engine::Handle<engine::ui::RawImage> offerImage;
    engine::Handle<engine::ui::AspectRatioFitter> offerImageAspect;
    engine::Handle<engine::ui::Button> acceptBtn;
    engine::Handle<engine::ui::Button> declineBtn;
    engine::Handle<engine::ui::Button> rulesBtn;
    engine::Handle<engine::ui::Button> factsBtn;
    engine::Handle<ZentoriaEntries> zentoriaEntries;
    engine::Handle<ZentoriaPrompt> zentoriaPrompt;
    engine::Handle<engine::access::AccessibleButton> acceptButtonAda;
    // Spoken when the offer opens.
    std::string offerCopy;

    static constexpr float OpenSeconds = 0.2f;

    // Run by the queue owner before it queues the offer: copies the links, prepares the award
    // screen and starts the offer image download.
    void InitData() override;
    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    void ShowEntries();
    void ShowRegPrompt();
    void Decline();

    // The screen's own layout under its object (the game scenes build it so).
    void BuildLayout();

    const std::string& RulesUrl() const { return _rulesUrl; }
    const std::string& FactsUrl() const { return _factsUrl; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnGameReward(const Responses::GameRewardResponse* response);
    void OfferSpoken();
    // Once the player has chosen, no button of the showing answers any more.
    void ClearChoiceButtons();

    std::string _rulesUrl;
    std::string _factsUrl;
};

} // namespace AnimationSequences
