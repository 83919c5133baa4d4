#pragma once

#include "engine/core/Handle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Object;
class Transform;
class TaskHandle;
template <class T>
class Task;

// Base of every behaviour wired to an object. The runtime calls, in this order:
//  Awake       once, when the object is first active in the hierarchy (for a template or scene that is
//              being built: after the whole subtree exists),
//  OnEnable    each time the component becomes enabled on an active object,
//  Start       once, just before the component's first Update,
//  Update, LateUpdate every frame while enabled and active,
//  OnDisable   when it stops being enabled or active (also before destruction),
//  OnDestroy   once, on destruction (children before parents).
class Component : public Lifetime
{
public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *_object; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a task owned by this component: it runs at once up to its first wait, and ends when the
    // component is destroyed or the task is stopped.
    TaskHandle StartTask(Task<void> task);
    void StopAllTasks();

    // Named delayed calls: `call` runs once after `delay` seconds of game time (of unscaled time when
    // asked), or first after `delay` and then every `interval` seconds. Several calls may share a name.
    // They are cancelled by name, all at once, or when the component is disabled or destroyed.
    enum class TimeMode
    {
        Scaled,
        Unscaled
    };
    void Invoke(std::string name, float delay, std::function<void()> call, TimeMode mode = TimeMode::Scaled);
    // An interval of zero or less is refused with a logged warning (it would run every frame).
    void InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call,
                         TimeMode mode = TimeMode::Scaled);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that the class has nothing to run, so that the frame loop stops calling them.
    // (An override must not call these: the component would stop getting that call.)
    virtual void Update() { _idleUpdate = true; }
    virtual void LateUpdate() { _idleLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Object;
    friend class Runtime;

    void Schedule(std::string name, float delay, float interval, std::function<void()> call, TimeMode mode);

    Object* _object = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable has not yet
    bool _destroyed = false;
    bool _idleUpdate = false;     // Update is the default one
    bool _idleLateUpdate = false; // LateUpdate is the default one
    int _registryIndex = -1;
    int _updaterIndex = -1;     // in the runtime's Update list, or -1
    int _lateUpdaterIndex = -1; // in the runtime's LateUpdate list, or -1
};

} // namespace engine
