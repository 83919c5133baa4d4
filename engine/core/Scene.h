#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Object;

// A named set of root objects, loaded and unloaded as a whole.
class Scene
{
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    std::vector<Object*> Roots() const;
    Object* FindRoot(const std::string& name) const;

private:
    friend class Object;
    friend class Runtime;
    friend class SceneManager;

    std::string _name;
    bool _loaded = true;
    std::vector<std::unique_ptr<Object>> _roots;
};

// Builds a scene's objects in code: the builder wires every field that the scene sets.
using SceneBuilder = std::function<void(Scene&)>;

} // namespace engine
