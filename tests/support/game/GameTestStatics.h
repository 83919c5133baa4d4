#pragma once

namespace game::testsupport
{

// Puts every static the game keeps (controllers, stored-record caches, clients, settings, tutorials)
// back to its start state. Game fixtures call it around each test, after the engine runtime is reset
// and beside qor::testsupport::FrameworkTestScope, which does the same for the framework.
void ResetGameStatics();

} // namespace game::testsupport
