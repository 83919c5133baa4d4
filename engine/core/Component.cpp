#include "engine/core/Component.h"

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
    return IsAlive() && _enabled && _object && _object->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled || _destroyed)
        return;
    _enabled = enabled;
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

} // namespace engine
