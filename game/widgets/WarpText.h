#pragma once

#include "engine/text/WarpText.h"

namespace GameObjects
{

// The engine's text warped along a curve, under the game's name.
using engine::text::WarpText;

} // namespace GameObjects
