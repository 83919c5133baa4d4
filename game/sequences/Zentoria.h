#pragma once

#include "game/sequences/BaseAnimationSequence.h"

#include <string>

namespace AnimationSequences
{

class ZentoriaEntries;
class ZentoriaPrompt;

// The top-prize entry offer. A fully registered player's accept claims the first-gameplay reward
// (a successful claim queues the award screen next); below full registration accept hands over to
// the registration prompt. Declining stores the day the offer may come back.
class Zentoria final : public BaseAnimationSequence
{
public:
    engine::Handle<ZentoriaEntries> zentoriaEntries;
    engine::Handle<ZentoriaPrompt> zentoriaPrompt;
    engine::Handle<engine::ui::Button> acceptBtn;
    engine::Handle<engine::ui::Button> declineBtn;
    std::string offerCopy;

    // Copies the rules and facts links, lets the award screen prepare.
    void InitData() override;
    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    void ShowEntries();
    void ShowRegPrompt();
    void Decline();

    const std::string& RulesUrl() const { return _rulesUrl; }
    const std::string& FactsUrl() const { return _factsUrl; }

private:
    void OnGameReward(const Responses::GameRewardResponse* response);
    void LobbyReloaded();
    void ClearButtons();

    std::string _rulesUrl;
    std::string _factsUrl;
};

} // namespace AnimationSequences
