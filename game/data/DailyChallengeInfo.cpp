/*
 * Registers ResetStatics with the engine's static-state registry, in the Game layer, under the
 * class's full name.
 */
#include "game/data/DailyChallengeInfo.h"

#include "engine/core/StaticState.h"

namespace PersistentData
{

VOR_REGISTER_STATICS("PersistentData::DailyChallengeInfo", engine::StaticState::Layer::Game,
                     &DailyChallengeInfo::ResetStatics)

} // namespace PersistentData
