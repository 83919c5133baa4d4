#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace engine::ui
{

// Sends events to handler components. A handler that destroys its object (or others) mid-send is
// safe: components stay in memory until the end of the frame and dead ones are skipped.
struct ExecuteEvents
{
    static bool Accepts(const Component* c)
    {
        return c && c->IsAlive() && c->IsActiveAndEnabled();
    }

    // Whether the object has an enabled component implementing THandler.
    template <class THandler>
    static bool CanHandle(const engine::Object* object)
    {
        if (!object || !object->IsAlive() || !object->ActiveInHierarchy())
            return false;
        for (const auto& c : object->ComponentList())
            if (Accepts(c.get()) && engine::detail::ComponentCast<THandler>(c.get()))
                return true;
        return false;
    }

    // Calls fn(handler, data) on every enabled THandler component of the object; true when one ran.
    template <class THandler, class TData, class Fn>
    static bool Execute(engine::Object* object, TData& data, Fn&& fn)
    {
        if (!object || !object->IsAlive() || !object->ActiveInHierarchy())
            return false;
        bool any = false;
        for (Component* c : object->GetComponents<Component>())
        {
            if (!Accepts(c))
                continue;
            if (auto* handler = dynamic_cast<THandler*>(c))
            {
                fn(*handler, data);
                any = true;
            }
        }
        return any;
    }

    // The first object from `object` upwards that can handle THandler, or null.
    template <class THandler>
    static engine::Object* GetEventHandler(engine::Object* object)
    {
        for (engine::Object* o = object; o; o = o->Parent())
            if (CanHandle<THandler>(o))
                return o;
        return nullptr;
    }

    // Sends to the first object upwards that handles THandler; returns that object or null.
    template <class THandler, class TData, class Fn>
    static engine::Object* ExecuteHierarchy(engine::Object* object, TData& data, Fn&& fn)
    {
        engine::Object* target = GetEventHandler<THandler>(object);
        if (target)
            Execute<THandler>(target, data, fn);
        return target;
    }
};

} // namespace engine::ui
