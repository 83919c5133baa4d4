#pragma once

#include <memory>

namespace engine
{

// Shared flag that tells whether an engine object (object or component) still lives. The object owns
// the flag; weak handles share it and read null as soon as the object is destroyed, even though its
// memory is only freed at the end of the frame.
struct LifeToken
{
    bool alive = true;
};

// Base of everything a Handle can point at. The shared flag is made when the first weak reference
// asks for it: most objects and components are never referred to that way and need no allocation
// for it. The object's own flag and the shared one always agree.
class Lifetime
{
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime()
    {
        if (_life)
            _life->alive = false;
    }

    bool IsAlive() const { return _alive; }
    const std::shared_ptr<LifeToken>& LifeTokenPtr() const
    {
        if (!_life)
            _life = std::make_shared<LifeToken>(LifeToken{_alive});
        return _life;
    }

protected:
    void MarkDead()
    {
        _alive = false;
        if (_life)
            _life->alive = false;
    }

private:
    bool _alive = true;
    mutable std::shared_ptr<LifeToken> _life;
};

// A weak reference to an object or component: null once its target is destroyed.
template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
    {
        if (target)
        {
            _target = target;
            _life = static_cast<const Lifetime*>(target)->LifeTokenPtr();
        }
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.Get())
    {
    }

    T* Get() const { return (_life && _life->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _target = nullptr;
    std::shared_ptr<LifeToken> _life;
};

} // namespace engine
