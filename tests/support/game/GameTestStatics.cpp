/*
 * Resets the game's layer of statics and installs the environments that game tests run in.
 */
#include "tests/support/game/GameTestStatics.h"

#include "game/data/IComponentSettings.h"

#include "framework/core/Qor.h"

#include "engine/core/StaticState.h"

#include <memory>

namespace game::testsupport
{

void ResetGameStatics()
{
    engine::StaticState::ResetLayer(engine::StaticState::Layer::Game);
}

void UseGameEnvironment(IComponentSettings::Environment env)
{
    // A new object replaces the whole instance, so changes a test made to other settings are
    // dropped as well.
    auto settings = std::make_shared<IComponentSettings>();
    settings->serverEnvironment = env;
    IComponentSettings::SetInstance(settings);
}

void UseDevEnvironments()
{
    qor::Qor::SetEnvironment(qor::Qor::Environment::Dev);
    qor::Qor::BuildNo = "321";
    UseGameEnvironment(IComponentSettings::Environment::Dev);
}

} // namespace game::testsupport
