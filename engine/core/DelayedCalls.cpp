/*
 * Holds all delayed calls in one list and runs the due ones in the order they were added.
 * Cancelling only empties a call's function; the entry itself is erased at the end of Run, so
 * indices stay valid during a pass.
 */
#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace engine
{

bool DelayedCalls::Matches(const Call& call, const Component* owner, std::string_view name)
{
    return call.run && call.owner == owner && (name.empty() || call.name == name);
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name)
{
    for (Call& call : _calls)
        if (Matches(call, owner, name))
            call.run = nullptr;
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) const
{
    return std::any_of(_calls.begin(), _calls.end(),
                       [&](const Call& call) { return Matches(call, owner, name); });
}

void DelayedCalls::Run(double time, double realTime)
{
    // Index, not iterators: a call may add calls (they wait for a later pass) or cancel others.
    const std::size_t count = _calls.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Call& call = _calls[i];
        if (!call.run || call.due > (call.unscaled ? realTime : time))
            continue;
        // Copied because run() may add calls and reallocate the list, which would destroy the
        // function while it executes.
        std::function<void()> run = call.run;
        const std::string name = call.name;
        // Settled before running, so a call can cancel itself for good. Due at 1.0 with interval
        // 0.5, it moves to 1.5 even if the pass came at 1.2.
        if (call.interval > 0)
            call.due += call.interval;
        else
            call.run = nullptr;
        try
        {
            run(); // may grow _calls: `call` is not used after this
        }
        catch (const std::exception& e)
        {
            Log::Error("Delayed call '" + name + "' failed: " + e.what());
        }
    }
    std::erase_if(_calls, [](const Call& call) { return !call.run; });
}

} // namespace engine
