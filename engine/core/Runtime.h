#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{

class Object;
class Component;
class DelayedCalls;

// Frame time as the game reads it. Scaled values follow TimeScale; unscaled ones do not.
struct Time
{
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double RealtimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long long FrameCount();
};

// The process-wide runtime: scenes, the object tree, the frame loop and the task scheduler.
//
// One Step(dt) runs, in this order:
//  1. work posted from other threads (MainThread::Drain) and the frame hooks of services (network
//     polling, input delivery),
//  2. Start (for components not started yet) and Update of every enabled component on an active
//     object, in creation order,
//  3. the task pass: every task whose wait is over resumes, then every delayed call that is due
//     (Component::Invoke),
//  4. the animation hooks (tweens and sequences),
//  5. LateUpdate,
//  6. the end-of-frame flush: tasks waiting for the end of the frame resume, destroyed objects and
//     components are freed.
// Components created during a pass get their first Start/Update in the next frame; components
// destroyed during a pass are skipped from then on.
class Runtime
{
public:
    static Runtime& Current();
    // Destroys every scene, task and hook and starts over with an empty active scene (tests).
    static void Reset();

    // --- frame loop ----------------------------------------------------------------------------
    void Step(float dt);
    void RunFrames(int frames, float dt = 1.0f / 60.0f);
    // Steps until `done` holds; false (and a logged error) when it does not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 10000, float dt = 1.0f / 60.0f);
    // Steps until `seconds` of unscaled time have passed.
    void RunFor(double seconds, float dt = 1.0f / 60.0f);

    enum class Phase
    {
        BeforeUpdate, // services: network, input
        Animation     // tweens and sequences
    };
    using HookId = int;
    // A hook of this runtime instance (cleared by Reset).
    HookId AddFrameHook(Phase phase, std::function<void(float dt, float unscaledDt)> hook);
    void RemoveFrameHook(HookId id);
    // A hook of an engine service (tweens, network, input): runs in every frame of every runtime and
    // survives Reset. Registered once per process.
    static void AddServiceHook(Phase phase, std::function<void(float dt, float unscaledDt)> hook);
    // Runs when Reset() tears the runtime down, before the objects go, so that services drop what
    // they hold (tweens, requests, input state). Survives Reset.
    static void AddResetHook(std::function<void()> hook);

    // --- time -----------------------------------------------------------------------------------
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double TimeSinceStart() const { return _time; }
    double RealtimeSinceStart() const { return _realTime; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    long long FrameCount() const { return _frame; }
    bool InFrame() const { return _inFrame; }

    // --- randomness ----------------------------------------------------------------------------
    engine::Random& Random() { return _random; }

    // --- tasks ----------------------------------------------------------------------------------
    TaskScheduler& Tasks() { return *_tasks; }
    // A task owned by nobody: it ends when it returns or is stopped.
    TaskHandle StartTask(Task<void> task) { return _tasks->Start(std::move(task), nullptr); }

    // --- scenes ---------------------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasSceneBuilder(std::string_view name) const;
    enum class LoadMode
    {
        Single,  // unloads every other scene except the persistent one
        Additive
    };
    // Builds and loads a scene; null (and a logged error) when no builder has that name.
    Scene* LoadScene(std::string_view name, LoadMode mode = LoadMode::Additive);
    // A task that loads the scene in the next frame, as asynchronous loading does.
    Task<Scene*> LoadSceneAsync(std::string name, LoadMode mode = LoadMode::Additive);
    bool UnloadScene(std::string_view name);
    Scene* GetScene(std::string_view name) const;
    Scene& ActiveScene() const { return *_activeScene; }
    void SetActiveScene(Scene& scene) { _activeScene = &scene; }
    std::vector<Scene*> Scenes() const;
    // Moves a root object into the persistent scene that survives every scene load.
    void DontDestroyOnLoad(Object* object);
    Scene& PersistentScene() { return *_persistent; }

    // --- building -------------------------------------------------------------------------------
    // While a build scope is open, Awake and OnEnable of new components wait until the outermost scope
    // closes, so that they see the whole subtree that the builder makes.
    class BuildScope
    {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };
    bool Building() const { return _buildDepth > 0; }

    // --- application state ------------------------------------------------------------------------
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    void Quit();
    bool HasFocus() const { return _hasFocus; }

    // --- look-ups -------------------------------------------------------------------------------
    Object* FindObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Calls visit(T*) for what FindObjectsOfType returns, in the same order, without building the
    // list. Components registered meanwhile are visited too; destroyed ones are skipped.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit, bool includeInactive = false) const;
    // Components alive right now, in creation order (what FindObjectsOfType searches).
    const std::vector<Component*>& Components() const { return _components; }

    ~Runtime();

private:
    friend class Object;
    friend class Component;
    friend struct NextFrame;
    friend struct WaitSeconds;

    Runtime();
    void Register(Component* component);
    void Unregister(Component* component);
    void ComponentAdded(Component* component);
    void Activate(Component* component);
    void Deactivate(Component* component);
    void QueueFree(std::unique_ptr<Object> object);
    void QueueFree(std::unique_ptr<Component> component);
    void Flush();
    void RunHooks(Phase phase, float dt, float unscaledDt);
    void DestroyEverything();
    void UpdatePass(bool late);

    engine::Random _random;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<DelayedCalls> _delayedCalls;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistent = nullptr;
    std::map<std::string, SceneBuilder, std::less<>> _builders;

    std::vector<Component*> _components; // registry; null holes compacted at the end of the frame
    // Look-ups by type keep the registry's components of that type (with the cast pointer), in
    // registry order.
    //
    // A cache, once built for a type, follows the registry: Register appends a component to the caches
    // of the types its class is one of (worked out once per class), and destroyed components leave
    // them at the end of the frame, before their memory goes. So instantiating objects of classes seen
    // before costs no rescan of the registry.
    struct TypeCache
    {
        void* (*cast)(Component*) = nullptr; // the component as the cache's type, or null
        std::vector<std::pair<Component*, void*>> found;
    };
    template <class T>
    const TypeCache& OfType() const;
    TypeCache& BuildTypeCache(int typeId, void* (*cast)(Component*)) const;
    void AddToTypeCaches(Component* component);
    void DropDeadFromTypeCaches();
    // By detail::ComponentTypeId; boxed, so that a cache being walked stays put when a look-up of a
    // new type adds another.
    mutable std::vector<std::unique_ptr<TypeCache>> _typeCaches;
    // Per component class: the ids of the built caches it belongs to, valid while `cachesBuilt`
    // equals _typeCachesBuilt.
    struct ClassCaches
    {
        std::size_t cachesBuilt = 0;
        std::vector<int> typeIds;
    };
    mutable std::unordered_map<const std::type_info*, ClassCaches> _classCaches;
    mutable std::size_t _typeCachesBuilt = 0;
    bool _typeCacheHoles = false;
    // The components each update pass visits: the registry's, less those whose Update (for
    // _updaters) or LateUpdate (for _lateUpdaters) turned out to be the default one once called
    // (registry order; null holes compacted at the end of the frame). Components not started yet
    // stay in _updaters, where they get their Start.
    std::vector<Component*> _updaters;
    std::vector<Component*> _lateUpdaters;
    bool _updaterHoles = false;
    bool _lateUpdaterHoles = false;
    void RetireUpdater(Component* component);
    void RetireLateUpdater(Component* component);
    std::vector<Component*> _pass;       // reused snapshot for update passes
    bool _registryHoles = false;
    std::vector<Component*> _pendingActivation; // added inside a build scope
    int _buildDepth = 0;

    std::vector<std::unique_ptr<Object>> _freeObjects;
    std::vector<std::unique_ptr<Component>> _freeComponents;

    struct Hook
    {
        HookId id;
        Phase phase;
        std::function<void(float, float)> run;
    };
    std::vector<Hook> _hooks;
    HookId _nextHookId = 1;
    Scene* _creationScene = nullptr; // where new root objects go while a scene is being built

    float _deltaTime = 0;
    float _unscaledDeltaTime = 0;
    double _time = 0;
    double _realTime = 0;
    float _timeScale = 1;
    long long _frame = 0;
    bool _inFrame = false;
    bool _hasFocus = true;
};

template <class T>
const Runtime::TypeCache& Runtime::OfType() const
{
    const int id = detail::ComponentTypeId<T>();
    if (id < static_cast<int>(_typeCaches.size()) && _typeCaches[static_cast<std::size_t>(id)])
        return *_typeCaches[static_cast<std::size_t>(id)];
    return BuildTypeCache(id, [](Component* c) -> void* { return detail::ComponentCast<T>(c); });
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const
{
    for (const auto& [c, t] : OfType<T>().found)
        if (c->IsAlive() && (includeInactive || c->IsActiveAndEnabled()))
            return static_cast<T*>(t);
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const
{
    std::vector<T*> out;
    for (const auto& [c, t] : OfType<T>().found)
        if (c->IsAlive() && (includeInactive || c->IsActiveAndEnabled()))
            out.push_back(static_cast<T*>(t));
    return out;
}

template <class T, class Visit>
void Runtime::ForEachObjectOfType(Visit&& visit, bool includeInactive) const
{
    const TypeCache& cache = OfType<T>();
    for (std::size_t i = 0; i < cache.found.size(); ++i)
    {
        const auto [c, t] = cache.found[i];
        if (c->IsAlive() && (includeInactive || c->IsActiveAndEnabled()))
            visit(static_cast<T*>(t));
    }
}

} // namespace engine
