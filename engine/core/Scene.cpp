/*
 * Lends out root objects as raw pointers that the scene's list goes on owning; Roots copies every
 * entry, dead ones included, while FindRoot passes over those.
 */
#include "engine/core/Scene.h"

#include "engine/core/Object.h"

namespace engine
{

Scene::Scene(std::string name) : _name(std::move(name)) {}
Scene::~Scene() = default;

std::vector<Object*> Scene::Roots() const
{
    std::vector<Object*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots)
        out.push_back(r.get());
    return out;
}

Object* Scene::FindRoot(const std::string& name) const
{
    for (const auto& r : _roots)
        if (r->Name() == name && r->IsAlive())
            return r.get();
    return nullptr;
}

} // namespace engine
