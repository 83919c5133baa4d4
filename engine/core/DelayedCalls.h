#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Component;

// The named delayed calls of every component (Component::Invoke and its kin), stepped once per frame
// by the runtime after the task pass. A call belongs to its component: disabling or destroying the
// component cancels its calls. Calls may be added or cancelled from inside a call.
class DelayedCalls
{
public:
    struct Call
    {
        Component* owner = nullptr;
        std::string name;
        double due = 0;     // on the scaled or the unscaled clock
        float interval = 0; // > 0 repeats
        bool unscaled = false;
        std::function<void()> run; // null once cancelled or done (compacted after the pass)
    };

    void Add(Call call) { _calls.push_back(std::move(call)); }
    // Every call of `owner`, or only those named `name` when it is not empty.
    void Cancel(const Component* owner, std::string_view name = {});
    bool IsPending(const Component* owner, std::string_view name = {}) const;
    bool Empty() const { return _calls.empty(); }
    void Clear() { _calls.clear(); }

    // Runs every call that is due at these clock readings. A repeating call runs at most once per
    // frame and keeps its rhythm (its next time is the last one plus the interval).
    void Run(double time, double realTime);

private:
    static bool Matches(const Call& call, const Component* owner, std::string_view name);
    std::vector<Call> _calls;
};

} // namespace engine
