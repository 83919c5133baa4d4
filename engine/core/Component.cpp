/*
 * Connects a component to its object and to the current runtime. Enabling and disabling are handed
 * to the runtime, tasks go to its scheduler with this component as owner, and delayed calls go
 * through Schedule into its DelayedCalls list. The owner pointer is what later lets a component
 * stop or query just its own work.
 */
#include "engine/core/Component.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Task.h"

namespace engine
{

Component::~Component() = default;

Transform& Component::GetTransform() const { return _object->GetTransform(); }

const std::string& Component::Name() const { return _object->Name(); }

bool Component::IsActiveAndEnabled() const
{
    // The null test on _object has to stay ahead of the call through it.
    return IsAlive() && _enabled && _object && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled || _destroyed)
        return;
    // Changed before the runtime is told, so code it calls from here already sees the new state.
    _enabled = enabled;
    Object::StructureChanged();
    // Under an inactive object only the flag changes.
    if (!_object->ActiveInHierarchy())
        return;
    auto& runtime = Runtime::Current();
    if (enabled)
        runtime.ComponentAdded(this);
    else
        runtime.Deactivate(this);
}

TaskHandle Component::StartTask(Task<void> task)
{
    if (!IsAlive())
        return {};
    return Runtime::Current().Tasks().Start(std::move(task), this);
}

void Component::StopAllTasks() { Runtime::Current().Tasks().StopOwnedBy(this); }

void Component::Invoke(std::string name, float delay, std::function<void()> call, TimeMode mode)
{
    Schedule(std::move(name), delay, 0, std::move(call), mode);
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call,
                                TimeMode mode)
{
    // Written as a negation so that NaN is refused as well.
    if (!(interval > 0))
    {
        Log::Warning("InvokeRepeating '" + name + "' on '" + Name() + "': the interval must be above zero");
        return;
    }
    Schedule(std::move(name), delay, interval, std::move(call), mode);
}

void Component::Schedule(std::string name, float delay, float interval, std::function<void()> call,
                         TimeMode mode)
{
    // Nothing is scheduled for a component that is not running: disabling would cancel it anyway.
    if (!call || _destroyed || !IsActiveAndEnabled())
        return;
    auto& runtime = Runtime::Current();
    const bool unscaled = mode == TimeMode::Unscaled;
    const double now = unscaled ? runtime.RealtimeSinceStart() : runtime.TimeSinceStart();
    // A negative or NaN delay counts as 0. At time 10 a delay of 2.5 is due at 12.5, on the clock
    // that the unscaled flag selects.
    const double wait = delay > 0 ? delay : 0.0;
    runtime._delayedCalls->Add({this, std::move(name), now + wait, interval, unscaled, std::move(call)});
}

void Component::CancelInvoke(std::string_view name)
{
    // For DelayedCalls an empty name means every call of the owner, so it must not get through
    // from here.
    if (!name.empty())
        Runtime::Current()._delayedCalls->Cancel(this, name);
}

void Component::CancelInvoke()
{
    Runtime::Current()._delayedCalls->Cancel(this);
}

bool Component::IsInvoking(std::string_view name) const
{
    return !name.empty() && Runtime::Current()._delayedCalls->IsPending(this, name);
}

bool Component::IsInvoking() const
{
    return Runtime::Current()._delayedCalls->IsPending(this);
}

} // namespace engine
