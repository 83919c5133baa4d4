#pragma once

#include "engine/access/AccessibleElement.h"

namespace engine::access
{

// Text the reader reads; nothing to activate.
class AccessibleLabel : public AccessibleElement
{
public:
    AccessibleLabel() { interactable = false; }
};

} // namespace engine::access
