#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace qor
{

// One cell of the level-up wheel's reel: every text under `tokenContainer` shows the cell's amount.
class LevelUpPrize final : public engine::Component
{
public:
    engine::Handle<engine::Object> tokenContainer;
};

} // namespace qor
