#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <vector>

namespace engine
{
class Object;
}

namespace qor::Utils
{

// A list of the framework's objects of a scene, kept so the scene references them; nothing reads it.
class QorObjectLocator : public engine::Component
{
public:
    std::vector<engine::Handle<engine::Object>> qorObjects;
};

} // namespace qor::Utils
