#pragma once

#include "engine/core/Component.h"

namespace qor::Objects::DebugMenu
{

// Base of every tool of the debug menu (a button, and whatever kinds follow).
class DebugTool : public engine::Component
{
};

} // namespace qor::Objects::DebugMenu
