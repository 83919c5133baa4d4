/*
 * Creates the host, disables it and only then publishes it, so it is already disabled when other
 * code can find it.
 */
#include "tests/support/game/IdleFrameworkHost.h"

#include "game/shell/QorFrameworkController.h"

#include "engine/core/Object.h"

namespace game::testsupport
{

Controller::QorFrameworkController* AddIdleFrameworkHost()
{
    auto* host = engine::Object::Create("Framework")->AddComponent<Controller::QorFrameworkController>();
    host->SetEnabled(false);
    Controller::QorFrameworkController::PublishUnstarted(host);
    return host;
}

} // namespace game::testsupport
