#pragma once

#include "game/data/IComponentSettings.h"

namespace game::testsupport
{

// Puts every static the game keeps (controllers, stored-record caches, clients, settings, tutorials)
// back to its start state. Game fixtures call it around each test, after the engine runtime is reset
// and beside qor::testsupport::FrameworkTestScope, which does the same for the framework.
void ResetGameStatics();

// The game's settings with `env` as their server environment.
void UseGameEnvironment(IComponentSettings::Environment env);
// Dev for the hub and the game, and the hub's build number "321": where the game tests start.
void UseDevEnvironments();

} // namespace game::testsupport
