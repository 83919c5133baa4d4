#pragma once

#include "game/sequences/BaseAnimationSequence.h"

#include <string>

namespace engine::text
{
class Label;
}

namespace AnimationSequences
{

// The speed-round result screen. The queue owner queues it twice around the interstitial step: the
// first showing is the tally, the second the confirmation; `_played` tells them apart (false before
// a round's first showing, true between the two, false again after the second). The collect button
// ends each showing.
class DailyChallengeGameEnd final : public BaseAnimationSequence
{
public:
    engine::Handle<engine::text::Label> wordsCountLabel;
    engine::Handle<engine::ui::Button> continueBtn;

    // Keeps the header's words text and shows it; called before the screen is queued.
    void InitializeWordCounter(const std::string& wordsFoundString);
    const std::string& WordsFoundString() const { return _wordsFoundString; }

    void Init(EndCallback endOfSequence, QueueCallback addAnimation, QueueCallback removeAnimation) override;
    void PreEndSequence() override;

    bool Played() const { return _played; }

protected:
    void Update() override;

private:
    void HandleFtux();
    void EndFtux() {}

    std::string _wordsFoundString;
    bool _played = false;
};

} // namespace AnimationSequences
