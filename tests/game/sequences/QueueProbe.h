#pragma once

#include "game/sequences/BaseAnimationSequence.h"

#include <algorithm>
#include <deque>

// A stand-in queue owner for one end screen: records what the screen pushes to the front of the queue
// and drops from it, and how often it ends.
struct QueueProbe
{
    std::deque<AnimationSequences::BaseAnimationSequence*> queue;
    int ends = 0;

    void Start(AnimationSequences::BaseAnimationSequence& screen)
    {
        screen.Init([this] { ++ends; },
                    [this](AnimationSequences::BaseAnimationSequence* a) { queue.push_front(a); },
                    [this](AnimationSequences::BaseAnimationSequence* a) { std::erase(queue, a); });
    }
};
