#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace engine::sdk
{

// A list of handlers for one SDK callback. Handlers run in the order they were added. Raising
// iterates over a copy, so a handler may add or remove handlers (also itself) while it runs: a
// handler removed during a raise is not called afterwards, one added during a raise waits for the
// next raise. Hazard: destroying the event from inside one of its own handlers is not supported.
template <typename... Args> class Event
{
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove; an empty handler is ignored and gets id 0.
    int Add(Handler handler)
    {
        if (!handler)
            return 0;
        const int id = ++_nextId;
        _entries.push_back(Entry{id, std::move(handler)});
        return id;
    }

    bool Remove(int id)
    {
        const auto it =
            std::find_if(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == _entries.end())
            return false;
        _entries.erase(it);
        return true;
    }

    void Clear() { _entries.clear(); }
    bool Empty() const { return _entries.empty(); }
    int Count() const { return static_cast<int>(_entries.size()); }

    void Raise(Args... args) const
    {
        const std::vector<Entry> snapshot = _entries;
        for (const auto& entry : snapshot)
        {
            if (Contains(entry.id))
                entry.handler(args...);
        }
    }

private:
    struct Entry
    {
        int id;
        Handler handler;
    };

    bool Contains(int id) const
    {
        return std::any_of(_entries.begin(), _entries.end(), [id](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> _entries;
    int _nextId = 0;
};

} // namespace engine::sdk
