#pragma once

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{

// An object template ("prefab"): a builder that makes one subtree. Cloning runs the builder inside a
// build scope, so the clone's components get Awake only after the whole subtree exists.
// T is the component that callers want back from a clone (Object for the bare root).
template <class T = Object>
class Template
{
public:
    using Builder = std::function<void(Object& root)>;
    using RootFactory = Object* (*)(std::string name, Object* parent);

    Template() = default;
    Template(std::string name, Builder builder, RootFactory factory = &Object::Create<Transform>)
        : _state(std::make_shared<State>(State{std::move(name), std::move(builder), factory}))
    {
    }
    // A template whose root uses another transform kind (user-interface objects).
    template <class TTransform>
    static Template WithTransform(std::string name, Builder builder)
    {
        return Template(std::move(name), std::move(builder), &Object::Create<TTransform>);
    }

    explicit operator bool() const { return static_cast<bool>(_state); }
    const std::string& Name() const { return _state->name; }

    // Clones under `parent` keeping the template's local placement.
    T* Instantiate(Object* parent = nullptr) const { return Finish(Build(parent)); }
    // Clones under `parent` at a world position with the given world rotation.
    T* Instantiate(Object* parent, Vector3 position, const Quaternion& rotation = Quaternion::Identity()) const
    {
        Object* root = Build(parent, [&](Object& o) {
            o.GetTransform().SetPosition(position);
            o.GetTransform().SetRotation(rotation);
        });
        return Finish(root);
    }

private:
    struct State
    {
        std::string name;
        Builder builder;
        RootFactory factory;
    };

    Object* Build(Object* parent, const std::function<void(Object&)>& place = nullptr) const
    {
        if (!_state)
            return nullptr;
        Runtime::BuildScope scope;
        Object* root = _state->factory(_state->name, parent);
        if (_state->builder)
            _state->builder(*root);
        if (place)
            place(*root);
        return root;
    }
    static T* Finish(Object* root)
    {
        if (!root)
            return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return root->IsAlive() ? root : nullptr;
        else
            return root->IsAlive() ? root->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<State> _state;
};

} // namespace engine
