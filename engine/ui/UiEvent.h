#pragma once

#include "engine/core/Event.h"

namespace engine::ui
{

// A widget's listener list (a button's click, a toggle's value change). AddListener returns the
// handler so that a lambda can be removed again later; a bound member function
// (engine::Bind(this, &Foo::OnClick)) can be removed by binding it again. Invoke runs over a
// snapshot: listeners added or removed by a listener take effect from the next Invoke.
template <class... Args>
class UiEvent
{
public:
    using Handler = EventHandler<Args...>;

    Handler AddListener(Handler handler)
    {
        _event += handler;
        return handler;
    }
    // Removes the last registration of this handler (nothing when absent).
    void RemoveListener(const Handler& handler) { _event -= handler; }
    void RemoveAllListeners() { _event = nullptr; }
    void Invoke(Args... args) const { _event.Invoke(args...); }
    int ListenerCount() const { return _event.Count(); }

private:
    Event<Args...> _event;
};

} // namespace engine::ui
