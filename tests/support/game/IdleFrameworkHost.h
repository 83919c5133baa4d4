#pragma once

namespace Controller
{
class QorFrameworkController;
}

namespace game::testsupport
{

// The real framework host on an object of its own, published as the host but kept disabled, so that
// the game's scenes find it and record on it while it never boots the framework.
Controller::QorFrameworkController* AddIdleFrameworkHost();

} // namespace game::testsupport
