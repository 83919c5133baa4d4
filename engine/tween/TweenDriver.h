#pragma once

namespace engine::detail
{

// What a tween animates: reads its start values when the tween starts playing and applies the
// eased progress. Internal to the tween area.
class TweenDriver
{
public:
    virtual ~TweenDriver() = default;
    // Called once, when the tween's delay is over. `relative`: the end value is an offset.
    virtual void Capture(bool relative) = 0;
    // `eased` is the eased progress of the current loop (may overshoot [0, 1]); `loops` is the number
    // of whole changes to add on top (incremental loops), 0 otherwise.
    virtual void Apply(float eased, int loops) = 0;
};

} // namespace engine::detail
