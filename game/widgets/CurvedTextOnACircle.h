#pragma once

#include "engine/text/CurvedTextOnACircle.h"
#include "game/widgets/CurvedText.h"

namespace Utils
{

// The engine's text on a circular arc, under the game's name.
using engine::text::CurvedTextOnACircle;

} // namespace Utils
