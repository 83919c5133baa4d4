#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{

// A handler with an identity, so that the same handler can be removed again: a bound member
// function compares equal to the same object and method bound again, a plain function to itself,
// and a lambda wrapped once into an EventHandler to copies of that wrapper.
template <class... Args>
class EventHandler
{
public:
    EventHandler() = default;

    // A lambda or other callable: a fresh identity (keep the EventHandler to remove it later).
    template <class F>
        requires(std::is_invocable_v<F&, Args...> && !std::is_same_v<std::decay_t<F>, EventHandler> &&
                 !std::is_pointer_v<std::decay_t<F>>)
    EventHandler(F&& f) : _call(std::make_shared<Fn>(std::forward<F>(f)))
    {
        _key.kind = Key::Kind::Unique;
        _key.object = _call.get();
    }

    // A plain function.
    EventHandler(void (*f)(Args...)) : _call(std::make_shared<Fn>(f))
    {
        _key.kind = Key::Kind::Function;
        _key.object = reinterpret_cast<const void*>(f);
    }

    // A member function bound to an object.
    template <class T, class R>
    static EventHandler Bind(T* object, R (T::*method)(Args...))
    {
        EventHandler h;
        h._call = std::make_shared<Fn>([object, method](Args... args) { (object->*method)(args...); });
        h._key.kind = Key::Kind::Member;
        h._key.object = object;
        static_assert(sizeof(method) <= sizeof(h._key.method));
        std::memcpy(h._key.method, &method, sizeof(method));
        return h;
    }

    explicit operator bool() const { return static_cast<bool>(_call); }
    void operator()(Args... args) const
    {
        if (_call)
            (*_call)(args...);
    }
    bool operator==(const EventHandler& other) const { return _key == other._key; }

    // Bound to this object (any method); for "remove every handler of a destroyed listener".
    bool IsBoundTo(const void* object) const { return _key.kind == Key::Kind::Member && _key.object == object; }

private:
    using Fn = std::function<void(Args...)>;
    struct Key
    {
        enum class Kind
        {
            None,
            Unique,
            Function,
            Member
        } kind = Kind::None;
        const void* object = nullptr;
        unsigned char method[2 * sizeof(void*)] = {};
        bool operator==(const Key& o) const
        {
            return kind == o.kind && object == o.object && std::memcmp(method, o.method, sizeof(method)) == 0;
        }
    };
    std::shared_ptr<Fn> _call;
    Key _key;
};

// Binds a member function into a removable handler: `event += engine::Bind(this, &Foo::OnChanged)`.
template <class T, class R, class... Args>
EventHandler<Args...> Bind(T* object, R (T::*method)(Args...))
{
    return EventHandler<Args...>::Bind(object, method);
}

// An event with the semantics of a multicast delegate:
//  +=  appends a handler (the same handler may be added twice and then runs twice),
//  -=  removes the last occurrence of a matching handler (nothing when there is none),
//  =   replaces every handler by one (an assigned event), = nullptr clears it,
//  Invoke raises over a snapshot: a handler that adds, removes or replaces handlers changes what the
//  next raise calls, not this one. Raising with no handler does nothing.
template <class... Args>
class Event
{
public:
    using Handler = EventHandler<Args...>;

    Event() = default;
    Event(std::nullptr_t) {}

    Event& operator+=(Handler h)
    {
        if (h)
            Mutable().push_back(std::move(h));
        return *this;
    }
    Event& operator-=(const Handler& h)
    {
        if (!_handlers)
            return *this;
        for (size_t i = _handlers->size(); i-- > 0;)
            if ((*_handlers)[i] == h)
            {
                Mutable().erase(_handlers->begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        return *this;
    }
    Event& operator=(Handler h)
    {
        auto fresh = std::make_shared<std::vector<Handler>>();
        if (h)
            fresh->push_back(std::move(h));
        _handlers = std::move(fresh);
        return *this;
    }
    Event& operator=(std::nullptr_t)
    {
        _handlers.reset();
        return *this;
    }
    // Removes every handler bound to this object.
    void RemoveAllBoundTo(const void* object)
    {
        if (!_handlers)
            return;
        auto& list = Mutable();
        std::erase_if(list, [object](const Handler& h) { return h.IsBoundTo(object); });
    }

    void Invoke(Args... args) const
    {
        if (!_handlers || _handlers->empty())
            return;
        // Copy-on-write: the snapshot stays intact while handlers change the list.
        const auto snapshot = _handlers;
        for (const auto& h : *snapshot)
            h(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool Empty() const { return !_handlers || _handlers->empty(); }
    explicit operator bool() const { return !Empty(); }
    bool operator==(std::nullptr_t) const { return Empty(); }
    int Count() const { return _handlers ? static_cast<int>(_handlers->size()) : 0; }

private:
    std::vector<Handler>& Mutable()
    {
        if (!_handlers)
            _handlers = std::make_shared<std::vector<Handler>>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        return *_handlers;
    }
    std::shared_ptr<std::vector<Handler>> _handlers;
};

} // namespace engine
