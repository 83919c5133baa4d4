#pragma once

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine
{

class Scene;

// A named node of the object tree. A parent owns its children and its components; everything else
// refers to objects through Handle<Object>. Destroy() detaches the object at once (its handles read
// null, its tasks stop, OnDisable/OnDestroy run) and frees the memory at the end of the frame.
class Object final : public Lifetime
{
public:
    // Creates an object under `parent`, or as a root of the active scene when parent is null.
    // TTransform is the transform kind (Transform, or a user-interface rectangle transform).
    template <class TTransform = Transform>
    static Object* Create(std::string name, Object* parent = nullptr)
    {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
    }
    static Object* CreateInScene(std::string name, Scene& scene);

    ~Object() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    template <class T>
    T& TransformAs() const
    {
        return static_cast<T&>(*_transform);
    }

    // Hierarchy.
    Object* Parent() const { return _parent; }
    // Moves the object under another parent (null: a root of its scene). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Object* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Object* GetChild(int index) const;
    // A copy of the child list, safe to iterate while destroying or moving children.
    std::vector<Object*> Children() const;
    // The children in sibling order, for walks that must not allocate. Nothing may create, destroy,
    // move or reorder children while it is walked.
    const std::vector<std::unique_ptr<Object>>& ChildList() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a descendant by a path of names separated by '/'.
    Object* FindChild(std::string_view path) const;
    bool IsChildOf(const Object* ancestor) const;
    Scene* GetScene() const;
    Object* Root();

    // Components.
    // Every component in the order added, dead ones included (ask IsAlive): for walks that must not
    // allocate or cast per component. Nothing may be added or removed while it is walked.
    const std::vector<std::unique_ptr<Component>>& ComponentList() const { return _components; }
    template <class T, class... Args>
    T* AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const
    {
        for (const auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && c->IsAlive())
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (auto* t = detail::ComponentCast<T>(c.get()); t && c->IsAlive())
                out.push_back(t);
        return out;
    }
    template <class T>
    T* GetOrAddComponent()
    {
        if (auto* t = GetComponent<T>())
            return t;
        return AddComponent<T>();
    }
    // Depth first, this object included; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const Object& o) {
            for (const auto& c : o._components)
                if (auto* t = detail::ComponentCast<T>(c.get()); t && c->IsAlive())
                    out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const
    {
        for (const Object* o = this; o; o = o->_parent)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }

    // Destroys this object and its subtree. Harmless when called again.
    void Destroy();
    void DestroyChildren();
    // Destroys one component of this object (never its transform).
    void DestroyComponent(Component* component);

    // The first active object with this name in any loaded scene, or null.
    static Object* Find(std::string_view name);

    // Grows whenever, anywhere, a child list or a component list changes, an object's activity in
    // the hierarchy changes or a component is switched on or off: a walk that looks for such changes
    // can skip itself while the number is the one it last saw. Process-wide and never reset, so
    // that a number seen before a runtime reset is never met again.
    static unsigned long long StructureVersion();
    static void StructureChanged();

private:
    friend class Runtime;
    friend class Scene;
    friend class Component;
    friend class Transform;

    Object(std::string name, std::unique_ptr<Transform> transform);
    static Object* CreateWith(std::string name, Object* parent, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void RemoveComponent(Component* component);
    void UpdateActiveInHierarchy(bool parentActive);
    std::unique_ptr<Object> DetachFromOwner();
    // Pre-order over the live subtree; `visit` returns false to stop the walk. It must not add or
    // remove children (the child lists are walked as they are).
    template <class Visit>
    bool VisitSubtree(bool includeInactive, Visit&& visit) const
    {
        if (_destroyed || (!includeInactive && !_activeInHierarchy))
            return true;
        if (!visit(*this))
            return false;
        for (const auto& child : _children)
            if (!child->VisitSubtree(includeInactive, visit))
                return false;
        return true;
    }

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    Object* _parent = nullptr;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Object>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

// Inline here rather than in Transform.h, which cannot see Object (the frame loop and the rectangle
// code ask for parents very often).
inline Transform* Transform::Parent() const
{
    const Object* parent = GetObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

template <class T>
T* Component::GetComponent() const
{
    return _object->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return _object->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const
{
    return _object->GetComponentInParent<T>();
}

// Destroys an object with its subtree, or a single component. Null and repeated calls are harmless.
void Destroy(Object* object);
void Destroy(Component* component);

} // namespace engine
