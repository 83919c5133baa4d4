/*
 * Hooks the reset of the tracking pre-prompt schedule into the game layer's static state.
 */
#include "game/data/IdfaParameters.h"

#include "engine/core/StaticState.h"

namespace PersistentData
{

VOR_REGISTER_STATICS("PersistentData::IdfaParameters", engine::StaticState::Layer::Game,
                     &IdfaParameters::ResetStatics)

} // namespace PersistentData
