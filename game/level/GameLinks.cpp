/*
 * Empties both static links, so whatever a caller had set there is released.
 */
#include "game/level/GameLinks.h"

namespace Controller
{

void GameLinks::ResetStatics()
{
    User::DaysSinceFirstActivity = nullptr;
    App::OpenDefaultRegistrationForm = nullptr;
}

} // namespace Controller
