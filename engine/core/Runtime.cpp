/*
 * Runs the engine frame by frame and tracks components from creation to release. Register puts a
 * component in the registry and both update lists, Activate calls Awake and OnEnable, and Step
 * then drives Start, Update and LateUpdate, with hooks, tasks and delayed calls in between.
 * Callbacks may add or destroy components at these points, so the passes walk copies, removal
 * leaves null holes, and Flush releases queued memory and closes the holes at the end of the
 * frame. Scenes follow the same pattern: unloading marks them and Flush erases them.
 */
#include "engine/core/Runtime.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"

#include <algorithm>

namespace engine
{

namespace
{
// A function-local static is built on first use, so callers do not depend on the order in which
// static objects of different files are initialised.
std::unique_ptr<Runtime>& Instance()
{
    static std::unique_ptr<Runtime> instance;
    return instance;
}

// Service hooks sit in a static list rather than in the Runtime instance, so they survive Reset;
// those added with AddFrameHook go away with their runtime.
struct ServiceHook
{
    Runtime::Phase phase;
    std::function<void(float, float)> run;
};
std::vector<ServiceHook>& ServiceHooks()
{
    static std::vector<ServiceHook> hooks;
    return hooks;
}
std::vector<std::function<void()>>& ResetHooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Contains a failing callback so that the remaining components still get theirs. The handlers read
// the component's name, so its memory must outlast the callback even if the callback destroys it;
// the delay until Flush provides that.
template <class F>
void Guarded(Component* c, const char* what, F&& f)
{
    try
    {
        f();
    }
    catch (const std::exception& e)
    {
        Log::Error(std::string(what) + " of '" + c->Name() + "' failed: " + e.what());
    }
    catch (...)
    {
        Log::Error(std::string(what) + " of '" + c->Name() + "' failed");
    }
}
} // namespace

// ---- Time ----------------------------------------------------------------------------------------

float Time::DeltaTime() { return Runtime::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Runtime::Current().UnscaledDeltaTime(); }
double Time::TimeSinceStart() { return Runtime::Current().TimeSinceStart(); }
double Time::RealtimeSinceStart() { return Runtime::Current().RealtimeSinceStart(); }
float Time::TimeScale() { return Runtime::Current().TimeScale(); }
void Time::SetTimeScale(float scale) { Runtime::Current().SetTimeScale(scale); }
long long Time::FrameCount() { return Runtime::Current().FrameCount(); }

// ---- Runtime -------------------------------------------------------------------------------------

Runtime& Runtime::Current()
{
    auto& instance = Instance();
    if (!instance)
        instance.reset(new Runtime());
    return *instance;
}

void Runtime::Reset()
{
    auto& instance = Instance();
    if (instance)
    {
        // Reset hooks run first, while the old runtime is still current and its objects exist. A
        // hook must not register another reset hook here, because growing the vector would
        // invalidate this loop.
        for (auto& hook : ResetHooks())
            hook();
        // Destruction callbacks may call Runtime::Current(), so they have to run before the
        // instance is replaced.
        instance->DestroyEverything();
    }
    instance.reset(new Runtime());
}

Runtime::Runtime()
    : _tasks(std::make_unique<TaskScheduler>()), _delayedCalls(std::make_unique<DelayedCalls>())
{
    // Scenes are held by pointer, so _activeScene and _persistent stay valid when the vector
    // grows.
    _scenes.push_back(std::make_unique<Scene>("Main"));
    _activeScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    _persistent = _scenes.back().get();
}

Runtime::~Runtime()
{
    // Reaching here without DestroyEverything (process exit) must not run callbacks into a
    // half-destroyed runtime: frames and objects are freed without notifications.
    _tasks.reset();
    _freeObjects.clear();
    _freeComponents.clear();
    _components.clear();
    _updaters.clear();
    _lateUpdaters.clear();
    _typeCaches.clear();
    _classCaches.clear();
    _scenes.clear();
}

void Runtime::DestroyEverything()
{
    // Tasks and delayed calls stop first so that none of them can run against objects that are
    // being torn down.
    _tasks->StopAll();
    _delayedCalls->Clear();
    for (auto& scene : _scenes)
        for (Object* root : scene->Roots())
            root->Destroy();
    Flush();
}

void Runtime::Step(float dt)
{
    // A nested frame would reassign _pass under the outer loop and let Flush free components that
    // loop has yet to visit.
    if (_inFrame)
    {
        Log::Error("Runtime::Step called from inside a frame");
        return;
    }
    if (dt < 0)
        dt = 0;
    _inFrame = true;
    ++_frame;
    // Scaling affects only one of the two clocks: with dt 0.02 and a time scale of 0.5, _time
    // advances by 0.01 and _realTime by 0.02.
    _unscaledDeltaTime = dt;
    _deltaTime = dt * _timeScale;
    _time += _deltaTime;
    _realTime += dt;

    // Both clocks and the frame number are already advanced, so everything called from here on
    // reads the values of this frame.
    MainThread::Drain();
    RunHooks(Phase::BeforeUpdate, _deltaTime, _unscaledDeltaTime);
    UpdatePass(false);
    // Tasks and delayed calls run between the two update passes, so LateUpdate sees what they
    // changed.
    _tasks->RunPass(_frame, _time, _realTime);
    if (!_delayedCalls->Empty())
        _delayedCalls->Run(_time, _realTime);
    RunHooks(Phase::Animation, _deltaTime, _unscaledDeltaTime);
    UpdatePass(true);
    _tasks->RunEndOfFrame();
    Flush();
    _inFrame = false;
}

void Runtime::RunFrames(int frames, float dt)
{
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

// The condition is tested before each step and once more after the last one: with maxFrames 3
// there are at most three steps and four tests, and with 0 a single test and no step.
bool Runtime::RunUntil(const std::function<bool()>& done, int maxFrames, float dt)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (done())
            return true;
        Step(dt);
    }
    if (done())
        return true;
    Log::Error("RunUntil: condition not met within " + std::to_string(maxFrames) + " frames");
    return false;
}

void Runtime::RunFor(double seconds, float dt)
{
    // The small allowance keeps a sum that misses the end by a rounding error from costing an
    // extra frame. From _realTime 0, one second at dt 0.25 takes four steps. dt must be positive,
    // or the clock stands still and the loop does not end.
    const double end = _realTime + seconds - 1e-9;
    while (_realTime < end)
        Step(dt);
}

Runtime::HookId Runtime::AddFrameHook(Phase phase, std::function<void(float, float)> hook)
{
    const HookId id = _nextHookId++;
    _hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Runtime::RemoveFrameHook(HookId id)
{
    for (auto& h : _hooks)
        if (h.id == id)
            h.run = nullptr; // compacted in RunHooks, so removal from inside a hook is safe
}

void Runtime::AddServiceHook(Phase phase, std::function<void(float, float)> hook)
{
    ServiceHooks().push_back({phase, std::move(hook)});
}

void Runtime::AddResetHook(std::function<void()> hook) { ResetHooks().push_back(std::move(hook)); }

void Runtime::RunHooks(Phase phase, float dt, float unscaledDt)
{
    // The size is read again on each turn, so a service hook registered by another one already
    // runs in this pass if its phase matches.
    for (size_t i = 0; i < ServiceHooks().size(); ++i)
        if (ServiceHooks()[i].phase == phase)
        {
            auto run = ServiceHooks()[i].run; // copy: a hook may register another
            run(dt, unscaledDt);
        }
    // Frame hooks differ: the count is fixed beforehand, so one added during the pass waits for
    // the next call.
    const size_t count = _hooks.size();
    for (size_t i = 0; i < count && i < _hooks.size(); ++i)
        if (_hooks[i].phase == phase && _hooks[i].run)
        {
            // The copy keeps the function alive while it executes, even if the hook removes itself
            // or adds another and makes the vector reallocate.
            auto run = _hooks[i].run;
            run(dt, unscaledDt);
        }
    std::erase_if(_hooks, [](const Hook& h) { return !h.run; });
}

void Runtime::UpdatePass(bool late)
{
    // A snapshot: components created during the pass wait for the next frame, destroyed ones are
    // skipped (their memory lives until the end-of-frame flush).
    _pass = late ? _lateUpdaters : _updaters;
    for (Component* c : _pass)
    {
        // The list can hold null holes from components retired earlier in the frame.
        // _enabledCalled is true from just before OnEnable until just before OnDisable, so
        // disabled components are passed over.
        if (!c || !c->IsAlive() || !c->_enabledCalled)
            continue;
        if (!late)
        {
            if (!c->_started)
            {
                // Set before the call, so a Start that throws is logged once and not repeated in
                // the next frame.
                c->_started = true;
                Guarded(c, "Start", [c] { c->Start(); });
                // Start may have disabled or destroyed its own component, which then must not get
                // an Update.
                if (!c->IsAlive() || !c->_enabledCalled)
                    continue;
            }
            if (!c->_idleUpdate)
                Guarded(c, "Update", [c] { c->Update(); });
            // The flag is read again because the call above may have set it. Retiring takes the
            // component out of this list for good, which is why it happens only after Start has
            // run; it stays in the registry.
            if (c->_idleUpdate && c->IsAlive())
                RetireUpdater(c);
        }
        else if (c->_started)
        {
            // Start runs only in the Update pass, so a component first enabled by a task in this
            // frame gets no LateUpdate until the next frame.
            if (!c->_idleLateUpdate)
                Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
            if (c->_idleLateUpdate && c->IsAlive())
                RetireLateUpdater(c);
        }
    }
}

int detail::NextComponentTypeId()
{
    // Ids are dense and count up from 0 because they index _typeCaches directly.
    static int next = 0;
    return next++;
}

Runtime::TypeCache& Runtime::BuildTypeCache(int typeId, void* (*cast)(Component*)) const
{
    if (typeId >= static_cast<int>(_typeCaches.size()))
        _typeCaches.resize(static_cast<std::size_t>(typeId) + 1);
    auto& slot = _typeCaches[static_cast<std::size_t>(typeId)];
    slot = std::make_unique<TypeCache>();
    TypeCache& cache = *slot;
    cache.cast = cast;
    // Entries follow registry order. The cast result is stored beside the component because a
    // pointer to another base of the same object can have a different address.
    for (Component* c : _components)
        if (c)
            if (void* t = cast(c))
                cache.found.emplace_back(c, t);
    ++_typeCachesBuilt; // every class's list of caches is now short of this one
    return cache;
}

void Runtime::AddToTypeCaches(Component* component)
{
    if (_typeCachesBuilt == 0)
        return;
    // Keyed by the dynamic class, so the component must be fully constructed by now: inside a base
    // constructor, typeid would name the base.
    ClassCaches& classCaches = _classCaches[&typeid(*component)];
    // The casts are tried only for the first component of a class after a new cache appears. If
    // the count went from 2 to 3, an entry recorded at 2 is rebuilt once, and later components of
    // that class reuse its id list.
    if (classCaches.cachesBuilt != _typeCachesBuilt)
    {
        classCaches.typeIds.clear();
        for (std::size_t id = 0; id < _typeCaches.size(); ++id)
            if (_typeCaches[id] && _typeCaches[id]->cast(component))
                classCaches.typeIds.push_back(static_cast<int>(id));
        classCaches.cachesBuilt = _typeCachesBuilt;
    }
    for (int id : classCaches.typeIds)
    {
        TypeCache& cache = *_typeCaches[static_cast<std::size_t>(id)];
        cache.found.emplace_back(component, cache.cast(component));
    }
}

void Runtime::DropDeadFromTypeCaches()
{
    // Runs before the memory of the destroyed components is freed: IsAlive still reads it.
    if (!_typeCacheHoles)
        return;
    _typeCacheHoles = false;
    for (auto& cache : _typeCaches)
        if (cache)
            std::erase_if(cache->found, [](const std::pair<Component*, void*>& entry) { return !entry.first->IsAlive(); });
}

namespace
{
// Leaves a null hole where the component sat in an update list (compacted at the end of the frame).
void Retire(std::vector<Component*>& list, int& index, Component* component, bool& holes)
{
    // The slot is cleared only if it still holds this component, so a stale index cannot remove a
    // neighbour. With the index at -1 afterwards, a second call does nothing. Erasing instead
    // would shift the others and falsify their stored indices.
    if (index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)] == component)
    {
        list[static_cast<size_t>(index)] = nullptr;
        holes = true;
    }
    index = -1;
}
} // namespace

void Runtime::RetireUpdater(Component* component)
{
    Retire(_updaters, component->_updaterIndex, component, _updaterHoles);
}

void Runtime::RetireLateUpdater(Component* component)
{
    Retire(_lateUpdaters, component->_lateUpdaterIndex, component, _lateUpdaterHoles);
}

void Runtime::Register(Component* component)
{
    // The index is the list size before the push, which is the slot the component is about to
    // take.
    component->_registryIndex = static_cast<int>(_components.size());
    _components.push_back(component);
    // Each component starts in both update lists; UpdatePass drops it from the ones where it
    // proves idle.
    component->_updaterIndex = static_cast<int>(_updaters.size());
    _updaters.push_back(component);
    component->_lateUpdaterIndex = static_cast<int>(_lateUpdaters.size());
    _lateUpdaters.push_back(component);
    AddToTypeCaches(component);
}

void Runtime::Unregister(Component* component)
{
    const int index = component->_registryIndex;
    if (index >= 0 && index < static_cast<int>(_components.size()) &&
        _components[static_cast<size_t>(index)] == component)
    {
        _components[static_cast<size_t>(index)] = nullptr;
        _registryHoles = true;
        _typeCacheHoles = true;
    }
    component->_registryIndex = -1;
    // Harmless for a component that UpdatePass has already retired, since its index is then -1.
    RetireUpdater(component);
    RetireLateUpdater(component);
    if (!_delayedCalls->Empty())
        _delayedCalls->Cancel(component);
}

void Runtime::ComponentAdded(Component* component)
{
    // While a BuildScope is open, Awake and OnEnable are held back so that they see the finished
    // structure and not a half-built one.
    if (_buildDepth > 0)
    {
        _pendingActivation.push_back(component);
        return;
    }
    Activate(component);
}

void Runtime::Activate(Component* c)
{
    // May be called repeatedly: each step below checks its own flag, so a component that is
    // already awake and enabled is left as it is.
    if (!c->IsAlive() || c->_destroyed || !c->_object->ActiveInHierarchy())
        return;
    if (!c->_awoken)
    {
        c->_awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or deactivated its object, in which case OnEnable
        // must not follow.
        if (!c->IsAlive() || c->_destroyed || !c->_object->ActiveInHierarchy())
            return;
    }
    if (c->_enabled && !c->_enabledCalled)
    {
        // Set before the call, so a nested Activate cannot call OnEnable twice, and an OnEnable
        // that throws is still paired with an OnDisable.
        c->_enabledCalled = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void Runtime::Deactivate(Component* c)
{
    if (!c->_enabledCalled)
        return;
    // Cleared first, so an OnDisable that leads back here returns at once.
    c->_enabledCalled = false;
    if (!_delayedCalls->Empty())
        _delayedCalls->Cancel(c);
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

Runtime::BuildScope::BuildScope() { ++Runtime::Current()._buildDepth; }

Runtime::BuildScope::~BuildScope()
{
    auto& runtime = Runtime::Current();
    // Only the outermost scope activates. The depth is zero by then, so a scope opened and closed
    // inside an Awake walks the same list from the start and clears it; Activate skips the steps
    // already taken, and the outer loop then finds the list empty.
    if (--runtime._buildDepth > 0)
        return;
    // Awake/OnEnable in creation order; the list may grow while it runs (a component that creates
    // more objects in its Awake), so index rather than iterate.
    for (size_t i = 0; i < runtime._pendingActivation.size(); ++i)
        runtime.Activate(runtime._pendingActivation[i]);
    runtime._pendingActivation.clear();
}

// Takes ownership but keeps the memory until Flush, so raw pointers in running passes and
// snapshots can still be asked whether they are alive.
void Runtime::QueueFree(std::unique_ptr<Object> object) { _freeObjects.push_back(std::move(object)); }

void Runtime::QueueFree(std::unique_ptr<Component> component)
{
    _freeComponents.push_back(std::move(component));
}

namespace
{
// Drops the null holes of a component list, keeping the order, and renumbers what moved (only what
// lies after the first hole: holes are mostly near the end, where new components are).
void CompactHoles(std::vector<Component*>& list, int Component::*index)
{
    // For [A, null, B, null, C] the first hole is at 1, the list becomes [A, B, C], and B and C
    // are renumbered to 1 and 2. Without a hole, nothing moves and the loop does not run.
    const auto first = std::find(list.begin(), list.end(), nullptr);
    const std::size_t from = static_cast<std::size_t>(first - list.begin());
    list.erase(std::remove(first, list.end(), nullptr), list.end());
    for (std::size_t i = from; i < list.size(); ++i)
        list[i]->*index = static_cast<int>(i);
}
} // namespace

void Runtime::Flush()
{
    // Freeing may run destructors that queue more (a component's members); loop until quiet.
    DropDeadFromTypeCaches();
    while (!_freeObjects.empty() || !_freeComponents.empty())
    {
        // Repeated in each round because destructors of the previous round may have unregistered
        // further components.
        DropDeadFromTypeCaches();
        // The queues are moved to locals so that anything a destructor queues lands in the members
        // for the next round, not in a vector that is being cleared.
        auto objects = std::move(_freeObjects);
        auto components = std::move(_freeComponents);
        _freeObjects.clear();
        _freeComponents.clear();
        // Components queued on their own go first, while the objects of the same batch still
        // exist.
        components.clear();
        objects.clear();
    }
    // The holes are closed after the freeing, which can still create new ones, and when no update
    // pass is walking the lists.
    if (_registryHoles)
    {
        CompactHoles(_components, &Component::_registryIndex);
        _registryHoles = false;
    }
    if (_updaterHoles)
    {
        CompactHoles(_updaters, &Component::_updaterIndex);
        _updaterHoles = false;
    }
    if (_lateUpdaterHoles)
    {
        CompactHoles(_lateUpdaters, &Component::_lateUpdaterIndex);
        _lateUpdaterHoles = false;
    }
    // Unloaded scenes are erased only now, after their queued objects are gone, so Scene pointers
    // held during the frame stay valid.
    std::erase_if(_scenes, [this](const std::unique_ptr<Scene>& s) {
        return !s->_loaded && s.get() != _activeScene && s.get() != _persistent;
    });
}

// ---- scenes ----------------------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, SceneBuilder builder) { _builders[std::move(name)] = std::move(builder); }

bool Runtime::HasSceneBuilder(std::string_view name) const { return _builders.find(name) != _builders.end(); }

Scene* Runtime::LoadScene(std::string_view name, LoadMode mode)
{
    auto it = _builders.find(name);
    // Checked before anything is unloaded, so a wrong name leaves the current scenes untouched.
    if (it == _builders.end())
    {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'");
        return nullptr;
    }
    // Scenes() returns a copy, so unloading may change _scenes meanwhile. If two loaded scenes
    // share a name, each of the two calls unloads the first one still loaded.
    if (mode == LoadMode::Single)
        for (Scene* s : Scenes())
            if (s != _persistent)
                UnloadScene(s->Name());

    _scenes.push_back(std::make_unique<Scene>(std::string(name)));
    Scene* scene = _scenes.back().get();
    if (mode == LoadMode::Single || !_activeScene || !_activeScene->_loaded)
        _activeScene = scene;
    {
        // Saved and restored so that a builder that loads another scene gets its own back. The
        // restoring comes before the BuildScope ends, so Awake and OnEnable of the built
        // components already run with the previous value.
        Scene* previous = _creationScene;
        _creationScene = scene;
        BuildScope build;
        auto builder = it->second; // a builder may register further scenes
        builder(*scene);
        _creationScene = previous;
    }
    Log::Info("scene loaded: " + scene->Name());
    return scene;
}

// The name is taken by value because the coroutine resumes in a later frame, when a view of the
// caller's string could dangle.
Task<Scene*> Runtime::LoadSceneAsync(std::string name, LoadMode mode)
{
    co_await NextFrame();
    co_return LoadScene(name, mode);
}

bool Runtime::UnloadScene(std::string_view name)
{
    Scene* scene = GetScene(name);
    if (!scene || scene == _persistent)
        return false;
    for (Object* root : scene->Roots())
        root->Destroy();
    // Cleared after the roots are destroyed, so callbacks run by Destroy can still find the scene
    // by name.
    scene->_loaded = false;
    if (_activeScene == scene)
    {
        _activeScene = nullptr;
        // There is no break, so the most recently added loaded scene wins: with Main, A and B
        // loaded, unloading Main makes B active.
        for (auto& s : _scenes)
            if (s->_loaded && s.get() != _persistent)
                _activeScene = s.get();
        // Nothing else is loaded, so an empty scene takes over and _activeScene is not left null.
        if (!_activeScene)
        {
            _scenes.push_back(std::make_unique<Scene>("Main"));
            _activeScene = _scenes.back().get();
        }
    }
    return true;
}

Scene* Runtime::GetScene(std::string_view name) const
{
    // Among loaded scenes of the same name, the one added first is returned.
    for (const auto& s : _scenes)
        if (s->_loaded && s->Name() == name)
            return s.get();
    return nullptr;
}

std::vector<Scene*> Runtime::Scenes() const
{
    std::vector<Scene*> out;
    for (const auto& s : _scenes)
        if (s->_loaded)
            out.push_back(s.get());
    return out;
}

void Runtime::DontDestroyOnLoad(Object* object)
{
    if (!object)
        return;
    // Scenes own only root objects, so the whole tree of the given object moves, not just the
    // object itself.
    object = object->Root();
    Scene* scene = object->GetScene();
    if (!scene || scene == _persistent)
        return;
    // Ownership passes from one list to the other while the object keeps its address, so existing
    // pointers to it remain valid.
    if (auto self = object->DetachFromOwner())
    {
        object->_scene = _persistent;
        _persistent->_roots.push_back(std::move(self));
    }
}

// ---- application state --------------------------------------------------------------------------------

void Runtime::SetApplicationFocus(bool hasFocus)
{
    // Stored before the callbacks, so they already read the new state.
    _hasFocus = hasFocus;
    // Callbacks may create components and make the registry reallocate, so a copy is walked.
    // Components added meanwhile are not notified, and those destroyed meanwhile fail the IsAlive
    // test.
    const auto snapshot = _components;
    for (Component* c : snapshot)
        if (c && c->IsAlive() && c->_enabledCalled)
            Guarded(c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
}

void Runtime::SetApplicationPause(bool paused)
{
    const auto snapshot = _components;
    for (Component* c : snapshot)
        if (c && c->IsAlive() && c->_enabledCalled)
            Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Runtime::Quit()
{
    const auto snapshot = _components;
    // Tests _awoken instead of _enabledCalled, so components that are disabled at the moment are
    // told as well, provided their Awake was called.
    for (Component* c : snapshot)
        if (c && c->IsAlive() && c->_awoken)
            Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

Object* Runtime::FindObject(std::string_view name) const
{
    Object* found = nullptr;
    for (const auto& scene : _scenes)
    {
        if (!scene->_loaded)
            continue;
        for (Object* root : scene->Roots())
        {
            // Inactive subtrees are skipped. Returning false ends the walk of this root only, so
            // found is tested again below before the next root is tried.
            root->VisitSubtree(false, [&](const Object& o) {
                if (o.Name() == name)
                    found = const_cast<Object*>(&o);
                return found == nullptr;
            });
            if (found)
                return found;
        }
    }
    return nullptr;
}

} // namespace engine
