/*
 * Keeps the tree of objects with their components and carries changes through it. A parent owns
 * its children and a scene owns its roots, and only a root stores its scene. Attaching,
 * reparenting and switching objects on or off can run component callbacks that change the tree
 * during a walk, hence the copied lists and repeated checks. Destruction goes in stages: flags,
 * disabling, OnDestroy, dead handles, and last the hand-over of the memory to the runtime's free
 * queue. Structural edits raise one counter shared by all objects.
 */
#include "engine/core/Object.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine
{

namespace
{
// Only compared for change (see StructureVersion), so nothing resets it.
unsigned long long g_structureVersion = 0;
} // namespace

// A different value means that some object somewhere was created, moved, switched, reordered or
// removed, or gained or lost a component; it does not tell which.
unsigned long long Object::StructureVersion() { return g_structureVersion; }

void Object::StructureChanged() { ++g_structureVersion; }

// transform must not be null. It becomes the first component and is wired up here rather than
// through Attach, so it is not registered with the runtime and counts as awoken and started from
// birth.
Object::Object(std::string name, std::unique_ptr<Transform> transform) : _name(std::move(name))
{
    _transform = transform.get();
    transform->_object = this;
    transform->_awoken = true;
    transform->_started = true;
    // Room for the transform and the few components most objects get, in one allocation.
    _components.reserve(4);
    _components.push_back(std::move(transform));
}

Object::~Object()
{
    // Children and components are freed with us; by now Destroy() has run their callbacks.
    _children.clear();
    _components.clear();
}

// A null or destroyed parent makes a root, in the runtime's creation scene when one is set and
// otherwise in the active scene. The returned pointer does not own the object; the parent or scene
// does.
Object* Object::CreateWith(std::string name, Object* parent, std::unique_ptr<Transform> transform)
{
    std::unique_ptr<Object> object(new Object(std::move(name), std::move(transform)));
    Object* raw = object.get();
    StructureChanged();
    if (parent && !parent->_destroyed)
    {
        raw->_parent = parent;
        raw->_activeInHierarchy = parent->_activeInHierarchy;
        if (parent->_children.empty())
            parent->_children.reserve(4);
        parent->_children.push_back(std::move(object));
    }
    else
    {
        auto& runtime = Runtime::Current();
        Scene& scene = runtime._creationScene ? *runtime._creationScene : runtime.ActiveScene();
        raw->_scene = &scene;
        raw->_activeInHierarchy = true;
        scene._roots.push_back(std::move(object));
    }
    return raw;
}

// Makes a root in the given scene, whatever the runtime's creation or active scene is.
Object* Object::CreateInScene(std::string name, Scene& scene)
{
    std::unique_ptr<Object> object(new Object(std::move(name), std::make_unique<Transform>()));
    Object* raw = object.get();
    StructureChanged();
    raw->_scene = &scene;
    raw->_activeInHierarchy = true;
    scene._roots.push_back(std::move(object));
    return raw;
}

void Object::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    raw->_object = this;
    _components.push_back(std::move(component));
    // A component added to an object already destroyed (by a callback of an earlier component, say)
    // is born dead: it goes with the object and never enters the runtime's lists, which would
    // otherwise keep its address after the object is freed.
    if (_destroyed)
    {
        raw->_destroyed = true;
        raw->MarkDead();
        return;
    }
    StructureChanged();
    auto& runtime = Runtime::Current();
    // Registered even while the object is inactive; ComponentAdded then waits until
    // UpdateActiveInHierarchy switches the object on.
    runtime.Register(raw);
    if (_activeInHierarchy)
        runtime.ComponentAdded(raw);
}

// Sets the object's own switch. Under an inactive parent it is only stored, and it takes effect
// once the parent becomes active.
void Object::SetActive(bool active)
{
    if (_activeSelf == active || _destroyed)
        return;
    _activeSelf = active;
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void Object::UpdateActiveInHierarchy(bool parentActive)
{
    const bool now = parentActive && _activeSelf;
    // No change here means none below: a child's state follows from this flag and its own switch.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    StructureChanged();
    auto& runtime = Runtime::Current();
    // Iterate over copies: callbacks may add or destroy components and children.
    std::vector<Component*> components;
    components.reserve(_components.size());
    for (auto& c : _components)
        components.push_back(c.get());
    for (Component* c : components)
    {
        // A callback of an earlier component may have destroyed this one. The pointer can still be
        // read because removed components are queued, not freed at once.
        if (!c->IsAlive() || c == _transform)
            continue;
        if (now)
            runtime.ComponentAdded(c);
        else
            runtime.Deactivate(c);
        if (_destroyed || _activeInHierarchy != now)
            return; // a callback destroyed or re-toggled us; that change has already propagated
    }
    // Passes the current flag, not `now`: if a child's callback switches this object again, the
    // remaining children get the newer state.
    for (Object* child : Children())
        if (!child->_destroyed)
            child->UpdateActiveInHierarchy(_activeInHierarchy);
}

Object* Object::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
        return nullptr;
    return _children[static_cast<size_t>(index)].get();
}

std::vector<Object*> Object::Children() const
{
    std::vector<Object*> out;
    out.reserve(_children.size());
    for (const auto& c : _children)
        out.push_back(c.get());
    return out;
}

// Searches the parent's children, or the scene's roots for a root; -1 when the object is not in
// the list.
int Object::GetSiblingIndex() const
{
    const auto& list = _parent ? _parent->_children : GetScene()->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this)
            return static_cast<int>(i);
    return -1;
}

// index is the place the object ends up at, clamped to the list.
void Object::SetSiblingIndex(int index)
{
    Scene* scene = GetScene();
    if (!_parent && !scene)
        return;
    auto& list = _parent ? _parent->_children : scene->_roots;
    const int current = GetSiblingIndex();
    if (current < 0)
        return;
    const int last = static_cast<int>(list.size()) - 1;
    index = std::clamp(index, 0, last);
    if (index == current)
        return;
    auto self = std::move(list[static_cast<size_t>(current)]);
    list.erase(list.begin() + current);
    // The index holds for the list without the object: moving A to 2 in A, B, C, D leaves B, C, D
    // and gives B, C, A, D.
    list.insert(list.begin() + index, std::move(self));
    StructureChanged();
}

void Object::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows names separated by '/', one level each, and skips destroyed children. The first match at
// a level is final: if two children are named "a" and only the second has "b", "a/b" finds
// nothing. An empty path gives the object itself.
Object* Object::FindChild(std::string_view path) const
{
    const Object* current = this;
    while (!path.empty() && current)
    {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const auto& c : current->_children)
            if (!c->_destroyed && c->_name == part)
            {
                next = c.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

// An object counts as a child of itself; SetParent relies on this to refuse an object as its own
// parent.
bool Object::IsChildOf(const Object* ancestor) const
{
    for (const Object* o = this; o; o = o->_parent)
        if (o == ancestor)
            return true;
    return false;
}

Scene* Object::GetScene() const
{
    const Object* o = this;
    while (o->_parent)
        o = o->_parent;
    return o->_scene;
}

Object* Object::Root()
{
    Object* o = this;
    while (o->_parent)
        o = o->_parent;
    return o;
}

// Takes the object out of its owner's list and returns the only owning pointer: the caller must
// store it, or the object is deleted on the spot. Null when the list does not hold it.
std::unique_ptr<Object> Object::DetachFromOwner()
{
    auto& list = _parent ? _parent->_children : _scene->_roots;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this)
        {
            auto self = std::move(*it);
            list.erase(it);
            StructureChanged();
            if (!_parent)
                _scene = nullptr;
            _parent = nullptr;
            return self;
        }
    return nullptr;
}

// Moves the object with its subtree; a null parent makes it a root. Without worldPositionStays the
// local values stay as they are, so the object generally moves in the world.
void Object::SetParent(Object* parent, bool worldPositionStays)
{
    if (_destroyed || parent == _parent)
        return;
    if (parent && (parent->_destroyed || parent->IsChildOf(this)))
    {
        Log::Error("SetParent: '" + _name + "' cannot be moved under itself or a destroyed object");
        return;
    }
    // Read before detaching, which clears the parent and scene links that the world values and
    // GetScene depend on.
    const Vector3 worldPosition = _transform->Position();
    const Quaternion worldRotation = _transform->Rotation();
    const Vector3 worldScale = _transform->LossyScale();
    Scene* scene = GetScene();

    auto self = DetachFromOwner();
    if (!self)
        return;
    StructureChanged();
    if (parent)
    {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    }
    else
    {
        _scene = scene ? scene : &Runtime::Current().ActiveScene();
        _scene->_roots.push_back(std::move(self));
    }

    if (worldPositionStays)
    {
        Transform* parentTransform = parent ? &parent->GetTransform() : nullptr;
        Vector3 scale = worldScale;
        if (parentTransform)
        {
            const Vector3 ps = parentTransform->LossyScale();
            // Divides axis by axis: a world scale of 6 under a parent scale of 2 becomes 3. A
            // parent axis of 0 gives 0 instead of infinity.
            scale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
        }
        _transform->_localScale = scale;
        // World rotation is parent * local, so the parent's inverse goes on the left.
        _transform->_localRotation = parentTransform ? parentTransform->Rotation().Inverse() * worldRotation
                                                     : worldRotation;
        _transform->_localPosition =
            parentTransform ? parentTransform->InverseTransformPoint(worldPosition) : worldPosition;
    }
    _transform->WorldChanged();
    _transform->OnTransformChanged();
    // Comes last because it can run callbacks, which then find the new parent and transform in
    // place.
    UpdateActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

// Only hands over ownership and runs no callbacks; DestroyComponent has done those by then.
void Object::RemoveComponent(Component* component)
{
    for (auto it = _components.begin(); it != _components.end(); ++it)
        if (it->get() == component)
        {
            Runtime::Current().QueueFree(std::move(*it));
            _components.erase(it);
            StructureChanged();
            return;
        }
}

namespace
{
// Only collects; Destroy sets the flags. For A with children B and D, and C under B, the order is
// A, B, C, D.
void MarkDestroyed(Object& object, std::vector<Object*>& order)
{
    order.push_back(&object);
    // Only reads the child lists: no copy needed.
    for (int i = 0, n = object.ChildCount(); i < n; ++i)
        MarkDestroyed(*object.GetChild(i), order);
}
} // namespace

void Object::Destroy()
{
    if (_destroyed)
        return;
    auto& runtime = Runtime::Current();
    // Pre-order list of the subtree; every object in it counts as destroyed from here on, so that
    // callbacks which destroy neighbours or ancestors again do nothing.
    std::vector<Object*> subtree;
    MarkDestroyed(*this, subtree);
    for (Object* o : subtree)
        o->_destroyed = true;

    // OnDisable parents first, then OnDestroy children first.
    for (Object* o : subtree)
        for (auto& c : o->_components)
            if (c.get() != o->_transform)
                runtime.Deactivate(c.get());
    // Walking the pre-order list backwards reaches each child before its parent: D, C, B, A.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    {
        Object* o = *it;
        // By index, with the size read again each time, because OnDestroy may attach components
        // and so reallocate the vector. Those arrive already destroyed and are skipped.
        for (size_t i = 0; i < o->_components.size(); ++i)
        {
            Component* c = o->_components[i].get();
            if (c->_destroyed)
                continue;
            // Set before the callback, so that OnDestroy destroying its own component again does
            // nothing.
            c->_destroyed = true;
            runtime.Tasks().StopOwnedBy(c);
            // A component that never awoke gets no OnDestroy.
            if (c->_awoken && c != o->_transform)
            {
                // An exception from one component is logged, and the rest of the subtree is still
                // torn down.
                try
                {
                    c->OnDestroy();
                }
                catch (const std::exception& e)
                {
                    Log::Error(std::string("OnDestroy of '") + o->_name + "' failed: " + e.what());
                }
            }
            // After the callback: handles to the component still resolve during its OnDestroy and
            // read null from here on.
            c->MarkDead();
            runtime.Unregister(c);
        }
    }
    for (Object* o : subtree)
        o->MarkDead();
    StructureChanged();
    // Only the top object leaves its owner; its descendants stay in its child lists and are freed
    // with it.
    if (auto self = DetachFromOwner())
        runtime.QueueFree(std::move(self));
}

void Object::DestroyChildren()
{
    // Children() returns a copy, which is needed because each Destroy takes the child out of the
    // list.
    for (Object* child : Children())
        child->Destroy();
}

Object* Object::Find(std::string_view name) { return Runtime::Current().FindObject(name); }

void Destroy(Object* object)
{
    if (object)
        object->Destroy();
}

void Destroy(Component* component)
{
    if (component)
        component->GetObject().DestroyComponent(component);
}

// Takes one component through the same stages as Destroy. Null, an already destroyed component or
// one of another object is ignored.
void Object::DestroyComponent(Component* component)
{
    if (!component || component->_destroyed || component->_object != this)
        return;
    Object& object = *this;
    if (component == &object.GetTransform())
    {
        Log::Error("Destroy: a transform goes only with its object ('" + object.Name() + "')");
        return;
    }
    auto& runtime = Runtime::Current();
    runtime.Deactivate(component);
    component->_destroyed = true;
    runtime.Tasks().StopOwnedBy(component);
    if (component->_awoken)
    {
        try
        {
            component->OnDestroy();
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("OnDestroy of '") + object.Name() + "' failed: " + e.what());
        }
    }
    component->MarkDead();
    runtime.Unregister(component);
    object.RemoveComponent(component);
}

} // namespace engine
